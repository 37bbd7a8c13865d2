#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

// The bytes an ordinary user may still write into the file system that holds `path` (a file or a folder); none
// when the system cannot tell. Cheap enough to ask again as a file grows.
std::optional<int64_t> freeBytesAt(const QString& path);

// The free bytes of the disk that holds `path` when writing `bytes` more there would leave it less than `kept` free;
// none when it has that room, or cannot tell. The one rule every margin a restore keeps is checked by.
std::optional<int64_t> freeBytesIfShort(const QString& path, int64_t bytes, int64_t kept);

// Tests stand a disk of their own in: while set, `probe` answers every question.
using FreeSpaceProbe = std::function<std::optional<int64_t>(const QString& path)>;
void setFreeSpaceProbe(FreeSpaceProbe probe);
