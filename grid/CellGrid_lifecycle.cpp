// The grid's life as its host drives it: creation, new control or load of the stored property set,
// save, resize and end.
#include "grid/CellGrid.h"
#include "grid/CellGrid_p.h"

#include "grid/cell_editor.h"
#include "platform/system_colors.h"
#include "platform/ui_host.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPalette>

namespace {

constexpr int32_t kTooltipBackground = system_colors::SystemColor(system_colors::kInfoBackground);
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

void CellGridPrivate::UserControl_Initialize() {
    m_englishLocale = QLocale().language() == QLocale::English;

    q->txtEdit = new CellEditor(q); // frameless and hidden from the start
    q->txtEdit->setObjectName(QStringLiteral("txtEdit"));
    m_edit.setBuiltInEditor(q->txtEdit);
    SetUpInput();

    // A window of its own, so the text can float above other windows at screen coordinates; it takes no
    // input, so the mouse reaches whatever lies below it. The window system must know that too: a window
    // that took the pointer would make the grid below it see the mouse leave, which hides the tooltip.
    q->picToolTip = new QLabel(q, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput);
    q->picToolTip->setObjectName(QStringLiteral("picToolTip"));
    q->picToolTip->setFrameStyle(QFrame::Box | QFrame::Plain);
    q->picToolTip->setLineWidth(1);
    q->picToolTip->setAutoFillBackground(true);
    QPalette colours = q->picToolTip->palette();
    colours.setColor(QPalette::Window, system_colors::toQColor(system_colors::TranslateOleColor(kTooltipBackground)));
    colours.setColor(QPalette::WindowText, Qt::black);
    q->picToolTip->setPalette(colours);
    q->picToolTip->setAttribute(Qt::WA_TransparentForMouseEvents);
    q->picToolTip->setAttribute(Qt::WA_ShowWithoutActivating);
    q->picToolTip->hide();
    SetUpMouse();

    // Until the host gives the grid its values, it holds those of a new grid, so no font is ever missing.
    ApplyStoredSettings(newControlSettings(HostFont()));
}

GridFont CellGridPrivate::HostFont() const {
    return GridFont::fromQFont(q->parentWidget() ? q->parentWidget()->font() : QApplication::font());
}

GridSettings CellGridPrivate::StoredSettings() const {
    GridSettings settings = m_settings;
    settings.Enabled = q->isEnabled();
    settings.CacheIncrement = m_model.CacheIncrement();
    return settings;
}

void CellGridPrivate::ApplyStoredSettings(const GridSettings& settings) {
    m_settings = settings;
    m_model.setCacheIncrement(settings.CacheIncrement);
    q->QWidget::setEnabled(settings.Enabled);
}

void CellGrid::UserControl_InitProperties() {
    GridSettings settings = newControlSettings(d->HostFont());
    settings.Appearance = d->m_settings.Appearance; // the window keeps its own look and enabled state
    settings.Enabled = isEnabled();
    d->ApplyStoredSettings(settings);
    d->m_view.RedrawSetting = false;
    d->m_view.DefaultRowHeight = 0;
    d->ApplyThemeColor();
    d->ApplyWindowBackground();
}

void CellGrid::UserControl_ReadProperties(const PropertyBag& bag, bool hostUserMode) {
    d->ApplyStoredSettings(readGridSettings(bag, d->HostFont()));
    // The window's font is a copy: the tooltip and the editor change it and set it back to this.
    QWidget::setFont(d->m_settings.Font->toQFont());
    d->ApplyThemeColor();
    d->ApplyWindowBackground();
    BaseFontBold = font().bold();
    BaseFontItalic = font().italic();
    BaseFontName = font().family();

    Clear();
    d->ComputeMetrics();
    d->DrawCaption();

    // A grid shown in a designer has no scroll bars and no hand pointer.
    if (!hostUserMode) return;
    d->m_running = true;
    d->SBAttach();
    d->SBSetStyle(1);
    setSBLargeChange(0, kBarPage);
    setSBLargeChange(1, kBarPage);
    d->SBSetMin(1, 0);
    d->SBSetMin(0, 0);
    MouseIcon = QCursor(Qt::PointingHandCursor);
    InstallMessageHandling();
}

void CellGrid::UserControl_WriteProperties(PropertyBag& bag) const {
    writeGridSettings(bag, d->StoredSettings(), d->HostFont());
}

// The first row shown follows the current row, so a resized grid still shows it.
void CellGrid::UserControl_Resize() {
    if (!d->m_running) return;
    if (d->m_selection.row() >= 0)
        d->SBSetValue(1, d->m_selection.row());
    else if (d->m_model.LastRow() >= 0)
        d->SBSetValue(1, 0);
    Refresh();
}

void CellGrid::resizeEvent(QResizeEvent* event) {
    // Qt resizes the grid while it shows or lays out the window around it: the repaint lets no event run.
    const EventsHeldBack insideQtsLayout;
    QWidget::resizeEvent(event);
    UserControl_Resize();
}

void CellGrid::UserControl_Terminate() {
    d->endControl(true);
}

void CellGridPrivate::endControl(bool letEventsRun) {
    if (m_ended) return;
    m_ended = true;
    // Painting stays blocked for good: messages that arrive from now on find nothing to paint.
    m_painter.setBusy(true);
    m_view.RedrawSetting = false;
    // Inside the destructor no event may run: it could reach the host window, which is already half gone.
    const auto letPendingEventsRun = [letEventsRun] {
        if (letEventsRun) uiHost().processEvents();
    };
    runIgnoringFailure(letPendingEventsRun);
    runIgnoringFailure([this] { FlatScrollBarsOff(); });
    runIgnoringFailure(letPendingEventsRun);
    runIgnoringFailure([this] { m_model.clearAll(); });
    m_running = false;
}

// Transitional forwards for the callers in other files.
