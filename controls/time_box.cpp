/*
 * Sets the mask and refusal text, and hands new times to DateTimeBox's setByCode.
 */
#include "controls/time_box.h"

TimeBox::TimeBox(QWidget* parent) : DateTimeBox(QStringLiteral("HH:mm"), QString::fromUtf8("Hora inválida."), parent) {}

void TimeBox::setValue(const QTime& value) {
    setByCode([&value](DateTimeEntry& entry) { entry.setTime(value); });
}
