#pragma once

#include "platform/error_report.h"

#include <QApplication>

class QEvent;
class QObject;

// The program's application object. An error that escapes an event handler would otherwise unwind
// through Qt's event loop and end the program without a word; here it is caught once, where every
// event is delivered, shown in the plain error box naming the event, and the program goes on.
class HoralisApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override;
};

// The place the error box names for an event: the receiver and the event as a handler name
// ("cmdOK_MouseButtonRelease") in the form that holds it ("Formulário FrmMain").
ErrorPlace eventPlace(const QObject* receiver, const QEvent* event);
