/*
 * Keeps its panels in the order they are added and reaches them by number. Date panels share one
 * format and one timer, which starts with the first of them. The timer's tick and a change of
 * format both write the clock's date into every date panel.
 */
#include "controls/status_bar.h"

#include "platform/clock.h"

#include <QLabel>

namespace {
constexpr int kDateCheckMs = 60 * 1000;
}

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) {
    // The window's own frame resizes it; a grip would only crowd the first panel.
    setSizeGripEnabled(false);
    m_dateTimer.setInterval(kDateCheckMs);
    connect(&m_dateTimer, &QTimer::timeout, this, &StatusBar::DateTimer_Timer);
}

int StatusBar::addPanel(PanelStyle style, int width) {
    auto* label = new QLabel(this);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setContentsMargins(4, 0, 4, 0);
    if (width > 0) label->setFixedWidth(width);
    // Stretch 1 lets panels without a width divide the room that the fixed ones leave.
    addWidget(label, width > 0 ? 0 : 1);
    m_panels.push_back({style, label});
    if (style == PanelStyle::Date) {
        // The panel must already be in m_panels here, or it would stay blank until the first tick.
        DateTimer_Timer();
        m_dateTimer.start();
    }
    return panelCount();
}

const StatusBar::Panel* StatusBar::panelAt(int panel) const {
    // Panel 1 is index 0. A number out of range gives null, which panelText turns into an empty
    // string and setPanelText ignores.
    if (panel < 1 || panel > panelCount()) return nullptr;
    return &m_panels[static_cast<size_t>(panel - 1)];
}

QString StatusBar::panelText(int panel) const {
    const Panel* found = panelAt(panel);
    return found ? found->label->text() : QString();
}

void StatusBar::setPanelText(int panel, const QString& text) {
    if (const Panel* found = panelAt(panel)) found->label->setText(text);
}

void StatusBar::setDateFormat(const QString& format) {
    m_dateFormat = format;
    DateTimer_Timer();
}

void StatusBar::DateTimer_Timer() {
    const QString today = appClock().now().date().toString(m_dateFormat);
    for (const Panel& panel : m_panels)
        if (panel.style == PanelStyle::Date) panel.label->setText(today);
}
