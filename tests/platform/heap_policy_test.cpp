#include "platform/heap_policy.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>
#include <vector>

namespace {

// These tests measure glibc's own heap. AddressSanitizer's allocator takes its place (tools/sanitize.sh), and then
// there is nothing of it to measure.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kGlibcHeap = false;
#else
constexpr bool kGlibcHeap = true;
#endif
#define SKIP_WITHOUT_GLIBC_HEAP()                                                                                      \
    if (!kGlibcHeap) GTEST_SKIP() << "the heap is AddressSanitizer's, not glibc's"

// Kept where the compiler cannot see it unused, so the allocation is really made.
void* volatile g_buffer = nullptr;

size_t mappedBytes() {
    return mallinfo2().hblkhd;
}

double residentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A heap of `megabytes` freed megabytes, each between two small pieces kept, as a document's memory is once it goes:
// every megabyte is allocated with a piece before it as one block and touched, then each block is cut down to its
// piece, which stays where it was, so that the megabyte freed lies before the next block's piece. Pieces allocated
// apart would fill the holes earlier tests left in the heap and leave the megabytes to the heap's own trimming.
std::vector<void*> freedMegabytesBetweenKeptPieces(int megabytes) {
    constexpr size_t kMegabyte = 1024 * 1024;
    constexpr size_t kPiece = 64;
    std::vector<void*> blocks;
    for (int i = 0; i < megabytes; ++i) {
        void* block = std::malloc(kPiece + kMegabyte);
        if (!block) break; // the caller finds fewer than it asked
        std::memset(block, 1, kPiece + kMegabyte);
        blocks.push_back(block);
    }
    for (void*& block : blocks)
        block = std::realloc(block, kPiece); // glibc shrinks a block in place
    return blocks;
}

void freeAll(const std::vector<void*>& pieces) {
    for (void* piece : pieces)
        std::free(piece);
}

// A report's buffer of megabytes comes from the heap, to be reused by the next report, not from a mapping of its own.
TEST(HeapPolicy, BuffersOfMegabytesComeFromTheHeap) {
    SKIP_WITHOUT_GLIBC_HEAP();
    heap_policy::reuseLargeBuffers();
    for (const size_t megabytes : {1, 8, 31}) {
        const size_t mappedBefore = mappedBytes();
        g_buffer = std::malloc(megabytes * 1024 * 1024);
        ASSERT_NE(g_buffer, nullptr);
        EXPECT_EQ(mappedBytes(), mappedBefore) << megabytes << " MB";
        std::free(g_buffer);
    }
}

// A large report's memory freed between what the program still holds, as a document's is: the heap's own trimming of
// its top does not reach it, the give-back does; and it waits while documents follow one another.
TEST(HeapPolicy, ALargeFreedHeapIsGivenBackOnceNoDocumentFollows) {
    SKIP_WITHOUT_GLIBC_HEAP();
    heap_policy::reuseLargeBuffers();
    const std::vector<void*> kept = freedMegabytesBetweenKeptPieces(160);
    ASSERT_EQ(kept.size(), 160u);
    const double residentFreed = residentMegabytes();

    heap_policy::documentFreed();
    EXPECT_TRUE(heap_policy::giveBackWaiting());
    heap_policy::documentMade(); // a report right after: its document reuses the memory
    EXPECT_FALSE(heap_policy::giveBackWaiting());
    heap_policy::documentFreed();
    ASSERT_TRUE(heap_policy::giveBackWaiting());

    heap_policy::giveBackFreedMemory(); // the wait over
    EXPECT_LT(residentMegabytes(), residentFreed - 100) << residentFreed << " MB resident before";
    freeAll(kept);
}

// A document freed while another lives (the pages of a report printed with its progress dialog, the window's events
// running between them) leaves the give-back alone: it waits for the last one.
TEST(HeapPolicy, TheGiveBackWaitsForTheLastDocumentAlive) {
    SKIP_WITHOUT_GLIBC_HEAP();
    heap_policy::reuseLargeBuffers();
    const std::vector<void*> kept = freedMegabytesBetweenKeptPieces(100);
    ASSERT_EQ(kept.size(), 100u);

    heap_policy::documentMade(); // the report being printed
    heap_policy::documentMade(); // another beside it
    heap_policy::documentFreed();
    EXPECT_FALSE(heap_policy::giveBackWaiting());
    heap_policy::documentFreed(); // the print is over
    EXPECT_TRUE(heap_policy::giveBackWaiting());
    heap_policy::giveBackFreedMemory();
    freeAll(kept);
}

} // namespace
