#include "platform/heap_policy.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdlib> // defines __GLIBC__ on glibc
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace heap_policy {

namespace {

constexpr int kLargestHeapBuffer = 32 << 20; // 32 MB, glibc's own ceiling for the mapping limit on 64 bits
constexpr int kFreeHeapKept = 2 * kLargestHeapBuffer;
constexpr int kIdleMilliseconds = 10000;

QPointer<QTimer> g_giveBack; // owned by the application, made when first needed
int g_documentsAlive = 0;    // on the application's thread, as the timer

bool moreFreeThanKept() {
#if defined(__GLIBC__)
    return mallinfo2().fordblks > static_cast<size_t>(kFreeHeapKept);
#else
    return false;
#endif
}

// Documents are made and freed on the application's thread, where the timer lives; none without an application.
QTimer* giveBackTimer() {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread()) return nullptr;
    if (!g_giveBack) {
        g_giveBack = new QTimer(application);
        g_giveBack->setSingleShot(true);
        g_giveBack->setInterval(kIdleMilliseconds);
        QObject::connect(g_giveBack, &QTimer::timeout, &giveBackFreedMemory);
    }
    return g_giveBack;
}

} // namespace

void reuseLargeBuffers() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBuffer);
    mallopt(M_TRIM_THRESHOLD, kFreeHeapKept);
#endif
}

void documentMade() {
    ++g_documentsAlive;
    if (QTimer* timer = giveBackTimer()) timer->stop();
}

// While a document lives (a report being printed page by page, with the window's events running between pages),
// the memory of another freed beside it is left alone: trimming then would walk the heap under the print and hand
// back pages the live document faults in again.
void documentFreed() {
    g_documentsAlive = std::max(0, g_documentsAlive - 1);
    if (g_documentsAlive > 0 || !moreFreeThanKept()) return;
    if (QTimer* timer = giveBackTimer()) timer->start();
}

bool giveBackWaiting() {
    return g_giveBack && g_giveBack->isActive();
}

void giveBackFreedMemory() {
#if defined(__GLIBC__)
    if (moreFreeThanKept()) malloc_trim(0);
#endif
}

} // namespace heap_policy
