// The grid's life as its host drives it: creation, new control or load of the stored property set,
// save, resize and end.
#include "grid/CellGrid.h"
#include "grid/CellGrid_p.h"

#include "grid/cell_editor.h"
#include "grid/system_colors.h"
#include "platform/ui_host.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPalette>

namespace {

constexpr int32_t kTooltipBackground = grid::SystemColor(grid::syscolor::kInfoBackground);
constexpr int32_t kBarPage = 5;

// The end releases everything it can: a step that fails must not keep the next ones from running.
template <class Step> void runIgnoringFailure(Step&& step) {
    try {
        step();
    } catch (...) {
        // Ignored on purpose: the grid is going away and has no one left to report to.
    }
}

} // namespace

void CellGrid::UserControl_Initialize() {
    d->m_englishLocale = QLocale().language() == QLocale::English;

    txtEdit = new CellEditor(this); // frameless and hidden from the start
    txtEdit->setObjectName(QStringLiteral("txtEdit"));
    d->m_edit.setBuiltInEditor(txtEdit);
    SetUpInput();

    // A window of its own, so the text can float above other windows at screen coordinates; it takes no
    // input, so the mouse reaches whatever lies below it. The window system must know that too: a window
    // that took the pointer would make the grid below it see the mouse leave, which hides the tooltip.
    picToolTip = new QLabel(this, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput);
    picToolTip->setObjectName(QStringLiteral("picToolTip"));
    picToolTip->setFrameStyle(QFrame::Box | QFrame::Plain);
    picToolTip->setLineWidth(1);
    picToolTip->setAutoFillBackground(true);
    QPalette colours = picToolTip->palette();
    colours.setColor(QPalette::Window, grid::ToQColor(grid::TranslateOleColor(kTooltipBackground)));
    colours.setColor(QPalette::WindowText, Qt::black);
    picToolTip->setPalette(colours);
    picToolTip->setAttribute(Qt::WA_TransparentForMouseEvents);
    picToolTip->setAttribute(Qt::WA_ShowWithoutActivating);
    picToolTip->hide();
    SetUpMouse();

    // Until the host gives the grid its values, it holds those of a new grid, so no font is ever missing.
    ApplyStoredSettings(newControlSettings(HostFont()));
}

GridFont CellGrid::HostFont() const {
    return GridFont::fromQFont(parentWidget() ? parentWidget()->font() : QApplication::font());
}

GridSettings CellGrid::StoredSettings() const {
    GridSettings settings = d->m_settings;
    settings.Enabled = isEnabled();
    settings.CacheIncrement = d->m_model.CacheIncrement();
    return settings;
}

void CellGrid::ApplyStoredSettings(const GridSettings& settings) {
    d->m_settings = settings;
    d->m_model.setCacheIncrement(settings.CacheIncrement);
    QWidget::setEnabled(settings.Enabled);
}

void CellGrid::UserControl_InitProperties() {
    GridSettings settings = newControlSettings(HostFont());
    settings.Appearance = d->m_settings.Appearance; // the window keeps its own look and enabled state
    settings.Enabled = isEnabled();
    ApplyStoredSettings(settings);
    d->m_view.RedrawSetting = false;
    d->m_view.DefaultRowHeight = 0;
    ApplyThemeColor();
    ApplyWindowBackground();
}

void CellGrid::UserControl_ReadProperties(const PropertyBag& bag, bool hostUserMode) {
    ApplyStoredSettings(readGridSettings(bag, HostFont()));
    // The window's font is a copy: the tooltip and the editor change it and set it back to this.
    QWidget::setFont(d->m_settings.Font->toQFont());
    ApplyThemeColor();
    ApplyWindowBackground();
    BaseFontBold = font().bold();
    BaseFontItalic = font().italic();
    BaseFontName = font().family();

    Clear();
    ComputeMetrics();
    DrawCaption();

    // A grid shown in a designer has no scroll bars and no hand pointer.
    if (!hostUserMode) return;
    d->m_running = true;
    SBAttach();
    SBSetStyle(1);
    setSBLargeChange(0, kBarPage);
    setSBLargeChange(1, kBarPage);
    SBSetMin(1, 0);
    SBSetMin(0, 0);
    MouseIcon = QCursor(Qt::PointingHandCursor);
    InstallMessageHandling();
}

void CellGrid::UserControl_WriteProperties(PropertyBag& bag) const {
    writeGridSettings(bag, StoredSettings(), HostFont());
}

// The first row shown follows the current row, so a resized grid still shows it.
void CellGrid::UserControl_Resize() {
    if (!d->m_running) return;
    if (d->m_selection.row() >= 0)
        SBSetValue(1, d->m_selection.row());
    else if (d->m_model.LastRow() >= 0)
        SBSetValue(1, 0);
    Refresh();
}

void CellGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    UserControl_Resize();
}

void CellGrid::UserControl_Terminate() {
    endControl(true);
}

void CellGrid::endControl(bool letEventsRun) {
    if (d->m_ended) return;
    d->m_ended = true;
    // Painting stays blocked for good: messages that arrive from now on find nothing to paint.
    d->m_painter.setBusy(true);
    d->m_view.RedrawSetting = false;
    // Inside the destructor no event may run: it could reach the host window, which is already half gone.
    const auto letPendingEventsRun = [letEventsRun] {
        if (letEventsRun) uiHost().processEvents();
    };
    runIgnoringFailure(letPendingEventsRun);
    runIgnoringFailure([this] { FlatScrollBarsOff(); });
    runIgnoringFailure(letPendingEventsRun);
    runIgnoringFailure([this] { d->m_model.clearAll(); });
    d->m_running = false;
}
