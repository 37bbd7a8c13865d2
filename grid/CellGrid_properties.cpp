// Whole-control properties: each setter stores, tells the host the stored set changed, then does the
// one follow-up the property needs (repaint, refresh, layout metrics, or nothing until the next layout).
#include "grid/CellGrid.h"

#include "grid/cell_editor.h"

#include <QPalette>

template <class T> void CellGrid::SetProperty(T GridSettings::*field, T value, const char* key, FollowUp followUp) {
    m_settings.*field = value;
    emit PropertyChanged(QString::fromLatin1(key));
    DoFollowUp(followUp);
}

void CellGrid::DoFollowUp(FollowUp followUp) {
    switch (followUp) {
    case FollowUp::None:
        break;
    case FollowUp::Repaint:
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

void CellGrid::ApplyWindowBackground() {
    const int32_t rgb = TranslateColor(m_settings.BackColorBkg);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, grid::ToQColor(rgb));
    setPalette(colours);
}

// --- Behaviour switches -----------------------------------------------------------------------------

// Dragging and swapping columns are two ways of the same gesture: turning one on turns the other off.
void CellGrid::setAllowColumnDrag(bool on) {
    m_settings.AllowColumnDrag = on;
    if (on) m_settings.AllowColumnSwap = false;
    emit PropertyChanged(QStringLiteral("ColumnDrag"));
}

void CellGrid::setAllowColumnSwap(bool on) {
    m_settings.AllowColumnSwap = on;
    if (on) m_settings.AllowColumnDrag = false;
    emit PropertyChanged(QStringLiteral("ColumnSwap"));
}

void CellGrid::setAllowColumnHover(bool on) {
    SetProperty(&GridSettings::AllowColumnHover, on, "HotHeaderTracking", FollowUp::None);
    if (!on) DrawHeaders(false); // no header may stay lit
}

void CellGrid::setAllowColumnResizing(bool on) {
    SetProperty(&GridSettings::AllowColumnResizing, on, "AllowColumnResizing", FollowUp::None);
}
void CellGrid::setAllowColumnSort(bool on) {
    SetProperty(&GridSettings::AllowColumnSort, on, "ColumnSort", FollowUp::None);
}
void CellGrid::setAllowDelete(bool on) {
    SetProperty(&GridSettings::AllowDelete, on, "AllowDelete", FollowUp::None);
}
void CellGrid::setAllowInsert(bool on) {
    SetProperty(&GridSettings::AllowInsert, on, "AllowInsert", FollowUp::None);
}
void CellGrid::setAllowRowResizing(bool on) {
    SetProperty(&GridSettings::AllowRowResizing, on, "AllowRowResizing", FollowUp::None);
}

// An editable grid needs a visible current cell, so a grid without a focus rectangle gets the cell one.
void CellGrid::setAllowEdit(bool on) {
    m_settings.AllowEdit = on;
    if (on && m_settings.FocusRectMode == 0) m_settings.FocusRectMode = 2;
    emit PropertyChanged(QStringLiteral("Editable"));
}

void CellGrid::setAllowWordWrap(bool on) {
    SetProperty(&GridSettings::AllowWordWrap, on, "AllowWordWrap", FollowUp::Repaint);
}
void CellGrid::setAutoToolTips(bool on) {
    SetProperty(&GridSettings::AutoToolTips, on, "AutoToolTips", FollowUp::None);
}
void CellGrid::setCenterRowImage(bool on) {
    SetProperty(&GridSettings::CenterRowImage, on, "CenterRowImage", FollowUp::None);
}
void CellGrid::setDisplayEllipsis(bool on) {
    SetProperty(&GridSettings::DisplayEllipsis, on, "DisplayEllipsis", FollowUp::Refresh);
}
void CellGrid::setEditMove(int32_t move) {
    SetProperty(&GridSettings::EditMove, move, "EditMove", FollowUp::None);
}
void CellGrid::setEditTrigger(int32_t triggers) {
    SetProperty(&GridSettings::EditTrigger, triggers, "EditTrigger", FollowUp::None);
}
void CellGrid::setMaxLineCount(int32_t lines) {
    SetProperty(&GridSettings::MaxLineCount, lines, "MaxLineCount", FollowUp::Refresh);
}
void CellGrid::setRowCheckBoxes(bool on) {
    // The setter has always reported this one as "CheckBoxes", unlike its stored key "Checkboxes".
    SetProperty(&GridSettings::RowCheckBoxes, on, "CheckBoxes", FollowUp::Refresh);
}
void CellGrid::setScaleUnits(int32_t units) {
    SetProperty(&GridSettings::ScaleUnits, units, "ScaleUnits", FollowUp::None);
}
void CellGrid::setScrollTrack(bool on) {
    SetProperty(&GridSettings::ScrollTrack, on, "ScrollTrack", FollowUp::None);
}
void CellGrid::setSearchColumn(int32_t col) {
    SetProperty(&GridSettings::SearchColumn, col, "SearchColumn", FollowUp::None);
}
void CellGrid::setTotalsLineShow(bool on) {
    SetProperty(&GridSettings::TotalsLineShow, on, "TotalsLineShow", FollowUp::Repaint);
}

// The row numbers' band would move the open editor off its cell, so they stay as they are meanwhile.
void CellGrid::setShowRowNumbers(bool on) {
    if (m_edit.isOpen()) return;
    SetProperty(&GridSettings::ShowRowNumbers, on, "ShowRowNumbers", FollowUp::Repaint);
}
void CellGrid::setShowRowNumbersVary(bool on) {
    if (m_edit.isOpen()) return;
    SetProperty(&GridSettings::ShowRowNumbersVary, on, "ShowRowNumbersVary", FollowUp::Repaint);
}

void CellGrid::setMultiSelect(int32_t mode) {
    SetProperty(&GridSettings::MultiSelect, mode, "MultiSelect", FollowUp::None);
    if (mode != MultiSelectSingle) return;
    // Back to one selected row: only the current one keeps its selection.
    int32_t first = -1, last = -1;
    m_selection.selectRange(false, first, last);
    RowColSet(-1, -1);
    RequestRefresh();
}

// --- Window properties ---------------------------------------------------------------------------------

void CellGrid::setAppearance(int32_t value) {
    SetProperty(&GridSettings::Appearance, static_cast<int16_t>(value), "Appearance", FollowUp::None);
}

void CellGrid::setBorderStyle(int32_t value) {
    SetProperty(&GridSettings::BorderStyle, value, "BorderStyle", FollowUp::None);
}

void CellGrid::setEnabled(bool on) {
    QWidget::setEnabled(on);
    emit PropertyChanged(QStringLiteral("Enabled"));
}

// --- Colours ----------------------------------------------------------------------------------------------

void CellGrid::setBackColor(int32_t color) {
    SetProperty(&GridSettings::BackColor, color, "BackColor", FollowUp::Repaint);
}

void CellGrid::setBackColorBkg(int32_t color) {
    m_settings.BackColorBkg = color;
    emit PropertyChanged(QStringLiteral("BackColorBkg"));
    ApplyWindowBackground();
    RequestRefresh();
}

void CellGrid::setBackColorEdit(int32_t color) {
    SetProperty(&GridSettings::BackColorEdit, color, "BackColorEdit", FollowUp::None);
}
void CellGrid::setBackColorEvenRows(int32_t color) {
    SetProperty(&GridSettings::BackColorEvenRows, color, "BackColorEvenRows", FollowUp::None);
}
void CellGrid::setBackColorEvenRowsEnabled(bool on) {
    SetProperty(&GridSettings::BackColorEvenRowsEnabled, on, "BackColorEvenRowsEnabled", FollowUp::None);
}
void CellGrid::setBackColorSel(int32_t color) {
    SetProperty(&GridSettings::BackColorSel, color, "BackColorSel", FollowUp::Refresh);
}
void CellGrid::setCellProgressBarColor(int32_t color) {
    SetProperty(&GridSettings::CellProgressBarColor, color, "ProgressBarColor", FollowUp::Repaint);
}
void CellGrid::setFocusRectColor(int32_t color) {
    SetProperty(&GridSettings::FocusRectColor, color, "FocusRectColor", FollowUp::None);
}
void CellGrid::setForeColor(int32_t color) {
    SetProperty(&GridSettings::ForeColor, color, "ForeColor", FollowUp::None);
}
void CellGrid::setForeColorEdit(int32_t color) {
    SetProperty(&GridSettings::ForeColorEdit, color, "ForeColorEdit", FollowUp::None);
}

// The header colour shows at once on the caption and the headers, without a whole repaint.
void CellGrid::setForeColorHdr(int32_t color) {
    SetProperty(&GridSettings::ForeColorHdr, color, "ForeColorHdr", FollowUp::None);
    DrawCaption();
    DrawHeaders(false);
}

void CellGrid::setForeColorSel(int32_t color) {
    SetProperty(&GridSettings::ForeColorSel, color, "ForeColorSel", FollowUp::Refresh);
}
void CellGrid::setGridColor(int32_t color) {
    SetProperty(&GridSettings::GridColor, color, "GridColor", FollowUp::Repaint);
}

// --- Focus rectangle and highlight ----------------------------------------------------------------------

void CellGrid::setAlphaBlendSelection(bool on) {
    SetProperty(&GridSettings::AlphaBlendSelection, on, "AlphaBlendSelection", FollowUp::Refresh);
}
void CellGrid::setApplySelectionToImages(bool on) {
    SetProperty(&GridSettings::ApplySelectionToImages, on, "ApplySelectionToImages", FollowUp::Repaint);
}
void CellGrid::setFocusRectHide(bool on) {
    SetProperty(&GridSettings::FocusRectHide, on, "HideSelection", FollowUp::Refresh);
}
void CellGrid::setFocusRectMode(int32_t mode) {
    SetProperty(&GridSettings::FocusRectMode, mode, "FocusRectMode", FollowUp::Refresh);
}
void CellGrid::setFocusRectStyle(int32_t style) {
    SetProperty(&GridSettings::FocusRectStyle, style, "FocusRectStyle", FollowUp::Refresh);
}
void CellGrid::setFocusRowHighlight(bool on) {
    SetProperty(&GridSettings::FocusRowHighlight, on, "FullRowSelect", FollowUp::Refresh);
}

// The preset's selected-text colour depends on the highlight, so the theme colours are applied again.
void CellGrid::setFocusRowHighlightKeepTextForecolor(bool on) {
    SetProperty(&GridSettings::FocusRowHighlightKeepTextForecolor, on, "FocusRowHighlightKeepTextForecolor",
                FollowUp::None);
    ApplyThemeColor();
    RequestRefresh();
}

void CellGrid::setFocusRowHighlightStyle(int32_t style) {
    SetProperty(&GridSettings::FocusRowHighlightStyle, style, "FocusRowHighlightStyle", FollowUp::None);
    ApplyThemeColor();
    RequestRefresh();
}

// --- Layout: caption, headers, rows, grid lines ------------------------------------------------------------

void CellGrid::setCaption(const QString& text) {
    SetProperty(&GridSettings::Caption, text, "Caption", FollowUp::None);
    ComputeMetrics();
    ClearSurface();
    DrawCaption();
    RequestRefresh();
}

void CellGrid::setCaptionAlignment(int32_t alignment) {
    SetProperty(&GridSettings::CaptionAlignment, alignment, "CaptionAlignment", FollowUp::Refresh);
}

// A header has at least one line; a lower value is corrected quietly, as if it had been 1.
void CellGrid::setColumnHeaderLines(int16_t lines) {
    if (lines <= 0) {
        m_settings.ColumnHeaderLines = 1;
        DoFollowUp(FollowUp::MetricsRefresh);
        return;
    }
    SetProperty(&GridSettings::ColumnHeaderLines, lines, "ColumnHeaderLines", FollowUp::MetricsRefresh);
}

void CellGrid::setColumnHeaders(bool on) {
    SetProperty(&GridSettings::ColumnHeaders, on, "ShowColumnHeaders", FollowUp::MetricsRefresh);
}

// Takes effect at the next layout; a host does not see it as a change of the stored set.
void CellGrid::setColumnHeaderSmall(bool on) {
    m_settings.ColumnHeaderSmall = on;
}

void CellGrid::setFreezeAtCol(int32_t col) {
    SetProperty(&GridSettings::FreezeAtCol, col, "FreezeAtCol", FollowUp::None);
    if (SBGetValue(0) < FirstScrollableCol()) SBSetValue(0, FirstScrollableCol());
}

void CellGrid::setGridLines(int32_t lines) {
    SetProperty(&GridSettings::GridLines, lines, "GridLines", FollowUp::Refresh);
}
void CellGrid::setGridLineWidth(int32_t pixels) {
    SetProperty(&GridSettings::GridLineWidth, pixels, "GridLineWidth", FollowUp::Repaint);
}

// The default row height follows from these, so it is computed again from scratch.
void CellGrid::setMinRowHeight(int32_t height) {
    m_state.DefaultRowHeight = 0;
    SetProperty(&GridSettings::MinRowHeight, height, "MinRowHeight", FollowUp::MetricsRefresh);
}

void CellGrid::setMinVerticalOffset(int32_t pixels) {
    m_state.DefaultRowHeight = 0;
    SetProperty(&GridSettings::MinVerticalOffset, pixels, "MinVerticalOffset", FollowUp::MetricsRefresh);
}

// --- Fonts --------------------------------------------------------------------------------------------------

void CellGrid::setFont(const GridFontRef& font) {
    if (!font) return;
    m_settings.Font = font;
    emit PropertyChanged(QStringLiteral("Font"));
    QWidget::setFont(font->toQFont());
    ComputeMetrics();
    if (txtEdit && font->Size > 0) {
        QFont editorFont = txtEdit->font();
        editorFont.setPointSizeF(font->Size);
        txtEdit->setFont(editorFont);
    }
    DrawGrid(PaintEnabled());
}

void CellGrid::setFontHeader(const GridFontRef& font) {
    if (!font) return;
    SetProperty(&GridSettings::FontHeader, font, "FontHeader", FollowUp::MetricsRepaint);
}

// --- Scroll bars --------------------------------------------------------------------------------------------

// Takes effect at the next scroll-bar layout.
void CellGrid::setScrollBars(int32_t bars) {
    SetProperty(&GridSettings::ScrollBars, bars, "ScrollBars", FollowUp::None);
}

// The bars are set up again in the new style, then shown as ScrollBars allows: one bar for 0 and 1, both
// for any other value until the next scroll-bar layout hides what it does not want.
void CellGrid::setScrollBarStyle(int32_t style) {
    SetProperty(&GridSettings::ScrollBarStyle, style, "ScrollBarStyle", FollowUp::None);
    SBSetVisible(0, false);
    SBSetVisible(1, false);
    FlatScrollBarsOn();
    SBSetVisible(0, m_settings.ScrollBars != 1);
    SBSetVisible(1, m_settings.ScrollBars != 0);
}
