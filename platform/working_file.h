#pragma once

#include "platform/file_sharing.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>

class QFile;

// A file the program writes only while a piece of work runs, beside the file it is to become (an archive being written
// on its drive, a database made where there was none), which a killed program would leave behind. Its name marks it as
// the program's own:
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

// A new name for a working file or folder made on `base`: <base>.<six letters or digits>.horalis-tmp.
QString workingName(const QString& base);

// Whether `fileName` (a name, not a path) is that of a working file; of one made on `base`, when given.
bool isWorkingFileName(const QString& fileName, const QString& base = QString());

// The names of the working files and folders in `folder` (not below it), whoever made them.
QStringList workingFilesIn(const QString& folder);

// What a sweep of a folder did.
struct WorkingFileSweep {
    QStringList removed; // the paths of the abandoned working files and folders removed
    // This user's links, FIFOs and other entries that are no regular file nor folder under a working file's name:
    // never the program's, and left alone, for the caller to name.
    QStringList refused;
};

// Removes the working files and working folders (below) made on one of `bases` in `folder` (not below it) whose
// makers have ended, a file with its companions, a folder with what it holds. Only this user's go: another user's
// (another's private file in the temporary folder), one still locked, a name made on another base, a link or anything
// else stays.
WorkingFileSweep removeAbandonedWorkingFiles(const QString& folder, const QStringList& bases);

// The temporary folder, where a back-up, a restore and the check of a restored copy make their working folders: the
// folder TMPDIR names, else /tmp. Never empty, so that a sweep of a folder that is not there finds nothing rather than
// the current folder's files.
QString temporaryFolder();
// The same, once it is known to be a folder this user may write and in which no other account may rename or replace
// what this user puts there (its owner, or whoever may write it where the sticky bit is not set): otherwise VbError
// 75, naming the folder and TMPDIR. Nothing goes elsewhere, the current folder or the program folder, where others may
// see or replace it.
QString usableTemporaryFolder();

namespace dao::detail {
class ConfinedFiles;
}

// A folder made new in the temporary folder for one piece of work on user data (a back-up's snapshot, an archive being
// expanded, a restored copy read with its journal), this user's alone (0700): no other account can create, replace or
// rename a file in it, so that nothing is ever read beside a working file but what the program put there. Named as a
// working file (platform/working_file.h), <base>.<six letters or digits>.horalis-tmp, and locked by its maker for as
// long as it lives (flock on the folder), it goes with everything in it when this object goes, and the next sweep
// (removeAbandonedWorkingFiles) removes one whose maker was killed.
//
// The folder is held open by its maker, and every file in it is reached through that, never through the folder's path
// again: another account may rename a folder above the temporary folder and put its own at the same path. Every
// SQLite connection to a file in it goes through the folder's confined layer (platform/dao/confined_files.h), whoever
// opens it: the name is opened in the folder held, no file outside is there, and no file grows past the size set.
// What the program itself reads or writes of a file it made here goes through the descriptor it made it with, and
// what it asks of one by name (its size, whether it is a plain file) through heldPathOf.
class WorkingFolder {
public:
    // Made in usableTemporaryFolder(), whose refusal it raises (VbError 75); VbError 75 too where it cannot be made,
    // or cannot be reached through its descriptor (/proc is not mounted). No file SQLite writes in it may pass
    // `maxFileBytes`.
    static std::unique_ptr<WorkingFolder> create(const QString& base, int64_t maxFileBytes);
    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    QString path() const { return m_path; }
    QString filePath(const QString& name) const { return m_path + QLatin1Char('/') + name; }

    // Makes the file `name`, new and empty, and opens `file` on it, on a descriptor of its own; the folder keeps the
    // one it made the file with, which descriptorOf() gives. False, with errno, where it cannot be made.
    bool makeFile(const QString& name, QFile& file);
    // The descriptor the folder made `name` with (makeFile); -1 for a file it did not make. Read it with pread(2).
    int descriptorOf(const QString& name) const;
    // Removes the file `name` it made, once no connection has it open, to give its room back before the folder goes.
    void removeFile(const QString& name);

    void setMaxFileBytes(int64_t maxFileBytes);

private:
    WorkingFolder(QString path, int descriptor, int64_t maxFileBytes);

    QString m_path;
    int m_descriptor;
    std::unique_ptr<dao::detail::ConfinedFiles> m_confined;
    std::map<QString, int> m_made;
};

// The file at `path`, a file in a working folder, as reached through the folder its maker holds, whatever became of the
// folder's path since (/proc/self/fd/<the folder's descriptor>/<name>); `path` itself for a file in no working folder.
// For what is asked of a working file by name outside SQLite, which the folder's layer serves.
QString heldPathOf(const QString& path);
