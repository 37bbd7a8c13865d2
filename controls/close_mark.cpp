/*
 * Draws a cross and sets it as the button's icon. The colour is read at the call, so a later
 * palette change needs another call.
 */
#include "controls/close_mark.h"

#include <QAbstractButton>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kSide = 10;

QIcon crossIn(const QColor& colour) {
    QPixmap mark(kSide, kSide);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap));
    // Ends sit 1.5 pixels in, so the 2-pixel pen's round caps stop 0.5 from the edge, uncut.
    painter.drawLine(QPointF(1.5, 1.5), QPointF(kSide - 1.5, kSide - 1.5));
    painter.drawLine(QPointF(kSide - 1.5, 1.5), QPointF(1.5, kSide - 1.5));
    return QIcon(mark);
}

} // namespace

void showCloseMark(QAbstractButton& button, const QString& tip) {
    button.setIcon(crossIn(button.palette().color(QPalette::ButtonText)));
    button.setIconSize(QSize(kSide, kSide));
    button.setToolTip(tip);
}
