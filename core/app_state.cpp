/*
 * Keeps the single AppState, built on first use and replaced in place.
 */
#include "core/app_state.h"

AppState& appState() {
    static AppState state;
    return state;
}

void resetAppState() {
    appState() = AppState{};
}
