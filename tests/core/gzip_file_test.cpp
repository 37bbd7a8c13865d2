#include "platform/vb_error.h"
#include "tests/core/archive_bytes.h"

#include <QRandomGenerator>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/resource.h>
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

QByteArray noise(qsizetype size) {
    QByteArray data(size, '\0');
    QRandomGenerator random(7);
    for (char& byte : data)
        byte = static_cast<char>(random.generate());
    return data;
}

// Files this process writes stop at `bytes`, as a disk stops when it fills up: the write that crosses the
// limit writes what fits and comes back short, the next one fails (EFBIG). SIGXFSZ, which would end the
// process, is ignored meanwhile.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : m_handler(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        const rlimit limit{bytes, m_old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_handler)(int);
};

// What compressing or expanding `data` into a file of the kind the back-up or the restore writes reports
// when the file may not grow past `limit` bytes; empty when it reports nothing.
QString failureWritingPast(bool compressing, const QByteArray& data, rlim_t limit) {
    QTemporaryDir folder;
    QBuffer source;
    source.setData(compressing ? data : gzipped(data));
    source.open(QIODevice::ReadOnly);
    QSaveFile archive(folder.filePath(QStringLiteral("Horalis.BKP")));
    QTemporaryFile expanded(folder.filePath(QStringLiteral("Dados.BKR.XXXXXX")));
    QFileDevice& target = compressing ? static_cast<QFileDevice&>(archive) : expanded;
    if (compressing ? !archive.open(QIODevice::WriteOnly) : !expanded.open()) return QStringLiteral("not opened");
    try {
        const FileSizeLimit full(limit);
        if (compressing)
            gzip_file::compress(source, target, QStringLiteral("Dados.mdb"));
        else
            gzip_file::expand(source, target, int64_t{1} << 32);
    } catch (const VbError& error) {
        return error.description();
    }
    return QString();
}

TEST(GzipFile, AWriteCutShortByAFullDiskGivesTheSystemsReason) {
    // What happened in Portuguese first; the system's own text follows as the detail.
    const QString reason = QStringLiteral("Falha ao gravar: o arquivo passou do tamanho que o sistema permite (") +
                           QString::fromLocal8Bit(strerror(EFBIG)) + u')';
    const struct {
        const char* name;
        bool compressing;
        qsizetype size;
        rlim_t limit;
    } cases[] = {
        // A chunk of output larger than Qt's buffer goes to the file at once and stops partway.
        {"back-up, a whole chunk", true, 600 * 1024, 20000},
        {"restore, a whole chunk", false, 600 * 1024, 20000},
        // Output smaller than Qt's buffer is held back until the end and stops partway there.
        {"back-up, the last bytes", true, 12000, 5000},
        {"restore, the last bytes", false, 12000, 5000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failureWritingPast(c.compressing, noise(c.size), c.limit), reason) << c.name;
}

TEST(GzipFile, ExpansionStopsAtTheSizeCap) {
    const QByteArray data = sampleData();
    const QByteArray archive = gzipped(data);
    EXPECT_THROW(gunzipped(archive, data.size() - 1), VbError);
    EXPECT_EQ(gunzipped(archive, data.size()), data);
}

} // namespace
