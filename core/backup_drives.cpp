#include "core/backup_drives.h"

#include "platform/program_info.h"

#include <QComboBox>
#include <QFileInfo>
#include <QStorageInfo>

namespace {
std::optional<QList<BackupDrive>> g_override;

QString labelFor(const QStorageInfo& volume) {
    const QString name = volume.displayName();
    return name == volume.rootPath() ? name : QStringLiteral("%1 (%2)").arg(name, volume.rootPath());
}
} // namespace

QList<BackupDrive> backupDrives() {
    if (g_override) return *g_override;
    QList<BackupDrive> drives;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady() || volume.isReadOnly()) continue;
        if (!QFileInfo(volume.rootPath()).isWritable()) continue;
        drives.push_back({labelFor(volume), volume.rootPath()});
    }
    return drives;
}

void setBackupDrivesOverride(std::optional<QList<BackupDrive>> drives) {
    g_override = std::move(drives);
}

QString archivePathOn(const QString& rootPath) {
    return program_info::withTrailingSlash(rootPath) + kArchiveName;
}

void fillDriveList(QComboBox& list) {
    list.clear();
    for (const BackupDrive& drive : backupDrives())
        list.addItem(drive.label, drive.rootPath);
    if (list.count() > 0) list.setCurrentIndex(0);
}

QString selectedArchivePath(const QComboBox& list) {
    if (list.currentIndex() < 0) return QString();
    return archivePathOn(list.currentData().toString());
}
