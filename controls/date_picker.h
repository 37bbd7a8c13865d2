#pragma once

#include "controls/date_time_box.h"

#include <QDate>

class QAction;
class QCalendarWidget;

// The themed date picker: a date typed over the mask of its format ("dd/MM/yyyy" unless the window sets another),
// as DateTimeBox types it, or chosen from a calendar; the lowest and highest date it accepts (01/01/1000, the
// program's empty date, and 31/12/9999 unless the window sets others). "Data inválida." refuses a text that is
// no date, and a date outside the range is refused with the range.
class DatePicker : public DateTimeBox {
    Q_OBJECT
public:
    static const QDate kLowestDate;

    explicit DatePicker(QWidget* parent = nullptr);

    QDate Value() const { return entry().date(); }
    void setValue(const QDate& value);
    QDate MinDate() const { return entry().firstDate(); }
    void setMinDate(const QDate& date); // the highest date moves up with it when it was lower
    QDate MaxDate() const { return entry().lastDate(); }
    void setMaxDate(const QDate& date); // the lowest date moves down with it when it was higher

    // A date chosen as the user chooses one from the calendar: a change of the user's.
    void pickDate(const QDate& date);
    // The calendar under the picker, on its date; nothing while the picker is locked.
    void showCalendar();
    QAction* calendarButton() const { return m_calendarButton; }
    QCalendarWidget* calendar() const { return m_calendar; }

protected:
    QString refusalMessage(DateTimeEntry::Refusal refusal) const override;

private:
    QAction* m_calendarButton;
    QCalendarWidget* m_calendar = nullptr;
};
