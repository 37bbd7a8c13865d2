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

// Whether a database may be moved to `path`: nothing is there, nor under its companions' names, nor on its way there
// (markedName).
bool freeForADatabase(const QString& path);

// The companion of `path` whose owner is not the file's own, where one is: a journal that another account left beside
// it is no journal of the file's, and nothing reads the file with it. Empty where there is none.
QString companionOfAnother(const QString& path);

// Whether this process may take the file at `path` and its companions away from their folder: where the folder's
// sticky bit keeps each to their own names, only the owner of a file (or of the folder, or root) may rename or remove
// it. False, with errno EPERM, where one of them may not go.
bool mayTakeAway(const QString& path);

// Moves the database file at `from` to `to` (free, freeForADatabase), its companions with it, never over anything; a
// move that cannot be made whole leaves every file where it was. Without companions it is one rename. With them, no
// rename moves two names at once, so the file goes first, to a marked name that claims its companions by their inodes
// (markedName); then the companions, to `to`'s names; then the file takes `to`. A program stopped in between leaves no
// companion under `from` without the marked file that claims it, and finishStoppedMoves completes the move, so that no
// later file under `from` is ever read with a companion of this one. False with errno as moveToNewName
// (platform/file_replace.h) sets it: ENOENT when nothing is at `from`, ESTALE when the file there is not `expected`,
// EPERM when it or a companion is no plain file or may not be taken away (mayTakeAway), EEXIST when `to` is taken.
bool moveWithCompanions(const QString& from, const QString& to, FileSharing sharing,
                        std::optional<FileIdentity> expected = std::nullopt);

// The name a file moving to `to` takes while its companions follow: "<to>.<inode>[-<inode>…].movendo", the inodes
// those of the companions it claims, so that a move is completed only by the companions it began with.
QString markedName(const QString& to, const std::vector<ino_t>& claimed);

// What finishStoppedMoves found beside `from`.
struct StoppedMoves {
    QStringList finished;   // the names the files of the moves completed took
    QStringList unfinished; // marked files whose move could not be completed now (`error` says why): all left as found
    int error = 0;
    // Files whose names begin as `from`'s and end in ".movendo" that claim nothing beside `from` or its target: an
    // earlier version's, or somebody's. No move of this program's; left alone, for the caller to name.
    QStringList foreign;
};

// Completes every move from `from` a stopped program left (moveWithCompanions), before anything reads a file under
// `from`: the companions it claims, and only those, go to the marked file's target names, and it takes its name; a move
// whose target names are taken is left as found, every file where it was.
StoppedMoves finishStoppedMoves(const QString& from, FileSharing sharing);
