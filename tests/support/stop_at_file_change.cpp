/*
 * Stands in for the system calls that write, truncate and remove files, passing each on to the
 * system's own and counting down the successful ones that touch a chosen path. At zero the process
 * announces itself and waits to be killed. The watch is process-wide state set by
 * stopAfterFileChange, which has to be called before the changes to be counted.
 */
#include "tests/support/stop_at_file_change.h"

#include "tests/support/child_work.h"

#include <dlfcn.h>
#include <string>
#include <sys/types.h>
#include <unistd.h>

namespace {

std::string g_beginning;
// Zero or less means that nothing is counted: the state before a watch is set and after it has run
// out.
int g_changesLeft = 0;
FileChange g_only = FileChange::Any;

template <typename Function> Function systemOwn(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

// Calls on a descriptor carry no path, so it is read from the descriptor's link under /proc.
// readlink adds no final zero: the buffer starts zeroed and its last byte is kept out of reach.
void noteChangeThrough(int descriptor, FileChange kind) {
    if (g_changesLeft <= 0) return;
    char path[4096] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    const ssize_t length = ::readlink(link.c_str(), path, sizeof path - 1);
    if (length > 0) noteFileChange(path, kind);
}

} // namespace

void stopAfterFileChange(const QString& pathBeginning, int nth, FileChange only) {
    g_beginning = pathBeginning.toStdString();
    g_changesLeft = nth;
    g_only = only;
}

void noteFileChange(const char* path, FileChange kind) {
    if (g_changesLeft <= 0 || !path || (g_only != FileChange::Any && g_only != kind)) return;
    // rfind from position 0 can only match at the start, so this tests for a beginning.
    if (std::string(path).rfind(g_beginning, 0) != 0) return;
    // With nth 3, two matching changes take the count to 1 and the third stops the child, its
    // change already made.
    if (--g_changesLeft == 0) announceAndWaitForKill();
}

// The system's own, called through; each change that went through is counted.
extern "C" ssize_t pwrite(int descriptor, const void* bytes, size_t count, off_t at) {
    using Pwrite = ssize_t (*)(int, const void*, size_t, off_t);
    static const Pwrite system = systemOwn<Pwrite>("pwrite");
    const ssize_t result = system(descriptor, bytes, count, at);
    // A failed write, or one of no bytes, changed nothing and is not counted.
    if (result > 0) noteChangeThrough(descriptor, FileChange::Write);
    return result;
}

extern "C" ssize_t pwrite64(int descriptor, const void* bytes, size_t count, off64_t at) {
    using Pwrite = ssize_t (*)(int, const void*, size_t, off64_t);
    static const Pwrite system = systemOwn<Pwrite>("pwrite64");
    const ssize_t result = system(descriptor, bytes, count, at);
    if (result > 0) noteChangeThrough(descriptor, FileChange::Write);
    return result;
}

extern "C" int ftruncate(int descriptor, off_t length) noexcept {
    using Ftruncate = int (*)(int, off_t);
    static const Ftruncate system = systemOwn<Ftruncate>("ftruncate");
    const int result = system(descriptor, length);
    if (result == 0) noteChangeThrough(descriptor, FileChange::Truncation);
    return result;
}

extern "C" int ftruncate64(int descriptor, off64_t length) noexcept {
    using Ftruncate = int (*)(int, off64_t);
    static const Ftruncate system = systemOwn<Ftruncate>("ftruncate64");
    const int result = system(descriptor, length);
    if (result == 0) noteChangeThrough(descriptor, FileChange::Truncation);
    return result;
}

extern "C" int unlink(const char* path) noexcept {
    using Unlink = int (*)(const char*);
    static const Unlink system = systemOwn<Unlink>("unlink");
    const int result = system(path);
    // The path is compared as the caller spelled it, not resolved.
    if (result == 0) noteFileChange(path, FileChange::Removal);
    return result;
}
