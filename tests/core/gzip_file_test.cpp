#include "platform/vb_error.h"
#include "tests/core/archive_bytes.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// Half compressible text, half noise, large enough to span several read and write chunks.
QByteArray sampleData() {
    QByteArray data;
    QRandomGenerator random(42);
    for (int i = 0; i < 20000; ++i) {
        data += QByteArray::number(i) + " HH:MM 08:00 12:00 13:00 17:00 ";
        const quint32 noise = random.generate();
        data.append(reinterpret_cast<const char*>(&noise), sizeof noise);
    }
    return data;
}

TEST(GzipFile, RoundTripGivesTheSameBytes) {
    const QByteArray data = sampleData();
    EXPECT_EQ(gunzipped(gzipped(data)), data);
    EXPECT_EQ(gunzipped(gzipped(QByteArray())), QByteArray());
}

TEST(GzipFile, ArchiveIsStandardGzipCarryingTheStoredName) {
    const QByteArray data = sampleData();
    const QByteArray archive = gzipped(data);
    ASSERT_GT(archive.size(), 20);
    EXPECT_EQ(static_cast<unsigned char>(archive[0]), 0x1F);
    EXPECT_EQ(static_cast<unsigned char>(archive[1]), 0x8B);
    EXPECT_EQ(archive.mid(10, 10), QByteArray("Dados.mdb\0", 10));

    // zlib's own one-shot reader, a different path through the format, reads it back.
    QByteArray back(data.size(), '\0');
    z_stream zs{};
    ASSERT_EQ(inflateInit2(&zs, 16 + MAX_WBITS), Z_OK);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(archive.data()));
    zs.avail_in = static_cast<uInt>(archive.size());
    zs.next_out = reinterpret_cast<Bytef*>(back.data());
    zs.avail_out = static_cast<uInt>(back.size());
    EXPECT_EQ(inflate(&zs, Z_FINISH), Z_STREAM_END);
    inflateEnd(&zs);
    EXPECT_EQ(back, data);
}

TEST(GzipFile, DamagedArchivesAreRefused) {
    const QByteArray good = gzipped(sampleData());
    auto flipped = [&](qsizetype at) {
        QByteArray bad = good;
        bad[at] = static_cast<char>(bad[at] ^ 0x55);
        return bad;
    };
    const struct {
        const char* name;
        QByteArray archive;
    } cases[] = {
        {"empty file", QByteArray()},
        {"not gzip", QByteArray("SQLite format 3\0 and more bytes", 32)},
        {"header only", good.left(20)},
        {"cut in the middle", good.left(good.size() / 2)},
        {"last byte of the length missing", good.left(good.size() - 1)},
        {"damaged data", flipped(good.size() / 2)},
        {"wrong CRC", flipped(good.size() - 6)},
        {"wrong length", flipped(good.size() - 2)},
        {"something after the end", good + QByteArray("x")},
        {"a second member after the end", good + good},
    };
    for (const auto& c : cases)
        EXPECT_THROW(gunzipped(c.archive), VbError) << c.name;
}

TEST(GzipFile, ExpansionStopsAtTheSizeCap) {
    const QByteArray data = sampleData();
    const QByteArray archive = gzipped(data);
    EXPECT_THROW(gunzipped(archive, data.size() - 1), VbError);
    EXPECT_EQ(gunzipped(archive, data.size()), data);
}

} // namespace
