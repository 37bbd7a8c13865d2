#pragma once

#include <QString>

// In a child that runs work to be killed (tests/support/child_work.h): the `nth` change the process makes to a file
// whose path begins with `pathBeginning` (a database, its journal, a working file beside it) goes through, and then the
// child announces and waits to be killed there, as a kill or a power cut stops the program between two system calls.
// A change is a write (pwrite), a truncation (ftruncate), a removal (unlink) or a rename of such a file
// (tests/support/stop_at_rename.h), counted as the system's calls, which this test support puts in the place of the
// system's, are made, whoever makes them (SQLite included); with `only`, changes of that kind alone are counted.
enum class FileChange { Any, Write, Truncation, Removal, Rename };
void stopAfterFileChange(const QString& pathBeginning, int nth, FileChange only = FileChange::Any);

// Called by the stand-ins of the system's calls once a change of `kind` to the file at `path` went through.
void noteFileChange(const char* path, FileChange kind);
