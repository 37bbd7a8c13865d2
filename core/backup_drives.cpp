#include "core/backup_drives.h"

#include "core/boot_emptied_paths.h"
#include "core/open_archive.h"
#include "platform/program_info.h"

#include <QComboBox>
#include <QFile>
#include <QStorageInfo>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::optional<QList<BackupDrive>> g_override;

// The kinds of file system that keep their files across a restart, as the kernel names them. Local disks; what pen
// drives, memory cards and disks of other systems are formatted with (fuseblk is ntfs-3g's or exfat-fuse's); discs;
// network shares and a virtual machine's host folders. Left out on purpose: tmpfs, ramfs and the like, which live in
// memory; proc, sysfs, devtmpfs, cgroup and the other pseudo file systems; overlay and squashfs, a container's or a
// snap's image; fuse.gvfsd-fuse, the desktop's view of places it mounts elsewhere; and every kind not known here.
const char* const kKeepsFiles[] = {
    "ext2",     "ext3",    "ext4",  "xfs",   "btrfs", "f2fs",  "jfs",     "reiserfs",   "nilfs2",  "zfs",
    "bcachefs", "vfat",    "msdos", "exfat", "ntfs",  "ntfs3", "fuseblk", "hfs",        "hfsplus", "apfs",
    "udf",      "iso9660", "nfs",   "nfs4",  "cifs",  "smb3",  "smbfs",   "fuse.sshfs", "9p",      "virtiofs",
};

bool keepsFilesAcrossRestart(const QString& fileSystemType) {
    return std::any_of(std::begin(kKeepsFiles), std::end(kKeepsFiles),
                       [&](const char* kind) { return fileSystemType == QLatin1String(kind); });
}

// The system's own file systems besides /boot and what lies below it: its root, its start-up partition where systemd
// puts it, its programs and variable data, its users' homes, its add-ons and served data, and its temporary folders,
// which it may clean.
const char* const kSystemsOwn[] = {"/", "/efi", "/usr", "/var", "/home", "/opt", "/srv", "/tmp", "/var/tmp"};

bool isTheSystemsOwn(const QString& path, const BootEmptiedPaths& emptiedAtBoot) {
    return path == QLatin1String("/boot") || path.startsWith(QLatin1String("/boot/")) ||
           std::any_of(std::begin(kSystemsOwn), std::end(kSystemsOwn),
                       [&](const char* own) { return path == QLatin1String(own); }) ||
           emptiedAtBoot.contains(path);
}

// mountinfo writes a space, a tab, a line feed and a backslash of a path as an octal escape ("\040").
QString unescapedPath(const QByteArray& field) {
    QByteArray path;
    for (qsizetype i = 0; i < field.size(); ++i) {
        const auto isOctal = [&](qsizetype at) { return at < field.size() && field[at] >= '0' && field[at] <= '7'; };
        if (field[i] == '\\' && isOctal(i + 1) && isOctal(i + 2) && isOctal(i + 3)) {
            path += char((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            path += field[i];
        }
    }
    return QFile::decodeName(path);
}

QByteArray readMountInfo() {
    QFile file(QStringLiteral("/proc/self/mountinfo"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

QString labelFor(const QString& rootPath) {
    const QString name = QStorageInfo(rootPath).displayName();
    return name.isEmpty() || name == rootPath ? rootPath : QStringLiteral("%1 (%2)").arg(name, rootPath);
}

// Only where a path there reaches the mount: a mount point a later mount hides (a memory file system put over its
// parent, say) leads to another, whatever its line says. The mount's id tells, where the device would not: a btrfs
// file system's files show a device of their subvolume's, never the one its line gives; a kernel that tells no mount
// id (before 5.8) gets no drive. The system says whether this user may: it knows of ACLs, of a mount made read-only
// and of a share's own rules, which the permission bits do not tell. A root that is a file (a container's /etc/hosts)
// is no drive.
bool reachedAndUsable(const MountedRoot& root, int mode) {
    const QByteArray path = QFile::encodeName(root.path);
    struct statx status {};
    return ::statx(AT_FDCWD, path.constData(), 0, STATX_TYPE | STATX_MNT_ID, &status) == 0 &&
           (status.stx_mask & STATX_MNT_ID) && status.stx_mnt_id == root.mountId && S_ISDIR(status.stx_mode) &&
           ::access(path.constData(), mode) == 0;
}

QList<BackupDrive> drivesThisUserMay(int mode) {
    if (g_override) return *g_override;
    const BootEmptiedPaths emptiedAtBoot = BootEmptiedPaths::read();
    QList<BackupDrive> drives;
    for (const MountedRoot& root : mountedRoots(readMountInfo())) {
        // What the line tells first: asking an automounter's or a dead share's mount point more would wait on it.
        if (!keepsFilesAcrossRestart(root.fileSystemType) || isTheSystemsOwn(root.path, emptiedAtBoot) ||
            !reachedAndUsable(root, mode))
            continue;
        drives.push_back({labelFor(root.path), root.path});
    }
    return drives;
}

} // namespace

std::vector<MountedRoot> mountedRoots(const QByteArray& mountInfo) {
    std::vector<MountedRoot> roots;
    for (const QByteArray& line : mountInfo.split('\n')) {
        // "<id> <parent> <major:minor> <root> <mount point> <options> [optional fields…] - <type> <source> <options>"
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype separator = fields.indexOf(QByteArray("-"), 6);
        if (fields.size() < 6 || separator < 0 || separator + 1 >= fields.size()) continue;
        bool idRead = false;
        const quint64 mountId = fields[0].toULongLong(&idRead);
        if (!idRead) continue;
        MountedRoot root{unescapedPath(fields[4]), QString::fromLatin1(fields[separator + 1]), mountId};
        // A mount over another hides it: the path reaches the one on top, listed later.
        const auto same = std::find_if(roots.begin(), roots.end(),
                                       [&](const MountedRoot& earlier) { return earlier.path == root.path; });
        if (same == roots.end())
            roots.push_back(std::move(root));
        else
            *same = std::move(root);
    }
    return roots;
}

QList<BackupDrive> backupDrives() {
    return drivesThisUserMay(W_OK | X_OK);
}

QList<BackupDrive> restoreDrives() {
    return drivesThisUserMay(R_OK | X_OK);
}

void setBackupDrivesOverride(std::optional<QList<BackupDrive>> drives) {
    g_override = std::move(drives);
}

QString archivePathOn(const QString& rootPath) {
    return program_info::withTrailingSlash(rootPath) + kArchiveName;
}

void fillDriveList(QComboBox& list, const QList<BackupDrive>& drives) {
    list.clear();
    for (const BackupDrive& drive : drives)
        list.addItem(drive.label, drive.rootPath);
    if (list.count() > 0) list.setCurrentIndex(0);
}

void selectFirstDriveHoldingAnArchive(QComboBox& list) {
    for (int i = 0; i < list.count(); ++i) {
        const OpenArchive archive = OpenArchive::at(archivePathOn(list.itemData(i).toString()));
        if (archive.isOpen() && archive.otherAccount().isEmpty()) {
            list.setCurrentIndex(i);
            return;
        }
    }
}

QString selectedArchivePath(const QComboBox& list) {
    if (list.currentIndex() < 0) return QString();
    return archivePathOn(list.currentData().toString());
}
