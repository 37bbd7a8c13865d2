#pragma once

#include <QByteArrayView>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QCryptographicHash;

// What a file holds, as against its size: the stretches its file system keeps data for, found with lseek(SEEK_DATA,
// SEEK_HOLE). A sparse file's holes read as zeros and take no room on its disk, so a file whose size says gigabytes
// may hold a few blocks; what is read, copied, hashed or made room for is its data. A file system that cannot tell
// holes has the whole file as data.

// One stretch of data, `length` bytes from `offset`.
struct DataExtent {
    int64_t offset = 0;
    int64_t length = 0;
    bool operator==(const DataExtent&) const = default;
};

// The data of the file open as `descriptor` within its first `size` bytes, in order; none, with errno, where the file
// cannot be asked.
std::optional<std::vector<DataExtent>> dataExtentsOf(int descriptor, int64_t size);

// The bytes the extents hold together.
int64_t bytesIn(const std::vector<DataExtent>& extents);

// Reads `extents` of the file open as `descriptor` in order, a megabyte at most at a time, handing each piece and its
// offset to `take`, which may stop the reading by returning false (errno as it leaves it). False, with errno, where a
// read fails, or with errno 0 where the file ends before an extent does: it was cut meanwhile.
bool readData(int descriptor, const std::vector<DataExtent>& extents,
              const std::function<bool(int64_t offset, QByteArrayView piece)>& take);

// Writes the `extents` of the file open as `from` into the file open as `to`, each at its offset, and gives `to` the
// size `size`: the holes stay holes, so a sparse file costs its data, in time and in room. Each piece goes to `copied`
// too, in order, where one is given. What failed, with errno as readData leaves it for a read.
enum class DataCopy { Done, ReadFailed, WriteFailed };
DataCopy copyData(int from, const std::vector<DataExtent>& extents, int64_t size, int to,
                  const std::function<void(QByteArrayView piece)>& copied);

// Adds the data of the file open as `descriptor`, within its first `size` bytes, to `digest`, in order; false, with
// errno, where they cannot be read. Of a file without holes that is every byte.
bool addDataTo(QCryptographicHash& digest, int descriptor, int64_t size);
