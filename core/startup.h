#pragma once

#include <functional>

namespace modHoralis {

// The program's start: printer check, a restored copy left waiting put in place, the database path settled
// (the program folder's Dados.mdb, or the one Config.cfg names), the schema upgrade, and then
// `showMainWindow`, which creates and shows the main window without waiting for it. Returns early,
// with the program ending, when the program folder has no database or the database is held elsewhere.
void Main(const std::function<void()>& showMainWindow);

// Warns when there is no default printer to lay reports out for; start-up goes on either way.
void VerificaImpressora();

} // namespace modHoralis
