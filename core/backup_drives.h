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
// /usr, /var, /home, /opt, /srv, /tmp, /var/tmp, and any the system empties at boot, core/boot_emptied_paths.h): a
// back-up there shares the fate of the data it copies, or of the system's cleaning. A mount point a later mount hides
// is not offered either: a path there reaches another file system. The archive lies in the root of the chosen one.
struct BackupDrive {
    QString label;    // what the drive list shows
    QString rootPath; // the volume's mount point
};

// Those this user may write into, in the order they were mounted.
QList<BackupDrive> backupDrives();
// Those this user may read, read-only ones included (a write-protected pen drive, a CD, a share mounted read-only):
// a restore only reads the archive.
QList<BackupDrive> restoreDrives();
// Tests put their own drives (temporary folders) in both lists; nullopt restores the real ones.
void setBackupDrivesOverride(std::optional<QList<BackupDrive>> drives);

// A mount point as /proc/self/mountinfo lists it, with the kind of file system mounted there and the mount's id.
struct MountedRoot {
    QString path;
    QString fileSystemType;
    quint64 mountId = 0;
    bool operator==(const MountedRoot&) const = default;
};
// The mount points of a mountinfo text, each once, in the order first mounted, with the kind and the id of the mount
// on top, the one a path there reaches unless a later mount hides the mount point.
std::vector<MountedRoot> mountedRoots(const QByteArray& mountInfo);

inline const QString kArchiveName = QStringLiteral("Horalis.BKP");

// The archive's path in the root of a drive.
QString archivePathOn(const QString& rootPath);

// Fills a drive list with `drives`, each item carrying its root path, and selects the first drive.
void fillDriveList(QComboBox& list, const QList<BackupDrive>& drives);
// Selects the first drive of the list that holds an archive, if any does, and one another account may have put there
// (OpenArchive::otherAccount, core/open_archive.h) only when the user chooses it.
void selectFirstDriveHoldingAnArchive(QComboBox& list);
// The archive's path on the drive selected in the list; empty when the list has none.
QString selectedArchivePath(const QComboBox& list);
