#pragma once

#include "core/database_backup.h"
#include "platform/database_files.h"
#include "platform/file_identity.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// How the start holds and reads a restored copy left as Dados.BKR (core/restored_copy_step.h): the copy and the journal
// or log a killed writer left beside it, read once, each through a descriptor held from then on, into a working folder
// of this user's alone (platform/working_file.h), where the journal or log is rolled in as SQLite would roll it in;
// what that leaves is checked whole, as an archive is. Nothing is written into the copy or beside it. A copy costs
// what its files hold (platform/file_data.h), never the size a header or a hole claims: that is what is held to the
// size cap, made room for, copied (the holes stay holes) and hashed.
namespace restored_copy {

// The restored copy as the step holds it: where it lies, the file found there (device and inode) and, once opened, its
// files held open by the descriptors they are read through. Whatever the step does to the copy it does to this file,
// never to another put under the name since. The boxes name it by a label of their own.
class HeldCopy {
public:
    // The file under the name `path` now, never through a link; none where nothing is there.
    static std::optional<HeldCopy> foundAt(const QString& path);
    ~HeldCopy();
    HeldCopy(HeldCopy&&) noexcept;

    // Opens the copy, then each journal or log beside it, never through a link, and holds them: the file held is the
    // copy opened. 0, or the errno of the copy's own open; VbError for a journal or log that cannot be opened, or files
    // replaced while they were opened, named by `label`.
    int open(const QString& label);

    const QString& folder() const { return m_folder; }
    const QString& name() const { return m_name; }
    QString path() const;
    const FileIdentity& file() const { return m_file; }
    // Whether the name still leads to the file held.
    bool underItsName() const { return leadsTo(path(), m_file, Link::Itself); }

    // The copy's data: the size the question tells.
    int64_t size() const { return m_size; }
    // SHA-256 of the data once its journal or log is rolled in: what is installed, and what the record of restores
    // names (core/restore_log.h). Empty before the copy is read.
    const QByteArray& digest() const { return m_digest; }
    // Whether the names of the files read still lead to them, none added or taken away, and these still hold what was
    // read (read again through the descriptors held).
    bool stillAsRead() const;
    // The files held as they are now, without reading them: each one's device, inode, size and last change (ctime,
    // which no one sets by hand, and which a write, a rename or a change of permissions moves on), so a later start
    // knows the very copy, untouched, before it reads a byte. Empty before the copy is opened.
    QString fingerprint() const;

private:
    HeldCopy(QString folder, QString name, FileIdentity file)
        : m_folder(std::move(folder)), m_name(std::move(name)), m_file(file) {}
    friend database_backup::CheckedCopy readAndCheck(HeldCopy& copy, const QString& label, const QString& database);
    QString m_folder;
    QString m_name;
    FileIdentity m_file;
    std::vector<FileFound> m_files;
    std::vector<int> m_held; // their descriptors
    int64_t m_size = 0;
    QByteArray m_bytesDigest;
    QByteArray m_digest;
};

// Reads `copy`, opened, with its journal or log, rolls them in and checks the result, the database in use lying at
// `database` (for the room a restore keeps). What it says names the copy `label`. RefusedCopy for what the copy brings:
// not a database (a compressed back-up under its name is named as one, with the way to restore it), files that hold
// more than the size cap together, a journal or log that claims more than they hold, or anything else SQLite refuses
// in them. VbError 61 for a disk without room, and VbError for a temporary folder that cannot be used, a file this user
// cannot open (named), or an I/O failure of this machine's: the copy waits for a start where these pass.
database_backup::CheckedCopy readAndCheck(HeldCopy& copy, const QString& label, const QString& database);

} // namespace restored_copy
