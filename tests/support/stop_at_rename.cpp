/*
 * Stands in for the system's rename calls and, once the chosen rename has succeeded, stops or
 * pauses the process. Each successful rename is also reported to the count of file changes, so
 * both watches can run in one child.
 */
#include "tests/support/stop_at_rename.h"

#include "tests/support/child_work.h"
#include "tests/support/stop_at_file_change.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <string>

namespace {

std::string g_ending;
int g_renamesLeft = 0;
bool g_pauseOnly = false;

// An empty ending matches nothing, so no rename is counted until a watch is set.
bool endsWith(const char* name, const std::string& ending) {
    const std::string text(name ? name : "");
    return !ending.empty() && text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

void afterRenameOf(const char* name) {
    // Reported under the old name, before this watch's own count.
    noteFileChange(name, FileChange::Rename);
    // Only a matching name takes the count down. After a pause it runs on below zero, so later
    // renames do not pause the child again.
    if (!endsWith(name, g_ending) || --g_renamesLeft != 0) return;
    if (g_pauseOnly)
        announceAndWaitForGoAhead();
    else
        announceAndWaitForKill();
}

template <typename Function> Function systemOwn(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

// The system's own, called through; each successful rename is counted against the one the child stops after.
extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags) noexcept {
    using Renameat2 = int (*)(int, const char*, int, const char*, unsigned int);
    static const Renameat2 system = systemOwn<Renameat2>("renameat2");
    const int result = system(fromFolder, from, toFolder, to, flags);
    if (result == 0) afterRenameOf(from);
    return result;
}

extern "C" int rename(const char* from, const char* to) noexcept {
    using Rename = int (*)(const char*, const char*);
    static const Rename system = systemOwn<Rename>("rename");
    const int result = system(from, to);
    if (result == 0) afterRenameOf(from);
    return result;
}

void stopAfterRenameOf(const QString& nameEnding, int nth) {
    g_ending = nameEnding.toStdString();
    g_renamesLeft = nth;
    g_pauseOnly = false;
}

// The flag is set last because stopAfterRenameOf clears it.
void pauseAfterRenameOf(const QString& nameEnding, int nth) {
    stopAfterRenameOf(nameEnding, nth);
    g_pauseOnly = true;
}
