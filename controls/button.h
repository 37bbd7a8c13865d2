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

private:
    QImage m_picture;
};
