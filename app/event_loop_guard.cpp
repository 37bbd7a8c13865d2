/*
 * Qt hands each event to notify, which passes it to deliver and then clears the vector state,
 * whether the handler returned or threw an exception that deliver caught and reported at the place
 * eventPlace builds.
 */
#include "app/event_loop_guard.h"

#include "platform/vb_error.h"
#include "platform/vector_state.h"

#include <QEvent>
#include <QMetaEnum>
#include <QWidget>
#include <exception>

namespace {

QString objectLabel(const QObject* object) {
    const QString name = object->objectName();
    // An unnamed button is thus reported as "QPushButton_MouseButtonRelease".
    return name.isEmpty() ? QString::fromLatin1(object->metaObject()->className()) : name;
}

QString eventName(const QEvent* event) {
    const char* key = QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type());
    // valueToKey gives null for a type without an enumerator, so a custom event 1001 reads "1001".
    return key ? QString::fromLatin1(key) : QString::number(event->type());
}

} // namespace

ErrorPlace eventPlace(const QObject* receiver, const QEvent* event) {
    const QString procedure = objectLabel(receiver) + QLatin1Char('_') + eventName(event);
    // window() returns the widget itself when it is top-level, so a form's own events name that
    // form.
    if (const auto* widget = qobject_cast<const QWidget*>(receiver))
        return {procedure, error_area::form(objectLabel(widget->window()))};
    return {procedure, error_area::classModule(objectLabel(receiver))};
}

bool HoralisApplication::notify(QObject* receiver, QEvent* event) {
    const bool handled = deliver(receiver, event);
    clearUpperVectorState();
    return handled;
}

bool HoralisApplication::deliver(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const VbError& error) {
        showPlainError(error, eventPlace(receiver, event));
    } catch (const std::exception& error) {
        showPlainError(0, QString::fromLocal8Bit(error.what()), eventPlace(receiver, event));
    }
    // Reached only after a caught exception: the sender sees the event as not handled.
    return false;
}
