#pragma once

#include <QDateEdit>
#include <cstdint>

// The themed date picker: a value, a display format, the lowest date it accepts (01/01/1000 unless the
// window sets another; that date is the program's empty date), a calendar to pick from, a locked state, and the events
// the windows handle: Change for a change the user makes (never for the window's own setting of the
// value or the lowest date), KeyDown (a handler may discard the key with 0), GotFocus and LostFocus.
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    static const QDate kLowestDate;

    explicit DatePicker(QWidget* parent = nullptr);

    QDate Value() const { return date(); }
    void setValue(const QDate& value);
    QString CustomFormat() const { return displayFormat(); }
    void setCustomFormat(const QString& format) { setDisplayFormat(format); } // Qt's letters: "dd/MM/yyyy"
    QDate MinDate() const { return minimumDate(); }
    void setMinDate(const QDate& date);
    // The value as the picker shows it.
    QString Text() const { return text(); }
    // A locked picker keeps showing its date but takes no typing and opens no calendar.
    bool Locked() const { return isReadOnly(); }
    void setLocked(bool locked) { setReadOnly(locked); }

signals:
    void Change();
    void KeyDown(int16_t& KeyCode, int16_t& Shift);
    void GotFocus();
    void LostFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_settingByCode = false;
};
