#pragma once

#include <QFrame>

class QLabel;
class QToolButton;

// The themed caption bar across the top of the program's own windows: the window's caption and a
// close button with the tip "Fechar".
class CaptionBar : public QFrame {
    Q_OBJECT
public:
    explicit CaptionBar(const QString& caption, QWidget* parent = nullptr);

    QString caption() const;
    void setCaption(const QString& caption);
    QToolButton* closeButton() const { return m_close; }

signals:
    void closeClicked();

private:
    QLabel* m_caption;
    QToolButton* m_close;
};
