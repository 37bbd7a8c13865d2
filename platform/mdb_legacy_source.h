#pragma once

#include "platform/legacy_source.h"

#include <memory>

// The earlier database read in this process through libmdb, the open reader of Access files. The file is
// opened read-only (libmdb never gets it writable) and needs no password; Jet 3 and Jet 4 files are read,
// texts coming as UTF-8 (Jet 3 ones taken as Windows-1252, the earlier version's code page).
//
// libmdb trusts the pages it follows: a damaged file can make it read out of bounds and crash the process.
// The program therefore reads through ChildProcessLegacySource, which runs this class in a child process;
// only that child and tests use it directly.
class MdbLegacySource : public LegacySource {
public:
    // Checks the file's header (a Jet 3 or Jet 4 database made of whole pages) and opens it. Raises
    // LegacyReadError when the file is missing, not such a database, or unreadable.
    explicit MdbLegacySource(const QString& path);
    ~MdbLegacySource() override;

    // libmdb gives no way to tell an empty text from a Null: both come as Null.
    std::vector<LegacyRow> readTable(const QString& table, const QStringList& fields) override;

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
};

// What is wrong with the first bytes of a file for it to be an Access database this program reads; empty
// when nothing is. `fileSize` is the file's whole size, which must be a whole number of pages.
QString legacyHeaderProblem(const QByteArray& firstBytes, qint64 fileSize);
