#include "platform/free_space.h"

#include <QFile>
#include <sys/statvfs.h>

namespace {

FreeSpaceProbe& probeOverride() {
    static FreeSpaceProbe probe;
    return probe;
}

} // namespace

// statvfs rather than QStorageInfo: QStorageInfo reads the whole mount table each time, and the restore asks at
// every chunk it writes.
std::optional<int64_t> freeBytesAt(const QString& path) {
    if (const FreeSpaceProbe& probe = probeOverride()) return probe(path);
    struct statvfs status {};
    if (::statvfs(QFile::encodeName(path).constData(), &status) != 0) return std::nullopt;
    return static_cast<int64_t>(status.f_bavail) * static_cast<int64_t>(status.f_frsize);
}

std::optional<int64_t> freeBytesIfShort(const QString& path, int64_t bytes, int64_t kept) {
    const std::optional<int64_t> available = freeBytesAt(path);
    if (!available || *available - bytes >= kept) return std::nullopt;
    return available;
}

void setFreeSpaceProbe(FreeSpaceProbe probe) {
    probeOverride() = std::move(probe);
}
