#pragma once

#include "platform/file_identity.h"
#include "platform/file_sharing.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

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

// What the companion at `path` is, by the suffix it ends in (or the suffix itself), as a box names it: "o diário de
// transação", "o registro de transações", "o índice do registro de transações".
QString companionNamed(const QString& path);

// "'…/Dados.BKR.recusado', com o diário de transação como '…/Dados.BKR.recusado-journal'": a database file and each
// of its companions where they are, as a box names them.
QString namedWithCompanions(const QString& file, const QStringList& companions);
// The companions of a file moved, or to be moved, from `from` to `to` (moveWithCompanions), at `to`'s names: those it
// has at `to`, then those still beside `from`, which go with it.
QStringList companionsAfterMove(const QString& from, const QString& to);
// The same file named with them.
QString namedAfterMove(const QString& from, const QString& to);
// "o diário de transação '…/Dados.BKR-journal' e o registro de transações '…/Dados.BKR-wal'": the companions of `file`
// of `suffixes` ("" passed over), as a box names them.
QString companionsNamed(const QString& file, const QStringList& suffixes);

// The companions of `path` that exist, whatever they are.
QStringList companionsOf(const QString& path);

// A database file or a journal or log of it as found under its name, never through a link: its suffix ("" for the
// file), the file there, by device and inode, and its size.
struct FileFound {
    QString suffix;
    FileIdentity identity;
    int64_t size = 0;
    bool operator==(const FileFound&) const = default;
};
// The file at `path`, then each journal or log beside it, as they are now: these hold the other half of a transaction
// a killed writer left unfinished, and read with the file, they are the file.
std::vector<FileFound> foundWithHalves(const QString& path);

// The one version of SQLite's write-ahead log format it reads (its WAL_MAX_VERSION).
constexpr quint32 kLogFormatVersion = 3007000;
// The format version of the write-ahead log open as `descriptor`, where it is a log of SQLite's in a version SQLite
// does not read; none otherwise.
std::optional<quint32> otherLogFormatVersion(int descriptor);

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
// The first name of `path` with `mark` added, numbered as every file the program sets aside ("-2", "-3" after it),
// that is free for a database: an earlier one is never written over.
QString freeNameFor(const QString& path, const QString& mark);

// The companion of `path` whose owner is not the file's own, where one is: a journal that another account left beside
// it is no journal of the file's, and nothing reads the file with it. Empty where there is none.
QString companionOfAnother(const QString& path);

// Whether this process may take the file at `path` and its companions away from their folder, asked before a box
// would promise it: it may write the folder, and where the folder's sticky bit keeps each to their own names, it owns
// each (or the folder, or is root). False, with errno EACCES or EROFS where the folder may not be written, EPERM where
// one of them may not go.
bool mayTakeAway(const QString& path);

// Moves the database file at `from` to `to` (free, freeForADatabase), its companions with it, never over anything; a
// move that cannot be made whole leaves every file where it was. Without companions it is one rename. With them, no
// rename moves two names at once, so the file goes first, to a marked name that records it and the companions it
// claims (markedName); then the companions, to `to`'s names; then the file takes `to`. A program stopped in between
// leaves no companion under `from` without the marked file that claims it, and finishStoppedMoves completes the move,
// so that no later file under `from` is ever read with a companion of this one. False with errno as moveToNewName
// (platform/file_replace.h) sets it: ENOENT when nothing is at `from`, ESTALE when the file there is not `expected`,
// EPERM when it or a companion is no plain file, a companion is another account's (companionOfAnother) or one of them
// may not be taken away (mayTakeAway), EEXIST when `to` is taken, EOVERFLOW when a companion's time cannot be written
// in a mark (before 1970, or past 2262).
bool moveWithCompanions(const QString& from, const QString& to, FileSharing sharing,
                        std::optional<FileIdentity> expected = std::nullopt);

// What a mark records of a companion it claims, which proves that very file: its inode, and the moment it was last
// written, to the nanosecond. A file given the inode once the companion is gone is written at another moment.
struct ClaimedCompanion {
    ino_t inode = 0;
    qint64 modified = 0; // nanoseconds since 1970
    bool operator==(const ClaimedCompanion&) const = default;
};

// What a mark would record of the companion at `path`; none, with errno, where nothing is there (ENOENT) or its time
// cannot be written in a mark (EOVERFLOW).
std::optional<ClaimedCompanion> claimOf(const QString& path);

// The name a file moving to `to` takes while its companions follow:
// "<to>.<device>-<inode>_<companion's inode>-<its time>[_<inode>-<time>…].movendo", the file's device and inode, then
// each companion it claims, in decimal digits alone. With three companions it stays well under the 255 bytes a name may
// have: "Dados.BKR.recusado-99" and twenty digits for every number take 194.
QString markedName(const QString& to, FileIdentity file, const std::vector<ClaimedCompanion>& claimed);

// A move a stopped program left, as finishStoppedMoves found it and left it.
struct StoppedMove {
    QString to;             // where the file was going
    QString file;           // where it is now: `to` once the move is completed, else under its marked name
    QStringList companions; // where each companion it claims is now
    int error = 0;          // why the move could not be completed now
};

// What finishStoppedMoves found beside `from`.
struct StoppedMoves {
    QList<StoppedMove> finished;
    // Moves that could not be completed now (their `error` says why): every file where it was found, what the
    // completion had moved put back.
    QList<StoppedMove> unfinished;
    // Marks of an earlier version's, "<to>.movendo" with `to` set aside from `from`'s name but in no form this version
    // writes (the earliest recorded nothing of the file nor of its companions, a later one their inodes alone), while
    // companions are beside `from`, which may be that file's: `file` the mark, `to` where it was going, `companions`
    // those beside `from`. Nothing under `from` may be read with them; all left as found.
    QList<StoppedMove> earlier;
    // Files whose names begin as `from`'s and end in ".movendo" that are no move from `from` this version can prove:
    // planted, copied, left after their companions went, towards a name not set aside from `from`'s, or an earlier
    // version's with nothing beside `from`. Left alone, for the caller to name.
    QStringList foreign;
};

// Completes every move from `from` a stopped program left (moveWithCompanions), before anything reads a file under
// `from`, where the marked file is the very file the mark records and every companion it claims is found, the very
// one, of the file's owner, beside `from` or at its target: those companions, and only those, go to the marked file's
// target names, and it takes its name. A completion that cannot finish puts back what it moved, as a move does.
StoppedMoves finishStoppedMoves(const QString& from, FileSharing sharing);
