#include "controls/button.h"

#include <QPixmap>

Button::Button(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

void Button::setPicture(const QImage& picture) {
    m_picture = picture;
    setIcon(picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)));
    if (!picture.isNull()) setIconSize(picture.size());
}
