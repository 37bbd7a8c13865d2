// Cell members and the shared cell-format table.
#include "grid/CellGrid.h"
#include "grid/CellGrid_p.h"

#include "grid/cell_number.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {
// A value handed to CellValue as the text the grid reads it from.
QString valueAsText(const QVariant& value) {
    // An invalid variant gives a null string. Bool needs its own case ahead of the default,
    // because QVariant also converts true to the double 1 and the text would then come from
    // numberText instead of booleanText.
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return {};
    case QMetaType::Bool:
        return grid::booleanText(value.toBool());
    case QMetaType::QString:
        return value.toString();
    default:
        // A type Qt cannot turn into a double, such as a date, falls back to the variant's own
        // string form.
        bool isNumber = false;
        const double number = value.toDouble(&isNumber);
        return isNumber ? grid::numberText(number) : value.toString();
    }
}
} // namespace

// Rows run up to and including LastRow, columns stop before Cols. With LastRow 4 and 3 columns,
// cell (4, 2) passes and (4, 3) throws. A negative LastRow makes every row throw.
void CellGridPrivate::RequireCell(int32_t vRow, int32_t vCol) const {
    if (vRow < 0 || vRow > m_model.LastRow() || vCol < 0 || vCol >= q->Cols()) throw GridError::subscriptOutOfRange();
}

const GridCell& CellGridPrivate::CellAt(int32_t vRow, int32_t vCol) const {
    RequireCell(vRow, vCol);
    return m_model.cell(vRow, vCol);
}

// The text, value, checked, tag and picture getters return an empty or false result when
// CheckRowCol says no. The getters that go through CellAt throw a subscript error for a bad index
// instead.
QString CellGrid::CellText(int32_t vRow, int32_t vCol) const {
    if (!d->CheckRowCol(vRow, vCol)) return {};
    return d->m_model.cell(vRow, vCol).Text;
}

void CellGrid::setCellText(int32_t vRow, int32_t vCol, const QString& vNewValue) {
    if (!d->CheckRowCol(vRow, vCol)) return;
    d->StoreCellText(vRow, vCol, vNewValue);
    d->DrawGrid(d->PaintEnabled());
}

QVariant CellGrid::CellValue(int32_t vRow, int32_t vCol) const {
    if (!d->CheckRowCol(vRow, vCol)) return {};
    const QString& text = d->m_model.cell(vRow, vCol).Text;
    // Only a boolean column gives three outcomes: empty text is false, readable text is its bool,
    // and unreadable text is an invalid QVariant. Every other column type is read as a number
    // through rVal.
    if (d->m_model.Columns()[vCol].DataType != ColTypeBoolean) return grid::rVal(text);
    if (text.isEmpty()) return false;
    const std::optional<bool> value = grid::readBoolean(text);
    return value ? QVariant(*value) : QVariant();
}

void CellGrid::setCellValue(int32_t vRow, int32_t vCol, const QVariant& vNewValue) {
    if (!d->CheckRowCol(vRow, vCol)) return;
    // The value goes to text, through rVal to a number, and back to text, so the cell ends up
    // holding number text whatever type came in. The column type is not consulted, so this applies
    // to boolean columns too.
    d->StoreCellText(vRow, vCol, grid::numberText(grid::rVal(valueAsText(vNewValue))));
    d->DrawGrid(d->PaintEnabled());
}

bool CellGrid::CellChecked(int32_t vRow, int32_t vCol) const {
    if (!d->CheckRowCol(vRow, vCol)) return false;
    return BitIsSet(d->m_model.cell(vRow, vCol).Flags, GridFlag::kCellChecked);
}

void CellGrid::setCellChecked(int32_t vRow, int32_t vCol, bool vNewValue) {
    if (!d->CheckRowCol(vRow, vCol)) return;
    d->m_model.setCellFlag(vRow, vCol, GridFlag::kCellChecked, vNewValue);
    // In a boolean column the text has to follow the flag, because CellValue reads the text and
    // CellChecked reads the flag. StoreCellText marks the cell as changed itself, so only the
    // other branch has to do it.
    if (d->m_model.Columns()[vCol].DataType == ColTypeBoolean) {
        d->StoreCellText(vRow, vCol, grid::booleanText(vNewValue));
    } else {
        d->setCellChanged(vRow, vCol, true);
    }
    d->DrawGrid(d->PaintEnabled());
}

QString CellGrid::CellTag(int32_t vRow, int32_t vCol) const {
    if (!d->CheckRowCol(vRow, vCol)) return {};
    return d->m_model.cell(vRow, vCol).Tag();
}

void CellGrid::setCellTag(int32_t vRow, int32_t vCol, const QString& vNewValue) {
    if (!d->CheckRowCol(vRow, vCol)) return;
    // Unlike the text setters, this neither marks the cell as changed nor redraws.
    d->m_model.setCellTag(vRow, vCol, vNewValue);
}

bool CellGrid::CellChanged(int32_t vRow, int32_t vCol) const {
    return d->CellFlag(vRow, vCol, GridFlag::kCellChanged);
}

bool CellGridPrivate::CellFlag(int32_t vRow, int32_t vCol, int16_t mask) const {
    return BitIsSet(CellAt(vRow, vCol).Flags, mask);
}

// The row mark and m_anyCellChanged are set to true whatever "on" holds, so clearing one cell's
// mark does not lower either of them.
void CellGridPrivate::setCellChanged(int32_t Row, int32_t Col, bool on) {
    RequireCell(Row, Col);
    m_model.setCellFlag(Row, Col, GridFlag::kCellChanged, on);
    m_model.setRowFlag(Row, GridFlag::kRowChanged, true);
    m_anyCellChanged = true;
}

// Callers must have checked the indexes: the range check inside setCellChanged runs only after the
// text has been written. The text goes in before RowAutoHeight so that the row is sized with the
// new content. Drawing is left to the caller.
void CellGridPrivate::StoreCellText(int32_t row, int32_t col, const QString& text) {
    m_model.setCellText(row, col, text);
    if (q->AllowWordWrap()) RowAutoHeight(row);
    setCellChanged(row, col, true);
}

// Takes a record number, not a shown row; setCellLook translates with recordOf first. The lambda
// edits one field of the look and leaves the others as they are. Bold, italic, underline and
// alignment are not part of the look, so those kinds fall to the default and change nothing.
void CellGridPrivate::ApplyCellFormat(int32_t record, int32_t col, int32_t kind, const QVariant& value) {
    if (m_model.LastRow() < 0) return;
    m_model.changeLook(record, col, DefaultCellLook(), [&](CellLook& look) {
        switch (kind) {
        case kFormatBackColor:
            look.BackColor = value.toInt();
            break;
        case kFormatForeColor:
            look.ForeColor = value.toInt();
            break;
        case kFormatImage:
            look.ImageIndex = WordToInteger(value.toInt());
            break;
        case kFormatFontName:
            look.FontName = value.toString();
            break;
        case kFormatHandPointer:
            look.HandPointer = value.toBool();
            break;
        default:
            break;
        }
    });
}

CellLook CellGridPrivate::LookOf(const GridCell& cell) const {
    // A negative FormatIndex means the cell has no look of its own. The default is then worked out
    // at each read rather than stored in the cell.
    return cell.FormatIndex < 0 ? DefaultCellLook() : m_model.Formats().look(cell.FormatIndex);
}

void CellGridPrivate::setCellFlag(int32_t vRow, int32_t vCol, int16_t mask, bool on) {
    if (!CheckRowCol(vRow, vCol)) return;
    m_model.setCellFlag(vRow, vCol, mask, on);
    DrawGrid(PaintEnabled());
}

void CellGridPrivate::setCellLook(int32_t vRow, int32_t vCol, int32_t kind, const QVariant& value) {
    if (!CheckRowCol(vRow, vCol)) return;
    ApplyCellFormat(m_model.recordOf(vRow), vCol, kind, value);
    DrawGrid(PaintEnabled());
}

// A number is tried before a key, so the string "3" means image 3 and a key that reads as a number
// is never looked up. Numbers are not checked against the image list and work without one. An
// empty result means that no image could be determined.
std::optional<int32_t> CellGridPrivate::ImageNumberOf(const QVariant& value) const {
    if (value.typeId() != QMetaType::QString) {
        bool isNumber = false;
        const double number = value.toDouble(&isNumber);
        if (isNumber) return grid::roundToLong(number);
    } else if (const std::optional<double> number = grid::readLocaleNumber(value.toString())) {
        return grid::roundToLong(*number);
    }
    if (!m_imageList) return std::nullopt;
    const int32_t index = m_imageList->IndexOfKey(value.toString());
    // Key lookups count from 1 here; zero or less is treated as not found.
    return index > 0 ? std::optional<int32_t>(index) : std::nullopt;
}

int32_t CellGrid::CellAlignment(int32_t vRow, int32_t vCol) const {
    return d->CellAt(vRow, vCol).Alignment;
}

void CellGrid::setCellAlignment(int32_t vRow, int32_t vCol, int32_t vNewValue) {
    if (!d->CheckRowCol(vRow, vCol)) return;
    // The model stores alignment in 16 bits. Without this check the cast would wrap, turning 40000
    // into -25536.
    if (vNewValue < INT16_MIN || vNewValue > INT16_MAX) throw GridError::overflow();
    d->m_model.setCellAlignment(vRow, vCol, static_cast<int16_t>(vNewValue));
    d->DrawGrid(d->PaintEnabled());
}

int32_t CellGrid::CellBackColor(int32_t vRow, int32_t vCol) const {
    return d->LookOf(d->CellAt(vRow, vCol)).BackColor;
}

void CellGrid::setCellBackColor(int32_t vRow, int32_t vCol, int32_t vNewValue) {
    d->setCellLook(vRow, vCol, CellGridPrivate::kFormatBackColor, vNewValue);
}

int32_t CellGrid::CellForeColor(int32_t vRow, int32_t vCol) const {
    return d->LookOf(d->CellAt(vRow, vCol)).ForeColor;
}

void CellGrid::setCellForeColor(int32_t vRow, int32_t vCol, int32_t vNewValue) {
    d->setCellLook(vRow, vCol, CellGridPrivate::kFormatForeColor, vNewValue);
}

QString CellGrid::CellFontName(int32_t vRow, int32_t vCol) const {
    return d->LookOf(d->CellAt(vRow, vCol)).FontName;
}

void CellGrid::setCellFontName(int32_t vRow, int32_t vCol, const QString& vNewValue) {
    d->setCellLook(vRow, vCol, CellGridPrivate::kFormatFontName, vNewValue);
}

bool CellGrid::CellHandPointer(int32_t vRow, int32_t vCol) const {
    return d->LookOf(d->CellAt(vRow, vCol)).HandPointer;
}

void CellGrid::setCellHandPointer(int32_t vRow, int32_t vCol, bool vNewValue) {
    d->setCellLook(vRow, vCol, CellGridPrivate::kFormatHandPointer, vNewValue);
}

QVariant CellGrid::CellImage(int32_t vRow, int32_t vCol) const {
    return static_cast<int>(d->LookOf(d->CellAt(vRow, vCol)).ImageIndex);
}

void CellGrid::setCellImage(int32_t vRow, int32_t vCol, const QVariant& vNewValue) {
    // An unknown key or a missing image list leaves the cell without an image; the let never fails.
    d->setCellLook(vRow, vCol, CellGridPrivate::kFormatImage, d->ImageNumberOf(vNewValue).value_or(0));
}

bool CellGrid::CellFontBold(int32_t vRow, int32_t vCol) const {
    return d->CellFlag(vRow, vCol, GridFlag::kCellBold);
}

void CellGrid::setCellFontBold(int32_t vRow, int32_t vCol, bool vNewValue) {
    d->setCellFlag(vRow, vCol, GridFlag::kCellBold, vNewValue);
}

bool CellGrid::CellFontItalic(int32_t vRow, int32_t vCol) const {
    return d->CellFlag(vRow, vCol, GridFlag::kCellItalic);
}

void CellGrid::setCellFontItalic(int32_t vRow, int32_t vCol, bool vNewValue) {
    d->setCellFlag(vRow, vCol, GridFlag::kCellItalic, vNewValue);
}

bool CellGrid::CellFontUnderline(int32_t vRow, int32_t vCol) const {
    return d->CellFlag(vRow, vCol, GridFlag::kCellUnderline);
}

void CellGrid::setCellFontUnderline(int32_t vRow, int32_t vCol, bool vNewValue) {
    d->setCellFlag(vRow, vCol, GridFlag::kCellUnderline, vNewValue);
}

bool CellGrid::CellWordWrap(int32_t vRow, int32_t vCol) const {
    return d->CellFlag(vRow, vCol, GridFlag::kCellWordWrap);
}

void CellGrid::setCellWordWrap(int32_t vRow, int32_t vCol, bool vNewValue) {
    d->setCellFlag(vRow, vCol, GridFlag::kCellWordWrap, vNewValue);
}

int16_t CellGrid::CellProgressValue(int32_t vRow, int32_t vCol) const {
    const GridCell& cell = d->CellAt(vRow, vCol);
    // In a progress-bar column the Flags field holds the percentage itself instead of flag bits.
    // Other columns return 0 so that their bold or checked bits are not read as a percentage.
    return d->m_model.Columns()[vCol].DataType == ColTypeProgressBar ? cell.Flags : int16_t(0);
}

void CellGrid::setCellProgressValue(int32_t vRow, int32_t vCol, int32_t vNewValue) {
    if (!d->CheckRowCol(vRow, vCol) || d->m_model.Columns()[vCol].DataType != ColTypeProgressBar) return;
    // This replaces the whole Flags field. Clamping comes before the narrowing cast, so 250 is
    // stored as 100 and -5 as 0.
    d->m_model.setCellFlags(vRow, vCol, static_cast<int16_t>(std::clamp(vNewValue, 0, 100)));
    d->DrawGrid(d->PaintEnabled());
}

void CellGrid::CellPicture(const GridPicture& vNewValue, int32_t vRow, int32_t vCol) {
    if (!d->CheckRowCol(vRow, vCol)) return;
    // The picture is stored without a redraw and without marking the cell as changed.
    d->m_model.setCellPicture(vRow, vCol, vNewValue);
}

GridPicture CellGrid::CellPictureGet(int32_t vRow, int32_t vCol) const {
    if (!d->CheckRowCol(vRow, vCol)) return {};
    return d->m_model.cell(vRow, vCol).Picture();
}

void CellGrid::FormatCells(int32_t RowFrom, int32_t RowTo, int32_t ColFrom, int32_t ColTo, int32_t Mode,
                           const QString& vNewValue, int32_t vNewAlign) {
    using enum CellGridPrivate::CellFormatKind;
    if (d->m_model.LastRow() < 0) return;
    // Only the end indexes accept -1, meaning the last row or column. The start indexes are used
    // as given, and a start beyond its end formats nothing.
    if (RowTo == -1) RowTo = d->m_model.LastRow();
    if (ColTo == -1) ColTo = Cols() - 1;
    // The text is parsed once and serves as colour, image number or switch, depending on Mode. For
    // a switch any nonzero number counts as on, even 0.4.
    const double number = grid::rVal(vNewValue);
    const bool on = number != 0;
    // A colour that does not fit a Long cannot be set on any cell.
    const double rounded = std::nearbyint(number);
    // The range is compared as doubles because casting an out-of-range double to an integer is
    // undefined. 3000000000 fails the test, and so does NaN, since its comparisons are false.
    const bool colorFits = rounded >= double(INT32_MIN) && rounded <= double(INT32_MAX);
    const auto color = colorFits ? static_cast<int32_t>(rounded) : 0;
    if ((Mode == kFormatBackColor || Mode == kFormatForeColor) && !colorFits) return;
    for (int32_t r = RowFrom; r <= RowTo; ++r) {
        for (int32_t c = ColFrom; c <= ColTo; ++c) {
            try {
                switch (Mode) {
                case kFormatBackColor:
                    setCellBackColor(r, c, color);
                    break;
                case kFormatForeColor:
                    setCellForeColor(r, c, color);
                    break;
                case kFormatImage:
                    // A double is passed, not the text, so ImageNumberOf takes its numeric path
                    // and image keys are not looked up from here.
                    setCellImage(r, c, number);
                    break;
                case kFormatFontName:
                    // A blank name is skipped, so the cells keep the font name they have.
                    if (!vNewValue.trimmed().isEmpty()) setCellFontName(r, c, vNewValue);
                    break;
                case kFormatBold:
                    setCellFontBold(r, c, on);
                    break;
                case kFormatItalic:
                    setCellFontItalic(r, c, on);
                    break;
                case kFormatUnderline:
                    setCellFontUnderline(r, c, on);
                    break;
                case kFormatHandPointer:
                    setCellHandPointer(r, c, on);
                    break;
                case kFormatAlignment:
                    // Alignment comes from vNewAlign, not from the text. A value outside 16 bits
                    // throws in the setter and is caught below, cell by cell.
                    setCellAlignment(r, c, vNewAlign);
                    break;
                default:
                    return;
                }
            } catch (const GridError&) {
                // A cell that cannot take the value keeps its own; the block goes on.
            }
        }
    }
}

void CellGrid::FormatCellsAlignment(int32_t RowFrom, int32_t RowTo, int32_t ColFrom, int32_t ColTo,
                                    int32_t vAlignment) {
    if (d->m_model.LastRow() < 0) return;
    if (RowTo == -1) RowTo = d->m_model.LastRow();
    if (ColTo == -1) ColTo = Cols() - 1;
    // The block is clipped to the grid because the loop writes straight to the model with no check
    // per cell. Rows -3 to 99 with LastRow 9 become 0 to 9. Going past the cell setter also means
    // one redraw for the whole block.
    const int32_t lastRow = std::min(RowTo, d->m_model.LastRow());
    const int32_t lastCol = std::min(ColTo, Cols() - 1);
    for (int32_t r = std::max(RowFrom, 0); r <= lastRow; ++r)
        for (int32_t c = std::max(ColFrom, 0); c <= lastCol; ++c)
            d->m_model.setCellAlignment(r, c, WordToInteger(vAlignment));
    d->DrawGrid(d->PaintEnabled());
}

void CellGrid::setExpandRowImage(const QVariant& vNewValue) {
    // A key is looked up in the image list held at this moment, so the list has to be set before a
    // key is used. A plain number needs no list.
    const std::optional<int32_t> image = d->ImageNumberOf(vNewValue);
    if (!image) return; // an unknown key keeps the mark it had
    d->m_expandRowImage = WordToInteger(*image);
    d->DrawGrid(d->PaintEnabled());
}

void CellGrid::setImageList(GridImageListRef imageList) {
    // The parameter is moved from here, so the code below must test m_imageList. A null reference
    // removes the list, and the refresh still runs.
    d->m_imageList = std::move(imageList);
    // Images are drawn in the host's scale mode; ours is always twips.
    if (d->m_imageList && d->m_hostScaleMode == 0) d->m_hostScaleMode = 1;
    d->RequestRefresh();
}

QVariant CellGrid::ExpandRowImage() const {
    return d->m_expandRowImage;
}

GridImageListRef CellGrid::ImageList() const {
    return d->m_imageList;
}
