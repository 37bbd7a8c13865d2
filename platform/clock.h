#pragma once

#include <QDateTime>
#include <cstdint>

// Time as the program sees it: a monotonic millisecond count for waits and the wall clock for dates.
// Tests install a FakeClock so waits end at once and dates are fixed.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t tickMs() const = 0;
    virtual QDateTime now() const = 0;
    // Gives the rest of the program a moment while a wait goes on.
    virtual void pause(int ms) = 0;
};

class SystemClock : public Clock {
public:
    int64_t tickMs() const override;
    QDateTime now() const override;
    void pause(int ms) override;
};

// A clock that moves only when told to (or when someone waits on it).
class FakeClock : public Clock {
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 1, 15), QTime(9, 0)));
    int64_t tickMs() const override { return m_tick; }
    QDateTime now() const override { return m_start.addMSecs(m_tick); }
    void pause(int ms) override { advance(ms > 0 ? ms : 1); }
    void advance(int64_t ms) { m_tick += ms; }

private:
    QDateTime m_start;
    int64_t m_tick = 0;
};

Clock& appClock();
void setAppClock(Clock* clock); // nullptr restores the system clock
