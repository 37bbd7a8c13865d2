#include "platform/committed_writes.h"

#include "platform/dao/database.h"

#include <QFile>
#include <sqlite3.h>

void CommittedWrites::CloseConnection::operator()(sqlite3* connection) const {
    sqlite3_close_v2(connection);
}

CommittedWrites::CommittedWrites(const QString& path) : m_path(path) {
    sqlite3* raw = nullptr;
    // Read-write, as every connection of the program's: the first read rolls back a journal a killed writer left, so
    // the count is the data's as SQLite reads them.
    const int opened = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    m_connection.reset(raw);
    if (opened != SQLITE_OK) return;
    sqlite3_busy_timeout(raw, dao::busyTimeout());
    m_count = read();
}

CommittedWrites::~CommittedWrites() = default;

std::optional<int64_t> CommittedWrites::read() const {
    sqlite3_stmt* statement = nullptr;
    if (!m_connection ||
        sqlite3_prepare_v2(m_connection.get(), "PRAGMA data_version", -1, &statement, nullptr) != SQLITE_OK)
        return std::nullopt;
    std::optional<int64_t> count;
    if (sqlite3_step(statement) == SQLITE_ROW) count = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return count;
}

bool CommittedWrites::changedSince() const {
    // A file that could not be read then is looked at anew: the connection kept may be one that never opened.
    if (!m_count) return CommittedWrites(m_path).m_count.has_value();
    return read() != m_count;
}
