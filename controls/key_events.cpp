/*
 * Runs a key past the KeyDown handler and then the KeyPress handler, and returns what is left of
 * it for forward to hand on.
 */
#include "controls/key_events.h"

#include "platform/key_codes.h"

#include <QKeyEvent>

namespace key_events {

Outcome raise(const QKeyEvent& event, const KeyDownHandler& keyDown, const KeyPressHandler& keyPress) {
    Outcome outcome;
    int16_t keyCode = key_codes::keyCodeFromQt(event.key());
    int16_t shift = key_codes::shiftStateFromQt(event.modifiers());
    if (keyCode != 0) {
        keyDown(keyCode, shift);
        // A KeyDown handler can discard the key here, but another code it sets is not carried into
        // the outcome.
        if (keyCode == 0) {
            outcome.discarded = true;
            return outcome;
        }
    }
    const int16_t typed = key_codes::keyAsciiFromEvent(event.text(), event.modifiers());
    // A key that types no character raises no KeyPress and goes on as it came.
    if (typed == 0) return outcome;
    int16_t keyAscii = typed;
    keyPress(keyAscii);
    if (keyAscii == 0) {
        outcome.discarded = true;
    } else if (keyAscii != typed) {
        outcome.textChanged = true;
        outcome.text = QString(key_codes::charFromKeyAscii(keyAscii));
    }
    return outcome;
}

} // namespace key_events
