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
class ConfinedFiles {
public:
    // `folder` as SQLite names the files in it: its full path, its links resolved.
    ConfinedFiles(QByteArray folder, sqlite3_int64 maxBytes);
    ~ConfinedFiles();
    ConfinedFiles(const ConfinedFiles&) = delete;
    ConfinedFiles& operator=(const ConfinedFiles&) = delete;

    const char* name() const { return m_name.constData(); }
    void setMaxBytes(sqlite3_int64 maxBytes) { m_maxBytes = maxBytes; }
    // Whether a file was kept from growing past the size.
    bool keptFromGrowing() const { return m_keptFromGrowing; }

    // The layer of the folder that holds the file at `fullPath` (its folder's links resolved); none for a file in no
    // such folder, which SQLite's own layer serves. Safe from any thread.
    static ConfinedFiles* holding(const QByteArray& fullPath);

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
    std::atomic<sqlite3_int64> m_maxBytes;
    std::atomic<bool> m_keptFromGrowing = false;
};

} // namespace dao::detail
