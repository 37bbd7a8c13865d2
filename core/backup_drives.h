#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

class QComboBox;

// The drives a back-up can go to or be restored from: the mounted roots of storage that keeps its files across a
// restart (a disk, a pen drive, a memory card, a CD, a network share). A memory file system (tmpfs, ramfs), a
// system's pseudo file system and a kind this program does not know are never offered, whatever their
// permissions: a back-up there is gone at the next restart, and a mount point is not a drive until its kind is
// known. Nor, for any user, root included, is a file system of the system's own (its root, /boot and below, /efi,
// /usr, /var, /home, /opt, /srv, /tmp, /var/tmp, and any the system empties at boot, core/boot_emptied_paths.h), nor,
// for a back-up, the one the database lies on (a bind mount or a btrfs subvolume of it included): a back-up there
// shares the fate of the data it copies, or of the system's cleaning. A mount point a later mount hides is not offered
// either: a path there reaches another file system. The archive lies in the root of the chosen one.
//
// Building a list waits on no drive. What the mount table tells decides which mounts a path reaches, which are
// read-only and which file system each is; a network share (and a drive mounted inside one) is asked nothing more
// until the user chooses it, as one whose server no longer answers keeps whoever asks waiting, for ever where NFS is
// mounted as it is by default. Whether this user may write or read a share is found when the back-up or the restore
// uses it.
struct BackupDrive {
    QString label;            // what the drive list shows
    QString rootPath;         // the volume's mount point, as the user reads it
    QByteArray mountPoint{};  // the mount point's own bytes; empty for rootPath's
    bool overNetwork = false; // a network share, or a drive reached through one
};

// Those this user may write into, in the order they were mounted, but the file system `databasePath` lies on.
QList<BackupDrive> backupDrives(const QString& databasePath);
// Those this user may read, read-only ones too (a write-protected pen drive, a CD, a share mounted read-only): a
// restore only reads the archive.
QList<BackupDrive> restoreDrives();
// Tests put their own drives (temporary folders) in both lists; nullopt restores the real ones.
void setBackupDrivesOverride(std::optional<QList<BackupDrive>> drives);

// A mount as /proc/self/mountinfo lists it.
struct MountedRoot {
    QByteArray mountPoint; // the path's own bytes, unescaped, whatever their encoding
    QString fileSystemType;
    quint64 mountId = 0;
    quint64 parentId = 0;
    QByteArray fileSystem;    // "major:minor": one file system's, whichever of its folders is mounted where
    bool readOnly = false;    // the mount or its file system is
    bool overNetwork = false; // a network file system, or mounted inside one
    bool operator==(const MountedRoot&) const = default;
};
// The mounts of a mountinfo text that a path reaches, in the table's order: one a later mount hides, put on its
// mount point or on a folder above it, is left out, since its path leads into the other.
std::vector<MountedRoot> mountedRoots(const QByteArray& mountInfo);

inline const QString kArchiveName = QStringLiteral("Horalis.BKP");

// The archive's path in the root of a drive.
QString archivePathOn(const QString& rootPath);

// Fills a drive list with `drives`, each item carrying its root path, and selects the first drive.
void fillDriveList(QComboBox& list, const QList<BackupDrive>& drives);
// Selects the first drive of the list that holds an archive of this user's; failing that, the first that holds none
// (OpenArchive::isMissing), where the restore then names what it looked for; and none where each holds an archive
// another account may have put there (OpenArchive::otherAccount, core/open_archive.h), which only the user chooses. A
// network share is neither looked at nor selected by itself: what lies there is not known.
void selectFirstDriveHoldingAnArchive(QComboBox& list);
// The archive's path on the drive selected in the list; empty when none is. A drive whose mount point's bytes do not
// survive the decoding into a name is reached through a descriptor the list holds on it while the item lives.
QString selectedArchivePath(QComboBox& list);
// `text` with the path selectedArchivePath gave through a descriptor named as the user reads it.
QString asShown(const QComboBox& list, QString text);
