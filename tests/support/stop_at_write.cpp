/*
 * Puts a file system layer of its own between SQLite and the default one, to stop the process at a
 * chosen write or commit, or to make reads fail. Each file is matched against the targets once,
 * when SQLite opens it, and carries the result in its header; the read, write and delete functions
 * then act on it. The targets must therefore be set before the database is opened, while the
 * counters and switches are process-wide and take effect at once.
 */
#include "tests/support/stop_at_write.h"

#include "tests/support/child_work.h"

#include <QDir>
#include <QFileInfo>
#include <climits>
#include <cstring>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

namespace {

// A file of the watching file system: SQLite's own file, kept after this header in the memory SQLite gives.
struct WatchedFile {
    // Must stay the first member: SQLite knows the file only as a sqlite3_file pointer, which is
    // cast back to WatchedFile.
    sqlite3_file base;
    // Points at the memory right behind this header, not at an allocation of its own.
    sqlite3_file* real;
    bool watched;          // the database whose first write stops the child
    bool committedInto;    // the database whose first commit stops the child
    bool committedJournal; // that database's journal
    bool readsFail;        // the database whose reads fail
};

sqlite3_vfs* g_system = nullptr;
sqlite3_vfs g_watching{};
std::string g_target;
bool g_targetIsBeginning = false; // g_target is the beginning of a name
std::string g_targetHolds;        // what such a name holds after its beginning
int g_writesLeft = 1;             // into the target, the one that stops the child included
int64_t g_stretchFrom = -1;       // with g_stretchTo, where the write that stops the child begins; -1: anywhere
int64_t g_stretchTo = -1;         // and where that stretch ends, itself excluded
bool g_pauseOnly = false;         // the child goes on once the test lets it
std::string g_commitTarget;
// Set by the first write into the commit target and never cleared.
bool g_commitWritten = false; // the commit's pages have gone into the database
std::string g_failingReads;   // the database whose reads fail
bool g_readsFailing = false;  // until endReadFailures()
bool g_shortReads = false;    // coming back short rather than failing
int g_readsFailed = 0;

// Goes straight to the real file's methods, so the sync brings what was just written to disk
// before the child stands still.
void stopHere(sqlite3_file* real) {
    real->pMethods->xSync(real, SQLITE_SYNC_FULL);
    if (g_pauseOnly)
        announceAndWaitForGoAhead();
    else
        announceAndWaitForKill();
}

sqlite3_file* realOf(sqlite3_file* file) {
    return reinterpret_cast<WatchedFile*>(file)->real;
}

int close(sqlite3_file* file) {
    return realOf(file)->pMethods->xClose(realOf(file));
}
int read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    // The file's mark is fixed at opening, but the switch is looked at on each read, so
    // endReadFailures also helps connections already open.
    if (reinterpret_cast<WatchedFile*>(file)->readsFail && g_readsFailing) {
        ++g_readsFailed;
        if (!g_shortReads) return SQLITE_IOERR_READ;
        // SQLite expects the part of the buffer that a short read did not fill to be zeroed; here
        // that is all of it.
        std::memset(buffer, 0, size_t(amount));
        return SQLITE_IOERR_SHORT_READ;
    }
    return realOf(file)->pMethods->xRead(realOf(file), buffer, amount, offset);
}
int write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    const auto* watching = reinterpret_cast<WatchedFile*>(file);
    const int result = realOf(file)->pMethods->xWrite(realOf(file), buffer, amount, offset);
    if (result != SQLITE_OK) return result;
    // Only where the write begins counts. For a stretch from 4096 to 8192, a write at 4096 is in
    // it, while one at 8192 or one that begins at 0 and runs into it is not.
    const bool inStretch = g_stretchFrom < 0 || (offset >= g_stretchFrom && offset < g_stretchTo);
    // The count goes down last, only for a write that matches, and after the data has gone
    // through. Past a pause it falls below zero, so the child pauses once.
    if (watching->watched && inStretch && --g_writesLeft == 0) stopHere(realOf(file));
    // A journal's header is also written at offset 0 before the database is touched. This flag
    // tells that early write from the one that ends the commit, after the pages have gone in.
    if (watching->committedInto) g_commitWritten = true;
    // Kept in exclusive locking mode, a committed journal is not deleted: its header is zeroed.
    if (watching->committedJournal && g_commitWritten && offset == 0) stopHere(realOf(file));
    return result;
}
int truncate(sqlite3_file* file, sqlite3_int64 size) {
    return realOf(file)->pMethods->xTruncate(realOf(file), size);
}
int sync(sqlite3_file* file, int flags) {
    return realOf(file)->pMethods->xSync(realOf(file), flags);
}
int fileSize(sqlite3_file* file, sqlite3_int64* size) {
    return realOf(file)->pMethods->xFileSize(realOf(file), size);
}
int lock(sqlite3_file* file, int level) {
    return realOf(file)->pMethods->xLock(realOf(file), level);
}
int unlock(sqlite3_file* file, int level) {
    return realOf(file)->pMethods->xUnlock(realOf(file), level);
}
int checkReservedLock(sqlite3_file* file, int* result) {
    return realOf(file)->pMethods->xCheckReservedLock(realOf(file), result);
}
int fileControl(sqlite3_file* file, int operation, void* argument) {
    return realOf(file)->pMethods->xFileControl(realOf(file), operation, argument);
}
int sectorSize(sqlite3_file* file) {
    return realOf(file)->pMethods->xSectorSize(realOf(file));
}
int deviceCharacteristics(sqlite3_file* file) {
    return realOf(file)->pMethods->xDeviceCharacteristics(realOf(file));
}
int shmMap(sqlite3_file* file, int page, int size, int extend, void volatile** memory) {
    return realOf(file)->pMethods->xShmMap(realOf(file), page, size, extend, memory);
}
int shmLock(sqlite3_file* file, int offset, int n, int flags) {
    return realOf(file)->pMethods->xShmLock(realOf(file), offset, n, flags);
}
void shmBarrier(sqlite3_file* file) {
    realOf(file)->pMethods->xShmBarrier(realOf(file));
}
int shmUnmap(sqlite3_file* file, int deleteFlag) {
    return realOf(file)->pMethods->xShmUnmap(realOf(file), deleteFlag);
}
int fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pointer) {
    return realOf(file)->pMethods->xFetch(realOf(file), offset, amount, pointer);
}
int unfetch(sqlite3_file* file, sqlite3_int64 offset, void* pointer) {
    return realOf(file)->pMethods->xUnfetch(realOf(file), offset, pointer);
}

// The functions stand in the order of the fields of sqlite3_io_methods. Version 3 promises the
// shared memory and fetch calls, so the real file's methods must have them too.
const sqlite3_io_methods kMethods = {3,
                                     close,
                                     read,
                                     write,
                                     truncate,
                                     sync,
                                     fileSize,
                                     lock,
                                     unlock,
                                     checkReservedLock,
                                     fileControl,
                                     sectorSize,
                                     deviceCharacteristics,
                                     shmMap,
                                     shmLock,
                                     shmBarrier,
                                     shmUnmap,
                                     fetch,
                                     unfetch};

// A working folder's layer opens the files in it through the folder's descriptor, /proc/self/fd/<descriptor>/<name>:
// they are watched under the folder's path, as the test names them.
std::string watchedName(const char* name) {
    // With descriptor 7 open on /tmp/work, /proc/self/fd/7/a.db becomes /tmp/work/a.db. Any other
    // name, or one whose link cannot be read, is returned as it is.
    static const std::string kHeld = "/proc/self/fd/";
    const std::string given(name);
    const size_t slash = given.find('/', kHeld.size());
    if (given.rfind(kHeld, 0) != 0 || slash == std::string::npos) return given;
    char folder[PATH_MAX];
    // readlink does not end the text with a zero, so the folder is built from the length it
    // returns.
    const ssize_t length = ::readlink(given.substr(0, slash).c_str(), folder, sizeof folder);
    return length > 0 ? std::string(folder, size_t(length)) + given.substr(slash) : given;
}

int open(sqlite3_vfs*, sqlite3_filename given, sqlite3_file* file, int flags, int* outFlags) {
    // SQLite passes no name for a temporary file; such a file is opened but matches no target.
    const std::string named = given ? watchedName(given) : std::string();
    const char* name = given ? named.c_str() : nullptr;
    auto* watching = reinterpret_cast<WatchedFile*>(file);
    // The real file's memory begins where the header ends; szOsFile, set in watchEveryConnection,
    // makes SQLite allocate enough for both.
    watching->real = reinterpret_cast<sqlite3_file*>(watching + 1);
    const bool kindWatched = flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_MAIN_JOURNAL);
    // For a beginning, the held text must come after it: with /t/a and "tmp", /t/a-1.tmp matches
    // and /t/a.db does not. Otherwise the whole name must be equal, so a database's journal is not
    // watched along with it.
    watching->watched = name && kindWatched && !g_target.empty() &&
                        (g_targetIsBeginning ? named.rfind(g_target, 0) == 0 &&
                                                   named.find(g_targetHolds, g_target.size()) != std::string::npos
                                             : g_target == named);
    watching->committedInto = name && (flags & SQLITE_OPEN_MAIN_DB) && g_commitTarget == name;
    watching->committedJournal = name && (flags & SQLITE_OPEN_MAIN_JOURNAL) && g_commitTarget + "-journal" == name;
    watching->readsFail = name && (flags & SQLITE_OPEN_MAIN_DB) && g_failingReads == named;
    // The name goes on exactly as SQLite gave it, since a sqlite3_filename carries more behind its
    // text than a copied string would.
    const int result = g_system->xOpen(g_system, given, watching->real, flags, outFlags);
    // SQLite calls xClose only when the methods are set, so they are set just when the real file
    // system set its own.
    file->pMethods = watching->real->pMethods ? &kMethods : nullptr;
    return result;
}

int deleteFile(sqlite3_vfs*, const char* name, int syncFolder) {
    const int result = g_system->xDelete(g_system, name, syncFolder);
    // Deleting the journal is what completes a commit in SQLite's delete mode. A journal deleted
    // before any page reached the database does not count.
    if (result == SQLITE_OK && g_commitWritten && g_commitTarget + "-journal" == watchedName(name))
        announceAndWaitForKill();
    return result;
}

// Resolves links in the folder but not in the file, which may not exist yet. The folder itself
// must exist, or its canonical path comes back empty.
std::string canonical(const QString& path) {
    const QFileInfo info(path);
    return QDir(QFileInfo(info.absolutePath()).canonicalFilePath()).filePath(info.fileName()).toStdString();
}

void watchEveryConnection() {
    // A second registration would find this layer as the default and make it its own system, so
    // each open would call itself without end.
    if (g_system) return;
    g_system = sqlite3_vfs_find(nullptr);
    // Copying keeps the system's other functions and its private data; only the name, the size,
    // xOpen and xDelete are replaced.
    g_watching = *g_system;
    g_watching.zName = "parar-na-escrita";
    g_watching.szOsFile = int(sizeof(WatchedFile)) + g_system->szOsFile;
    g_watching.xOpen = open;
    g_watching.xDelete = deleteFile;
    // The 1 makes it the default for connections opened from now on without naming a file system.
    sqlite3_vfs_register(&g_watching, 1);
}

} // namespace

void stopAtFirstWriteInto(const QString& path) {
    stopAtWriteInto(path, 1);
}

void stopAtWriteInto(const QString& path, int nth, bool namesBeginning, const QString& holding) {
    g_target = canonical(path);
    g_targetIsBeginning = namesBeginning;
    g_targetHolds = holding.toStdString();
    g_writesLeft = nth;
    watchEveryConnection();
}

// The first write that begins within the stretch stops the child; `to` itself lies outside it.
void stopAtWriteWithin(const QString& path, int64_t from, int64_t to) {
    stopAtWriteInto(path, 1);
    g_stretchFrom = from;
    g_stretchTo = to;
}

void stopAfterFirstCommitInto(const QString& path) {
    g_commitTarget = canonical(path);
    watchEveryConnection();
}

// Only the flag differs from stopAtWriteInto: stopHere then waits for the go-ahead instead of the
// kill.
void pauseAtWriteInto(const QString& path, int nth, bool namesBeginning, const QString& holding) {
    stopAtWriteInto(path, nth, namesBeginning, holding);
    g_pauseOnly = true;
}

void failReadsOf(const QString& path, bool shortRead) {
    g_failingReads = canonical(path);
    g_readsFailing = true;
    g_shortReads = shortRead;
    watchEveryConnection();
}

// Leaves the count of failed reads as it is, so it can still be asked for afterwards.
void endReadFailures() {
    g_readsFailing = false;
}

// Counts failing and short reads alike, over the life of the process.
int readsFailed() {
    return g_readsFailed;
}
