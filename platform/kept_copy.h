#pragma once

#include "platform/file_identity.h"

#include <QString>
#include <cstdint>
#include <optional>

// A file about to be written over whole (what lay under the database's name when a back-up replaces it) copied beside
// it first, so that whatever it still holds can be looked into afterwards: the entries typed since the last back-up,
// which SQLite's own shell may bring back from a damaged database.

// The room a kept copy of the file at `file` takes: its data, not its holes (platform/file_data.h); none where it
// cannot be read.
std::optional<int64_t> keptCopyBytes(const QString& file);

// Copies the file at `file`, which must be `expected` (the file a caller holds locked), beside it as
// "<file>.<mark>.<yyyy-MM-dd-HHmm>" ("-2", "-3" after it where that is taken), the clock's minute: with the file's
// group and permissions (none for the group where the copy cannot take the file's group), its holes kept, on the disk
// before it takes its name. Read through a descriptor of its own, closed after: a caller asks while no SQLite
// connection of this process holds a lock on the file, since closing it lets go of those. The path of the copy; VbError
// 61 where the disk filled, 75 for any other failure (nothing left of the copy either way).
QString keepCopyBeside(const QString& file, const QString& mark, const FileIdentity& expected);
