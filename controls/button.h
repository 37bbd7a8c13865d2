#pragma once

#include <QImage>
#include <QPushButton>

// The themed push button: a caption with its access letter ("&Gravar"), an optional picture beside or
// instead of it, a tooltip, and the click (`clicked`); windows switch it on and off and show or hide it.
class Button : public QPushButton {
    Q_OBJECT
public:
    explicit Button(const QString& caption = QString(), QWidget* parent = nullptr);

    QImage Picture() const { return m_picture; }
    void setPicture(const QImage& picture);
    // Laid out at `size`, and wider when its caption needs more in the font it has when its window is laid
    // out (a font wider than the one it was designed for). Without it the button asks for the style's size.
    void setDesignedSize(const QSize& size);
    QSize sizeHint() const override;

private:
    int widthForCaption() const;

    QImage m_picture;
    QSize m_designedSize;
};
