#pragma once

// Registers the opener of every window that main/ opens by name (main/window_openers.h) and that this
// build has. Runs once, before the main window loads, which enables the items whose window is there.
void registerWindowOpeners();
