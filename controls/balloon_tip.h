#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdint>

// The tip window that CTooltip puts on a control: a frameless popup of our own (a rounded balloon
// with a tail pointing at the control, or a plain rectangle), with an optional bold title line and
// its icon above the text. It watches the control's mouse by itself: when the mouse rests on the
// control for the initial delay the tip appears, and it goes after the visible time, when the mouse
// leaves, or on a click or key.
class BalloonTip : public QWidget {
    Q_OBJECT
public:
    enum TitleIcon { NoIcon = 0, InfoIcon = 1, WarningIcon = 2, ErrorIcon = 3 };

    explicit BalloonTip(bool balloon, bool centered);
    ~BalloonTip() override;

    // Starts watching `control`; the tip belongs to it until this tip window goes.
    void attach(QWidget* control);
    QWidget* control() const { return m_control; }

    void setTitle(int icon, const QString& title);
    void setText(const QString& text);
    // Colours as OLE colours (0x00BBGGRR).
    void setTextColor(int32_t oleColor);
    void setBackColor(int32_t oleColor);
    void setDelays(int visibleMs, int initialMs);

    bool isBalloon() const { return m_balloon; }
    bool isCentered() const { return m_centered; }
    int titleIcon() const { return m_titleIcon; }
    QString title() const { return m_title; }
    QString text() const { return m_text; }
    bool hasTitleLine() const { return !m_title.isEmpty(); }
    QColor textColor() const { return m_textColor; }
    QColor backColor() const { return m_backColor; }
    int visibleTime() const { return m_visibleMs; }
    int initialDelay() const { return m_initialMs; }
    bool waitingToShow() const { return m_delayTimer.isActive(); }

    // Timer handlers: the initial delay ran out (show the tip), the visible time ran out (hide it).
    void DelayTimer_Timer();
    void VisibleTimer_Timer();

    // The colours the platform would give a tip that sets none.
    static QColor defaultBackColor();
    static QColor defaultTextColor();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void popDown();
    void relayout();
    QPoint anchorPoint() const;
    QPainterPath outline() const;
    QRect bodyRect() const;
    QStringList textLines() const;

    bool m_balloon;
    bool m_centered;
    QPointer<QWidget> m_control;
    QPoint m_lastMouse; // global position where the mouse came to rest on the control
    int m_titleIcon = NoIcon;
    QString m_title;
    QString m_text;
    QColor m_textColor;
    QColor m_backColor;
    int m_visibleMs = 5000;
    int m_initialMs = 500;
    QTimer m_delayTimer;
    QTimer m_visibleTimer;
};
