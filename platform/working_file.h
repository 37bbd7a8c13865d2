#pragma once

#include "platform/file_sharing.h"

#include <QString>
#include <QStringList>
#include <memory>

class QFile;

// A file the program writes only while a piece of work runs (the snapshot a back-up compresses, an archive being
// written or expanded), which a killed program would leave behind. Its name marks it as the program's own:
//     <base>.<six letters or digits>.horalis-tmp
// and its maker holds an exclusive flock on it for as long as it lives, which the system lets go of when the
// maker ends however it ends (SIGKILL included). So a file of this name whose lock is free is one nobody works
// on any more, and removeAbandonedWorkingFiles may remove it while other copies of the program go on working.
class WorkingFile {
public:
    // Makes a new, empty file in `folder` (readable and writable by its owner only, and, shared WithFolder, by the
    // folder's users), locked. None when the file cannot be made, with errno saying why. A file system without
    // flock gets the file unlocked: it is never taken for abandoned there, since no one can take its lock either.
    static std::unique_ptr<WorkingFile> create(const QString& folder, const QString& base,
                                               FileSharing sharing = FileSharing::Personal);

    QString path() const { return m_path; }
    // Opens `file` on a new file beside this one, named as its companion `suffix` (platform/database_files.h), made
    // as the working file is: its owner's alone, under a name nobody made first and no link. False, with errno, when
    // it cannot be made. It goes when the working file goes.
    bool openNewCompanion(const QString& suffix, QFile& file) const;
    // The file has been renamed into its place: it is no longer removed when this object goes. The lock goes
    // with the renamed file until then.
    void keep() { m_kept = true; }

    ~WorkingFile(); // removes the file and its companions, unless kept, then lets go of the lock
    WorkingFile(const WorkingFile&) = delete;
    WorkingFile& operator=(const WorkingFile&) = delete;

private:
    WorkingFile(QString path, int descriptor) : m_path(std::move(path)), m_descriptor(descriptor) {}

    QString m_path;
    int m_descriptor;
    bool m_kept = false;
};

// Whether `fileName` (a name, not a path) is that of a working file; of one made on `base`, when given.
bool isWorkingFileName(const QString& fileName, const QString& base = QString());

// The names of the working files in `folder` (not below it), whoever made them.
QStringList workingFilesIn(const QString& folder);

// What a sweep of a folder did.
struct WorkingFileSweep {
    QStringList removed; // the paths of the abandoned working files removed
    // This user's links, folders and other entries that are no regular file under a working file's name: never the
    // program's, and left alone, for the caller to name.
    QStringList refused;
};

// Removes the working files made on one of `bases` in `folder` (not below it) whose makers have ended, with their
// companions, and the companions whose working file is gone. Only this user's regular files go: a file of another
// user's (another's private file in the temporary folder), one still locked, a name made on another base, a link or a
// folder stays.
WorkingFileSweep removeAbandonedWorkingFiles(const QString& folder, const QStringList& bases);

// The temporary folder, where a back-up, a restore and the check of a restored copy make their working files: the
// folder TMPDIR names, else /tmp. Never empty, so that a sweep of a folder that is not there finds nothing rather than
// the current folder's files.
QString temporaryFolder();
// The same, once it is known to be a folder this user may write: otherwise VbError 75, naming the folder and TMPDIR.
// Nothing goes elsewhere, the current folder or the program folder, where others may see or replace it.
QString usableTemporaryFolder();
