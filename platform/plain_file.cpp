#include "platform/plain_file.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What is no regular file; empty for a regular file.
QString kindOf(const struct stat& status) {
    if (S_ISLNK(status.st_mode)) return QStringLiteral("um link simbólico");
    if (S_ISDIR(status.st_mode)) return QStringLiteral("uma pasta");
    if (S_ISFIFO(status.st_mode)) return QStringLiteral("um FIFO (pipe nomeado)");
    if (S_ISSOCK(status.st_mode)) return QStringLiteral("um soquete");
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return QStringLiteral("um dispositivo");
    if (!S_ISREG(status.st_mode)) return QStringLiteral("um arquivo especial");
    return QString();
}

QString described(const struct stat& status) {
    if (!S_ISREG(status.st_mode)) return kindOf(status);
    if (status.st_nlink > 1) return QStringLiteral("um link físico (o mesmo arquivo tem também outro nome)");
    return QString();
}

// Opens what `refused` finds nothing against (it names what it refuses), as openPlainFile says.
int openWithoutFollowing(const QString& path, int flags, QString* found, QString (*refused)(const struct stat&)) {
    if (found) found->clear();
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK only for the open: a FIFO opened to read answers at once instead of waiting for a writer.
    const int descriptor = ::open(name.constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    QString strange;
    if (descriptor < 0) {
        // A link (ELOOP), a folder opened to write (EISDIR), a FIFO without a reader (ENXIO): say what it is.
        const int error = errno;
        struct stat status {};
        if (::lstat(name.constData(), &status) == 0) strange = refused(status);
        errno = strange.isEmpty() ? error : EPERM;
    } else {
        struct stat status {};
        strange = ::fstat(descriptor, &status) == 0 ? refused(status) : QStringLiteral("um arquivo especial");
        if (strange.isEmpty()) {
            ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
            return descriptor;
        }
        ::close(descriptor);
        errno = EPERM;
    }
    if (found) *found = strange;
    return -1;
}

} // namespace

QString notAPlainFile(const QString& path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) return QString();
    return described(status);
}

QString notARegularFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat own {};
    if (::lstat(name.constData(), &own) != 0) return QString();
    if (!S_ISLNK(own.st_mode)) return kindOf(own);
    struct stat reached {};
    if (::stat(name.constData(), &reached) != 0)
        return errno == ENOENT ? QString() : QStringLiteral("um link simbólico que não leva a um arquivo");
    const QString kind = kindOf(reached);
    return kind.isEmpty() ? QString() : QStringLiteral("um link simbólico para ") + kind;
}

int openPlainFile(const QString& path, int flags, QString* found) {
    return openWithoutFollowing(path, flags, found, described);
}

int openRegularFile(const QString& path, int flags, QString* found) {
    return openWithoutFollowing(path, flags, found, kindOf);
}
