// The grid's rows painted from its model, layout and settings: the row numbers and backgrounds, the selection
// bar, and the cell pass: for one row, each shown cell from left to right inside its own clipping rectangle:
// background and text colour, the row indent of the first column, check boxes, buttons, progress bars,
// pictures, images and the text with its font, alignment and word wrap; then the lines between the columns and
// the focus rectangle.
#include "grid/grid_painter.h"

#include "grid/cell_number.h"
#include "grid/grid_input_controller.h"
#include "grid/grid_selection.h"
#include "grid/header_painter.h"
#include "grid/text_measure.h"
#include "platform/system_colors.h"
#include "platform/vb_format.h"

#include <QPainter>
#include <cmath>

using grid::PixelRect;

namespace {

// Text flags of the row numbers: centred both ways on one line.
constexpr int kRowNumberFlags = grid::dt::kCenter | grid::dt::kVCenter | grid::dt::kSingleLine;

bool isSet(int32_t word, int32_t mask) {
    return (word & mask) != 0;
}

// The room between a cell's text and a picture beside it, as between the text and the cell's edges.
constexpr int32_t kTextIndent = 3;

// The text of a cell gives way to its picture: a picture at the left or right side of the cell pushes the
// text's edge past it, so a centred number does not run under it. A centred picture leaves no side free.
PixelRect besidePicture(PixelRect textRect, const PixelRect& picture, int32_t imageAlignment) {
    if (picture.width() <= 0) return textRect;
    const bool rightSide = imageAlignment == 2 || imageAlignment == 6 || imageAlignment == 10;
    if (rightSide)
        textRect.right = std::min(textRect.right, picture.left - kTextIndent);
    else if (imageAlignment != 5)
        textRect.left = std::max(textRect.left, picture.right + kTextIndent);
    return textRect;
}

constexpr int32_t kSystemButtonText = system_colors::SystemColor(system_colors::kButtonText);
constexpr int kCheckBoxSide = 14; // the classic check box; 15 in a rectangle of odd height

// Pixels of the classic check mark: for each of its seven columns, the top of a stroke three pixels high.
constexpr int kCheckMarkTops[7] = {2, 3, 4, 3, 2, 1, 0};

// The classic flat check box: a frame in the button shadow, the window colour inside, the mark in window text.
void DrawClassicCheckBox(QPainter& painter, const PixelRect& rect, bool checked) {
    const int32_t side = std::min(rect.width(), rect.height());
    if (side <= 0) return;
    const PixelRect box{rect.left + (rect.width() - side) / 2, rect.top + (rect.height() - side) / 2,
                        rect.left + (rect.width() - side) / 2 + side, rect.top + (rect.height() - side) / 2 + side};
    using system_colors::SystemColor;
    grid::DrawRect(painter, box, system_colors::TranslateOleColor(system_colors::SystemColor(system_colors::kWindow)),
                   true);
    grid::DrawRect(painter, box,
                   system_colors::TranslateOleColor(system_colors::SystemColor(system_colors::kButtonShadow)), false);
    if (!checked) return;
    const QColor ink = system_colors::toQColor(
        system_colors::TranslateOleColor(system_colors::SystemColor(system_colors::kWindowText)));
    const int32_t left = box.left + (side - 7) / 2;
    const int32_t top = box.top + (side - 7) / 2;
    for (int i = 0; i < 7; ++i)
        painter.fillRect(QRect(left + i, top + kCheckMarkTops[i], 1, 3), ink);
}

// A dotted frame drawn by inverting every other pixel, as the desktop draws a focus rectangle; drawing it twice
// leaves the image as it was. Only the dots that fall on the surface are drawn: a row a billion pixels wide costs
// no more than its visible part.
void InvertDottedFrame(QPainter& painter, const PixelRect& rect) {
    if (rect.width() <= 0 || rect.height() <= 0) return;
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    auto dot = [&painter](int32_t x, int32_t y) {
        if ((int64_t(x) + y) % 2 == 0) painter.fillRect(QRect(x, y, 1, 1), Qt::white);
    };
    const int32_t surfaceWidth = painter.device()->width();
    const int32_t surfaceHeight = painter.device()->height();
    for (int32_t x = std::max(rect.left, -1); x < std::min(rect.right, surfaceWidth + 1); ++x) {
        dot(x, rect.top);
        if (rect.height() > 1) dot(x, rect.bottom - 1);
    }
    for (int32_t y = std::max(rect.top + 1, -1); y < std::min(rect.bottom - 1, surfaceHeight + 1); ++y) {
        dot(rect.left, y);
        if (rect.width() > 1) dot(rect.right - 1, y);
    }
    painter.restore();
}

// An outline three pixels wide centred on the rectangle's edges.
void DrawWideFrame(QPainter& painter, const PixelRect& rect, int32_t rgb) {
    const PixelRect outer{rect.left - 1, rect.top - 1, rect.right + 1, rect.bottom + 1};
    if (outer.width() <= 0 || outer.height() <= 0) return;
    for (int inset = 0; inset < 3; ++inset) {
        const PixelRect ring{outer.left + inset, outer.top + inset, outer.right - inset, outer.bottom - inset};
        grid::DrawRect(painter, ring, rgb, false);
    }
}

} // namespace

CellLook DefaultCellLookOf(const GridSettings& settings) {
    CellLook look;
    look.BackColor = settings.BackColor;
    look.ForeColor = settings.ForeColor;
    look.FontName = settings.Font ? settings.Font->Name : QString();
    return look;
}

void GridPainter::resizeSurface(QSize client) {
    if (m_surface.size() != client) m_surface = QImage(client, QImage::Format_RGB32);
}

const grid::TextMeasurer& GridPainter::measurer(const QFont& font) {
    return m_widths.measurerFor(font, m_src.measure);
}

void GridPainter::paintRow(QPainter& painter, GridRowPaint& row, int32_t totalRight, int32_t headerColour, bool even) {
    const GridSettings& settings = m_src.settings;
    if (settings.ShowRowNumbers) paintRowNumber(painter, row, headerColour);
    row.selected =
        isSet(row.row->Flags, GridFlag::kRowSelected) && (settings.MultiSelect > 0 || settings.FocusRowHighlight);
    const int32_t normalBackground = normalRowBackground(even);
    if (row.selected)
        paintSelectionBar(painter, row, totalRight, normalBackground);
    else
        grid::DrawRect(painter, {m_src.metrics.RowNumberWidth, row.top + 1, totalRight, row.top + row.height + 1},
                       normalBackground, true);
    paintCells(painter, row);
}

PixelRect GridPainter::cellPart(int32_t row, int32_t position, int32_t rowTop, int32_t kind) const {
    const grid::LayoutMetrics& m = m_src.metrics;
    return grid::CellRect(m_src.model, row, position, rowTop, kind,
                          {m.RowNumberWidth, m.CheckBoxSize, m.ImageWidthPx, m.ImageHeightPx});
}

void GridPainter::paintButtonCell(QPainter& painter, PixelRect rect, bool pressed) const {
    // A button in the Office look, a pixel wider and higher than the cell. This platform has no visual-style
    // service to draw the desktop's own button: the same look on every machine.
    rect.right += 1;
    rect.bottom += 1;
    grid::DrawOfficeButton(painter, rect, pressed ? grid::kHeaderPressed : grid::kHeaderNormal,
                           system_colors::TranslateOleColor(m_src.settings.ThemeCustomColorFrom),
                           system_colors::TranslateOleColor(m_src.settings.ThemeCustomColorTo));
}
bool GridPainter::firstPaintedRowIsOdd(int32_t topRow) {
    // The looks alternate over the rows that are painted, counted from the top of the grid, so each row keeps
    // its look however far the grid is scrolled and whichever rows above are hidden. The count of the last
    // paint is moved along when the grid scrolls, or taken afresh when that is shorter or the rows changed.
    PaintedRowsAbove& above = m_paintedAbove;
    const int32_t top = topRow;
    if (above.rowsGeneration != m_src.model.rowsGeneration() || std::abs(top - above.topRow) > top)
        above = {m_src.model.rowsGeneration(), 0, 0};
    if (top >= above.topRow)
        above.count += paintedRowsBetween(above.topRow, top);
    else
        above.count -= paintedRowsBetween(top, above.topRow);
    above.topRow = top;
    return above.count % 2 != 0;
}

int32_t GridPainter::paintedRowsBetween(int32_t from, int32_t to) const {
    int32_t count = 0;
    for (int32_t r = from; r < to; ++r)
        count += GridPainter::rowIsPainted(m_src.model.row(r)) ? 1 : 0;
    return count;
}

void GridPainter::paintRowNumber(QPainter& painter, const GridRowPaint& row, int32_t headerColour) {
    const int32_t width = m_src.metrics.RowNumberWidth;
    grid::DrawRect(painter, {0, row.top, width, row.top + row.height}, system_colors::TranslateOleColor(headerColour),
                   true);
    // Always in the grid's own font, not in whatever the last cell of the row above selected.
    const QFont& font = row.cellFont;
    painter.setFont(font);
    painter.setPen(system_colors::toQColor(system_colors::TranslateOleColor(m_src.settings.ForeColorHdr)));
    PixelRect rect{0, row.top, width - 3, row.top + row.height};
    grid::RenderText(painter, measurer(font), QString::number(row.displayRow + 1), -1, rect,
                     kRowNumberFlags | m_src.metrics.ExtraTextFlags | grid::dt::kNoPrefix);
}

int32_t GridPainter::normalRowBackground(bool even) const {
    return system_colors::TranslateOleColor(
        m_src.settings.BackColorEvenRowsEnabled && !even ? m_src.settings.BackColorEvenRows : m_src.settings.BackColor);
}

void GridPainter::paintSelectionBar(QPainter& painter, const GridRowPaint& row, int32_t totalRight,
                                    int32_t normalBackground) {
    const int32_t rowNumberWidth = m_src.metrics.RowNumberWidth;
    int32_t right = rowNumberWidth;
    if (row.scrollCol == 0 && !m_src.model.Columns().empty()) {
        // The row indent keeps the normal look: the check box and row image stand outside the selection.
        right = rowNumberWidth + std::min(m_src.metrics.RowIndent, m_src.model.Columns().front().WidthPx);
        grid::DrawRect(painter, {rowNumberWidth, row.top + 1, right, row.top + row.height + 1}, normalBackground, true);
    }
    const PixelRect bar{right - 1, row.top + 1, totalRight, row.top + row.height + 1};
    const int32_t colour = selectionColour(*row.row);
    switch (m_src.settings.FocusRowHighlightStyle) {
    case 0:
        grid::DrawRect(painter, bar, colour, true);
        break;
    case 1:
    case 2:
        grid::FillGradient(painter, bar, colour, system_colors::TranslateOleColor(m_src.settings.BackColor),
                           m_src.settings.FocusRowHighlightStyle == 1);
        break;
    default:
        break;
    }
    painter.setPen(system_colors::toQColor(system_colors::TranslateOleColor(m_src.settings.ForeColorSel)));
}

int32_t GridPainter::selectionColour(const GridRow& row) const {
    if (!m_src.settings.AlphaBlendSelection) return system_colors::TranslateOleColor(m_src.settings.BackColorSel);
    // Blended, a row whose first cell has a colour of its own shows that colour softened; a cell with no look of
    // its own counts as the grid's background.
    int32_t cellColour = m_src.settings.BackColor;
    if (!row.Cells.empty() && row.Cells.front().FormatIndex >= 0 &&
        row.Cells.front().FormatIndex < m_src.model.Formats().size())
        cellColour = m_src.model.Formats()[row.Cells.front().FormatIndex].BackColor;
    const int32_t over = cellColour == m_src.settings.BackColor ? m_src.settings.BackColorSel : cellColour;
    return grid::BlendColor(system_colors::TranslateOleColor(over),
                            system_colors::TranslateOleColor(m_src.settings.BackColor), 150);
}

bool GridPainter::positionPainted(int32_t position, int32_t scrollCol) const {
    if (position > m_src.settings.FreezeAtCol && position < scrollCol) return false;
    return m_src.model.Columns().at(m_src.model.ColOrder().at(position)).Visible;
}

void GridPainter::paintCells(QPainter& painter, const GridRowPaint& row) {
    const int32_t innerWidth = painter.device()->width();
    int32_t x = m_src.metrics.RowNumberWidth;
    const QColor selectionInk = system_colors::toQColor(system_colors::TranslateOleColor(m_src.settings.ForeColorSel));
    for (int32_t p = 0; p < m_src.model.Cols(); ++p) {
        painter.setPen(selectionInk);
        if (positionPainted(p, row.scrollCol)) {
            paintCell(painter, row, p, x);
            x += grid::PaintedExtent(m_src.model.Columns()[m_src.model.ColOrder()[p]].WidthPx);
        }
        if (innerWidth < x) break;
    }
    painter.setClipping(false);
}

void GridPainter::paintCell(QPainter& painter, const GridRowPaint& row, int32_t position, int32_t x) {
    const int32_t c = m_src.model.ColOrder()[position];
    const GridColumn& column = m_src.model.Columns()[c];
    const GridCell& cell = row.row->Cells.at(c);
    const int32_t w = grid::PaintedExtent(column.WidthPx);
    const int32_t y = row.top;
    const PixelRect cellRect{x, y, x + w, y + row.height};
    painter.setClipRect(cellRect.toQRect());

    // A cell without an entry in the format table shows the grid's own look.
    const CellLook look = cell.FormatIndex >= 0 && cell.FormatIndex < m_src.model.Formats().size()
                              ? m_src.model.Formats().look(cell.FormatIndex)
                              : DefaultCellLookOf(m_src.settings);
    if (!row.selected) {
        if (look.BackColor != m_src.settings.BackColor)
            grid::DrawRect(painter, cellRect, system_colors::TranslateOleColor(look.BackColor), true);
        painter.setPen(system_colors::toQColor(system_colors::TranslateOleColor(look.ForeColor)));
    } else if (m_src.settings.FocusRowHighlightKeepTextForecolor) {
        painter.setPen(system_colors::toQColor(system_colors::TranslateOleColor(look.ForeColor)));
    }

    PixelRect textRect{x + 3, y, x + w - 3, y + row.height};
    if (position == 0) {
        const int32_t rowNumberWidth = m_src.metrics.RowNumberWidth;
        if (!row.row->GroupHeader && m_src.settings.RowCheckBoxes)
            drawCheckBox(painter, {rowNumberWidth + 3, y, rowNumberWidth + m_src.metrics.CheckBoxSize, y + row.height},
                         isSet(row.row->Flags, GridFlag::kRowChecked));
        if (m_src.metrics.HasImageList && row.row->Image != 0) {
            const int32_t imageTop = m_src.settings.CenterRowImage ? (row.height - m_src.metrics.ImageHeightPx) / 2
                                                                   : m_src.settings.MinVerticalOffset;
            drawListImage(painter, std::abs(row.row->Image), m_src.metrics.CheckIndent + rowNumberWidth, y + imageTop,
                          row.selected && m_src.settings.ApplySelectionToImages);
        }
        textRect.left = m_src.metrics.RowIndent + rowNumberWidth + 3;
    }

    if (column.DataType == ColTypeBoolean) {
        if (!row.row->GroupHeader)
            drawCheckBox(painter, cellPart(row.displayRow, position, y, grid::kCellCheckBox),
                         isSet(cell.Flags, GridFlag::kCellChecked));
        return;
    }
    const bool progressColumn = column.DataType == ColTypeProgressBar && !row.row->GroupHeader;
    if (!row.row->GroupHeader && column.DataType == ColTypeButton) {
        const bool pressed = m_src.mouse.leftButtonDown && m_src.selection.anchorRow() == row.displayRow &&
                             m_src.selection.colPos() == position;
        paintButtonCell(painter, cellRect, pressed);
        painter.setPen(system_colors::toQColor(system_colors::TranslateOleColor(kSystemButtonText)));
    } else if (progressColumn) {
        const int32_t value = cell.Flags;
        if (value > 0) {
            const auto barWidth = static_cast<int32_t>(std::nearbyint((w - 2) / 100.0 * value));
            grid::DrawRect(painter, {x + 2, y + 2, x + barWidth, y + row.height - 2},
                           system_colors::TranslateOleColor(m_src.settings.CellProgressBarColor), true);
        }
        textRect = {x + 3, y, x + w - 3, y + row.height};
    }

    QFont font = row.cellFont;
    font.setFamily(look.FontName.isEmpty() ? font.family() : look.FontName);
    // In a progress column the flag word is the progress value, not font bits.
    font.setBold(!progressColumn && isSet(cell.Flags, GridFlag::kCellBold));
    font.setItalic(!progressColumn && isSet(cell.Flags, GridFlag::kCellItalic));
    font.setUnderline(!progressColumn && isSet(cell.Flags, GridFlag::kCellUnderline));
    if (font != painter.font()) painter.setFont(font);

    paintCellText(painter, row, position, look.ImageIndex, textRect);
}

void GridPainter::paintCellText(QPainter& painter, const GridRowPaint& row, int32_t position, int32_t cellImage,
                                PixelRect textRect) {
    const int32_t c = m_src.model.ColOrder()[position];
    const GridColumn& column = m_src.model.Columns()[c];
    const GridCell& cell = row.row->Cells.at(c);
    const grid::TextMeasurer& textMeasurer = measurer(painter.font());
    const int textFlags = m_src.metrics.ExtraTextFlags | grid::dt::kNoPrefix;

    int32_t availW = column.WidthPx - 15;
    const QString text = vb_format::FormatCellText(cell.Text, column.Format);
    int flags = cell.Alignment | grid::dt::kSingleLine;
    bool multiLine = text.contains(u'\r');
    const bool imageNarrows = cellImage != 0 || (position == 0 && row.row->Image != 0);
    if (imageNarrows) availW -= m_src.metrics.ImageWidthPx;
    const bool wrapCell = m_src.settings.AllowWordWrap && isSet(cell.Flags, GridFlag::kCellWordWrap);
    if (wrapCell && m_src.settings.MinRowHeight > 0 && !multiLine) {
        const auto lines = grid::FitText(text, availW, -1, textMeasurer);
        multiLine = lines && lines->contains(u'\r');
    }
    // The one-line width only decides whether a word-wrapped cell wraps.
    PixelRect measure{0, 0, availW - (imageNarrows ? m_src.metrics.ImageWidthPx : 0), row.height};
    if (wrapCell)
        grid::RenderText(painter, textMeasurer, text, static_cast<int32_t>(text.size()), measure,
                         grid::dt::kCalcRect | grid::dt::kSingleLine | textFlags);
    if (wrapCell && ((measure.right + 6 > availW && row.height > m_src.view.DefaultRowHeight) || multiLine)) {
        measure = {0, 0, availW, row.height};
        flags = grid::dt::kWordBreak;
        grid::RenderText(painter, textMeasurer, text, static_cast<int32_t>(text.size()), measure,
                         grid::dt::kCalcRect | grid::dt::kWordBreak | textFlags);
        // A wrapped cell of several lines shows the mark that its row can be expanded instead of its own image.
        cellImage = measure.height() > m_src.metrics.HeaderTextHeight ? m_src.expandRowImage : 0;
        textRect.top += m_src.settings.MinVerticalOffset;
    }

    const GridPicture picture = cell.Picture();
    if (picture && !picture->isNull())
        textRect = besidePicture(textRect, paintCellPicture(painter, row, position, *picture), column.ImageAlignment);
    else if (cellImage != 0 && m_src.metrics.HasImageList)
        paintCellImage(painter, row, position, cellImage, textRect);
    grid::RenderText(painter, textMeasurer, text, -1, textRect, flags | textFlags);
}

PixelRect GridPainter::paintCellPicture(QPainter& painter, const GridRowPaint& row, int32_t position,
                                        const QImage& picture) {
    // A picture with no width has no shape to keep: nothing is drawn.
    if (picture.width() <= 0 || picture.height() <= 0) return {};
    const GridColumn& column = m_src.model.Columns()[m_src.model.ColOrder()[position]];
    PixelRect rect = cellPart(row.displayRow, position, row.top, grid::kCellArea);
    const float aspect = float(picture.height()) / float(picture.width());
    float pw = float(rect.width());
    float ph = float(rect.height());
    if (pw <= 0) return {};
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
    const QRectF painted(rect.left, rect.top, pw, ph);
    painter.drawImage(painted, picture);
    const QRect covered = painted.toAlignedRect();
    return PixelRect{covered.left(), covered.top(), covered.right() + 1, covered.bottom() + 1};
}

void GridPainter::paintCellImage(QPainter& painter, const GridRowPaint& row, int32_t position, int32_t cellImage,
                                 PixelRect& textRect) {
    const GridColumn& column = m_src.model.Columns()[m_src.model.ColOrder()[position]];
    const PixelRect imageRect = cellPart(row.displayRow, position, row.top, grid::kCellImage);
    const int32_t imageWidth = m_src.metrics.ImageWidthPx;
    const int32_t imageHeight = m_src.metrics.ImageHeightPx;
    const int32_t offset = m_src.settings.MinVerticalOffset;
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
        drawListImage(painter, std::abs(cellImage), imageRect.left, row.top + m_lastImageTop,
                      row.selected && m_src.settings.ApplySelectionToImages);
}

void GridPainter::drawListImage(QPainter& painter, int32_t index, int32_t x, int32_t y, bool selectedLook) const {
    // An image number the list does not have is left out, and the cell goes on with its text.
    if (!m_src.imageList || index <= 0 || index > m_src.imageList->Count()) return;
    m_src.imageList->Draw(painter, index, QPoint(x, y),
                          selectedLook ? GridImageList::kSelected : GridImageList::kTransparent);
}

void GridPainter::drawCheckBox(QPainter& painter, PixelRect rect, bool checked) const {
    // Centred vertically, 14 pixels high in a rectangle of even height and 15 in one of odd height.
    const int32_t d = (rect.top - rect.bottom + kCheckBoxSide) / 2;
    if (d < 0) {
        rect.top -= d;
        rect.bottom += d;
    }
    DrawClassicCheckBox(painter, rect, checked);
}

void GridPainter::paintVerticalGridLines(QPainter& painter, int32_t bottom, int32_t scrollCol,
                                         int32_t gridColour) const {
    const GridModel& model = m_src.model;
    const GridSettings& settings = m_src.settings;
    const int32_t top = m_src.metrics.HeaderBandHeight;
    const int32_t lineWidth = settings.GridLineWidth;
    int32_t x = m_src.metrics.RowNumberWidth;
    // The first column drawn after the frozen ones gets a double line, marking where scrolling starts.
    const int32_t doubleWidth = grid::clampToLong(2 * int64_t(lineWidth));
    bool afterFreeze = false;
    // Lines past the right edge would not show; the one closing the last column drawn may lie there.
    const int32_t surfaceWidth = painter.device()->width();
    for (int32_t p = 0; p < model.Cols() && x <= surfaceWidth; ++p) {
        if (positionPainted(p, scrollCol)) {
            grid::DrawLine(painter, x, top, x, bottom, gridColour, afterFreeze ? doubleWidth : lineWidth);
            afterFreeze = false;
            x += grid::PaintedExtent(model.Columns()[model.ColOrder()[p]].WidthPx);
        }
        if (p == settings.FreezeAtCol) afterFreeze = true;
    }
    grid::DrawLine(painter, x, top, x, bottom, gridColour, lineWidth);
}

void GridPainter::paintFocusRect(QPainter& painter, int32_t totalRight, int32_t barPosition) const {
    const GridModel& model = m_src.model;
    const GridSettings& settings = m_src.settings;
    const grid::LayoutMetrics& metrics = m_src.metrics;
    const GridSelection& selection = m_src.selection;
    // A row below the last one painted starts below the bottom edge: its rectangle would not show, and finding its
    // top would walk every row down to it.
    if (selection.row() > m_src.view.LastVisibleRow) return;
    const int32_t top = model.rowTop(selection.row(), m_src.view.FirstVisibleRow, metrics.HeaderBandHeight);
    if (top == -1) return;
    const int32_t height = grid::PaintedExtent(model.row(selection.row()).HeightPx);
    PixelRect rect;
    if (settings.FocusRectMode == 2) {
        if (selection.colPos() < 0 || selection.colPos() >= model.Cols()) return;
        const grid::ColumnStrip strip{model.Columns(),      model.ColOrder(),       barPosition,
                                      settings.FreezeAtCol, metrics.RowNumberWidth, metrics.RowIndent};
        const grid::ColumnEdges edges = grid::ColumnBounds(strip, selection.colPos());
        rect = {edges.left, top + 1, edges.right, top + height};
    } else if (settings.FocusRectMode == 1) {
        rect = {1, top + 1, totalRight, top + height};
    } else {
        return;
    }
    if (rect.right <= metrics.RowNumberWidth) return;

    const int32_t colour = settings.FocusRowHighlight ? system_colors::TranslateOleColor(settings.FocusRectColor)
                                                      : grid::ColorAdjust(settings.BackColorSel, -50);
    switch (settings.FocusRectStyle) {
    case 0:
        InvertDottedFrame(painter, rect);
        break;
    case 1:
        DrawWideFrame(painter, rect, colour);
        break;
    case 2:
        grid::DrawRect(painter, rect, colour, false);
        break;
    default:
        break;
    }
}
