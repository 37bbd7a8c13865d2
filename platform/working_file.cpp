#include "platform/working_file.h"

#include "platform/database_files.h"
#include "platform/failure_texts.h"
#include "platform/file_identity.h"
#include "platform/vb_error.h"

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

bool isOwnRegularFile(const QByteArray& name) {
    struct stat status {};
    return ::lstat(name.constData(), &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid();
}

// The journal or log of a restored copy read beside its working file, and whatever SQLite left beside a working file
// that was a database being written, go with it: a copy's journal holds pages of the hour table and of the access
// password's hash.
void removeOwnCompanions(const QByteArray& name) {
    for (const QString& suffix : kCompanionSuffixes) {
        const QByteArray companion = name + QFile::encodeName(suffix);
        if (isOwnRegularFile(companion)) ::unlink(companion.constData());
    }
}

// The working file's name a companion's name is made on; empty for any other name.
QString workingFileOfCompanion(const QString& fileName, const QStringList& bases) {
    for (const QString& suffix : kCompanionSuffixes) {
        if (!fileName.endsWith(suffix)) continue;
        const QString working = fileName.chopped(suffix.size());
        if (std::any_of(bases.begin(), bases.end(),
                        [&working](const QString& base) { return isWorkingFileName(working, base); }))
            return working;
    }
    return QString();
}

// A companion whose working file is gone was left by a maker killed while it removed them; one beside a working file
// goes with it, once that is abandoned.
bool removeIfOrphan(const QByteArray& companion, const QByteArray& working) {
    struct stat status {};
    if (::lstat(working.constData(), &status) == 0 || errno != ENOENT) return false;
    return isOwnRegularFile(companion) && ::unlink(companion.constData()) == 0;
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
        const int descriptor = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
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

bool WorkingFile::openNewCompanion(const QString& suffix, QFile& file) const {
    const QString path = m_path + suffix;
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0) return false;
    if (file.open(descriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) return true;
    ::close(descriptor);
    errno = EBADF;
    return false;
}

WorkingFile::~WorkingFile() {
    if (!m_kept) {
        const QByteArray name = QFile::encodeName(m_path);
        removeOwnCompanions(name);
        ::unlink(name.constData());
    }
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
        const QString working = workingFileOfCompanion(name, bases);
        if (!working.isEmpty()) {
            const QString path = dir.filePath(name);
            if (removeIfOrphan(QFile::encodeName(path), QFile::encodeName(dir.filePath(working))))
                sweep.removed << path;
            continue;
        }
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

QString temporaryFolder() {
    const QString found = QDir::tempPath(); // empty where the folder is not there
    if (!found.isEmpty()) return found;
    const QString named = qEnvironmentVariable("TMPDIR");
    return QDir::cleanPath(named.isEmpty() ? QStringLiteral("/tmp") : named);
}

QString usableTemporaryFolder() {
    const QString folder = temporaryFolder();
    const QByteArray name = QFile::encodeName(folder);
    struct stat status {};
    QString why;
    if (::stat(name.constData(), &status) != 0) {
        const int error = errno;
        why = error == ENOENT || error == ENOTDIR
                  ? QStringLiteral("ela não existe")
                  : QStringLiteral("ela não pode ser examinada (%1)").arg(systemFailureText(error));
    } else if (!S_ISDIR(status.st_mode)) {
        why = QStringLiteral("ela não é uma pasta");
    } else if (::access(name.constData(), W_OK | X_OK) != 0) {
        why = QStringLiteral("você não pode gravar nela (%1)").arg(systemFailureText(errno));
    }
    if (why.isEmpty()) return folder;
    const QString named = qEnvironmentVariableIsEmpty("TMPDIR")
                              ? QStringLiteral(" (a variável de ambiente TMPDIR não indica outra)")
                              : QStringLiteral(", que a variável de ambiente TMPDIR indica,");
    throw VbError(vb_errors::kPathFileAccessError,
                  QStringLiteral("Não é possível usar a pasta temporária '%1'%2 pois %3. O Horalis não grava seus "
                                 "arquivos de trabalho em outro lugar; crie essa pasta ou indique em TMPDIR uma pasta "
                                 "em que você possa gravar.")
                      .arg(QDir::toNativeSeparators(folder), named, why));
}
