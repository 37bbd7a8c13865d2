#pragma once

#include <QByteArray>
#include <atomic>
#include <sqlite3.h>

namespace dao::detail {

// A file system for SQLite that holds it to one folder of the program's own (a working folder,
// platform/working_file.h): every connection to a file there goes through it, whoever opens it (the lookup below).
// What a restored copy brings is read there, and may be forged: a journal's header or a log's frames may claim a
// database of terabytes, which SQLite would make as a sparse file for the check to read whole, and a journal may name
// any file as its super-journal, which SQLite deletes once it has rolled the journal back. Here no file outside the
// folder is there, only a journal, a log or its index is ever deleted, and a write, a truncation or a size hint past
// the size set fails as a full disk does (SQLITE_FULL) and is remembered. Registered under a name of its own while it
// lives.
//
// The folder is the one its maker holds open, whatever becomes of its path: every name under the folder's path is
// opened, deleted or looked at through the folder's descriptor (/proc/self/fd/<descriptor>/<name>, which SQLite's own
// layer opens as any name), and SQLite is given that name as it is, never resolved again, since a folder above the
// temporary folder may be renamed by another account, and another folder, or a link to one, put at its path.
class ConfinedFiles {
public:
    // `folder`, the folder's full path as its maker made it; `descriptor`, the folder open, which its maker keeps open
    // for as long as this lives.
    ConfinedFiles(QByteArray folder, int descriptor, sqlite3_int64 maxBytes);
    ~ConfinedFiles();
    ConfinedFiles(const ConfinedFiles&) = delete;
    ConfinedFiles& operator=(const ConfinedFiles&) = delete;

    const char* name() const { return m_name.constData(); }
    void setMaxBytes(sqlite3_int64 maxBytes) { m_maxBytes = maxBytes; }
    // Whether a file was kept from growing past the size.
    bool keptFromGrowing() const { return m_keptFromGrowing; }

    // Whether the folder's descriptor leads to the folder through /proc: not where /proc is not mounted, and then
    // nothing in the folder can be opened.
    bool reachesItsFolder() const;

    // The layer of the folder that holds the file at `fullPath` (a full path, spelt as the folder's maker spelt the
    // folder's); none for a file in no such folder, which SQLite's own layer serves. Safe from any thread.
    static ConfinedFiles* holding(const QByteArray& fullPath);
    // The file at `fullPath`, which this layer holds, through the folder's descriptor.
    QByteArray heldName(const QByteArray& fullPath) const;

private:
    struct File;
    static ConfinedFiles& of(sqlite3_vfs* vfs) { return *static_cast<ConfinedFiles*>(vfs->pAppData); }
    bool holds(const char* name) const;

    static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags);
    static int remove(sqlite3_vfs* vfs, const char* name, int syncDirectory);
    static int access(sqlite3_vfs* vfs, const char* name, int flags, int* result);
    static int fullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out);

    sqlite3_vfs* m_real;
    sqlite3_vfs m_vfs{};
    QByteArray m_name;
    QByteArray m_folder; // with a slash at its end
    QByteArray m_held;   // the folder through its descriptor, with a slash at its end
    int m_descriptor;
    std::atomic<sqlite3_int64> m_maxBytes;
    std::atomic<bool> m_keptFromGrowing = false;
};

} // namespace dao::detail
