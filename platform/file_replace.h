#pragma once

#include <QString>

// Puts the file at `from` in the place of `to` in one step (rename(2)), so a reader finds the old
// file or the new one, never neither; QFile::rename refuses a target that exists. Both must be on
// one file system. False when it fails, with errno saying why.
bool replaceFile(const QString& from, const QString& to);
