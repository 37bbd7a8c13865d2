#pragma once

#include <QFrame>
#include <QPoint>
#include <QPointer>
#include <cstdint>

class QLabel;
class QToolButton;
class WindowOutline;

// The themed caption bar across the top of the program's own windows: the window's caption and a
// close button with the tip "Fechar"; no minimise or maximise button on a window whose size is fixed.
//
// A window prepares it first thing when it loads: setTheme(1), then InitForm(), which paints the bar in
// its theme and makes the close button close the window as the window's own close would (through its
// close event). Windows that close through a handler of their own connect closeClicked instead.
//
// The windows it heads have no frame of the desktop's (controls/dialog_frame.h), so the bar is their title
// bar: dragging it moves the window, Alt+F4 closes it, a line in the bar's colour marks the window's edges,
// and where the window's size is not fixed a double click maximises and restores it, minimise and maximise
// buttons stand beside the close button and the window's edges resize it (controls/window_edges.h).
class CaptionBar : public QFrame {
    Q_OBJECT
public:
    // 450 twips, the height every window's design gives the bar; fixed, so no layout stretches it.
    static constexpr int kHeight = 30;

    explicit CaptionBar(const QString& caption, QWidget* parent = nullptr);

    QString caption() const;
    void setCaption(const QString& caption);
    QToolButton* closeButton() const { return m_close; }
    QToolButton* minimiseButton() const { return m_minimise; }
    QToolButton* maximiseButton() const { return m_maximise; }

    int32_t Theme() const { return m_theme; }
    void setTheme(int32_t theme) { m_theme = theme; }
    void InitForm();

signals:
    void closeClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void applyTheme();
    void watchWindow();
    void showWindowButtons();
    void toggleMaximised();

    QLabel* m_caption;
    QToolButton* m_minimise;
    QToolButton* m_maximise;
    QToolButton* m_close;
    QPointer<QWidget> m_watchedWindow;
    QPointer<WindowOutline> m_outline;
    int32_t m_theme = 1;
    bool m_closesWindow = false;
    bool m_placedDialog = false; // centred by the bar as its window was shown
    // A press on the bar that may become a drag: where it was, and where the window stood then.
    bool m_pressed = false;
    bool m_movingWindowMyself = false;
    QPoint m_pressAt;
    QPoint m_windowAtPress;
};
