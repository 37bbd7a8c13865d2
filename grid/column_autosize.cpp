/*
 * Finds the widest text of a column by measuring each row's formatted text in its cell's own font.
 * WidestCellText walks the rows and keeps the maximum, while a CellTextWidths made for that one
 * call caches the results. The cache has two levels: a look gives its font metrics, and within the
 * look a text gives its width.
 */
#include "grid/column_autosize.h"

#include "platform/vb_format.h"

#include <algorithm>

namespace grid {

CellTextWidths::Look& CellTextWidths::lookFor(const QString& faceName, int16_t cellFlags) {
    // Other flag bits are masked off, so cells that differ only in those share one cached look.
    const int16_t style = cellFlags & (GridFlag::kCellBold | GridFlag::kCellItalic | GridFlag::kCellUnderline);
    if (m_lastLook && style == m_lastStyle && faceName == m_lastFace) return *m_lastLook;
    // The separator keeps name and style apart: without it, a face ending in a digit could run
    // into the style number and match another look's key.
    const QString key = faceName + QChar(u'\x1f') + QString::number(style);
    auto it = m_looks.find(key);
    if (it == m_looks.end()) {
        QFont font = m_controlFont;
        font.setFamily(faceName);
        font.setBold(style & GridFlag::kCellBold);
        font.setItalic(style & GridFlag::kCellItalic);
        font.setUnderline(style & GridFlag::kCellUnderline);
        it = m_looks.insert(key, std::make_shared<Look>(font));
    }
    m_lastFace = faceName;
    m_lastStyle = style;
    // The raw pointer stays good when the hash grows, because the Look itself is held by a
    // shared_ptr and no look is removed.
    m_lastLook = it->get();
    return *m_lastLook;
}

double CellTextWidths::width(const QString& text, const QString& faceName, int16_t cellFlags) {
    Look& look = lookFor(faceName, cellFlags);
    auto it = look.widths.constFind(text);
    if (it != look.widths.constEnd()) return *it;
    const double measured = look.metrics.horizontalAdvance(text);
    look.widths.insert(text, measured);
    return measured;
}

double WidestCellText(const GridModel& model, int32_t col, const QString& defaultFaceName,
                      const AutoSizeInputs& inputs) {
    double widest = 0;
    // The totals text is the starting width, measured in the control font with no image added.
    // Without it, a grid with no rows gives 0.
    if (inputs.totalsLineText) widest = QFontMetricsF(inputs.controlFont).horizontalAdvance(*inputs.totalsLineText);

    CellTextWidths widths(inputs.controlFont);
    const QString& pattern = model.Columns().at(col).Format;
    for (const GridRow& row : model.RowRecords()) {
        const GridCell& cell = row.Cells[col];
        // A negative index means the cell has no format entry: it takes the default face and,
        // outside column 0, shows no image.
        const GridCellFormat* format = cell.FormatIndex >= 0 ? &model.Formats()[cell.FormatIndex] : nullptr;
        const QString& face = format ? format->FontName : defaultFaceName;
        double width = widths.width(vb_format::FormatCellText(cell.Text, pattern), face, cell.Flags);
        const bool showsImage = col == 0 ? row.Image != 0 : (format && format->ImageIndex != 0);
        if (showsImage) width += inputs.imageWidthPx;
        widest = std::max(widest, width);
    }
    return widest;
}

} // namespace grid
