#pragma once

#include "platform/error_report.h"

#include <QApplication>

class QEvent;
class QObject;

// The program's application object. An error that escapes an event handler would otherwise unwind
// through Qt's event loop and end the program without a word; here it is caught once, where every
// event is delivered, shown in the plain error box naming the event, and the program goes on.
// Each event also leaves the vector registers as code built for SSE needs them (platform/vector_state.h):
// a paint leaves them otherwise, and the handler of the next event, a page printed, would pay for it.
class HoralisApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override;

private:
    bool deliver(QObject* receiver, QEvent* event);
};

// The place the error box names for an event: the receiver and the event as a handler name
// ("cmdOK_MouseButtonRelease") in the form that holds it ("Formulário FrmMain").
ErrorPlace eventPlace(const QObject* receiver, const QEvent* event);
