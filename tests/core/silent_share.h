#pragma once

#include <QByteArray>
#include <QString>

// A network share whose server answers its handshake and then nothing, as one whose server went away: a FUSE mount
// of the kind "fuse.sshfs" served by hand on /dev/fuse, which answers FUSE_INIT and reads no request after it. What
// asks the share anything waits on it; nobody takes such a request up, so a kill still ends whoever waits. Made in a
// child of a test, in a mount namespace of its own (tests/core/private_mounts.h), so that no other process sees it.
class SilentShare {
public:
    SilentShare() = default;
    // Unmounted lazily, and the connection ended with the descriptor: what still waits on it is let go.
    ~SilentShare();
    SilentShare(const SilentShare&) = delete;
    SilentShare& operator=(const SilentShare&) = delete;

    // Mounts it on `folder` and answers the handshake; false, having said why (made()), where /dev/fuse or the mount
    // is not to be had.
    bool mountOn(const QString& folder);
    // The connection's number, as /sys/fs/fuse/connections/<n> names it; empty before it is mounted.
    QByteArray connection() const;

private:
    bool answerTheHandshake() const;

    int m_fuse = -1;
    QByteArray m_folder;
    bool m_mounted = false;
};

// In the test: ends the connection `number` through /sys/fs/fuse/connections, where that is mounted, so that a child
// that waits on the share can end.
void abortFuseConnection(const QByteArray& number);
