#include "controls/date_picker.h"

#include "controls/focus_events.h"
#include "controls/key_events.h"

#include <QFocusEvent>

const QDate DatePicker::kLowestDate(1000, 1, 1);

namespace {

// Changes made by the window itself raise no Change.
class ByCode {
public:
    explicit ByCode(bool& flag) : m_flag(flag), m_before(flag) { m_flag = true; }
    ~ByCode() { m_flag = m_before; }
    ByCode(const ByCode&) = delete;
    ByCode& operator=(const ByCode&) = delete;

private:
    bool& m_flag;
    bool m_before;
};

} // namespace

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent) {
    {
        ByCode byCode(m_settingByCode);
        setDateRange(kLowestDate, QDate(9999, 12, 31));
        setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    setCalendarPopup(true);
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (!m_settingByCode) emit Change();
    });
}

void DatePicker::setValue(const QDate& value) {
    ByCode byCode(m_settingByCode);
    setDate(value);
}

void DatePicker::setMinDate(const QDate& date) {
    ByCode byCode(m_settingByCode);
    setMinimumDate(date);
}

void DatePicker::keyPressEvent(QKeyEvent* event) {
    const key_events::Outcome outcome = key_events::raise(
        *event, [this](int16_t& code, int16_t& shift) { emit KeyDown(code, shift); }, [](int16_t&) {});
    key_events::forward(event, outcome, [this](QKeyEvent* e) { QDateEdit::keyPressEvent(e); });
}

void DatePicker::focusInEvent(QFocusEvent* event) {
    QDateEdit::focusInEvent(event);
    focus_events::raiseGotFocus(event->reason(), [this] { emit GotFocus(); });
}

void DatePicker::focusOutEvent(QFocusEvent* event) {
    QDateEdit::focusOutEvent(event);
    focus_events::raiseLostFocus(*this, [this] { emit LostFocus(); });
}
