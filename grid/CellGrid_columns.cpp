// Column members and column layout.
#include "grid/CellGrid.h"
#include "grid/CellGrid_p.h"

#include "grid/cell_number.h"
#include "grid/column_autosize.h"
#include "platform/program_info.h"
#include "platform/settings_store.h"
#include "platform/vb_format.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>

namespace {

// Settings sections are one level deep: a grid name holding a slash must not open nested groups, so
// slashes, backslashes and the escape character itself are written as %XX.
QString settingsSection(const QString& uniqueGridName) {
    QString section = uniqueGridName;
    section.replace(u'%', QStringLiteral("%25"));
    section.replace(u'/', QStringLiteral("%2F"));
    section.replace(u'\\', QStringLiteral("%5C"));
    return section;
}

QString settingsApp() {
    return program_info::applicationTitle();
}

int32_t roundedSetting(const QString& text) {
    return grid::roundToLong(grid::rVal(text)).value_or(-1);
}

// Widths are written as plain numbers (decimal point) so they read back the same whatever the locale;
// a width written in locale text ("1234,5") still reads through rVal. A value with no digit at all is
// damaged and keeps the column's width rather than collapsing the column.
QString widthText(float width) {
    return QString::number(width, 'g', 9);
}

std::optional<float> widthFromText(const QString& text) {
    bool ok = false;
    const double plain = text.trimmed().toDouble(&ok);
    if (ok) return static_cast<float>(plain);
    if (!std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); })) return std::nullopt;
    return static_cast<float>(grid::rVal(text));
}

} // namespace

const GridColumn& CellGridPrivate::ColumnAt(int32_t vCol) const {
    if (vCol < 0 || vCol >= q->Cols()) throw GridError::subscriptOutOfRange();
    return m_model.column(vCol);
}

GridColumn& CellGridPrivate::ColumnAt(int32_t vCol) {
    if (vCol < 0 || vCol >= q->Cols()) throw GridError::subscriptOutOfRange();
    return m_model.column(vCol);
}

template <class Change> void CellGridPrivate::ChangeColumn(int32_t vCol, Change&& change, bool repaint) {
    change(ColumnAt(vCol));
    if (repaint) DrawGrid(PaintEnabled());
}

int32_t CellGrid::Col() const {
    if (Cols() == 0) return 0;
    const int32_t position = d->m_selection.colPos();
    if (position < 0 || position >= Cols()) return -1;
    return d->m_model.ColOrder()[position];
}

void CellGrid::setCol(int32_t vNewValue) {
    // The host names a column index; RowColSet takes the position where that column is shown.
    const bool isColumn = vNewValue >= 0 && vNewValue < Cols();
    RowColSet(-1, isColumn ? d->m_model.ColumnDisplayIndex(vNewValue) : vNewValue);
    d->DrawGrid(d->PaintEnabled());
}

int32_t CellGrid::ColAlignment(int32_t vCol) const {
    return d->ColumnAt(vCol).Alignment;
}

void CellGrid::setColAlignment(int32_t vCol, int32_t vNewValue) {
    d->ChangeColumn(vCol, [&](GridColumn& column) { column.Alignment = vNewValue; });
}

QString CellGrid::ColFormat(int32_t vCol) const {
    return d->ColumnAt(vCol).Format;
}

void CellGrid::setColFormat(int32_t vCol, const QString& vNewValue) {
    d->ChangeColumn(vCol, [&](GridColumn& column) { column.Format = vNewValue; });
}

QString CellGrid::ColHeading(int32_t vCol) const {
    return d->ColumnAt(vCol).Heading;
}

void CellGrid::setColHeading(int32_t vCol, const QString& vNewValue) {
    d->ChangeColumn(vCol, [&](GridColumn& column) { column.Heading = vNewValue; });
}

int32_t CellGrid::ColImageAlignment(int32_t vCol) const {
    return d->ColumnAt(vCol).ImageAlignment;
}

void CellGrid::setColImageAlignment(int32_t vCol, int32_t vNewValue) {
    d->ChangeColumn(vCol, [&](GridColumn& column) { column.ImageAlignment = vNewValue; });
}

QString CellGrid::ColInputFilter(int32_t vCol) const {
    return d->ColumnAt(vCol).InputFilter;
}

void CellGrid::setColInputFilter(int32_t vCol, const QString& vNewValue) {
    d->ChangeColumn(
        vCol, [&](GridColumn& column) { column.InputFilter = vNewValue; }, false);
}

bool CellGrid::ColLocked(int32_t vCol) const {
    if (vCol == -1 || d->m_input.lockedHit().col) return true;
    return d->ColumnAt(vCol).Locked;
}

void CellGrid::setColLocked(int32_t vCol, bool vNewValue) {
    d->ChangeColumn(vCol, [&](GridColumn& column) { column.Locked = vNewValue; });
}

QString CellGrid::ColTag(int32_t vCol) const {
    return d->ColumnAt(vCol).Tag;
}

void CellGrid::setColTag(int32_t vCol, const QString& vNewValue) {
    d->ChangeColumn(
        vCol, [&](GridColumn& column) { column.Tag = vNewValue; }, false);
}

int32_t CellGrid::ColType(int32_t vCol) const {
    return d->ColumnAt(vCol).DataType;
}

void CellGrid::setColType(int32_t vCol, int32_t vNewValue) {
    GridColumn& column = d->ColumnAt(vCol);
    if (vNewValue < INT16_MIN || vNewValue > INT16_MAX) throw GridError::overflow();
    column.DataType = static_cast<int16_t>(vNewValue);
}

bool CellGrid::ColVisible(int32_t vCol) const {
    return d->ColumnAt(vCol).Visible;
}

void CellGrid::setColVisible(int32_t vCol, bool vNewValue) {
    d->ChangeColumn(vCol, [&](GridColumn& column) { column.Visible = vNewValue; });
}

float CellGrid::ColWidth(int32_t vCol) const {
    return d->ColumnAt(vCol).Width;
}

void CellGrid::setColWidth(int32_t vCol, float vNewValue) {
    // A column that does not exist takes nothing; the grid repaints all the same.
    if (vCol >= 0 && vCol < Cols()) {
        GridColumn& column = d->m_model.column(vCol);
        column.Width = vNewValue;
        // A width beyond any pixel count keeps the pixels it had, as a failing step is passed over here.
        if (const std::optional<int32_t> pixels = grid::roundToLong(d->ScaleUnitsToPixelsX(vNewValue)))
            column.WidthPx = *pixels;
    }
    d->DrawGrid(d->PaintEnabled());
}

bool CellGrid::ColWordWrap(int32_t vCol) const {
    return BitIsSet(d->ColumnAt(vCol).Flags, GridFlag::kColWordWrap);
}

void CellGrid::setColWordWrap(int32_t vCol, bool vNewValue) {
    d->ChangeColumn(
        vCol, [&](GridColumn& column) { SetFlag(column.Flags, GridFlag::kColWordWrap, vNewValue); }, false);
}

void CellGrid::ColOrderSave(const QString& UniqueGridName) {
    if (Cols() == 0) throw GridError::subscriptOutOfRange();
    const QString section = settingsSection(UniqueGridName);
    SaveSetting(settingsApp(), section, QStringLiteral("Count"), QString::number(Cols() - 1));
    for (int32_t i = 0; i < Cols(); ++i)
        SaveSetting(settingsApp(), section, QString::number(i), QString::number(d->m_model.ColOrder()[i]));
}

void CellGrid::ColOrderLoad(const QString& UniqueGridName) {
    if (Cols() == 0) throw GridError::subscriptOutOfRange();
    const QString section = settingsSection(UniqueGridName);
    if (roundedSetting(GetSetting(settingsApp(), section, QStringLiteral("Count"))) != Cols() - 1) return;
    std::vector<int32_t> order(Cols());
    for (int32_t i = 0; i < Cols(); ++i)
        order[i] = roundedSetting(GetSetting(settingsApp(), section, QString::number(i), QString::number(i)));
    // A damaged order (a column missing, twice or out of range) would lose columns: it is ignored.
    if (!d->m_model.setColOrder(order)) return;
    d->RequestRefresh();
    emit ColumnOrderChanged(0, 0);
}

void CellGrid::ColOrderRestore(const QString& /*UniqueGridName*/) {
    if (Cols() == 0) throw GridError::subscriptOutOfRange();
    if (Cols() == 1) return;
    std::vector<int32_t> order(Cols());
    std::iota(order.begin(), order.end(), 0);
    d->m_model.setColOrder(order);
    RowColSet(-1, d->LastChosenCol());
    d->RequestRefresh();
    emit ColumnOrderChanged(0, 0);
}

void CellGrid::ColWidthsSave(const QString& UniqueGridName) {
    if (Cols() == 0) throw GridError::subscriptOutOfRange();
    const QString section = settingsSection(UniqueGridName);
    for (int32_t c = 0; c < Cols(); ++c)
        SaveSetting(settingsApp(), section, QStringLiteral("W%1").arg(c), widthText(d->m_model.Columns()[c].Width));
}

void CellGrid::ColWidthsLoad(const QString& UniqueGridName) {
    if (Cols() == 0) throw GridError::subscriptOutOfRange();
    const QString section = settingsSection(UniqueGridName);
    for (int32_t c = 0; c < Cols(); ++c) {
        const QString stored =
            GetSetting(settingsApp(), section, QStringLiteral("W%1").arg(c), widthText(d->m_model.Columns()[c].Width));
        setColWidth(c, widthFromText(stored).value_or(d->m_model.Columns()[c].Width));
    }
}

void CellGrid::ColWidthAutoSize(int32_t vCol) {
    if (vCol == -1) {
        if (Cols() == 0) throw GridError::subscriptOutOfRange();
        for (int32_t c = 0; c < Cols(); ++c)
            d->AutoSizeColumn(c);
    } else if (vCol >= 0 && vCol < Cols()) {
        d->AutoSizeColumn(vCol);
    }
    d->SetScrollBars();
}

void CellGridPrivate::AutoSizeColumn(int32_t vCol) {
    const GridColumn& column = m_model.Columns()[vCol];
    if (column.DataType == ColTypeBoolean) {
        q->setColWidth(vCol, 480);
        return;
    }
    if (column.DataType == ColTypeProgressBar || column.DataType == ColTypeButton || m_model.LastRow() < 0) return;

    grid::AutoSizeInputs inputs;
    inputs.controlFont = q->Font() ? q->Font()->toQFont() : QFont();
    inputs.imageWidthPx = m_imageList ? m_imageList->ImageSize().width() : 0;
    if (q->TotalsLineShow() && column.DataType == ColTypeNumber) {
        inputs.totalsLineText = m_model.TotalsSettings()[vCol].Caption +
                                vb_format::FormatCellText(grid::numberText(m_model.Total(vCol)), column.Format);
    }
    const double widest = grid::WidestCellText(m_model, vCol, GridFontName(), inputs);
    // Twips, with a margin of one twip-per-pixel's worth of pixels.
    q->setColWidth(vCol, static_cast<float>((widest + grid::kTwipsPerPixel) * grid::kTwipsPerPixel));
}

void CellGrid::ColForceFit() {
    if (Cols() == 0) return;
    {
        CellGridPrivate::SuspendRedraw suspended(*d);
        // The visible widths add up as whole units, rounded at each step.
        int64_t sum = 0;
        for (const GridColumn& column : d->m_model.Columns())
            if (column.Visible) sum = static_cast<int64_t>(std::nearbyint(double(sum) + column.Width));
        // Leave room for the row-number band before the first paint has measured it.
        if (ShowRowNumbers() && d->m_metrics.RowNumberWidth == 0) d->m_metrics.RowNumberWidth = 19;
        if (sum != 0) {
            const auto scaleWidths = [this](double factor) {
                for (int32_t c = 0; c < Cols(); ++c)
                    setColWidth(c, static_cast<float>(d->m_model.Columns()[c].Width * factor));
            };
            const int32_t fitted = VisibleWidth();
            scaleWidths(double(fitted) / double(sum));
            // The width was measured beside the bars the old widths called for: a narrower grid showed the
            // horizontal bar, whose room the rows lose, which can bring the vertical bar as well. Measured again
            // beside the bars of the new widths, the columns fill what is really left.
            const int32_t refitted = VisibleWidth();
            if (refitted != fitted && fitted != 0) scaleWidths(double(refitted) / double(fitted));
        }
    }
    // New widths need new scroll bars, not only a repaint: with Redraw off (a host resizing its grid) the bars
    // are worked out when painting comes back, or a bar shown for the old widths would stay.
    d->RequestRefresh();
}

int32_t CellGrid::Cols() const {
    return d->m_model.Cols();
}
