#include "platform/file_data.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

namespace {

// A file of `size` bytes with `pieces` written at their offsets, holes between.
struct Layout {
    const char* name;
    int64_t size;
    std::vector<std::pair<int64_t, QByteArray>> pieces;
};

// What a file holds is its data: a file without holes is one extent, all of it; a sparse one costs about its written
// blocks, and is read, in order and at its offsets, as those blocks, each written byte among them.
TEST(FileData, AFileHoldsItsDataNotItsSize) {
    constexpr int64_t kMiB = int64_t{1} << 20;
    const Layout layouts[] = {
        {"no holes", 10000, {{0, QByteArray(10000, 'a')}}},
        {"nothing but a hole", 16 * kMiB, {}},
        {"data, a hole, data, a hole", 16 * kMiB, {{0, QByteArray(100, 'b')}, {8 * kMiB, QByteArray(5000, 'c')}}},
        {"a hole, then data at the end", 8 * kMiB, {{8 * kMiB - 3, QByteArray("fim")}}},
    };
    QTemporaryDir folder;
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        QFile file(folder.filePath(QString::fromLatin1(layout.name)));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        for (const auto& [offset, bytes] : layout.pieces) {
            ASSERT_TRUE(file.seek(offset));
            ASSERT_EQ(file.write(bytes), bytes.size());
        }
        ASSERT_TRUE(file.resize(layout.size));
        ASSERT_TRUE(file.flush());

        const std::optional<std::vector<DataExtent>> data = dataExtentsOf(file.handle(), layout.size);
        ASSERT_TRUE(data);
        int64_t written = 0;
        for (const auto& piece : layout.pieces)
            written += piece.second.size();
        if (layout.pieces.size() == 1 && layout.pieces.front().second.size() == layout.size) {
            EXPECT_EQ(*data, (std::vector<DataExtent>{{0, layout.size}}));
        }
        EXPECT_GE(bytesIn(*data), written);
        EXPECT_LE(bytesIn(*data), written + int64_t(layout.pieces.size()) * kMiB); // a block or so a piece

        QByteArray read(layout.size, '\0');
        int64_t last = -1;
        ASSERT_TRUE(readData(file.handle(), *data, [&](int64_t offset, QByteArrayView piece) {
            EXPECT_GT(offset, last);
            last = offset;
            std::copy(piece.begin(), piece.end(), read.begin() + offset);
            return true;
        }));
        QByteArray expected(layout.size, '\0');
        for (const auto& [offset, bytes] : layout.pieces)
            expected.replace(offset, bytes.size(), bytes);
        EXPECT_TRUE(read == expected);
    }
}

// A file cut after its data were found is told as such, errno 0, not read past its end.
TEST(FileData, AFileCutWhileItIsReadIsToldSo) {
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("cortado")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_EQ(file.write(QByteArray(100000, 'x')), 100000);
    ASSERT_TRUE(file.flush());
    const std::optional<std::vector<DataExtent>> data = dataExtentsOf(file.handle(), 100000);
    ASSERT_TRUE(data);
    ASSERT_TRUE(file.resize(5000));
    errno = EINVAL;
    EXPECT_FALSE(readData(file.handle(), *data, [](int64_t, QByteArrayView) { return true; }));
    EXPECT_EQ(errno, 0);
}

} // namespace
