/*
 * Keeps the tip's settings as plain members and hands them to a BalloonTip that exists only
 * between Create and Destroy. Create replays the stored settings on a new window; the setters here
 * store the value first and forward it only while a window exists.
 */
#include "controls/CTooltip.h"

#include "controls/balloon_tip.h"

CTooltip::CTooltip() = default;

CTooltip::~CTooltip() {
    Destroy();
}

void CTooltip::Create(QWidget* control) {
    Destroy();
    m_tip = std::make_unique<BalloonTip>(m_style == kBalloonStyle, m_centered);
    m_tip->attach(control);
    m_tip->setText(m_tipText);
    if (!m_title.isEmpty() || m_icon != 0) m_tip->setTitle(m_icon, m_title);
    // Zero counts as unset for both colours, so the new tip keeps the defaults from its own
    // constructor.
    if (m_foreColor != 0) m_tip->setTextColor(m_foreColor);
    if (m_backColor != 0) m_tip->setBackColor(m_backColor);
    m_tip->setDelays(m_visibleTime, m_delayTime);
}

void CTooltip::Destroy() {
    m_tip.reset();
}

void CTooltip::setIcon(int32_t icon) {
    m_icon = icon;
    if (m_tip && icon != 0 && !m_title.isEmpty()) m_tip->setTitle(icon, m_title);
}

void CTooltip::setTitle(const QString& title) {
    m_title = title;
    if (m_tip && m_icon != 0 && !title.isEmpty()) m_tip->setTitle(m_icon, title);
}

void CTooltip::setForeColor(int32_t color) {
    m_foreColor = color;
    if (m_tip) m_tip->setTextColor(color);
}

void CTooltip::setBackColor(int32_t color) {
    m_backColor = color;
    if (m_tip) m_tip->setBackColor(color);
}

void CTooltip::setTipText(const QString& text) {
    m_tipText = text;
    if (m_tip) m_tip->setText(text);
}
