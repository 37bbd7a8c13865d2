#pragma once

#include <QList>
#include <QString>
#include <optional>

class QComboBox;

// The drives a back-up can go to: the mounted volumes that are ready and writable (a pen drive,
// a memory card, a network share). The archive lies in the root of the chosen one.
struct BackupDrive {
    QString label;    // what the drive list shows
    QString rootPath; // the volume's mount point
};

QList<BackupDrive> backupDrives();
// Tests put their own drives (temporary folders) in the list; nullopt restores the real ones.
void setBackupDrivesOverride(std::optional<QList<BackupDrive>> drives);

inline const QString kArchiveName = QStringLiteral("Horalis.BKP");

// The archive's path in the root of a drive.
QString archivePathOn(const QString& rootPath);

// Fills a drive list, each item carrying its root path, and selects the first drive.
void fillDriveList(QComboBox& list);
// The archive's path on the drive selected in the list; empty when the list has none.
QString selectedArchivePath(const QComboBox& list);
