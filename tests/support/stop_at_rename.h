#pragma once

#include <QString>

// In a child that runs work to be killed (tests/support/child_work.h): the `nth` rename of a file whose name ends with
// `nameEnding` (such as "/Dados.BKR") goes through, and then the child announces and waits to be killed there, as a
// kill or a power cut stops the program between two renames that move one thing. Every rename of the process is
// watched: rename(3) and renameat2(2), which this test support puts in the place of the system's.
void stopAfterRenameOf(const QString& nameEnding, int nth = 1);

// The same, but the child only pauses there until the test lets it go on (WorkingChild::letGoOn).
void pauseAfterRenameOf(const QString& nameEnding, int nth = 1);
