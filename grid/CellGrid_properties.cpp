// Whole-control properties: each setter stores, tells the host the stored set changed, then does the
// one follow-up the property needs (repaint, refresh, layout metrics, or nothing until the next layout).
#include "grid/CellGrid.h"
#include "grid/CellGrid_p.h"
#include "platform/system_colors.h"

#include "grid/cell_editor.h"

#include <QPalette>

using FollowUp = CellGridPrivate::FollowUp;

// Settings live in one shared GridSettings, which the setters write and the getters return without
// side effects. SetProperty takes a pointer to the member to change, so one body serves settings
// of different types. The signal goes out between storing and the follow-up, so a directly
// connected handler reads the new value while the grid still shows the old picture. Setters that
// change two settings or need their own order write the settings and emit the signal themselves.
// There is no test for an unchanged value: setting it again signals and follows up again.
template <class T>
void CellGridPrivate::SetProperty(T GridSettings::*field, T value, const char* key, FollowUp followUp) {
    m_settings.*field = value;
    emit q->PropertyChanged(QString::fromLatin1(key));
    DoFollowUp(followUp);
}

// Runs the work a changed setting calls for. The two metrics cases compute first, because painting
// reads the header band height and default row height from the results.
void CellGridPrivate::DoFollowUp(FollowUp followUp) {
    switch (followUp) {
    case FollowUp::None:
        break;
    case FollowUp::Repaint:
        // While painting is disabled, DrawGrid gets false and only marks a repaint as pending, so
        // a series of property changes does not paint each time.
        DrawGrid(PaintEnabled());
        break;
    case FollowUp::Refresh:
        RequestRefresh();
        break;
    case FollowUp::MetricsRepaint:
        ComputeMetrics();
        DrawGrid(PaintEnabled());
        break;
    case FollowUp::MetricsRefresh:
        ComputeMetrics();
        RequestRefresh();
        break;
    }
}

// Changes the Window role in a copy of the palette, so the other roles keep their colours. The
// translated colour is the one ClearSurface fills with, which keeps widget and surface alike.
void CellGridPrivate::ApplyWindowBackground() {
    const int32_t rgb = system_colors::TranslateOleColor(m_settings.BackColorBkg);
    QPalette colours = q->palette();
    colours.setColor(QPalette::Window, system_colors::toQColor(rgb));
    q->setPalette(colours);
}

// --- Behaviour switches -----------------------------------------------------------------------------

// Dragging and swapping columns are two ways of the same gesture: turning one on turns the other off.
void CellGrid::setAllowColumnDrag(bool on) {
    d->m_settings.AllowColumnDrag = on;
    // Done before the signal, so a handler never sees both switches on. The other switch goes off
    // without a signal of its own. Turning drag off again does not bring swap back, so both can be
    // off.
    if (on) d->m_settings.AllowColumnSwap = false;
    emit PropertyChanged(QStringLiteral("ColumnDrag"));
}

void CellGrid::setAllowColumnSwap(bool on) {
    d->m_settings.AllowColumnSwap = on;
    // The mirror of setAllowColumnDrag: with drag on, turning swap on leaves drag off and signals
    // only "ColumnSwap".
    if (on) d->m_settings.AllowColumnDrag = false;
    emit PropertyChanged(QStringLiteral("ColumnSwap"));
}

void CellGrid::setAllowColumnHover(bool on) {
    // The host is told "HotHeaderTracking", not the member's name; a handler that compares keys
    // must use the signalled text.
    d->SetProperty(&GridSettings::AllowColumnHover, on, "HotHeaderTracking", FollowUp::None);
    if (!on) d->DrawHeaders(false); // no header may stay lit
}

void CellGrid::setAllowColumnResizing(bool on) {
    d->SetProperty(&GridSettings::AllowColumnResizing, on, "AllowColumnResizing", FollowUp::None);
}
void CellGrid::setAllowColumnSort(bool on) {
    // Signalled as "ColumnSort", without the "Allow" that the neighbouring keys carry.
    d->SetProperty(&GridSettings::AllowColumnSort, on, "ColumnSort", FollowUp::None);
}
void CellGrid::setAllowDelete(bool on) {
    d->SetProperty(&GridSettings::AllowDelete, on, "AllowDelete", FollowUp::None);
}
void CellGrid::setAllowInsert(bool on) {
    d->SetProperty(&GridSettings::AllowInsert, on, "AllowInsert", FollowUp::None);
}
void CellGrid::setAllowRowResizing(bool on) {
    // Nothing is redrawn now. The next paint reads the switch when it decides whether the current
    // row has to be kept in view after the Down key.
    d->SetProperty(&GridSettings::AllowRowResizing, on, "AllowRowResizing", FollowUp::None);
}

// An editable grid needs a visible current cell, so a grid without a focus rectangle gets the cell one.
void CellGrid::setAllowEdit(bool on) {
    d->m_settings.AllowEdit = on;
    // Only mode 0 is replaced; another mode the host chose stays. Turning editing off later leaves
    // mode 2 in place, and the change of mode has no signal of its own.
    if (on && d->m_settings.FocusRectMode == 0) d->m_settings.FocusRectMode = 2;
    emit PropertyChanged(QStringLiteral("Editable"));
}

void CellGrid::setAllowWordWrap(bool on) {
    // Repainted at once rather than refreshed; PaintSurface also reads this switch when it keeps
    // the current row in view.
    d->SetProperty(&GridSettings::AllowWordWrap, on, "AllowWordWrap", FollowUp::Repaint);
}
void CellGrid::setAutoToolTips(bool on) {
    d->SetProperty(&GridSettings::AutoToolTips, on, "AutoToolTips", FollowUp::None);
}
void CellGrid::setCenterRowImage(bool on) {
    d->SetProperty(&GridSettings::CenterRowImage, on, "CenterRowImage", FollowUp::None);
}
void CellGrid::setDisplayEllipsis(bool on) {
    d->SetProperty(&GridSettings::DisplayEllipsis, on, "DisplayEllipsis", FollowUp::Refresh);
}
void CellGrid::setEditMove(int32_t move) {
    d->SetProperty(&GridSettings::EditMove, move, "EditMove", FollowUp::None);
}
void CellGrid::setEditTrigger(int32_t triggers) {
    d->SetProperty(&GridSettings::EditTrigger, triggers, "EditTrigger", FollowUp::None);
}
void CellGrid::setMaxLineCount(int32_t lines) {
    d->SetProperty(&GridSettings::MaxLineCount, lines, "MaxLineCount", FollowUp::Refresh);
}
void CellGrid::setRowCheckBoxes(bool on) {
    // The setter has always reported this one as "CheckBoxes", unlike its stored key "Checkboxes".
    d->SetProperty(&GridSettings::RowCheckBoxes, on, "CheckBoxes", FollowUp::Refresh);
}
void CellGrid::setScaleUnits(int32_t units) {
    d->SetProperty(&GridSettings::ScaleUnits, units, "ScaleUnits", FollowUp::None);
}
void CellGrid::setScrollTrack(bool on) {
    d->SetProperty(&GridSettings::ScrollTrack, on, "ScrollTrack", FollowUp::None);
}
void CellGrid::setSearchColumn(int32_t col) {
    d->SetProperty(&GridSettings::SearchColumn, col, "SearchColumn", FollowUp::None);
}
void CellGrid::setTotalsLineShow(bool on) {
    // The repaint either closes the rows with a grid line or, once the last row has been passed,
    // puts the totals band there.
    d->SetProperty(&GridSettings::TotalsLineShow, on, "TotalsLineShow", FollowUp::Repaint);
}

// The row numbers' band would move the open editor off its cell, so they stay as they are meanwhile.
void CellGrid::setShowRowNumbers(bool on) {
    // The call is ignored entirely: nothing is stored and no signal is sent, so a host must set
    // the value again after the edit ends.
    if (d->m_edit.isOpen()) return;
    d->SetProperty(&GridSettings::ShowRowNumbers, on, "ShowRowNumbers", FollowUp::Repaint);
}
void CellGrid::setShowRowNumbersVary(bool on) {
    // Ignored for the same reason, as a varying number width would also shift the cells.
    if (d->m_edit.isOpen()) return;
    d->SetProperty(&GridSettings::ShowRowNumbersVary, on, "ShowRowNumbersVary", FollowUp::Repaint);
}

void CellGrid::setMultiSelect(int32_t mode) {
    d->SetProperty(&GridSettings::MultiSelect, mode, "MultiSelect", FollowUp::None);
    // The new mode is already stored when the selection is cut back. For any other mode the
    // present selection is left alone.
    if (mode != MultiSelectSingle) return;
    // Back to one selected row: only the current one keeps its selection.
    int32_t first = -1, last = -1;
    d->m_selection.selectRange(false, first, last);
    RowColSet(-1, -1);
    d->RequestRefresh();
}

// --- Window properties ---------------------------------------------------------------------------------

void CellGrid::setAppearance(int32_t value) {
    // Cast because the template deduces one type from both the member and the value, and the
    // member is an int16_t.
    d->SetProperty(&GridSettings::Appearance, static_cast<int16_t>(value), "Appearance", FollowUp::None);
}

void CellGrid::setBorderStyle(int32_t value) {
    d->SetProperty(&GridSettings::BorderStyle, value, "BorderStyle", FollowUp::None);
}

void CellGrid::setEnabled(bool on) {
    // The base class is named because this method hides the widget's own; an unqualified call
    // would recurse without end. The state is kept by the widget, not in GridSettings.
    QWidget::setEnabled(on);
    emit PropertyChanged(QStringLiteral("Enabled"));
}

// --- Colours ----------------------------------------------------------------------------------------------

void CellGrid::setBackColor(int32_t color) {
    d->SetProperty(&GridSettings::BackColor, color, "BackColor", FollowUp::Repaint);
}

void CellGrid::setBackColorBkg(int32_t color) {
    d->m_settings.BackColorBkg = color;
    emit PropertyChanged(QStringLiteral("BackColorBkg"));
    // The palette is changed before the refresh, so the widget's background already has the new
    // colour when the grid is drawn again.
    d->ApplyWindowBackground();
    d->RequestRefresh();
}

void CellGrid::setBackColorEdit(int32_t color) {
    d->SetProperty(&GridSettings::BackColorEdit, color, "BackColorEdit", FollowUp::None);
}
void CellGrid::setBackColorEvenRows(int32_t color) {
    // Stored without a redraw, as is the switch that enables it, so rows on screen keep their look
    // until something else repaints them.
    d->SetProperty(&GridSettings::BackColorEvenRows, color, "BackColorEvenRows", FollowUp::None);
}
void CellGrid::setBackColorEvenRowsEnabled(bool on) {
    d->SetProperty(&GridSettings::BackColorEvenRowsEnabled, on, "BackColorEvenRowsEnabled", FollowUp::None);
}
void CellGrid::setBackColorSel(int32_t color) {
    d->SetProperty(&GridSettings::BackColorSel, color, "BackColorSel", FollowUp::Refresh);
}
void CellGrid::setCellProgressBarColor(int32_t color) {
    // Signalled as "ProgressBarColor", shorter than the member's name.
    d->SetProperty(&GridSettings::CellProgressBarColor, color, "ProgressBarColor", FollowUp::Repaint);
}
void CellGrid::setFocusRectColor(int32_t color) {
    d->SetProperty(&GridSettings::FocusRectColor, color, "FocusRectColor", FollowUp::None);
}
void CellGrid::setForeColor(int32_t color) {
    d->SetProperty(&GridSettings::ForeColor, color, "ForeColor", FollowUp::None);
}
void CellGrid::setForeColorEdit(int32_t color) {
    d->SetProperty(&GridSettings::ForeColorEdit, color, "ForeColorEdit", FollowUp::None);
}

// The header colour shows at once on the caption and the headers, without a whole repaint.
void CellGrid::setForeColorHdr(int32_t color) {
    d->SetProperty(&GridSettings::ForeColorHdr, color, "ForeColorHdr", FollowUp::None);
    // The totals line uses this colour too, but it is not drawn here and takes the new colour at
    // the next full repaint.
    d->DrawCaption();
    d->DrawHeaders(false);
}

void CellGrid::setForeColorSel(int32_t color) {
    d->SetProperty(&GridSettings::ForeColorSel, color, "ForeColorSel", FollowUp::Refresh);
}
void CellGrid::setGridColor(int32_t color) {
    // The colour is stored as given; PaintSurface translates it on each paint, so a system colour
    // may be passed.
    d->SetProperty(&GridSettings::GridColor, color, "GridColor", FollowUp::Repaint);
}

// --- Focus rectangle and highlight ----------------------------------------------------------------------

void CellGrid::setAlphaBlendSelection(bool on) {
    d->SetProperty(&GridSettings::AlphaBlendSelection, on, "AlphaBlendSelection", FollowUp::Refresh);
}
void CellGrid::setApplySelectionToImages(bool on) {
    d->SetProperty(&GridSettings::ApplySelectionToImages, on, "ApplySelectionToImages", FollowUp::Repaint);
}
void CellGrid::setFocusRectHide(bool on) {
    // Signalled as "HideSelection", which differs from the member's name.
    d->SetProperty(&GridSettings::FocusRectHide, on, "HideSelection", FollowUp::Refresh);
}
void CellGrid::setFocusRectMode(int32_t mode) {
    // Mode 0 makes PaintSurface skip the focus rectangle. Setting it while editing is allowed is
    // accepted, since setAllowEdit replaces 0 only at the moment it is called.
    d->SetProperty(&GridSettings::FocusRectMode, mode, "FocusRectMode", FollowUp::Refresh);
}
void CellGrid::setFocusRectStyle(int32_t style) {
    d->SetProperty(&GridSettings::FocusRectStyle, style, "FocusRectStyle", FollowUp::Refresh);
}
void CellGrid::setFocusRowHighlight(bool on) {
    // Signalled as "FullRowSelect", which differs from the member's name.
    d->SetProperty(&GridSettings::FocusRowHighlight, on, "FullRowSelect", FollowUp::Refresh);
}

// The preset's selected-text colour depends on the highlight, so the theme colours are applied again.
void CellGrid::setFocusRowHighlightKeepTextForecolor(bool on) {
    // No follow-up here, because a refresh at this point would come before the theme colours are
    // applied.
    d->SetProperty(&GridSettings::FocusRowHighlightKeepTextForecolor, on, "FocusRowHighlightKeepTextForecolor",
                   FollowUp::None);
    d->ApplyThemeColor();
    d->RequestRefresh();
}

void CellGrid::setFocusRowHighlightStyle(int32_t style) {
    d->SetProperty(&GridSettings::FocusRowHighlightStyle, style, "FocusRowHighlightStyle", FollowUp::None);
    // Applied after the style is stored and before the refresh, so the redraw finds both up to
    // date.
    d->ApplyThemeColor();
    d->RequestRefresh();
}

// --- Layout: caption, headers, rows, grid lines ------------------------------------------------------------

void CellGrid::setCaption(const QString& text) {
    d->SetProperty(&GridSettings::Caption, text, "Caption", FollowUp::None);
    // The metrics come first, as the caption can change the header band's height and DrawCaption
    // must draw into the new layout. Clearing the surface wipes the rows as well, so the refresh
    // at the end is needed to bring them back.
    d->ComputeMetrics();
    d->ClearSurface();
    d->DrawCaption();
    d->RequestRefresh();
}

void CellGrid::setCaptionAlignment(int32_t alignment) {
    d->SetProperty(&GridSettings::CaptionAlignment, alignment, "CaptionAlignment", FollowUp::Refresh);
}

// A header has at least one line; a lower value is corrected quietly, as if it had been 1.
void CellGrid::setColumnHeaderLines(int16_t lines) {
    // Zero and negative values both end as 1, so -2 is stored as 1. The layout is still computed
    // again, but no PropertyChanged is sent on this path.
    if (lines <= 0) {
        d->m_settings.ColumnHeaderLines = 1;
        d->DoFollowUp(FollowUp::MetricsRefresh);
        return;
    }
    d->SetProperty(&GridSettings::ColumnHeaderLines, lines, "ColumnHeaderLines", FollowUp::MetricsRefresh);
}

void CellGrid::setColumnHeaders(bool on) {
    // Signalled as "ShowColumnHeaders". The header band takes part in the layout, so the metrics
    // are computed before the refresh.
    d->SetProperty(&GridSettings::ColumnHeaders, on, "ShowColumnHeaders", FollowUp::MetricsRefresh);
}

// Takes effect at the next layout; a host does not see it as a change of the stored set.
void CellGrid::setColumnHeaderSmall(bool on) {
    d->m_settings.ColumnHeaderSmall = on;
}

void CellGrid::setFreezeAtCol(int32_t col) {
    d->SetProperty(&GridSettings::FreezeAtCol, col, "FreezeAtCol", FollowUp::None);
    // Pushes the horizontal position out of the frozen columns. If the first scrollable column is
    // 3, position 1 becomes 3 and position 5 stays. PaintSurface makes a similar correction at
    // paint time.
    if (d->SBGetValue(0) < d->FirstScrollableCol()) d->SBSetValue(0, d->FirstScrollableCol());
}

void CellGrid::setGridLines(int32_t lines) {
    // PaintSurface draws both directions for 1, vertical lines for 2 and horizontal ones for 3.
    // Other values leave out both sets, though the line that closes the last row does not depend
    // on this setting.
    d->SetProperty(&GridSettings::GridLines, lines, "GridLines", FollowUp::Refresh);
}
void CellGrid::setGridLineWidth(int32_t pixels) {
    d->SetProperty(&GridSettings::GridLineWidth, pixels, "GridLineWidth", FollowUp::Repaint);
}

// The default row height follows from these, so it is computed again from scratch.
void CellGrid::setMinRowHeight(int32_t height) {
    // Must precede SetProperty, whose follow-up computes the metrics; a reset after it would leave
    // the height at 0, and KeepCurrentRowInView does nothing with a height of 0.
    d->m_view.DefaultRowHeight = 0;
    d->SetProperty(&GridSettings::MinRowHeight, height, "MinRowHeight", FollowUp::MetricsRefresh);
}

void CellGrid::setMinVerticalOffset(int32_t pixels) {
    // Reset ahead of SetProperty for the same reason as in setMinRowHeight.
    d->m_view.DefaultRowHeight = 0;
    d->SetProperty(&GridSettings::MinVerticalOffset, pixels, "MinVerticalOffset", FollowUp::MetricsRefresh);
}

// --- Fonts --------------------------------------------------------------------------------------------------

void CellGrid::setFont(const GridFontRef& font) {
    // A null font is ignored without a signal, so the dereferences below hold and the previous
    // font stays in use.
    if (!font) return;
    d->m_settings.Font = font;
    emit PropertyChanged(QStringLiteral("Font"));
    // Qualified because this class has its own setFont, which takes a different type.
    QWidget::setFont(font->toQFont());
    d->ComputeMetrics();
    // The editor may not exist yet. It takes over only the size and keeps its own family and
    // style; sizes of 0 or less are passed over, since Qt requires a positive point size.
    if (txtEdit && font->Size > 0) {
        QFont editorFont = txtEdit->font();
        editorFont.setPointSizeF(font->Size);
        txtEdit->setFont(editorFont);
    }
    // Comes last, so the paint works with metrics already computed for the new font.
    d->DrawGrid(d->PaintEnabled());
}

void CellGrid::setFontHeader(const GridFontRef& font) {
    if (!font) return;
    // The header font can change the height of the header band, so the metrics are computed before
    // the repaint.
    d->SetProperty(&GridSettings::FontHeader, font, "FontHeader", FollowUp::MetricsRepaint);
}

// --- Scroll bars --------------------------------------------------------------------------------------------

// Takes effect at the next scroll-bar layout.
void CellGrid::setScrollBars(int32_t bars) {
    d->SetProperty(&GridSettings::ScrollBars, bars, "ScrollBars", FollowUp::None);
}

// The bars are set up again in the new style, then shown as ScrollBars allows: one bar for 0 and 1, both
// for any other value until the next scroll-bar layout hides what it does not want.
void CellGrid::setScrollBarStyle(int32_t style) {
    // Stored before FlatScrollBarsOn sets the bars up, and both bars are hidden while that
    // happens.
    d->SetProperty(&GridSettings::ScrollBarStyle, style, "ScrollBarStyle", FollowUp::None);
    d->SBSetVisible(0, false);
    d->SBSetVisible(1, false);
    d->FlatScrollBarsOn();
    // ScrollBars 0 shows bar 0 alone, 1 shows bar 1 alone, and 2 passes both tests and shows both.
    d->SBSetVisible(0, d->m_settings.ScrollBars != 1);
    d->SBSetVisible(1, d->m_settings.ScrollBars != 0);
}

bool CellGrid::AllowColumnDrag() const {
    return d->m_settings.AllowColumnDrag;
}

bool CellGrid::AllowColumnHover() const {
    return d->m_settings.AllowColumnHover;
}

bool CellGrid::AllowColumnResizing() const {
    return d->m_settings.AllowColumnResizing;
}

bool CellGrid::AllowColumnSort() const {
    return d->m_settings.AllowColumnSort;
}

// Turns false without a call to its own setter when column dragging is switched on.
bool CellGrid::AllowColumnSwap() const {
    return d->m_settings.AllowColumnSwap;
}

bool CellGrid::AllowDelete() const {
    return d->m_settings.AllowDelete;
}

bool CellGrid::AllowEdit() const {
    return d->m_settings.AllowEdit;
}

bool CellGrid::AllowInsert() const {
    return d->m_settings.AllowInsert;
}

bool CellGrid::AllowRowResizing() const {
    return d->m_settings.AllowRowResizing;
}

bool CellGrid::AllowWordWrap() const {
    return d->m_settings.AllowWordWrap;
}

bool CellGrid::AlphaBlendSelection() const {
    return d->m_settings.AlphaBlendSelection;
}

// Widened from the int16_t in which the setting is stored.
int32_t CellGrid::Appearance() const {
    return d->m_settings.Appearance;
}

bool CellGrid::ApplySelectionToImages() const {
    return d->m_settings.ApplySelectionToImages;
}

bool CellGrid::AutoToolTips() const {
    return d->m_settings.AutoToolTips;
}

int32_t CellGrid::BackColor() const {
    return d->m_settings.BackColor;
}

// Returns the colour as it was set, which may be a system colour; translation happens where it is
// drawn.
int32_t CellGrid::BackColorBkg() const {
    return d->m_settings.BackColorBkg;
}

int32_t CellGrid::BackColorEdit() const {
    return d->m_settings.BackColorEdit;
}

int32_t CellGrid::BackColorEvenRows() const {
    return d->m_settings.BackColorEvenRows;
}

bool CellGrid::BackColorEvenRowsEnabled() const {
    return d->m_settings.BackColorEvenRowsEnabled;
}

int32_t CellGrid::BackColorSel() const {
    return d->m_settings.BackColorSel;
}

int32_t CellGrid::BorderStyle() const {
    return d->m_settings.BorderStyle;
}

QString CellGrid::Caption() const {
    return d->m_settings.Caption;
}

int32_t CellGrid::CaptionAlignment() const {
    return d->m_settings.CaptionAlignment;
}

int32_t CellGrid::CellProgressBarColor() const {
    return d->m_settings.CellProgressBarColor;
}

bool CellGrid::CenterRowImage() const {
    return d->m_settings.CenterRowImage;
}

// setColumnHeaderLines stores nothing below 1, so a host that set 0 reads back 1.
int16_t CellGrid::ColumnHeaderLines() const {
    return d->m_settings.ColumnHeaderLines;
}

bool CellGrid::ColumnHeaders() const {
    return d->m_settings.ColumnHeaders;
}

bool CellGrid::ColumnHeaderSmall() const {
    return d->m_settings.ColumnHeaderSmall;
}

bool CellGrid::DisplayEllipsis() const {
    return d->m_settings.DisplayEllipsis;
}

int32_t CellGrid::EditMove() const {
    return d->m_settings.EditMove;
}

int32_t CellGrid::EditTrigger() const {
    return d->m_settings.EditTrigger;
}

int32_t CellGrid::FocusRectColor() const {
    return d->m_settings.FocusRectColor;
}

bool CellGrid::FocusRectHide() const {
    return d->m_settings.FocusRectHide;
}

// Can return 2 after a host set 0, because setAllowEdit(true) replaces mode 0.
int32_t CellGrid::FocusRectMode() const {
    return d->m_settings.FocusRectMode;
}

int32_t CellGrid::FocusRectStyle() const {
    return d->m_settings.FocusRectStyle;
}

bool CellGrid::FocusRowHighlight() const {
    return d->m_settings.FocusRowHighlight;
}

bool CellGrid::FocusRowHighlightKeepTextForecolor() const {
    return d->m_settings.FocusRowHighlightKeepTextForecolor;
}

int32_t CellGrid::FocusRowHighlightStyle() const {
    return d->m_settings.FocusRowHighlightStyle;
}

// Returns a reference to the stored setting, not a copy, so a caller that keeps the reference sees
// the font change with a later setFont and must not outlive the grid.
const GridFontRef& CellGrid::Font() const {
    return d->m_settings.Font;
}

const GridFontRef& CellGrid::FontHeader() const {
    return d->m_settings.FontHeader;
}

int32_t CellGrid::ForeColor() const {
    return d->m_settings.ForeColor;
}

int32_t CellGrid::ForeColorEdit() const {
    return d->m_settings.ForeColorEdit;
}

int32_t CellGrid::ForeColorHdr() const {
    return d->m_settings.ForeColorHdr;
}

int32_t CellGrid::ForeColorSel() const {
    return d->m_settings.ForeColorSel;
}

int32_t CellGrid::FreezeAtCol() const {
    return d->m_settings.FreezeAtCol;
}

int32_t CellGrid::GridColor() const {
    return d->m_settings.GridColor;
}

int32_t CellGrid::GridLines() const {
    return d->m_settings.GridLines;
}

int32_t CellGrid::GridLineWidth() const {
    return d->m_settings.GridLineWidth;
}

int32_t CellGrid::MaxLineCount() const {
    return d->m_settings.MaxLineCount;
}

// The configured minimum, not the height in use; that one is DefaultRowHeight in the view state.
int32_t CellGrid::MinRowHeight() const {
    return d->m_settings.MinRowHeight;
}

int32_t CellGrid::MinVerticalOffset() const {
    return d->m_settings.MinVerticalOffset;
}

int32_t CellGrid::MultiSelect() const {
    return d->m_settings.MultiSelect;
}

bool CellGrid::RowCheckBoxes() const {
    return d->m_settings.RowCheckBoxes;
}

int32_t CellGrid::ScaleUnits() const {
    return d->m_settings.ScaleUnits;
}

// The bars that were asked for, which need not match those on screen before the next scroll-bar
// layout.
int32_t CellGrid::ScrollBars() const {
    return d->m_settings.ScrollBars;
}

int32_t CellGrid::ScrollBarStyle() const {
    return d->m_settings.ScrollBarStyle;
}

bool CellGrid::ScrollTrack() const {
    return d->m_settings.ScrollTrack;
}

int32_t CellGrid::SearchColumn() const {
    return d->m_settings.SearchColumn;
}

// Still returns the old value after a setter call made while the editor was open, since that call
// stores nothing.
bool CellGrid::ShowRowNumbers() const {
    return d->m_settings.ShowRowNumbers;
}

bool CellGrid::ShowRowNumbersVary() const {
    return d->m_settings.ShowRowNumbersVary;
}

bool CellGrid::TotalsLineShow() const {
    return d->m_settings.TotalsLineShow;
}

int32_t CellGrid::ThemeColor() const {
    return d->m_settings.ThemeColor;
}

int32_t CellGrid::ThemeCustomColorFrom() const {
    return d->m_settings.ThemeCustomColorFrom;
}

int32_t CellGrid::ThemeCustomColorTo() const {
    return d->m_settings.ThemeCustomColorTo;
}

// PaintSurface picks the row-number colour by this value: 3 and 5 blend the two custom colours, 6
// shifts the second one, and the rest use the system button face.
int32_t CellGrid::ThemeStyle() const {
    return d->m_settings.ThemeStyle;
}

QString CellGridPrivate::GridFontName() const {
    // With no font stored the result is an empty name, so callers need no null test of their own.
    return m_settings.Font ? m_settings.Font->Name : QString();
}

// Transitional forwards for the callers in other files.
