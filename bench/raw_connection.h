#pragma once

#include <QFile>
#include <QString>
#include <sqlite3.h>

// A plain sqlite3 connection to a benchmark's database, the yardstick the program's own database layer is
// measured against; closed when it goes.
class RawConnection {
public:
    explicit RawConnection(const QString& path) {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &m_handle, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(m_handle, 3000);
    }
    ~RawConnection() { sqlite3_close(m_handle); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    sqlite3* handle() const { return m_handle; }
    void execute(const char* sql) { sqlite3_exec(m_handle, sql, nullptr, nullptr, nullptr); }
    // Prepared to be kept: the caller finalises it.
    sqlite3_stmt* prepare(const QString& sql) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v3(m_handle, sql.toUtf8().constData(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
        return stmt;
    }

private:
    sqlite3* m_handle = nullptr;
};
