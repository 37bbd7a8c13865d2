/*
 * Keeps the image as given, beside the centred pixmap made from it for display.
 */
#include "controls/picture_box.h"

#include <QPixmap>

PictureBox::PictureBox(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
}

void PictureBox::setPicture(const QImage& picture) {
    m_picture = picture;
    setPixmap(QPixmap::fromImage(picture));
}
