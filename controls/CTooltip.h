#pragma once

#include <QString>
#include <cstdint>
#include <memory>

class BalloonTip;
class QWidget;

// A tip attached to one control: set the properties, then `Create` on the control; the tip shows
// when the mouse rests on it. Properties set before `Create` only store their value; after it,
// the title, icon, colours and text reach the tip at once, while style, centring and the delays wait
// for the next `Create`.
class CTooltip {
public:
    CTooltip();
    ~CTooltip();
    CTooltip(const CTooltip&) = delete;
    CTooltip& operator=(const CTooltip&) = delete;

    static constexpr int32_t kBalloonStyle = 1;

    int32_t Style() const { return m_style; } // 1 balloon, anything else a rectangle
    void setStyle(int32_t style) { m_style = style; }
    bool Centered() const { return m_centered; }
    void setCentered(bool centered) { m_centered = centered; }
    int32_t Icon() const { return m_icon; } // 0 none, 1 information, 2 warning, 3 error
    void setIcon(int32_t icon);
    int32_t ForeColor() const { return m_foreColor; } // OLE colour; 0 leaves the platform's
    void setForeColor(int32_t color);
    QString Title() const { return m_title; }
    void setTitle(const QString& title);
    int32_t BackColor() const { return m_backColor; }
    void setBackColor(int32_t color);
    QString TipText() const { return m_tipText; }
    void setTipText(const QString& text);
    int32_t VisibleTime() const { return m_visibleTime; } // ms
    void setVisibleTime(int32_t ms) { m_visibleTime = ms; }
    int32_t DelayTime() const { return m_delayTime; } // ms
    void setDelayTime(int32_t ms) { m_delayTime = ms; }

    // Creates the tip window on `control`, replacing any earlier one, and applies every property.
    void Create(QWidget* control);
    // Destroys the tip window; harmless when there is none.
    void Destroy();

    // The tip window, none before `Create` and after `Destroy`.
    BalloonTip* tipWindow() const { return m_tip.get(); }

private:
    int32_t m_style = 0;
    bool m_centered = false;
    int32_t m_icon = 0;
    int32_t m_foreColor = 0;
    QString m_title;
    int32_t m_backColor = 0;
    QString m_tipText;
    int32_t m_visibleTime = 5000;
    int32_t m_delayTime = 500;
    std::unique_ptr<BalloonTip> m_tip;
};
