/*
 * Both functions open the file without following a symbolic link and take its data extents from
 * the open descriptor, so the size reported counts the same kind of ranges that the copy
 * transfers. keepCopyBeside then works in a fixed order: check the identity, fill a working file,
 * set its access, flush it, and rename it to its dated name. Its failures go through failKeeping,
 * which throws, so no later step runs on a half-made copy.
 */
#include "platform/kept_copy.h"

#include "platform/clock.h"
#include "platform/failure_texts.h"
#include "platform/file_data.h"
#include "platform/file_replace.h"
#include "platform/vb_error.h"
#include "platform/working_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Descriptor {
    // -1 stands for a failed open and is not closed. Keep one Descriptor per open file, since a
    // copied one would close the same number twice.
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

[[noreturn]] void failKeeping(const QString& file, int error) {
    const QString why = QStringLiteral("Não foi possível guardar uma cópia de '%1' antes de substituí-lo: %2.")
                            .arg(QDir::toNativeSeparators(file), systemFailureText(error));
    // A full disk and an exhausted quota are reported alike, as the user's remedy is the same:
    // make room.
    throw VbError(error == ENOSPC || error == EDQUOT ? vb_errors::kDiskFull : vb_errors::kPathFileAccessError, why);
}

// The file's group, and its permissions, on the copy open as `copy`; without the group, none of the group's bits, so
// that no account reads the copy that could not read the file.
void takeAccessOf(const struct stat& file, int copy) {
    // Only the nine read, write and execute bits are carried over; set-user-ID, set-group-ID and
    // sticky bits are dropped.
    mode_t mode = file.st_mode & 0777;
    // The owner argument of -1 leaves the owner unchanged. If the group is refused, a file of mode
    // 0660 gives a copy of mode 0600.
    if (::fchown(copy, static_cast<uid_t>(-1), file.st_gid) != 0) mode &= ~mode_t{0070};
    ::fchmod(copy, mode);
}

} // namespace

std::optional<int64_t> keptCopyBytes(const QString& file) {
    const Descriptor source{::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW)};
    struct stat status {};
    if (source.fd < 0 || ::fstat(source.fd, &status) != 0) return std::nullopt;
    const std::optional<std::vector<DataExtent>> extents = dataExtentsOf(source.fd, status.st_size);
    if (!extents) return std::nullopt;
    return bytesIn(*extents);
}

QString keepCopyBeside(const QString& file, const QString& mark, const FileIdentity& expected) {
    const Descriptor source{::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW)};
    struct stat status {};
    if (source.fd < 0 || ::fstat(source.fd, &status) != 0) failKeeping(file, errno);
    // Checked on the descriptor that is read below, not on the path, so a file swapped in under
    // the same name is refused.
    if (identityIn(status) != expected) failKeeping(file, ESTALE);
    const std::optional<std::vector<DataExtent>> extents = dataExtentsOf(source.fd, status.st_size);
    if (!extents) failKeeping(file, errno);

    const QFileInfo info(file);
    // Under a working name until it is whole: a kill meanwhile leaves what the next start sweeps away.
    const std::unique_ptr<WorkingFile> working = WorkingFile::create(info.absolutePath(), info.fileName());
    if (!working) failKeeping(file, errno);
    const Descriptor copy{::open(QFile::encodeName(working->path()).constData(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW)};
    if (copy.fd < 0) failKeeping(file, errno);
    const DataCopy copied = copyData(source.fd, *extents, status.st_size, copy.fd, {});
    if (copied == DataCopy::ReadFailed) failKeeping(file, errno == 0 ? ESTALE : errno);
    if (copied == DataCopy::WriteFailed) failKeeping(file, errno);
    takeAccessOf(status, copy.fd);
    // The data must be on the disk before the rename, or a power cut could leave the final name on
    // an incomplete copy.
    if (::fsync(copy.fd) != 0) failKeeping(file, errno);

    const QString marked = file + QLatin1Char('.') + mark + QLatin1Char('.') +
                           appClock().now().toString(QStringLiteral("yyyy-MM-dd-HHmm"));
    // The rename itself finds out whether a name is taken, leaving no gap between a check and its
    // use. Only EEXIST moves on to the next number; another error would repeat for each name, so
    // it ends the loop.
    for (int number = 1;; ++number) {
        const QString target = numberedName(marked, QString(), number);
        if (renameWithoutReplacing(working->path(), target)) {
            working->keep();
            syncFolderOf(target);
            return target;
        }
        if (errno != EEXIST) failKeeping(file, errno);
    }
}
