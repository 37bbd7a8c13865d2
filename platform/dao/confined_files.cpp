#include "platform/dao/confined_files.h"

#include "platform/database_files.h"
#include "platform/file_identity.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace dao::detail {

// A file opened here: SQLite's own file of the real file system lies right behind it, and every method but those that
// grow the file is handed to it. SQLite's own layer keeps the name it opened the file by until the file is closed.
struct ConfinedFiles::File {
    sqlite3_file base;
    ConfinedFiles* owner;
    sqlite3_filename heldName; // none for SQLite's own temporary files, which have no name

    static sqlite3_file* real(sqlite3_file* file) {
        return reinterpret_cast<sqlite3_file*>(reinterpret_cast<File*>(file) + 1);
    }
    static const sqlite3_io_methods& methods(sqlite3_file* file) { return *real(file)->pMethods; }
    static bool pastTheSize(sqlite3_file* file, sqlite3_int64 size) {
        ConfinedFiles& owner = *reinterpret_cast<File*>(file)->owner;
        if (size <= owner.m_maxBytes) return false;
        owner.m_keptFromGrowing = true;
        return true;
    }

    static int close(sqlite3_file* file) {
        const int rc = methods(file).xClose(real(file));
        sqlite3_free_filename(reinterpret_cast<File*>(file)->heldName);
        return rc;
    }
    static int read(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
        return methods(file).xRead(real(file), data, amount, offset);
    }
    static int write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        if (pastTheSize(file, offset + amount)) return SQLITE_FULL;
        return methods(file).xWrite(real(file), data, amount, offset);
    }
    // A truncation to a larger size makes the file that large.
    static int truncate(sqlite3_file* file, sqlite3_int64 size) {
        if (pastTheSize(file, size)) return SQLITE_FULL;
        return methods(file).xTruncate(real(file), size);
    }
    static int sync(sqlite3_file* file, int flags) { return methods(file).xSync(real(file), flags); }
    static int fileSize(sqlite3_file* file, sqlite3_int64* size) { return methods(file).xFileSize(real(file), size); }
    static int lock(sqlite3_file* file, int level) { return methods(file).xLock(real(file), level); }
    static int unlock(sqlite3_file* file, int level) { return methods(file).xUnlock(real(file), level); }
    static int checkReservedLock(sqlite3_file* file, int* reserved) {
        return methods(file).xCheckReservedLock(real(file), reserved);
    }
    // A size hint may make the file that large at once (with a chunk size, or mapped into memory).
    static int fileControl(sqlite3_file* file, int operation, void* argument) {
        if (operation == SQLITE_FCNTL_SIZE_HINT && pastTheSize(file, *static_cast<sqlite3_int64*>(argument)))
            return SQLITE_FULL;
        return methods(file).xFileControl(real(file), operation, argument);
    }
    static int sectorSize(sqlite3_file* file) { return methods(file).xSectorSize(real(file)); }
    static int deviceCharacteristics(sqlite3_file* file) { return methods(file).xDeviceCharacteristics(real(file)); }
    static int shmMap(sqlite3_file* file, int region, int size, int extend, void volatile** mapped) {
        return methods(file).xShmMap(real(file), region, size, extend, mapped);
    }
    static int shmLock(sqlite3_file* file, int offset, int count, int flags) {
        return methods(file).xShmLock(real(file), offset, count, flags);
    }
    static void shmBarrier(sqlite3_file* file) { methods(file).xShmBarrier(real(file)); }
    static int shmUnmap(sqlite3_file* file, int deleteFlag) { return methods(file).xShmUnmap(real(file), deleteFlag); }
    static int fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pages) {
        return methods(file).xFetch(real(file), offset, amount, pages);
    }
    static int unfetch(sqlite3_file* file, sqlite3_int64 offset, void* pages) {
        return methods(file).xUnfetch(real(file), offset, pages);
    }

    static constexpr sqlite3_io_methods kMethods = {
        3,
        &close,
        &read,
        &write,
        &truncate,
        &sync,
        &fileSize,
        &lock,
        &unlock,
        &checkReservedLock,
        &fileControl,
        &sectorSize,
        &deviceCharacteristics,
        &shmMap,
        &shmLock,
        &shmBarrier,
        &shmUnmap,
        &fetch,
        &unfetch,
    };
};

namespace {

// The layers alive, for the lookup of whoever opens a file in one of their folders.
std::mutex g_liveMutex;
std::vector<ConfinedFiles*> g_live;

} // namespace

ConfinedFiles::ConfinedFiles(QByteArray folder, int descriptor, sqlite3_int64 maxBytes)
    : m_real(sqlite3_vfs_find(nullptr)), m_folder(folder.endsWith('/') ? folder : folder + '/'),
      m_held("/proc/self/fd/" + QByteArray::number(descriptor) + '/'), m_descriptor(descriptor), m_maxBytes(maxBytes) {
    m_name = "horalis-confined-" + QByteArray::number(reinterpret_cast<quintptr>(this), 16);
    m_vfs = *m_real;
    m_vfs.szOsFile = int(sizeof(File)) + m_real->szOsFile;
    m_vfs.zName = m_name.constData();
    m_vfs.pNext = nullptr;
    m_vfs.pAppData = this;
    m_vfs.xOpen = &ConfinedFiles::open;
    m_vfs.xDelete = &ConfinedFiles::remove;
    m_vfs.xAccess = &ConfinedFiles::access;
    m_vfs.xFullPathname = &ConfinedFiles::fullPathname;
    sqlite3_vfs_register(&m_vfs, 0);
    const std::lock_guard<std::mutex> registering(g_liveMutex);
    g_live.push_back(this);
}

ConfinedFiles::~ConfinedFiles() {
    {
        const std::lock_guard<std::mutex> unregistering(g_liveMutex);
        std::erase(g_live, this);
    }
    sqlite3_vfs_unregister(&m_vfs);
}

bool ConfinedFiles::reachesItsFolder() const {
    return leadsTo(QString::fromLatin1(m_held), m_descriptor, Link::Followed);
}

ConfinedFiles* ConfinedFiles::holding(const QByteArray& fullPath) {
    const std::lock_guard<std::mutex> looking(g_liveMutex);
    for (ConfinedFiles* confined : g_live)
        if (confined->holds(fullPath.constData())) return confined;
    return nullptr;
}

// A file right in the folder; SQLite's own temporary files have no name.
bool ConfinedFiles::holds(const char* name) const {
    if (!name) return true;
    const QByteArray path(name);
    if (!path.startsWith(m_folder)) return false;
    const QByteArray inside = path.mid(m_folder.size());
    return !inside.isEmpty() && !inside.contains('/') && inside != "." && inside != "..";
}

QByteArray ConfinedFiles::heldName(const QByteArray& fullPath) const {
    return m_held + fullPath.mid(m_folder.size());
}

int ConfinedFiles::open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    ConfinedFiles& confined = of(vfs);
    file->pMethods = nullptr; // SQLite closes no file whose open failed
    if (!confined.holds(name)) return SQLITE_CANTOPEN;
    // Made as SQLite makes the names it hands a layer, so that SQLite's own layer may look for parameters in it: it
    // finds none, and the file opens as one named without them.
    sqlite3_filename held = nullptr;
    if (name) {
        held = sqlite3_create_filename(confined.heldName(name).constData(), "", "", 0, nullptr);
        if (!held) return SQLITE_NOMEM;
    }
    const int rc = confined.m_real->xOpen(confined.m_real, held, File::real(file), flags, outFlags);
    if (rc != SQLITE_OK) {
        sqlite3_free_filename(held);
        return rc;
    }
    auto* opened = reinterpret_cast<File*>(file);
    opened->owner = &confined;
    opened->heldName = held;
    file->pMethods = &File::kMethods;
    return SQLITE_OK;
}

// What SQLite deletes of its own accord is a journal, a log or its index; a super-journal a journal names is any file.
int ConfinedFiles::remove(sqlite3_vfs* vfs, const char* name, int syncDirectory) {
    ConfinedFiles& confined = of(vfs);
    const bool companion =
        std::any_of(std::begin(kCompanionSuffixes), std::end(kCompanionSuffixes),
                    [&](const QString& suffix) { return QByteArray(name).endsWith(suffix.toLatin1()); });
    if (!confined.holds(name) || !companion) return SQLITE_IOERR_DELETE;
    return confined.m_real->xDelete(confined.m_real, confined.heldName(name).constData(), syncDirectory);
}

int ConfinedFiles::access(sqlite3_vfs* vfs, const char* name, int flags, int* result) {
    ConfinedFiles& confined = of(vfs);
    if (!confined.holds(name)) {
        *result = 0;
        return SQLITE_OK;
    }
    return confined.m_real->xAccess(confined.m_real, confined.heldName(name).constData(), flags, result);
}

// A name in the folder stays as it is: resolved, the folder's path would lead wherever another account made it lead.
int ConfinedFiles::fullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    ConfinedFiles& confined = of(vfs);
    if (!name || !confined.holds(name)) return confined.m_real->xFullPathname(confined.m_real, name, size, out);
    const size_t length = std::strlen(name);
    if (length >= size_t(size)) return SQLITE_CANTOPEN;
    std::memcpy(out, name, length + 1);
    return SQLITE_OK;
}

} // namespace dao::detail
