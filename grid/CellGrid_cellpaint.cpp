// The cell pass of a paint: for one row whose number and background are painted, each shown cell from left to
// right inside its own clipping rectangle: background and text colour, the row indent of the first column,
// check boxes, buttons, progress bars, pictures, images and the text with its font, alignment and word wrap.
#include "grid/CellGrid.h"

#include "grid/header_painter.h"
#include "grid/system_colors.h"
#include "grid/text_measure.h"
#include "grid/vb_format.h"

#include <QPainter>
#include <cmath>

using grid::PixelRect;

namespace {

constexpr int32_t kSystemButtonText = grid::SystemColor(grid::syscolor::kButtonText);
constexpr int kCheckBoxSide = 14; // the classic check box; 15 in a rectangle of odd height

// Pixels of the classic check mark: for each of its seven columns, the top of a stroke three pixels high.
constexpr int kCheckMarkTops[7] = {2, 3, 4, 3, 2, 1, 0};

// The classic flat check box: a frame in the button shadow, the window colour inside, the mark in window text.
void DrawClassicCheckBox(QPainter& painter, const PixelRect& rect, bool checked) {
    const int32_t side = std::min(rect.width(), rect.height());
    if (side <= 0) return;
    const PixelRect box{rect.left + (rect.width() - side) / 2, rect.top + (rect.height() - side) / 2,
                        rect.left + (rect.width() - side) / 2 + side, rect.top + (rect.height() - side) / 2 + side};
    using grid::SystemColor;
    grid::DrawRect(painter, box, grid::TranslateOleColor(SystemColor(grid::syscolor::kWindow)), true);
    grid::DrawRect(painter, box, grid::TranslateOleColor(SystemColor(grid::syscolor::kButtonShadow)), false);
    if (!checked) return;
    const QColor ink = grid::ToQColor(grid::TranslateOleColor(SystemColor(grid::syscolor::kWindowText)));
    const int32_t left = box.left + (side - 7) / 2;
    const int32_t top = box.top + (side - 7) / 2;
    for (int i = 0; i < 7; ++i)
        painter.fillRect(QRect(left + i, top + kCheckMarkTops[i], 1, 3), ink);
}

} // namespace

void CellGrid::PaintCells(QPainter& painter, const RowPaint& row) {
    const int32_t innerWidth = m_surface.width();
    int32_t x = m_metrics.RowNumberWidth;
    const QColor selectionInk = grid::ToQColor(TranslateColor(ForeColorSel()));
    for (int32_t p = 0; p < m_model.Cols(); ++p) {
        painter.setPen(selectionInk);
        if (PositionPainted(p, row.scrollCol)) {
            PaintCell(painter, row, p, x);
            x += grid::PaintedExtent(m_model.Columns()[m_model.ColOrder()[p]].WidthPx);
        }
        if (innerWidth < x) break;
    }
    painter.setClipping(false);
}

void CellGrid::PaintCell(QPainter& painter, const RowPaint& row, int32_t position, int32_t x) {
    const int32_t c = m_model.ColOrder()[position];
    const GridColumn& column = m_model.Columns()[c];
    const GridCell& cell = row.row->Cells.at(c);
    const int32_t w = grid::PaintedExtent(column.WidthPx);
    const int32_t y = row.top;
    const PixelRect cellRect{x, y, x + w, y + row.height};
    painter.setClipRect(cellRect.toQRect());

    // A cell without an entry in the format table shows the grid's own look.
    const CellLook look = cell.FormatIndex >= 0 && cell.FormatIndex < m_model.Formats().size()
                              ? m_model.Formats().look(cell.FormatIndex)
                              : DefaultCellLook();
    if (!row.selected) {
        if (look.BackColor != BackColor()) grid::DrawRect(painter, cellRect, TranslateColor(look.BackColor), true);
        painter.setPen(grid::ToQColor(TranslateColor(look.ForeColor)));
    } else if (FocusRowHighlightKeepTextForecolor()) {
        painter.setPen(grid::ToQColor(TranslateColor(look.ForeColor)));
    }

    PixelRect textRect{x + 3, y, x + w - 3, y + row.height};
    if (position == 0) {
        const int32_t rowNumberWidth = m_metrics.RowNumberWidth;
        if (!row.row->GroupHeader && RowCheckBoxes())
            DrawCheckBox(painter, {rowNumberWidth + 3, y, rowNumberWidth + m_metrics.CheckBoxSize, y + row.height},
                         BitIsSet(row.row->Flags, GridFlag::kRowChecked));
        if (m_metrics.HasImageList && row.row->Image != 0) {
            const int32_t imageTop =
                CenterRowImage() ? (row.height - m_metrics.ImageHeightPx) / 2 : MinVerticalOffset();
            DrawListImage(painter, std::abs(row.row->Image), m_metrics.CheckIndent + rowNumberWidth, y + imageTop,
                          row.selected && ApplySelectionToImages());
        }
        textRect.left = m_metrics.RowIndent + rowNumberWidth + 3;
    }

    if (column.DataType == ColTypeBoolean) {
        if (!row.row->GroupHeader)
            DrawCheckBox(painter, CellRect(row.displayRow, position, y, grid::kCellCheckBox),
                         BitIsSet(cell.Flags, GridFlag::kCellChecked));
        return;
    }
    const bool progressColumn = column.DataType == ColTypeProgressBar && !row.row->GroupHeader;
    if (!row.row->GroupHeader && column.DataType == ColTypeButton) {
        const bool pressed = m_input.mouse().leftButtonDown && m_selection.anchorRow() == row.displayRow &&
                             m_selection.colPos() == position;
        PixelRect button = cellRect;
        DrawThemeButton(painter, button, pressed ? grid::kHeaderPressed : grid::kHeaderNormal);
        painter.setPen(grid::ToQColor(TranslateColor(kSystemButtonText)));
    } else if (progressColumn) {
        const int32_t value = cell.Flags;
        if (value > 0) {
            const auto barWidth = static_cast<int32_t>(std::nearbyint((w - 2) / 100.0 * value));
            grid::DrawRect(painter, {x + 2, y + 2, x + barWidth, y + row.height - 2},
                           TranslateColor(CellProgressBarColor()), true);
        }
        textRect = {x + 3, y, x + w - 3, y + row.height};
    }

    QFont font = row.cellFont;
    font.setFamily(look.FontName.isEmpty() ? font.family() : look.FontName);
    // In a progress column the flag word is the progress value, not font bits.
    font.setBold(!progressColumn && BitIsSet(cell.Flags, GridFlag::kCellBold));
    font.setItalic(!progressColumn && BitIsSet(cell.Flags, GridFlag::kCellItalic));
    font.setUnderline(!progressColumn && BitIsSet(cell.Flags, GridFlag::kCellUnderline));
    if (font != painter.font()) painter.setFont(font);

    PaintCellText(painter, row, position, look.ImageIndex, textRect);
}

void CellGrid::PaintCellText(QPainter& painter, const RowPaint& row, int32_t position, int32_t cellImage,
                             PixelRect textRect) {
    const int32_t c = m_model.ColOrder()[position];
    const GridColumn& column = m_model.Columns()[c];
    const GridCell& cell = row.row->Cells.at(c);
    const grid::TextMeasurer& measurer = PaintMeasurer(painter.font());
    const int textFlags = m_metrics.ExtraTextFlags | grid::dt::kNoPrefix;

    int32_t availW = column.WidthPx - 15;
    const QString text = grid::FormatCellText(cell.Text, column.Format);
    int flags = cell.Alignment | grid::dt::kSingleLine;
    bool multiLine = text.contains(u'\r');
    const bool imageNarrows = cellImage != 0 || (position == 0 && row.row->Image != 0);
    if (imageNarrows) availW -= m_metrics.ImageWidthPx;
    const bool wrapCell = AllowWordWrap() && BitIsSet(cell.Flags, GridFlag::kCellWordWrap);
    if (wrapCell && MinRowHeight() > 0 && !multiLine) {
        const auto lines = grid::FitText(text, availW, -1, measurer);
        multiLine = lines && lines->contains(u'\r');
    }
    // The one-line width only decides whether a word-wrapped cell wraps.
    PixelRect measure{0, 0, availW - (imageNarrows ? m_metrics.ImageWidthPx : 0), row.height};
    if (wrapCell)
        grid::RenderText(painter, measurer, text, static_cast<int32_t>(text.size()), measure,
                         grid::dt::kCalcRect | grid::dt::kSingleLine | textFlags);
    if (wrapCell && ((measure.right + 6 > availW && row.height > m_state.DefaultRowHeight) || multiLine)) {
        measure = {0, 0, availW, row.height};
        flags = grid::dt::kWordBreak;
        grid::RenderText(painter, measurer, text, static_cast<int32_t>(text.size()), measure,
                         grid::dt::kCalcRect | grid::dt::kWordBreak | textFlags);
        // A wrapped cell of several lines shows the mark that its row can be expanded instead of its own image.
        cellImage = measure.height() > m_metrics.HeaderTextHeight ? m_ExpandRowImage : 0;
        textRect.top += MinVerticalOffset();
    }

    const GridPicture picture = cell.Picture();
    if (picture && !picture->isNull())
        PaintCellPicture(painter, row, position, *picture);
    else if (cellImage != 0 && m_metrics.HasImageList)
        PaintCellImage(painter, row, position, cellImage, textRect);
    grid::RenderText(painter, measurer, text, -1, textRect, flags | textFlags);
}

void CellGrid::PaintCellPicture(QPainter& painter, const RowPaint& row, int32_t position, const QImage& picture) {
    // A picture with no width has no shape to keep: nothing is drawn.
    if (picture.width() <= 0 || picture.height() <= 0) return;
    const GridColumn& column = m_model.Columns()[m_model.ColOrder()[position]];
    PixelRect rect = CellRect(row.displayRow, position, row.top, grid::kCellArea);
    const float aspect = float(picture.height()) / float(picture.width());
    float pw = float(rect.width());
    float ph = float(rect.height());
    if (pw <= 0) return;
    if (ph / pw > aspect)
        ph = aspect * pw;
    else
        pw = ph / aspect;

    // The picture's natural width, from its size in hundredths of a millimetre.
    const int64_t himetricWidth = std::llround(picture.width() * 2540.0 / 96.0);
    const int64_t naturalWidth = himetricWidth / 15;
    const int32_t w = column.WidthPx;
    const int32_t alignment = column.ImageAlignment;
    if (alignment == 5 && naturalWidth < w)
        rect.left += static_cast<int32_t>(std::nearbyint(std::abs(w - pw))) / 2 - 2;
    else if ((alignment == 2 || alignment == 6 || alignment == 10) && naturalWidth < w)
        rect.left += static_cast<int32_t>(w - naturalWidth - 5);
    painter.drawImage(QRectF(rect.left, rect.top, pw, ph), picture);
}

void CellGrid::PaintCellImage(QPainter& painter, const RowPaint& row, int32_t position, int32_t cellImage,
                              PixelRect& textRect) {
    const GridColumn& column = m_model.Columns()[m_model.ColOrder()[position]];
    const PixelRect imageRect = CellRect(row.displayRow, position, row.top, grid::kCellImage);
    const int32_t imageWidth = m_metrics.ImageWidthPx;
    const int32_t imageHeight = m_metrics.ImageHeightPx;
    const int32_t offset = MinVerticalOffset();
    switch (column.ImageAlignment) {
    case 0:
    case 1:
        m_lastImageTop = offset;
        textRect.left += imageWidth;
        break;
    case 2:
        m_lastImageTop = offset;
        textRect.right -= imageWidth;
        break;
    case 4:
        m_lastImageTop = (row.height - imageHeight) / 2;
        textRect.left += imageWidth;
        break;
    case 5:
        m_lastImageTop = (row.height - imageHeight - offset) / 2;
        // Measured from the cell's own left edge: taken as a surface x, the shift grows with the column's
        // place and pushes the text of any column but the first out of its cell.
        textRect.right += (textRect.right - textRect.left - imageWidth) / 2;
        break;
    case 6:
        m_lastImageTop = (row.height - imageHeight) / 2;
        textRect.right -= imageWidth;
        break;
    case 8:
    case 9:
        m_lastImageTop = row.height - imageHeight - offset;
        textRect.left += imageWidth;
        break;
    case 10:
        m_lastImageTop = row.height - imageHeight - offset;
        textRect.right -= imageWidth;
        break;
    default:
        // Codes that mean nothing for an image keep the offset of the image drawn before.
        break;
    }
    if (imageRect.left >= 0)
        DrawListImage(painter, std::abs(cellImage), imageRect.left, row.top + m_lastImageTop,
                      row.selected && ApplySelectionToImages());
}

void CellGrid::DrawListImage(QPainter& painter, int32_t index, int32_t x, int32_t y, bool selectedLook) {
    // An image number the list does not have is left out, and the cell goes on with its text.
    if (!m_ImageList || index <= 0 || index > m_ImageList->Count()) return;
    m_ImageList->Draw(painter, index, QPoint(x, y),
                      selectedLook ? GridImageList::kSelected : GridImageList::kTransparent);
}

void CellGrid::DrawCheckBox(QPainter& painter, PixelRect rect, bool checked) {
    // Centred vertically, 14 pixels high in a rectangle of even height and 15 in one of odd height.
    const int32_t d = (rect.top - rect.bottom + kCheckBoxSide) / 2;
    if (d < 0) {
        rect.top -= d;
        rect.bottom += d;
    }
    DrawClassicCheckBox(painter, rect, checked);
}
