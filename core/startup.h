#pragma once

#include <functional>

namespace modHoralis {

// The program's start: printer check, the database path settled (the program folder's Dados.mdb, or the one
// Config.cfg names, with the links on the way resolved where they may be followed: platform/trusted_links.h), a
// restored copy left as Dados.BKR installed or set aside on the user's word (core/restored_copy_step.h), the
// database's lock taken, the schema upgrade, and then `showMainWindow`, which creates and shows the main window without
// waiting for it. Returns early, with the program ending, when the program cannot go on: Config.cfg or the database
// cannot be used (reached through another account's link, missing, unreadable, one this user cannot write or whose
// folder this user cannot write, with a second name, or calling the program's functions where that stops it), the
// access password asked before a restored copy's question is not given, the database's name led elsewhere while a copy
// was installed, or another copy is restoring a back-up. A copy that cannot be installed now waits, and the start goes
// on.
void Main(const std::function<void()>& showMainWindow);

// Warns when there is no default printer to lay reports out for; start-up goes on either way.
void VerificaImpressora();

} // namespace modHoralis
