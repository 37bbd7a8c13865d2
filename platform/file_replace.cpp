#include "platform/file_replace.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool syncPath(const QString& path, int flags) {
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | flags);
    if (descriptor < 0) return false;
    const bool synced = ::fsync(descriptor) == 0;
    const int savedErrno = errno;
    ::close(descriptor);
    errno = savedErrno;
    return synced;
}

} // namespace

bool replaceFile(const QString& from, const QString& to) {
    if (!syncPath(from, 0)) return false;
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) return false;
    // The new file is in place whatever the folder sync says; a failure there only weakens what a
    // power cut would leave, so it does not turn the replacement into a failure.
    syncFolderOf(to);
    return true;
}

bool commitReplacement(QSaveFile& file) {
    // The explicit flush is what sees a disk that fills up: commit() flushes too, but Qt 6.4 installs a
    // shortened file when that last flush writes only part of the bytes.
    // An uncommitted QSaveFile discards its temporary file when it goes.
    if (!file.flush() || !file.commit()) return false;
    syncFolderOf(file.fileName());
    return true;
}

bool syncFolderOf(const QString& path) {
    return syncPath(QFileInfo(path).absolutePath(), O_DIRECTORY);
}
