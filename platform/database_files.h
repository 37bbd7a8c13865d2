#pragma once

#include "platform/file_identity.h"
#include "platform/file_sharing.h"

#include <QString>
#include <QStringList>
#include <optional>

// A database file the program keeps under a name of its own (a restored copy Dados.BKR, the copies set aside) and the
// files SQLite keeps beside it: its rollback journal ("-journal") or write-ahead log ("-wal"), which hold the other
// half of an unfinished transaction, and the log's index ("-shm"). A journal belongs to its file: one left beside a
// new file of the same name is rolled into it at its first open and ruins it, and a file moved without its journal
// loses the half that puts it right. So the journal goes wherever its file goes.

// The suffixes SQLite adds to a database's name for its companions: the rollback journal and the write-ahead log, which
// hold the other half of an unfinished transaction, and the log's index. Spelled here only.
inline const QString kJournalSuffix = QStringLiteral("-journal");
inline const QString kLogSuffix = QStringLiteral("-wal");
inline const QString kLogIndexSuffix = QStringLiteral("-shm");
inline const QString kCompanionSuffixes[] = {kJournalSuffix, kLogSuffix, kLogIndexSuffix};
// The two that hold a transaction's other half.
inline const QString kUnfinishedHalfSuffixes[] = {kJournalSuffix, kLogSuffix};

// The companions of `path` that exist, whatever they are.
QStringList companionsOf(const QString& path);

// The first companion of `path` that is not a plain file; empty when there is none. Such a thing is nobody's
// journal, and is left alone.
QString strangeCompanionOf(const QString& path);

// Whether `path` has a journal or a log that is not empty: the file alone is not what it holds.
bool hasUnfinishedTransaction(const QString& path);

// Removes the companions of `path`; false, with errno, when one stays (EPERM: it is no plain file, and is left alone).
bool removeCompanions(const QString& path);

// What a database file carries after its name while it moves ahead of its companions (moveWithCompanions).
inline const QString kMovingMark = QStringLiteral(".movendo");

// Whether a database may be moved to `path`: nothing is there, nor under its companions' names or its moving mark.
bool freeForADatabase(const QString& path);

// Moves the database file at `from` to `to` (free, freeForADatabase), its companions with it, never over anything. No
// rename moves two names at once, so the file goes first, to `to` with kMovingMark after it; then its companions, to
// `to`'s; then the file takes `to`. A program stopped in between leaves no companion under `from` without the marked
// file that claims it, and finishInterruptedMoves completes the move: so no later file under `from` is ever read with
// a companion of this one, and the file never arrives at `to` without them. Without companions it is one rename.
// False with errno as moveToNewName (platform/file_replace.h) sets it: ENOENT when nothing is at `from`, ESTALE when
// the file there is not `expected`, EPERM when it or a companion is no plain file; a companion that cannot be moved
// leaves the marked file for the next completion.
bool moveWithCompanions(const QString& from, const QString& to, FileSharing sharing,
                        std::optional<FileIdentity> expected = std::nullopt);

// Completes every move from `from` a stopped program left (moveWithCompanions), before anything reads a file under
// `from`: the companions still there go to the marked file's name, and it takes that name. The names the files moved
// took; a marked file whose name was taken meanwhile stays as it is.
QStringList finishInterruptedMoves(const QString& from, FileSharing sharing);
