#pragma once

#include <QString>
#include <cstdint>

// In a child that runs work to be killed (tests/support/child_work.h): SQLite's first write into the database at
// `path`, made once the journal that undoes it is on the disk, goes through and then announces the child and waits to
// be killed there, as a kill or a power cut stops the program in the middle of a transaction. The file is left
// half-written beside its hot journal. Every connection opened after the call, of any kind, is watched.
void stopAtFirstWriteInto(const QString& path);

// The same at SQLite's `nth` write into the file at `path` (a database or a journal), or, with `namesBeginning`, into
// the first file whose name begins with `path` (a working file, named at random) and holds `holding` after it (the name
// of one file of a working folder, among others). The writes before it go through.
void stopAtWriteInto(const QString& path, int nth, bool namesBeginning = false, const QString& holding = {});

// The same at SQLite's first write into the file at `path` that begins at an offset from `from` up to `to` (excluded):
// a kill in one stretch of a large file, whatever the writes before it.
void stopAtWriteWithin(const QString& path, int64_t from, int64_t to);

// The same, but the child stops just after SQLite's first transaction on the database at `path` has committed: its
// pages are written, and the journal that would undo them is no longer hot (deleted, or its header zeroed), as a kill
// or a power cut right after a save leaves it.
void stopAfterFirstCommitInto(const QString& path);

// The same as stopAtWriteInto, but the child only pauses there: it announces, waits until the test lets it go on
// (WorkingChild::letGoOn), and goes on with its work, so that the test acts in the middle of it.
void pauseAtWriteInto(const QString& path, int nth, bool namesBeginning = false, const QString& holding = {});

// SQLite's reads of the database at `path` fail from now on, as a failing sector or a share that drops fails them,
// until endReadFailures(): each answers SQLITE_IOERR_READ, or, `shortRead`, comes back short with zeros for the rest
// (SQLITE_IOERR_SHORT_READ), which SQLite reads as what the file holds. Every connection opened after the call is
// watched. How many failed so far: readsFailed().
void failReadsOf(const QString& path, bool shortRead = false);
void endReadFailures();
int readsFailed();
