#pragma once

// How the C library's heap serves the program's large, short-lived buffers.
namespace heap_policy {

// A report's tables and lists grow by doubling into buffers of megabytes. Left to itself, glibc maps each such
// buffer anew and unmaps it when freed, raising its limit only after the fact, so a report of a large company has
// tens of megabytes faulted in again page by page (0.15 to 0.2 s of a 2,000-employee mirror built after a smaller
// report). Buffers up to 32 MB come from the heap and are reused by the next report instead, and up to 64 MB of
// free heap top is kept: the ceilings glibc itself would reach, from the start. Call once, before the first window.
void reuseLargeBuffers();

// A report of a large company leaves hundreds of megabytes of heap free when its document goes, in pieces between
// what the program still holds, where the heap's trimming of its top never reaches; a program left open all day
// would keep them resident. They are given back once no document has been made for ten seconds after the last one
// alive was freed: a large report made right after another reuses them, where given back at once they would be
// faulted in again page by page, a cost that grows with the report (the 2,000-employee mirror's CPU time varied twice
// as much from run to run so). Memory of a small report, no more than the 64 MB of free heap kept above, stays for
// the next one.

// A document is being made: a give-back waiting stops.
void documentMade();
// A document has been freed: the give-back waits, when it was the last one alive and more heap is free than kept.
void documentFreed();
// Whether a give-back waits.
bool giveBackWaiting();
// The give-back itself, when the wait is over: gives the free heap back to the system when more is free than kept.
void giveBackFreedMemory();

// Declared before everything a document holds, so it is made first and destroyed last.
struct DocumentMemory {
    DocumentMemory() { documentMade(); }
    ~DocumentMemory() { documentFreed(); }
    DocumentMemory(const DocumentMemory&) = delete;
    DocumentMemory& operator=(const DocumentMemory&) = delete;
};

} // namespace heap_policy
