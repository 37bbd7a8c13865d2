#pragma once

#include <QLabel>

// A label that acts as a link: a hand pointer, and `clicked` when the left button is released on it.
// Its look (blue and underlined, or plain) is switched by the window that owns it.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

    void setHighlighted(bool on); // blue and underlined, or black without underline
    bool highlighted() const { return m_highlighted; }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_highlighted = false;
};
