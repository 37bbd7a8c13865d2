#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

struct sqlite3;

// The writes committed to a database file, watched from one moment to a later one with no clock: SQLite's own count
// of them (PRAGMA data_version, fed by the change counter every commit writes into the file's header), read through
// one connection kept open between the two moments. Any connection's commit in between, on this computer or another,
// changes it; reading does not. The connection holds no lock between the two reads, so nobody waits on it.
//
// It watches the file its name led to at the first moment: a file put under the name since is told by its device and
// inode (platform/file_identity.h), not here.
class CommittedWrites {
public:
    // Reads the count of the database at `path` (never creating it). A file SQLite cannot read as a database is
    // watched as such: it is told changed once it can be read.
    explicit CommittedWrites(const QString& path);
    ~CommittedWrites();
    CommittedWrites(const CommittedWrites&) = delete;
    CommittedWrites& operator=(const CommittedWrites&) = delete;

    // Whether a write was committed to the file since the count was read, or it can be read now as a database and
    // could not then (or the other way round).
    bool changedSince() const;

private:
    struct CloseConnection {
        void operator()(sqlite3* connection) const;
    };
    std::optional<int64_t> read() const;

    QString m_path;
    std::unique_ptr<sqlite3, CloseConnection> m_connection;
    std::optional<int64_t> m_count;
};
