/*
 * Adds a calendar and a date range to the typed box of DateTimeBox. The date and its limits are
 * kept in the box's DateTimeEntry, not here. The setters reach it through setByCode, while a
 * calendar choice goes through pickDate and takeUserEdit, the path typed edits take.
 */
#include "controls/date_picker.h"

#include <QAction>
#include <QCalendarWidget>
#include <QPainter>
#include <QPixmap>

const QDate DatePicker::kLowestDate(1000, 1, 1);

namespace {

const QDate kHighestDate(9999, 12, 31);
constexpr int kArrowSize = 12;

// The small arrow of a drop-down, drawn in the box's text colour.
QIcon dropDownArrow(const QColor& color) {
    QPixmap pixmap(kArrowSize, kArrowSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(QPolygonF({QPointF(2, 4), QPointF(10, 4), QPointF(6, 9)}));
    return QIcon(pixmap);
}

// Range messages keep this format even when the window gives the box another.
QString shownDate(const QDate& date) {
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

DatePicker::DatePicker(QWidget* parent)
    : DateTimeBox(QStringLiteral("dd/MM/yyyy"), QString::fromUtf8("Data inválida."), parent),
      m_calendarButton(addAction(dropDownArrow(palette().color(QPalette::Text)), QLineEdit::TrailingPosition)) {
    m_calendarButton->setToolTip(QStringLiteral("Calendário"));
    connect(m_calendarButton, &QAction::triggered, this, &DatePicker::showCalendar);
}

void DatePicker::setValue(const QDate& value) {
    setByCode([&value](DateTimeEntry& entry) { entry.setDate(value); });
}

void DatePicker::setMinDate(const QDate& date) {
    // Keeps the range from reversing: with 01/01/2020 to 31/12/2020, a lowest date of 01/03/2021
    // makes both ends 01/03/2021.
    setByCode([&date](DateTimeEntry& entry) { entry.setDateRange(date, std::max(date, entry.lastDate())); });
}

void DatePicker::setMaxDate(const QDate& date) {
    setByCode([&date](DateTimeEntry& entry) { entry.setDateRange(std::min(date, entry.firstDate()), date); });
}

void DatePicker::pickDate(const QDate& date) {
    // Raises valueChanged and Change only if the edit reports a changed value.
    takeUserEdit(editableEntry().pickDate(date));
}

void DatePicker::showCalendar() {
    if (Locked()) return;
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        m_calendar->setWindowFlags(Qt::Popup);
        m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        // clicked serves the mouse, activated also Enter. The popup is hidden before pickDate, so
        // Change handlers run with it closed.
        for (const auto chosen : {&QCalendarWidget::clicked, &QCalendarWidget::activated})
            connect(m_calendar, chosen, this, [this](const QDate& date) {
                m_calendar->hide();
                pickDate(date);
            });
    }
    // Refreshed at each opening because the calendar is kept between uses; the range goes first so
    // that the date is selected within the current limits.
    m_calendar->setDateRange(MinDate(), MaxDate());
    m_calendar->setSelectedDate(Value());
    m_calendar->adjustSize();
    m_calendar->move(mapToGlobal(QPoint(0, height())));
    m_calendar->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

QString DatePicker::refusalMessage(DateTimeEntry::Refusal refusal) const {
    if (refusal != DateTimeEntry::Refusal::BeforeFirstDate && refusal != DateTimeEntry::Refusal::AfterLastDate)
        return DateTimeBox::refusalMessage(refusal);
    // With the upper limit at 31/12/9999 only the lower one is named; a range ending 31/12/2020
    // names both.
    if (MaxDate() == kHighestDate)
        return QStringLiteral("A data não pode ser anterior a ") + shownDate(MinDate()) + '.';
    return QStringLiteral("A data deve estar entre ") + shownDate(MinDate()) + QStringLiteral(" e ") +
           shownDate(MaxDate()) + '.';
}
