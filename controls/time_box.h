#pragma once

#include "controls/date_time_box.h"

#include <QTime>

// The program's time box: a time of day typed over the mask of its format ("HH:mm" unless the window sets
// another), as DateTimeBox types it; "Hora inválida." refuses a text that is no time.
class TimeBox : public DateTimeBox {
    Q_OBJECT
public:
    explicit TimeBox(QWidget* parent = nullptr);

    QTime Value() const { return entry().time(); }
    void setValue(const QTime& value);
};
