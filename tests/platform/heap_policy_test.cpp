#include "platform/heap_policy.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <malloc.h>

namespace {

// Kept where the compiler cannot see it unused, so the allocation is really made.
void* volatile g_buffer = nullptr;

size_t mappedBytes() {
    return mallinfo2().hblkhd;
}

// A report's buffer of megabytes comes from the heap, to be reused by the next report, not from a mapping of its own.
TEST(HeapPolicy, BuffersOfMegabytesComeFromTheHeap) {
    heap_policy::reuseLargeBuffers();
    for (const size_t megabytes : {1, 8, 31}) {
        const size_t mappedBefore = mappedBytes();
        g_buffer = std::malloc(megabytes * 1024 * 1024);
        ASSERT_NE(g_buffer, nullptr);
        EXPECT_EQ(mappedBytes(), mappedBefore) << megabytes << " MB";
        std::free(g_buffer);
    }
}

} // namespace
