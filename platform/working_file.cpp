#include "platform/working_file.h"

#include "platform/dao/confined_files.h"
#include "platform/dao/connection.h"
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
#include <dirent.h>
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

// Whatever SQLite left beside a working file that was a database being written goes with it: a journal holds pages of
// the hour table and of the access password's hash.
void removeOwnCompanions(const QByteArray& name) {
    for (const QString& suffix : kCompanionSuffixes) {
        const QByteArray companion = name + QFile::encodeName(suffix);
        if (isOwnRegularFile(companion)) ::unlink(companion.constData());
    }
}

// Removes this user's working file at `path` when no one holds its lock; the lock is held while it is removed, so
// its maker, still making it, sees it gone. The owner is asked again of the file opened, which may have taken the
// name meanwhile. Its companions go first, as when its maker removes it: a sweep killed halfway leaves the file, which
// the next sweep finds, never a companion without it.
bool removeIfAbandoned(const QByteArray& name) {
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return false;
    struct stat status {};
    const bool abandoned = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
                           status.st_uid == ::geteuid() && lockFile(descriptor, LOCK_EX | LOCK_NB) == 0 &&
                           leadsTo(QFile::decodeName(name), descriptor, Link::Itself);
    if (abandoned) removeOwnCompanions(name);
    const bool removed = abandoned && ::unlink(name.constData()) == 0;
    ::close(descriptor);
    return removed;
}

bool isOwnFolder(int descriptor) {
    struct stat status {};
    return ::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid();
}

// Removes the regular files in the folder open as `descriptor`; nothing else is made there.
void removeFilesIn(int descriptor) {
    const int listing = ::dup(descriptor);
    DIR* folder = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!folder) {
        if (listing >= 0) ::close(listing);
        return;
    }
    ::rewinddir(folder);
    while (const dirent* entry = ::readdir(folder)) {
        struct stat status {};
        if (::fstatat(descriptor, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode))
            ::unlinkat(descriptor, entry->d_name, 0);
    }
    ::closedir(folder);
}

// Empties the folder open as `descriptor` at `path` and removes it, while its lock is held.
void removeFolder(int descriptor, const QString& path) {
    removeFilesIn(descriptor);
    if (leadsTo(path, descriptor, Link::Itself)) ::rmdir(QFile::encodeName(path).constData());
}

[[noreturn]] void failToMake(const QString& path, int error) {
    throw VbError(vb_errors::kPathFileAccessError, QStringLiteral("Não foi possível criar a pasta de trabalho '%1': %2")
                                                       .arg(QDir::toNativeSeparators(path), systemFailureText(error)));
}

// Removes, with what it holds, this user's working folder at `path` whose maker has ended (its lock free); true when it
// went. A folder still locked, another user's, or no folder stays.
bool removeIfAbandonedFolder(const QString& path) {
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool abandoned = isOwnFolder(descriptor) && lockFile(descriptor, LOCK_EX | LOCK_NB) == 0;
    if (abandoned) removeFolder(descriptor, path);
    ::close(descriptor);
    return abandoned && !identityOfName(path);
}

} // namespace

QString workingName(const QString& base) {
    return base + QLatin1Char('.') + uniquePart() + kMark;
}

std::unique_ptr<WorkingFile> WorkingFile::create(const QString& folder, const QString& base, FileSharing sharing) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QString path = QDir(folder).filePath(workingName(base));
        const QByteArray name = QFile::encodeName(path);
        const int descriptor = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (descriptor < 0) {
            if (errno == EEXIST) continue;
            return nullptr;
        }
        // A cleaner may find the file between its making and its locking, and remove it, or another file take its
        // name; the name is checked once the lock is ours, and a file removed so is made anew.
        if (lockFile(descriptor, LOCK_EX) != 0 && !lockUnsupported(errno)) {
            const int reason = errno;
            ::unlink(name.constData());
            ::close(descriptor);
            errno = reason;
            return nullptr;
        }
        if (leadsTo(path, descriptor, Link::Itself)) {
            if (sharing == FileSharing::WithFolder) shareWithFolder(descriptor, folder);
            return std::unique_ptr<WorkingFile>(new WorkingFile(path, descriptor));
        }
        ::close(descriptor);
    }
    errno = EEXIST;
    return nullptr;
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
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden |
                                               QDir::System | QDir::NoSymLinks);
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
        if (S_ISDIR(status.st_mode)) {
            if (removeIfAbandonedFolder(path)) sweep.removed << path;
        } else if (!S_ISREG(status.st_mode)) {
            sweep.refused << path;
        } else if (removeIfAbandoned(encoded)) {
            sweep.removed << path;
        }
    }
    return sweep;
}

QString temporaryFolder() {
    const QString found = QDir::tempPath(); // empty where the folder is not there
    if (!found.isEmpty()) return found;
    const QString named = qEnvironmentVariable("TMPDIR");
    return QDir::cleanPath(named.isEmpty() ? QStringLiteral("/tmp") : named);
}

namespace {

// Whether another account may rename, replace or remove what this user puts in a folder: its owner always may, and so
// may whoever may write it, unless the sticky bit keeps each to their own names. Root may anyway, and is no other.
bool othersMayRenameIn(const struct stat& folder) {
    const bool ownedByAnother = folder.st_uid != ::geteuid() && folder.st_uid != 0;
    const bool writableByOthers = (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (folder.st_mode & S_ISVTX) == 0;
    return ownedByAnother || writableByOthers;
}

QString whoElseMay(const struct stat& folder) {
    if ((folder.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (folder.st_mode & S_ISVTX) == 0)
        return QStringLiteral("outros podem gravar nela, e ela não tem o bit sticky");
    return QStringLiteral("ela é de outra conta");
}

} // namespace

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
    } else if (othersMayRenameIn(status)) {
        why = QStringLiteral("outras contas podem renomear ou substituir o que há nela (%1)").arg(whoElseMay(status));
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

std::unique_ptr<WorkingFolder> WorkingFolder::create(const QString& base, int64_t maxFileBytes) {
    const QString temporary = usableTemporaryFolder();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QString path = QDir(temporary).filePath(workingName(base));
        const QByteArray name = QFile::encodeName(path);
        if (::mkdir(name.constData(), 0700) != 0) {
            if (errno == EEXIST) continue;
            failToMake(path, errno);
        }
        const int descriptor = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (descriptor < 0) continue; // a sweep took it before it was locked
        // A file system without flock leaves the folder unlocked: no sweep takes its lock there either.
        if (lockFile(descriptor, LOCK_EX) != 0 && !lockUnsupported(errno)) {
            const int error = errno;
            ::close(descriptor);
            ::rmdir(name.constData());
            failToMake(path, error);
        }
        // A sweep may find the folder between its making and its locking, and remove it: the name is looked at once
        // the lock is ours, and a folder removed so is made anew.
        if (!isOwnFolder(descriptor) || !leadsTo(path, descriptor, Link::Itself) || ::fchmod(descriptor, 0700) != 0) {
            ::close(descriptor);
            continue;
        }
        std::unique_ptr<WorkingFolder> made(new WorkingFolder(path, descriptor, maxFileBytes));
        // Never by the folder's path instead, which another account may make lead elsewhere; the folder goes.
        if (!made->m_confined->reachesItsFolder())
            throw VbError(vb_errors::kPathFileAccessError,
                          QStringLiteral("Não é possível usar a pasta temporária '%1' pois o sistema de arquivos /proc "
                                         "não está montado: o Horalis abre os seus arquivos de trabalho somente pela "
                                         "pasta que criou para eles, nunca pelo caminho dela, que outra conta poderia "
                                         "trocar. Monte o /proc e tente de novo.")
                              .arg(QDir::toNativeSeparators(temporary)));
        return made;
    }
    failToMake(QDir(temporary).filePath(base), EEXIST);
}

WorkingFolder::WorkingFolder(QString path, int descriptor, int64_t maxFileBytes)
    : m_path(std::move(path)), m_descriptor(descriptor),
      m_confined(std::make_unique<dao::detail::ConfinedFiles>(QFile::encodeName(m_path), m_descriptor, maxFileBytes)) {}

WorkingFolder::~WorkingFolder() {
    for (const auto& [name, descriptor] : m_made)
        ::close(descriptor);
    m_confined.reset();
    removeFolder(m_descriptor, m_path);
    ::close(m_descriptor);
}

bool WorkingFolder::makeFile(const QString& name, QFile& file) {
    const int descriptor = ::openat(m_descriptor, QFile::encodeName(name).constData(),
                                    O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0) return false;
    const int own = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (own < 0 || !file.open(own, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) {
        const int error = own < 0 ? errno : EBADF;
        if (own >= 0) ::close(own);
        ::close(descriptor);
        errno = error;
        return false;
    }
    m_made[name] = descriptor;
    return true;
}

int WorkingFolder::descriptorOf(const QString& name) const {
    const auto made = m_made.find(name);
    return made == m_made.end() ? -1 : made->second;
}

void WorkingFolder::removeFile(const QString& name) {
    const auto made = m_made.find(name);
    if (made == m_made.end()) return;
    // The file's room comes back only once its last descriptor is closed.
    ::close(made->second);
    m_made.erase(made);
    ::unlinkat(m_descriptor, QFile::encodeName(name).constData(), 0);
}

void WorkingFolder::setMaxFileBytes(int64_t maxFileBytes) {
    m_confined->setMaxBytes(maxFileBytes);
}

QString heldPathOf(const QString& path) {
    const QByteArray name = QFile::encodeName(dao::detail::withResolvedFolder(path));
    const dao::detail::ConfinedFiles* confined = dao::detail::ConfinedFiles::holding(name);
    return confined ? QFile::decodeName(confined->heldName(name)) : path;
}
