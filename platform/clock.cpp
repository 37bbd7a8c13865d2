/*
 * Supplies the program's time: appClock returns the clock installed by setAppClock, else one
 * system clock built on first use.
 */
#include "platform/clock.h"

#include <QElapsedTimer>
#include <QThread>

namespace {
Clock* g_clock = nullptr;

QElapsedTimer& monotonic() {
    // Starts on the first call, so only differences between ticks mean anything.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}
} // namespace

int64_t SystemClock::tickMs() const {
    return monotonic().elapsed();
}

QDateTime SystemClock::now() const {
    return QDateTime::currentDateTime();
}

void SystemClock::pause(int ms) {
    // Zero or less still sleeps 1 ms.
    QThread::msleep(static_cast<unsigned long>(ms > 0 ? ms : 1));
}

FakeClock::FakeClock(QDateTime start) : m_start(std::move(start)) {}

Clock& appClock() {
    static SystemClock systemClock;
    return g_clock ? *g_clock : systemClock;
}

void setAppClock(Clock* c) {
    g_clock = c;
}
