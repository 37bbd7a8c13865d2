/*
 * Stands in for fsync throughout the test executable and keeps a process-wide list of the
 * directories synced, guarded by one mutex because syncs may come from several threads.
 */
#include "tests/core/folder_sync_probe.h"

#include <QFileInfo>
#include <dlfcn.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::mutex g_mutex;
QStringList g_synced;

void recordIfFolder(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISDIR(status.st_mode)) return;
    // The descriptor carries no name, so its path is read from the link Linux keeps under /proc.
    const QString folder = QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(descriptor)).symLinkTarget();
    const std::lock_guard<std::mutex> hold(g_mutex);
    g_synced << folder;
}

} // namespace

extern "C" int fsync(int descriptor) {
    using Fsync = int (*)(int);
    // RTLD_NEXT skips this definition; calling fsync by name here would recurse.
    static const auto realFsync = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    recordIfFolder(descriptor);
    return realFsync(descriptor);
}

QStringList syncedFolders() {
    const std::lock_guard<std::mutex> hold(g_mutex);
    return g_synced;
}

void forgetSyncedFolders() {
    const std::lock_guard<std::mutex> hold(g_mutex);
    g_synced.clear();
}

bool folderWasSynced(const QString& folder) {
    // Recorded paths have their symbolic links resolved, so the argument must too.
    return syncedFolders().contains(QFileInfo(folder).canonicalFilePath());
}
