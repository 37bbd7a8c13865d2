#include "platform/heap_policy.h"

#include <cstdlib> // defines __GLIBC__ on glibc
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace heap_policy {

void reuseLargeBuffers() {
#if defined(__GLIBC__)
    constexpr int kMegabyte = 1024 * 1024;
    constexpr int kLargestHeapBuffer = 32 * kMegabyte; // glibc's own ceiling for the mapping limit on 64 bits
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBuffer);
    mallopt(M_TRIM_THRESHOLD, 2 * kLargestHeapBuffer);
#endif
}

} // namespace heap_policy
