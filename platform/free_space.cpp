/*
 * Measures a disk's free space and refuses, by throwing VbError, work that would leave too little
 * of it. requireRoom checks first, while refuseForRoom throws without checking; both build their
 * message in refuse. Their readings come from freeBytesAt, which a probe held in one static can
 * replace. When the reading is unknown, requireRoom lets the work go on.
 */
#include "platform/free_space.h"

#include "platform/vb_error.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <algorithm>
#include <sys/statvfs.h>

namespace {

// An empty probe tests false, which sends freeBytesAt to the system.
FreeSpaceProbe& probeOverride() {
    static FreeSpaceProbe probe;
    return probe;
}

} // namespace

// statvfs rather than QStorageInfo: QStorageInfo reads the whole mount table each time, and the restore asks at
// every chunk it writes.
std::optional<int64_t> freeBytesAt(const QString& path) {
    if (const FreeSpaceProbe& probe = probeOverride()) return probe(path);
    struct statvfs status {};
    if (::statvfs(QFile::encodeName(path).constData(), &status) != 0) return std::nullopt;
    // f_bavail leaves out the blocks reserved for root and is counted in units of f_frsize, not
    // f_bsize.
    return static_cast<int64_t>(status.f_bavail) * static_cast<int64_t>(status.f_frsize);
}

namespace {

// `available` counts what the work wrote there already, which goes with it.
[[noreturn]] void refuse(const QString& folder, const QString& toDo, int64_t bytes, const RoomKept& kept,
                         int64_t available) {
    // Needs round up and free space rounds down: 1 byte over 1 MB shows as 2 MB needed.
    const auto megabytesUp = [](int64_t room) { return QString::number((room + kMegabyte - 1) / kMegabyte); };
    const QString install = kept.forTheInstall <= 0 ? QString()
                                                    : QStringLiteral(", além dos %1 MB de que a instalação da cópia "
                                                                     "precisará nesse mesmo disco")
                                                          .arg(megabytesUp(kept.forTheInstall));
    throw VbError(vb_errors::kDiskFull,
                  QStringLiteral("Não há espaço suficiente em disco em '%1' para %2 e ainda deixar %3 MB livres%4: "
                                 "isso precisa ali de %5 MB, e o disco tem %6 MB livres. Nada foi alterado; libere "
                                 "espaço nesse disco.")
                      .arg(QDir::toNativeSeparators(folder), toDo, megabytesUp(kept.margin), install,
                           megabytesUp(bytes), QString::number(std::max<int64_t>(0, available) / kMegabyte)));
}

} // namespace

void requireRoom(const QString& folder, const QString& toDo, int64_t bytes, const RoomKept& kept, int64_t written) {
    const std::optional<int64_t> available = freeBytesAt(folder);
    // Only the bytes still to come count: of 300 MB with 100 written, 250 free and 64 kept, 250 -
    // 200 = 50 falls short, and the box shows 350 free against the full 300.
    if (available && *available - (bytes - written) < kept.total())
        refuse(folder, toDo, bytes, kept, *available + written);
}

void refuseForRoom(const QString& folder, const QString& toDo, int64_t bytes, const RoomKept& kept) {
    // An unknown reading is shown as 0 MB free.
    refuse(folder, toDo, bytes, kept, freeBytesAt(folder).value_or(0));
}

QString shownSize(int64_t bytes) {
    const QLocale brazilian(QLocale::Portuguese, QLocale::Brazil);
    // Rounds up, so a single byte shows as 1 KB.
    if (bytes < kMegabyte) return QStringLiteral("%1 KB").arg(brazilian.toString((bytes + 1023) / 1024));
    return QStringLiteral("%1 MB").arg(brazilian.toString(double(bytes) / double(kMegabyte), 'f', 1));
}

void setFreeSpaceProbe(FreeSpaceProbe probe) {
    probeOverride() = std::move(probe);
}
