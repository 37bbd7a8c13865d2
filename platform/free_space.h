#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

// The bytes an ordinary user may still write into the file system that holds `path` (a file or a folder); none
// when the system cannot tell. Cheap enough to ask again as a file grows.
std::optional<int64_t> freeBytesAt(const QString& path);

// Tests stand a disk of their own in: while set, `probe` answers every question.
using FreeSpaceProbe = std::function<std::optional<int64_t>(const QString& path)>;
void setFreeSpaceProbe(FreeSpaceProbe probe);
