#pragma once

#include <QKeyEvent>
#include <QString>
#include <cstdint>
#include <functional>

// The KeyDown and KeyPress events of the themed controls, as the windows' handlers expect them: KeyDown
// gets the key code and shift state, KeyPress the character code a key types; a handler may change a
// code or set it to 0, which discards the key.
namespace key_events {

using KeyDownHandler = std::function<void(int16_t& keyCode, int16_t& shift)>;
using KeyPressHandler = std::function<void(int16_t& keyAscii)>;

// What the control goes on with once its handlers have seen a key.
struct Outcome {
    bool discarded = false;
    bool textChanged = false;
    QString text; // the text the key types now, when a handler changed it
};

Outcome raise(const QKeyEvent& event, const KeyDownHandler& keyDown, const KeyPressHandler& keyPress);

// Hands the key to the control's own handling (`toBase`): the event as it came, or one that types the text
// the handlers left. Nothing for a discarded key.
template <class Forward> void forward(QKeyEvent* event, const Outcome& outcome, Forward&& toBase) {
    if (outcome.discarded) {
        event->accept();
        return;
    }
    if (!outcome.textChanged) {
        toBase(event);
        return;
    }
    QKeyEvent changed(event->type(), event->key(), event->modifiers(), outcome.text, event->isAutoRepeat(),
                      static_cast<quint16>(event->count()));
    toBase(&changed);
    event->setAccepted(changed.isAccepted());
}

} // namespace key_events
