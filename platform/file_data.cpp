/*
 * Finds the stretches of a file that hold data and reads, copies or hashes just those.
 * dataExtentsOf makes the list, and readData walks it and feeds a callback, which copyData uses to
 * write and addDataTo to hash. Reads and writes name their offsets, so the file position that
 * lseek moves does not matter to them. Failures come back as return values, with the cause of a
 * failed read in errno.
 */
#include "platform/file_data.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace {

constexpr int kPieceBytes = 1 << 20;

} // namespace

std::optional<std::vector<DataExtent>> dataExtentsOf(int descriptor, int64_t size) {
    std::vector<DataExtent> extents;
    for (off_t at = 0; at < size;) {
        // Each round finds the next data, then the hole that ends it; the end of the file counts
        // as a hole. With size 10000 and a hole from 4096 to 8192, the result is {0, 4096} and
        // {8192, 1808}.
        const off_t data = ::lseek(descriptor, at, SEEK_DATA);
        if (data < 0) {
            if (errno == ENXIO) break; // no data from `at` on
            // A file system that cannot tell holes: all of the file is data.
            if (errno == EINVAL && at == 0) return std::vector<DataExtent>{{0, size}};
            return std::nullopt;
        }
        if (data >= size) break;
        const off_t hole = ::lseek(descriptor, data, SEEK_HOLE);
        if (hole < 0) return std::nullopt;
        // A file that has grown past `size` is cut off here, so no extent reaches beyond it.
        const off_t end = std::min<off_t>(hole, off_t(size));
        extents.push_back({data, end - data});
        at = end;
    }
    return extents;
}

int64_t bytesIn(const std::vector<DataExtent>& extents) {
    int64_t bytes = 0;
    for (const DataExtent& extent : extents)
        bytes += extent.length;
    return bytes;
}

bool readData(int descriptor, const std::vector<DataExtent>& extents,
              const std::function<bool(int64_t offset, QByteArrayView piece)>& take) {
    QByteArray buffer(kPieceBytes, Qt::Uninitialized);
    for (const DataExtent& extent : extents) {
        for (int64_t done = 0; done < extent.length;) {
            const int64_t offset = extent.offset + done;
            const auto wanted = size_t(std::min<int64_t>(buffer.size(), extent.length - done));
            const ssize_t got = ::pread(descriptor, buffer.data(), wanted, off_t(offset));
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) return false;
            if (got == 0) {
                errno = 0;
                return false;
            }
            // The piece points into the buffer that the next read overwrites, so `take` must use
            // or copy it before returning.
            if (!take(offset, QByteArrayView(buffer.constData(), got))) return false;
            done += got;
        }
    }
    return true;
}

namespace {

bool writeAll(int descriptor, QByteArrayView piece, int64_t offset) {
    while (!piece.isEmpty()) {
        const ssize_t written = ::pwrite(descriptor, piece.data(), size_t(piece.size()), off_t(offset));
        if (written < 0 && errno == EINTR) continue;
        // Zero counts as failure too, since retrying without progress could loop for ever.
        if (written <= 0) return false;
        piece = piece.sliced(written);
        offset += written;
    }
    return true;
}

} // namespace

DataCopy copyData(int from, const std::vector<DataExtent>& extents, int64_t size, int to,
                  const std::function<void(QByteArrayView piece)>& copied) {
    bool written = true;
    const bool read = readData(from, extents, [&](int64_t offset, QByteArrayView piece) {
        written = writeAll(to, piece, offset);
        if (written && copied) copied(piece);
        return written;
    });
    // A failed write also makes readData return false, so it must be tested first or it would be
    // reported as a failed read.
    if (!written) return DataCopy::WriteFailed;
    if (!read) return DataCopy::ReadFailed;
    // A hole at the end was never written, so only this gives the copy its full length.
    return ::ftruncate(to, off_t(size)) == 0 ? DataCopy::Done : DataCopy::WriteFailed;
}

bool addDataTo(QCryptographicHash& digest, int descriptor, int64_t size) {
    const std::optional<std::vector<DataExtent>> data = dataExtentsOf(descriptor, size);
    // On failure the digest may already hold some of the pieces and must not be used.
    return data && readData(descriptor, *data, [&digest](int64_t, QByteArrayView piece) {
               digest.addData(piece);
               return true;
           });
}
