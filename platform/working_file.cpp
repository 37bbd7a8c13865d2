#include "platform/working_file.h"

#include "platform/database_files.h"
#include "platform/file_identity.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kMark = QStringLiteral(".horalis-tmp");
constexpr int kUniqueLength = 6;
// Names are drawn at random, so a clash is rare; a folder that keeps refusing is given up on.
constexpr int kAttempts = 100;

QString uniquePart() {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString part;
    for (int i = 0; i < kUniqueLength; ++i)
        part += QLatin1Char(kAlphabet[QRandomGenerator::global()->bounded(int(sizeof kAlphabet) - 1)]);
    return part;
}

// Whether `path` still names the file open as `descriptor`: a cleaner may have removed it, or another file may
// have taken its name.
bool stillNamed(int descriptor, const QByteArray& path) {
    const std::optional<FileIdentity> open = identityOfOpen(descriptor);
    return open && open == identityOfName(QFile::decodeName(path));
}

int lockFile(int descriptor, int operation) {
    int result;
    do
        result = ::flock(descriptor, operation);
    while (result != 0 && errno == EINTR);
    return result;
}

bool lockUnsupported(int error) {
    return error == ENOLCK || error == EOPNOTSUPP || error == EINVAL || error == ENOSYS;
}

// SQLite's journal of a working file that was a database being written (a compacted copy) goes with it.
void removeOwnCompanions(const QByteArray& name) {
    for (const QString& suffix : kCompanionSuffixes) {
        const QByteArray companion = name + QFile::encodeName(suffix);
        struct stat status {};
        if (::lstat(companion.constData(), &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid())
            ::unlink(companion.constData());
    }
}

// Removes this user's working file at `path` when no one holds its lock; the lock is held while it is removed, so
// its maker, still making it, sees it gone. The owner is asked again of the file opened, which may have taken the
// name meanwhile.
bool removeIfAbandoned(const QByteArray& name) {
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return false;
    struct stat status {};
    const bool removed = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid() &&
                         lockFile(descriptor, LOCK_EX | LOCK_NB) == 0 && stillNamed(descriptor, name) &&
                         ::unlink(name.constData()) == 0;
    ::close(descriptor);
    if (removed) removeOwnCompanions(name);
    return removed;
}

} // namespace

std::unique_ptr<WorkingFile> WorkingFile::create(const QString& folder, const QString& base, FileSharing sharing) {
    const QString prefix = QDir(folder).filePath(base) + QLatin1Char('.');
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QString path = prefix + uniquePart() + kMark;
        const QByteArray name = QFile::encodeName(path);
        const int descriptor = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (descriptor < 0) {
            if (errno == EEXIST) continue;
            return nullptr;
        }
        // A cleaner may find the file between its making and its locking, and remove it; the name is checked once
        // the lock is ours, and a file removed so is made anew.
        if (lockFile(descriptor, LOCK_EX) != 0 && !lockUnsupported(errno)) {
            const int reason = errno;
            ::unlink(name.constData());
            ::close(descriptor);
            errno = reason;
            return nullptr;
        }
        if (stillNamed(descriptor, name)) {
            if (sharing == FileSharing::WithFolder) shareWithFolder(descriptor, folder);
            return std::unique_ptr<WorkingFile>(new WorkingFile(path, descriptor));
        }
        ::close(descriptor);
    }
    errno = EEXIST;
    return nullptr;
}

WorkingFile::~WorkingFile() {
    if (!m_kept) ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_descriptor);
}

bool isWorkingFileName(const QString& fileName, const QString& base) {
    static const QRegularExpression pattern(
        QStringLiteral("^.+\\.[A-Za-z0-9]{%1}%2$").arg(kUniqueLength).arg(QRegularExpression::escape(kMark)));
    const qsizetype baseLength = fileName.size() - 1 - kUniqueLength - kMark.size();
    return pattern.match(fileName).hasMatch() &&
           (base.isEmpty() || (baseLength == base.size() && fileName.startsWith(base)));
}

QStringList workingFilesIn(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    names.removeIf([](const QString& name) { return !isWorkingFileName(name); });
    return names;
}

WorkingFileSweep removeAbandonedWorkingFiles(const QString& folder, const QStringList& bases) {
    WorkingFileSweep sweep;
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (std::none_of(bases.begin(), bases.end(),
                         [&name](const QString& base) { return isWorkingFileName(name, base); }))
            continue;
        const QString path = dir.filePath(name);
        const QByteArray encoded = QFile::encodeName(path);
        struct stat status {};
        if (::lstat(encoded.constData(), &status) != 0 || status.st_uid != ::geteuid()) continue;
        if (!S_ISREG(status.st_mode))
            sweep.refused << path;
        else if (removeIfAbandoned(encoded))
            sweep.removed << path;
    }
    return sweep;
}
