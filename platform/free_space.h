#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

// The bytes an ordinary user may still write into the file system that holds `path` (a file or a folder); none
// when the system cannot tell. Cheap enough to ask again as a file grows.
std::optional<int64_t> freeBytesAt(const QString& path);

constexpr int64_t kMegabyte = int64_t{1} << 20;
// A size as a box shows it: "3,4 MB", "512 KB".
QString shownSize(int64_t bytes);

// What a piece of work leaves free on the disk it writes on: a margin for the database and the other programs, and
// apart the room a later step takes on that disk (a restore's install, where the database lies there too).
struct RoomKept {
    int64_t margin = 0;
    int64_t forTheInstall = 0;
    int64_t total() const { return margin + forTheInstall; }
};

// Refuses, VbError 61, to `toDo` ("copiar '…'", "descompactar o back-up") on the disk of `folder` where the `bytes` it
// writes there would leave that disk less than `kept` free; `written` of them are there already (an expansion under
// way). Nothing where the disk has the room, or cannot tell. The one rule of every margin the program keeps, and its
// one box: the disk, what was to be done there, the room it needs and the room kept, the install's apart.
void requireRoom(const QString& folder, const QString& toDo, int64_t bytes, const RoomKept& kept, int64_t written = 0);
// The same box where the disk filled while `toDo` wrote its `bytes` there: the system refused the write.
[[noreturn]] void refuseForRoom(const QString& folder, const QString& toDo, int64_t bytes, const RoomKept& kept);

// Tests stand a disk of their own in: while set, `probe` answers every question.
using FreeSpaceProbe = std::function<std::optional<int64_t>(const QString& path)>;
void setFreeSpaceProbe(FreeSpaceProbe probe);
