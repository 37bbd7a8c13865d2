#pragma once

#include <QFrame>
#include <cstdint>

class QLabel;
class QToolButton;

// The themed caption bar across the top of the program's own windows: the window's caption and a
// close button with the tip "Fechar"; no minimise or maximise button.
//
// A window prepares it first thing when it loads: setTheme(1), then InitForm(), which paints the bar in
// its theme and makes the close button close the window as the window's own close would (through its
// close event). Windows that close through a handler of their own connect closeClicked instead.
class CaptionBar : public QFrame {
    Q_OBJECT
public:
    explicit CaptionBar(const QString& caption, QWidget* parent = nullptr);

    QString caption() const;
    void setCaption(const QString& caption);
    QToolButton* closeButton() const { return m_close; }

    int32_t Theme() const { return m_theme; }
    void setTheme(int32_t theme) { m_theme = theme; }
    void InitForm();

signals:
    void closeClicked();

private:
    void applyTheme();

    QLabel* m_caption;
    QToolButton* m_close;
    int32_t m_theme = 1;
    bool m_closesWindow = false;
};
