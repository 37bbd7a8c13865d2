#pragma once

#include <QLabel>

// A label that acts as a link: a hand pointer, and `clicked` when the left button is released on it.
// Its look is either switched by the window that owns it (blue and underlined, or plain), or, as a
// side-panel link, bold and underlined while the mouse is over it.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

    void setHighlighted(bool on); // blue and underlined, or black without underline
    bool highlighted() const { return m_highlighted; }
    // Bold, underlined under the mouse.
    void setHoverLink(bool on);
    bool hoverLink() const { return m_hoverLink; }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setUnderlined(bool on);

    bool m_highlighted = false;
    bool m_hoverLink = false;
};
