#pragma once

// How the C library's heap serves the program's large, short-lived buffers.
namespace heap_policy {

// A report's tables and lists grow by doubling into buffers of megabytes. Left to itself, glibc maps each such
// buffer anew and unmaps it when freed, raising its limit only after the fact, so a report of a large company has
// tens of megabytes faulted in again page by page (0.15 to 0.2 s of a 2,000-employee mirror built after a smaller
// report). Buffers up to 32 MB come from the heap and are reused by the next report instead, and up to 64 MB of
// free heap top is kept: the ceilings glibc itself would reach, from the start. The memory the process keeps after
// a report is the same either way. Call once, before the first window.
void reuseLargeBuffers();

} // namespace heap_policy
