#pragma once

#include <QByteArray>
#include <sqlite3.h>

namespace dao::detail {

// A file system for SQLite that holds it to one database file and its companions, none of which may grow past a size.
// Through it SQLite rolls a restored copy's journal or log into the copy's working file: the journal's header or the
// log's frames may claim a database of terabytes, which SQLite would make as a sparse file and the check read whole,
// and a journal may name any file as its super-journal, which SQLite deletes once it has rolled the journal back. Here
// a write or a truncation past the size fails as a full disk does (SQLITE_FULL) and is remembered, and any other file
// is not there. Registered under a name of its own while it lives; connections name it when they open.
class ConfinedFiles {
public:
    // `database` as SQLite names it, its full path.
    ConfinedFiles(QByteArray database, sqlite3_int64 maxBytes);
    ~ConfinedFiles();
    ConfinedFiles(const ConfinedFiles&) = delete;
    ConfinedFiles& operator=(const ConfinedFiles&) = delete;

    const char* name() const { return m_name.constData(); }
    // Whether a file was kept from growing past the size.
    bool keptFromGrowing() const { return m_keptFromGrowing; }

private:
    struct File;
    static ConfinedFiles& of(sqlite3_vfs* vfs) { return *static_cast<ConfinedFiles*>(vfs->pAppData); }
    bool isOwnFile(const char* name) const;

    static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags);
    static int remove(sqlite3_vfs* vfs, const char* name, int syncDirectory);
    static int access(sqlite3_vfs* vfs, const char* name, int flags, int* result);
    static int fullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out);

    sqlite3_vfs* m_real;
    sqlite3_vfs m_vfs{};
    QByteArray m_name;
    QByteArray m_database;
    sqlite3_int64 m_maxBytes;
    bool m_keptFromGrowing = false;
};

} // namespace dao::detail
