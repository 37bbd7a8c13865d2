/*
 * Paints the small pictures in memory on transparent squares. Both row marks go through disc,
 * which draws the coloured circle and then hands its painter, with a white pen already set, to the
 * caller's function for the sign.
 */
#include "main/main_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace main_pictures {
namespace {

constexpr int kMarkSize = 14;

QImage blank(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so the area around the shapes must be cleared before
    // painting.
    image.fill(Qt::transparent);
    return image;
}

QImage disc(const QColor& colour, const std::function<void(QPainter&)>& sign) {
    QImage image = blank(kMarkSize);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour.darker(130));
    painter.setBrush(colour);
    // The half-pixel inset puts the one-pixel outline on pixel centres, from 0.5 to 13.5, and
    // keeps it inside the 14-pixel square.
    painter.drawEllipse(QRectF(0.5, 0.5, kMarkSize - 1, kMarkSize - 1));
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Without this, drawPath would also fill the open tick with the disc's colour.
    painter.setBrush(Qt::NoBrush);
    sign(painter);
    return image;
}

} // namespace

QImage activeEmployeeMark() {
    return disc(QColor(0x2E, 0x9B, 0x3E), [](QPainter& painter) {
        QPainterPath tick;
        tick.moveTo(3.5, 7.5);
        tick.lineTo(6, 10);
        tick.lineTo(10.5, 4.5);
        painter.drawPath(tick);
    });
}

QImage dismissedEmployeeMark() {
    return disc(QColor(0x8A, 0x8A, 0x8A), [](QPainter& painter) { painter.drawLine(QPointF(4, 7), QPointF(10, 7)); });
}

QImage printer() {
    QImage image = blank(16);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(4.5, 1.5, 7, 5)); // paper going in
    painter.setBrush(QColor(0x9A, 0xA4, 0xB0));
    painter.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1.5, 1.5); // body
    painter.setBrush(Qt::white);
    // Drawn after the body because it overlaps it: the sheet starts at 10.5 and the body ends at
    // 12.5.
    painter.drawRect(QRectF(4.5, 10.5, 7, 4.5)); // paper coming out
    return image;
}

} // namespace main_pictures
