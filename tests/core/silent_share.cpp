/*
 * Plays the server's part of a FUSE mount just far enough for the kernel to accept it. The
 * descriptor opened on /dev/fuse goes into the mount's options, and the kernel's first request is
 * then read from it and answered. Later requests stay unread while it is open. The connection
 * number found in the mount table is what abortFuseConnection() takes.
 */
#include "tests/core/silent_share.h"

#include "core/backup_drives.h"
#include "tests/core/private_mounts.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <linux/fuse.h>
#include <vector>

SilentShare::~SilentShare() {
    if (m_mounted) ::umount2(m_folder.constData(), MNT_DETACH);
    if (m_fuse >= 0) ::close(m_fuse);
}

bool SilentShare::mountOn(const QString& folder) {
    m_fuse = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (!made(m_fuse < 0 ? -1 : 0, "open(/dev/fuse)")) return false;
    m_folder = QFile::encodeName(folder);
    // The kernel reads rootmode as octal: 40000 says that the root is a directory.
    const QByteArray options = "fd=" + QByteArray::number(m_fuse) + ",rootmode=40000,user_id=0,group_id=0";
    // Kept before the handshake, so that the destructor unmounts even where the handshake fails.
    m_mounted =
        made(::mount("servidor:/dados", m_folder.constData(), "fuse.sshfs", MS_NOSUID | MS_NODEV, options.constData()),
             "mount(fuse.sshfs)");
    return m_mounted && made(answerTheHandshake() ? 0 : -1, "FUSE_INIT");
}

// The kernel sends FUSE_INIT as the mount is made; the reply takes its version and asks for nothing of its own.
bool SilentShare::answerTheHandshake() const {
    // The kernel refuses a read into less than the largest request it may send.
    std::vector<char> buffer(size_t(FUSE_MIN_READ_BUFFER) + (1 << 21));
    const ssize_t got = ::read(m_fuse, buffer.data(), buffer.size());
    fuse_in_header header{};
    fuse_init_in init{};
    // The sizes are cast to signed so that a failed read, -1, counts as too short; compared
    // unsigned it would pass as a huge length.
    if (got < ssize_t(sizeof header + sizeof init)) return false;
    std::memcpy(&header, buffer.data(), sizeof header);
    std::memcpy(&init, buffer.data() + sizeof header, sizeof init);
    if (header.opcode != FUSE_INIT) return false;
    struct {
        fuse_out_header header;
        fuse_init_out init;
    } reply{};
    // The kernel refuses a reply whose len differs from the bytes written, or whose unique matches
    // no request it awaits.
    reply.header.len = sizeof reply;
    reply.header.unique = header.unique;
    reply.init.major = FUSE_KERNEL_VERSION;
    // The lower of both sides' versions: a kernel at minor 38 and headers at 31 settle on 31.
    reply.init.minor = std::min<uint32_t>(init.minor, FUSE_KERNEL_MINOR_VERSION);
    reply.init.max_readahead = init.max_readahead;
    reply.init.max_background = 16;
    reply.init.congestion_threshold = 12;
    reply.init.max_write = 4096;
    reply.init.time_gran = 1;
    return ::write(m_fuse, &reply, sizeof reply) == ssize_t(sizeof reply);
}

QByteArray SilentShare::connection() const {
    if (!m_mounted) return {};
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly)) return {};
    // The device reads "major:minor", and a FUSE mount's minor is its connection number: "0:52"
    // gives "52".
    for (const MountedRoot& mount : mountedRoots(table.readAll()))
        if (mount.mountPoint == m_folder) return mount.fileSystem.mid(mount.fileSystem.indexOf(':') + 1);
    return {};
}

void abortFuseConnection(const QByteArray& number) {
    QFile abort(QStringLiteral("/sys/fs/fuse/connections/%1/abort").arg(QString::fromLatin1(number)));
    if (!number.isEmpty() && abort.open(QIODevice::WriteOnly)) abort.write("1");
}
