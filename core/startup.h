#pragma once

#include <functional>

namespace modHoralis {

// The program's start: printer check, the database path settled (the program folder's Dados.mdb, or the one
// Config.cfg names, with the links on the way resolved where they may be followed: platform/trusted_links.h), a
// restored copy left as Dados.BKR installed or set aside on the user's word (core/restored_copy_step.h), the
// database's lock taken, what lies under the database's name looked at (core/database_file_kind.h), the schema
// upgrade, and then `showMainWindow`, which creates and shows the main window without waiting for it.
//
// Its boxes, in order: no default printer; settings files that are no regular files; Config.cfg unusable, or reached
// through another account's link; the program folder's database no regular file (then the database-location dialog);
// another account's link on the way to the database; the database Config.cfg names not found or unusable (a
// question); working files under the program's names that are no files; the database not writable, on a read-only
// share, or with a second name; those of a restored copy (core/restored_copy.h); the program folder's database missing
// (then the database-location dialog); the database's lock not had, or a restore under way elsewhere; what lies under
// the database's name where the program cannot open it: a damaged database, an Access file, a back-up archive or
// another file, each named for what it is with a question that offers the restore window, which writes over it after
// keeping it beside, or a read that failed twice, or a database another version wrote, told before the program ends; a
// schema that calls the program's functions; and those of the schema upgrade (AtualizaBanco,
// core/database_connection.h).
//
// Returns early, with the program ending, when the program cannot go on: Config.cfg or the database cannot be used
// (reached through another account's link, missing, unreadable, one this user cannot write or whose folder this user
// cannot write, with a second name, anything the program cannot open as its database, or calling the program's
// functions where that stops it), the access password asked before a restored copy's question is not given, the
// database's name led elsewhere while a copy was installed, or another copy is restoring a back-up. A copy that cannot
// be installed now waits, and the start goes on.
void Main(const std::function<void()>& showMainWindow);

// Warns when there is no default printer to lay reports out for; start-up goes on either way.
void VerificaImpressora();

} // namespace modHoralis
