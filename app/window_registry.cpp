#include "app/window_registry.h"

#include "main/window_openers.h"

void registerWindowOpeners() {
    // The registers, the hour-entry windows, the import and the reports register here as they are built;
    // until then their menu items and links stay disabled.
}
