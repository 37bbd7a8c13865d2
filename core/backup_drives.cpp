#include "core/backup_drives.h"

#include "core/boot_emptied_paths.h"
#include "core/open_archive.h"
#include "platform/program_info.h"

#include <QComboBox>
#include <QFile>
#include <QSet>
#include <QStorageInfo>
#include <algorithm>
#include <fcntl.h>
#include <limits>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::optional<QList<BackupDrive>> g_override;

struct Kind {
    const char* name;
    bool overNetwork;
};

// The kinds of file system that keep their files across a restart, as the kernel names them. Local disks; what pen
// drives, memory cards and disks of other systems are formatted with (fuseblk is ntfs-3g's or exfat-fuse's); discs;
// network shares and a virtual machine's host folders, whose server may stop answering. Left out on purpose: tmpfs,
// ramfs and the like, which live in memory; proc, sysfs, devtmpfs, cgroup and the other pseudo file systems; overlay
// and squashfs, a container's or a snap's image; fuse.gvfsd-fuse, the desktop's view of places it mounts elsewhere;
// and every kind not known here.
const Kind kKeepsFiles[] = {
    {"ext2", false},     {"ext3", false},    {"ext4", false},      {"xfs", false},     {"btrfs", false},
    {"f2fs", false},     {"jfs", false},     {"reiserfs", false},  {"nilfs2", false},  {"zfs", false},
    {"bcachefs", false}, {"vfat", false},    {"msdos", false},     {"exfat", false},   {"ntfs", false},
    {"ntfs3", false},    {"fuseblk", false}, {"hfs", false},       {"hfsplus", false}, {"apfs", false},
    {"udf", false},      {"iso9660", false}, {"nfs", true},        {"nfs4", true},     {"cifs", true},
    {"smb3", true},      {"smbfs", true},    {"fuse.sshfs", true}, {"9p", true},       {"virtiofs", true},
};

const Kind* kindNamed(const QString& fileSystemType) {
    const auto kind = std::find_if(std::begin(kKeepsFiles), std::end(kKeepsFiles),
                                   [&](const Kind& known) { return fileSystemType == QLatin1String(known.name); });
    return kind == std::end(kKeepsFiles) ? nullptr : kind;
}

bool overNetwork(const QString& fileSystemType) {
    const Kind* kind = kindNamed(fileSystemType);
    return kind && kind->overNetwork;
}

// The system's own file systems besides /boot and what lies below it: its root, its start-up partition where systemd
// puts it, its programs and variable data, its users' homes, its add-ons and served data, and its temporary folders,
// which it may clean.
const char* const kSystemsOwn[] = {"/", "/efi", "/usr", "/var", "/home", "/opt", "/srv", "/tmp", "/var/tmp"};

bool isTheSystemsOwn(const QByteArray& path, const BootEmptiedPaths& emptiedAtBoot) {
    return path == "/boot" || path.startsWith("/boot/") ||
           std::any_of(std::begin(kSystemsOwn), std::end(kSystemsOwn), [&](const char* own) { return path == own; }) ||
           emptiedAtBoot.contains(path);
}

// mountinfo writes a space, a tab, a line feed and a backslash of a path as an octal escape ("\040").
QByteArray unescapedPath(const QByteArray& field) {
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
    return path;
}

bool saysReadOnly(const QByteArray& options) {
    return options.split(',').contains("ro");
}

// Every line of a mountinfo text, as it stands.
std::vector<MountedRoot> mountTable(const QByteArray& mountInfo) {
    std::vector<MountedRoot> table;
    for (const QByteArray& line : mountInfo.split('\n')) {
        // "<id> <parent> <major:minor> <root> <mount point> <options> [optional fields…] - <type> <source> <options>"
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype separator = fields.indexOf(QByteArray("-"), 6);
        if (fields.size() < 6 || separator < 0 || separator + 3 >= fields.size()) continue;
        bool idRead = false, parentRead = false;
        const quint64 mountId = fields[0].toULongLong(&idRead);
        const quint64 parentId = fields[1].toULongLong(&parentRead);
        if (!idRead || !parentRead) continue;
        const QString type = QString::fromLatin1(fields[separator + 1]);
        table.push_back({unescapedPath(fields[4]), type, mountId, parentId, fields[2],
                         saysReadOnly(fields[5]) || saysReadOnly(fields[separator + 3]), overNetwork(type)});
    }
    return table;
}

// Which mount a path reaches, worked out from the table as the kernel walks the path: from the root down, at each
// folder onto the mount put there in the mount reached so far, and onto any put on that one's root in turn.
class MountWalk {
public:
    explicit MountWalk(const std::vector<MountedRoot>& table) : m_table(table) {
        QSet<quint64> listed;
        for (const MountedRoot& mount : table)
            listed.insert(mount.mountId);
        for (size_t i = 0; i < table.size(); ++i) {
            // The root's parent lies outside what this process sees (or is the root itself): the walk starts there.
            const quint64 parent = listed.contains(table[i].parentId) && table[i].parentId != table[i].mountId
                                       ? table[i].parentId
                                       : kOutside;
            m_mountedOn[{parent, table[i].mountPoint}] = i;
        }
    }

    // The mount `path` reaches, and whether a network file system lies on the way (the mount itself included).
    struct Reached {
        std::optional<size_t> mount;
        bool overNetwork = false;
    };
    Reached walk(const QByteArray& path) const {
        Reached reached;
        quint64 current = kOutside;
        QByteArray folder = "/";
        const QByteArrayList names = path.split('/');
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (i > 0 && names[i].isEmpty()) continue;
            if (i > 0) folder = (folder == "/" ? QByteArray() : folder) + '/' + names[i];
            // A mount put on another's root is its child at the same path; the table can hold no more of them.
            for (size_t steps = 0; steps < m_table.size(); ++steps) {
                const auto on = m_mountedOn.find({current, folder});
                if (on == m_mountedOn.end()) break;
                reached.mount = on->second;
                reached.overNetwork = reached.overNetwork || m_table[on->second].overNetwork;
                current = m_table[on->second].mountId;
            }
        }
        return reached;
    }

private:
    static constexpr quint64 kOutside = std::numeric_limits<quint64>::max();
    const std::vector<MountedRoot>& m_table;
    std::map<std::pair<quint64, QByteArray>, size_t> m_mountedOn;
};

std::vector<MountedRoot> reachedMounts(const std::vector<MountedRoot>& table) {
    const MountWalk walk(table);
    std::vector<MountedRoot> reached;
    for (size_t i = 0; i < table.size(); ++i) {
        const MountWalk::Reached there = walk.walk(table[i].mountPoint);
        if (there.mount != i) continue;
        reached.push_back(table[i]);
        reached.back().overNetwork = there.overNetwork;
    }
    return reached;
}

QByteArray readMountInfo() {
    QFile file(QStringLiteral("/proc/self/mountinfo"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// The file system the file at `path` lies on, as the table names it: that of the mount the path reaches, found by its
// id, since a btrfs subvolume's files show a device number of their own; by the file's device number where the
// kernel tells no mount id. Empty where the file cannot be looked at.
QByteArray fileSystemHolding(const QString& path, const std::vector<MountedRoot>& table) {
    struct statx status {};
    if (path.isEmpty() ||
        ::statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_STATX_DONT_SYNC, STATX_MNT_ID, &status) != 0)
        return {};
    if (status.stx_mask & STATX_MNT_ID)
        for (const MountedRoot& mount : table)
            if (mount.mountId == status.stx_mnt_id) return mount.fileSystem;
    return QByteArray::number(status.stx_dev_major) + ':' + QByteArray::number(status.stx_dev_minor);
}

bool survivesDecoding(const QByteArray& path) {
    return QFile::encodeName(QFile::decodeName(path)) == path;
}

// A share is asked nothing, not even its name; nor is a drive whose name would lead nowhere.
QString labelFor(const MountedRoot& root) {
    const QString path = QFile::decodeName(root.mountPoint);
    if (root.overNetwork || !survivesDecoding(root.mountPoint)) return path;
    const QString name = QStorageInfo(path).displayName();
    return name.isEmpty() || name == path ? path : QStringLiteral("%1 (%2)").arg(name, path);
}

// The system says whether this user may: it knows of ACLs and of a share's own rules, which the permission bits do not
// tell. A root that is a file (a container's /etc/hosts) is no drive.
bool usableByThisUser(const QByteArray& path, int mode) {
    struct stat status {};
    return ::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode) && ::access(path.constData(), mode) == 0;
}

// `excluded`: a file system not offered, as the table names it; empty for none.
QList<BackupDrive> drivesThisUserMay(const std::vector<MountedRoot>& table, int mode, const QByteArray& excluded = {}) {
    const BootEmptiedPaths emptiedAtBoot = BootEmptiedPaths::read();
    QList<BackupDrive> drives;
    for (const MountedRoot& root : reachedMounts(table)) {
        if (!kindNamed(root.fileSystemType) || isTheSystemsOwn(root.mountPoint, emptiedAtBoot) ||
            (!excluded.isEmpty() && root.fileSystem == excluded) || ((mode & W_OK) && root.readOnly))
            continue;
        // Only a drive that answers at once is asked more than the table says.
        if (!root.overNetwork && !usableByThisUser(root.mountPoint, mode)) continue;
        drives.push_back({labelFor(root), QFile::decodeName(root.mountPoint), root.mountPoint, root.overNetwork});
    }
    return drives;
}

// A drive's root as a path the file functions take: its name, where its bytes survive the decoding; else the
// descriptor held on it, /proc/self/fd/<n>, for as long as this object lives.
class ReachedDrive {
public:
    explicit ReachedDrive(const BackupDrive& drive) : m_path(drive.rootPath) {
        if (drive.mountPoint.isEmpty() || survivesDecoding(drive.mountPoint)) return;
        m_descriptor = ::open(drive.mountPoint.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        // One that cannot be opened is told under its name, as a drive that is gone.
        if (m_descriptor >= 0) m_path = QStringLiteral("/proc/self/fd/%1").arg(m_descriptor);
    }
    ~ReachedDrive() {
        if (m_descriptor >= 0) ::close(m_descriptor);
    }
    ReachedDrive(const ReachedDrive&) = delete;
    ReachedDrive& operator=(const ReachedDrive&) = delete;

    const QString& path() const { return m_path; }

private:
    int m_descriptor = -1;
    QString m_path;
};

// What an item of a drive list carries besides its root path (Qt::UserRole): the drive, and the drive reached once
// the user chose it.
constexpr int kDriveRole = Qt::UserRole + 1;
constexpr int kReachedRole = Qt::UserRole + 2;

BackupDrive driveAt(const QComboBox& list, int index) {
    return list.itemData(index, kDriveRole).value<BackupDrive>();
}

} // namespace

std::vector<MountedRoot> mountedRoots(const QByteArray& mountInfo) {
    return reachedMounts(mountTable(mountInfo));
}

QList<BackupDrive> backupDrives(const QString& databasePath) {
    if (g_override) return *g_override;
    const std::vector<MountedRoot> table = mountTable(readMountInfo());
    return drivesThisUserMay(table, W_OK | X_OK, fileSystemHolding(databasePath, table));
}

QList<BackupDrive> restoreDrives() {
    if (g_override) return *g_override;
    return drivesThisUserMay(mountTable(readMountInfo()), R_OK | X_OK);
}

void setBackupDrivesOverride(std::optional<QList<BackupDrive>> drives) {
    g_override = std::move(drives);
}

QString archivePathOn(const QString& rootPath) {
    return program_info::withTrailingSlash(rootPath) + kArchiveName;
}

void fillDriveList(QComboBox& list, const QList<BackupDrive>& drives) {
    list.clear();
    for (const BackupDrive& drive : drives) {
        list.addItem(drive.label, drive.rootPath);
        list.setItemData(list.count() - 1, QVariant::fromValue(drive), kDriveRole);
    }
    if (list.count() > 0) list.setCurrentIndex(0);
}

void selectFirstDriveHoldingAnArchive(QComboBox& list) {
    int holdingNone = -1;
    for (int i = 0; i < list.count(); ++i) {
        const BackupDrive drive = driveAt(list, i);
        if (drive.overNetwork) continue;
        const ReachedDrive reached(drive);
        const OpenArchive archive = OpenArchive::at(archivePathOn(reached.path()));
        if (archive.isOpen() && archive.otherAccount().isEmpty()) {
            list.setCurrentIndex(i);
            return;
        }
        if (holdingNone < 0 && archive.isMissing()) holdingNone = i;
    }
    list.setCurrentIndex(holdingNone);
}

QString selectedArchivePath(QComboBox& list) {
    const int selected = list.currentIndex();
    if (selected < 0) return QString();
    auto reached = list.itemData(selected, kReachedRole).value<std::shared_ptr<ReachedDrive>>();
    if (!reached) {
        reached = std::make_shared<ReachedDrive>(driveAt(list, selected));
        list.setItemData(selected, QVariant::fromValue(reached), kReachedRole);
    }
    return archivePathOn(reached->path());
}

QString asShown(const QComboBox& list, QString text) {
    const auto reached = list.currentData(kReachedRole).value<std::shared_ptr<ReachedDrive>>();
    if (!reached) return text;
    const QString shown = driveAt(list, list.currentIndex()).rootPath;
    return text.replace(program_info::withTrailingSlash(reached->path()), program_info::withTrailingSlash(shown));
}
