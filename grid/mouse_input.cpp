/*
 * Translates Qt mouse buttons into the grid's own codes and decides how a left press changes the
 * row selection, from its arguments alone.
 */
#include "grid/mouse_input.h"

#include "grid/grid_keys.h"

namespace grid_mouse {

int16_t buttonCode(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return kLeftButton;
    case Qt::RightButton:
        return kRightButton;
    case Qt::MiddleButton:
        return kMiddleButton;
    default:
        return 0;
    }
}

// The codes combine as bits: left and middle held together give 1 | 4 = 5.
int16_t buttonsHeld(Qt::MouseButtons buttons) {
    int16_t code = 0;
    if (buttons & Qt::LeftButton) code |= kLeftButton;
    if (buttons & Qt::RightButton) code |= kRightButton;
    if (buttons & Qt::MiddleButton) code |= kMiddleButton;
    return code;
}

PressSelection LeftPressSelection(int32_t multiSelect, int16_t shift, bool pressedWasSelected) {
    const bool ctrl = (shift & grid_keys::kCtrlMask) != 0;
    const bool shiftKey = (shift & grid_keys::kShiftMask) != 0;
    // Tested first, so Ctrl wins over Shift in mode 1, while mode 2 looks at neither key.
    if (multiSelect == 2 || (multiSelect == 1 && ctrl)) return PressSelection::InvertPressed;
    if (multiSelect == 1) return shiftKey ? PressSelection::RangeFromCurrent : PressSelection::OnlyPressed;
    // Mode 0 from here on, where Shift plays no part.
    if (ctrl) return PressSelection::OnlyPressedInverse;
    return pressedWasSelected ? PressSelection::Keep : PressSelection::OnlyPressed;
}

} // namespace grid_mouse
