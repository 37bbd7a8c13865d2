/*
 * Paints a small magnifier in code, on a transparent ground.
 */
#include "forms/search_picture.h"

#include <QPainter>

QImage searchPicture() {
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 2, Qt::SolidLine, Qt::RoundCap));
    // Drawn before the glass, whose rim and fill then cover the handle's inner end.
    painter.drawLine(QPointF(10, 10), QPointF(14, 14)); // handle
    painter.setPen(QPen(QColor(0x30, 0x50, 0x80), 1.5));
    painter.setBrush(QColor(0xD8, 0xE8, 0xF8));
    painter.drawEllipse(QRectF(2, 2, 9, 9)); // glass
    return image;
}
