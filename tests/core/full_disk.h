#pragma once

#include <sqlite3.h>

// A disk that fills up, for SQLite: while it lives, every file SQLite opens takes `room` bytes and no more; a write
// past them fails as a full disk does (SQLITE_FULL). SQLite's own file system does the rest.
class FullDisk {
public:
    explicit FullDisk(sqlite3_int64 room) : m_real(sqlite3_vfs_find(nullptr)) {
        s_room = room;
        m_vfs = *m_real;
        m_vfs.zName = "horalis-full-disk";
        m_vfs.pNext = nullptr;
        m_vfs.xOpen = &FullDisk::open;
        m_vfs.pAppData = m_real;
        sqlite3_vfs_register(&m_vfs, 1);
    }
    ~FullDisk() {
        sqlite3_vfs_unregister(&m_vfs);
        sqlite3_vfs_register(m_real, 1);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    // The file is the real one's, opened in place; only its table of methods is ours, with the write checked.
    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
        const int rc = real->xOpen(real, name, file, flags, outFlags);
        if (rc != SQLITE_OK || !file->pMethods) return rc;
        s_realMethods = file->pMethods;
        s_methods = *file->pMethods;
        s_methods.xWrite = &FullDisk::write;
        file->pMethods = &s_methods;
        return rc;
    }
    static int write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        if (offset + amount > s_room) return SQLITE_FULL;
        return s_realMethods->xWrite(file, data, amount, offset);
    }

    sqlite3_vfs* m_real;
    sqlite3_vfs m_vfs{};
    static inline sqlite3_int64 s_room = 0;
    static inline const sqlite3_io_methods* s_realMethods = nullptr;
    static inline sqlite3_io_methods s_methods{};
};
