#include "core/gzip_file.h"

#include "platform/failure_texts.h"
#include "platform/free_space.h"
#include "platform/vb_error.h"

#include <QFileDevice>
#include <QIODevice>
#include <cerrno>
#include <vector>
#include <zlib.h>

namespace gzip_file {
namespace {

constexpr int kChunk = 256 * 1024;
constexpr int kGzipWindowBits = 15 + 16; // deflate window 32 KiB, gzip wrapper instead of zlib's
constexpr int kUnixOs = 3;

[[noreturn]] void failDevice(const QIODevice& device, const char* what) {
    throw VbError(vb_errors::kDeviceIoError,
                  QStringLiteral("%1: %2").arg(QString::fromUtf8(what), device.errorString()));
}

[[noreturn]] void failDamaged() {
    throw VbError(vb_errors::kBadFileFormat, QStringLiteral("O arquivo de back-up está danificado."));
}

[[noreturn]] void failOutOfMemory(const char* work) {
    throw VbError(vb_errors::kOutOfMemory, QStringLiteral("Memória insuficiente para %1.").arg(QLatin1String(work)));
}

[[noreturn]] void failCutShort() {
    throw VbError(vb_errors::kBadFileFormat, QStringLiteral("O arquivo de back-up está incompleto."));
}

// A write that stops partway (a disk that fills up) comes back from Qt as fewer bytes with no reason
// given, its error text "Unknown error"; the system's reason is what the failing write left in errno.
[[noreturn]] void failWrite(const QIODevice& target, int reason) {
    if (reason == 0) failDevice(target, "Falha ao gravar");
    throw VbError(vb_errors::kDeviceIoError, QStringLiteral("Falha ao gravar: %1").arg(systemFailureText(reason)));
}

void writeAll(QIODevice& target, const char* data, qint64 size) {
    if (size <= 0) return;
    errno = 0;
    if (target.write(data, size) != size) failWrite(target, errno);
}

// What Qt still holds back for a file is written before the work is called done, so a disk that fills
// up with the last bytes is told as any other.
void flushHeldBytes(QIODevice& target) {
    auto* const file = qobject_cast<QFileDevice*>(&target);
    errno = 0;
    if (file && !file->flush()) failWrite(target, errno);
}

// Owns a z_stream set up for one direction and ends it whatever happens.
class Deflater {
public:
    explicit Deflater(const QString& storedName) : m_name(storedName.toLatin1()) {
        if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            failOutOfMemory("compactar");
        m_header.name = reinterpret_cast<Bytef*>(m_name.data());
        m_header.os = kUnixOs;
        deflateSetHeader(&stream, &m_header);
    }
    ~Deflater() { deflateEnd(&stream); }
    z_stream stream{};

private:
    QByteArray m_name; // zlib reads the stored name while it writes the header
    gz_header m_header{};
};

class Inflater {
public:
    Inflater() {
        if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) failOutOfMemory("descompactar");
    }
    ~Inflater() { inflateEnd(&stream); }
    z_stream stream{};
};

int64_t knownSize(const QIODevice& device) {
    return device.isSequential() ? 0 : device.size();
}

// Refuses the next `produced` bytes when they would pass the limits.
void checkRoom(const ExpansionLimits& limits, int64_t written, int64_t produced) {
    if (written + produced > limits.maxBytes)
        throw VbError(vb_errors::kBadFileFormat,
                      QStringLiteral("O conteúdo do arquivo de back-up excede o tamanho máximo de um banco de "
                                     "dados (%1 bytes).")
                          .arg(limits.maxBytes));
    if (!limits.folder.isEmpty() && produced > 0)
        requireRoom(limits.folder, QStringLiteral("descompactar o back-up"), written + produced, limits.kept, written);
}

} // namespace

bool looksCompressed(const QByteArray& head) {
    // RFC 1952's two identification bytes.
    return head.startsWith("\x1f\x8b");
}

void compress(QIODevice& source, QIODevice& target, const QString& storedName, const Progress& progress) {
    Deflater deflater(storedName);
    z_stream& zs = deflater.stream;
    std::vector<char> in(kChunk), out(kChunk);
    const int64_t total = knownSize(source);
    int64_t done = 0;
    int flush = Z_NO_FLUSH;
    while (flush != Z_FINISH) {
        const qint64 got = source.read(in.data(), kChunk);
        if (got < 0) failDevice(source, "Falha ao ler");
        done += got;
        flush = got == 0 ? Z_FINISH : Z_NO_FLUSH;
        zs.next_in = reinterpret_cast<Bytef*>(in.data());
        zs.avail_in = static_cast<uInt>(got);
        do {
            zs.next_out = reinterpret_cast<Bytef*>(out.data());
            zs.avail_out = kChunk;
            deflate(&zs, flush); // cannot fail here: the stream is sound and always has room
            writeAll(target, out.data(), kChunk - zs.avail_out);
        } while (zs.avail_out == 0);
        if (progress) progress(done, total);
    }
    flushHeldBytes(target);
}

int64_t expand(QIODevice& source, QIODevice& target, int64_t maxBytes, const Progress& progress) {
    return expand(source, target, ExpansionLimits{maxBytes, QString(), {}}, progress);
}

int64_t expand(QIODevice& source, QIODevice& target, const ExpansionLimits& limits, const Progress& progress) {
    Inflater inflater;
    z_stream& zs = inflater.stream;
    std::vector<char> in(kChunk), out(kChunk);
    const int64_t total = knownSize(source);
    int64_t done = 0;
    int64_t written = 0;
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        const qint64 got = source.read(in.data(), kChunk);
        if (got < 0) failDevice(source, "Falha ao ler");
        if (got == 0) failCutShort();
        done += got;
        zs.next_in = reinterpret_cast<Bytef*>(in.data());
        zs.avail_in = static_cast<uInt>(got);
        // Go on while there is input, and also while the output buffer came back full: inflate may
        // still hold output for input it has already taken.
        do {
            zs.next_out = reinterpret_cast<Bytef*>(out.data());
            zs.avail_out = kChunk;
            result = inflate(&zs, Z_NO_FLUSH);
            if (result == Z_NEED_DICT || result == Z_DATA_ERROR || result == Z_STREAM_ERROR) failDamaged();
            if (result == Z_MEM_ERROR) failOutOfMemory("descompactar");
            const int64_t produced = kChunk - zs.avail_out;
            checkRoom(limits, written, produced);
            written += produced;
            writeAll(target, out.data(), produced);
        } while ((zs.avail_in > 0 || zs.avail_out == 0) && result != Z_STREAM_END);
        if (progress) progress(done, total);
    }
    // The member's trailer (CRC and length) has been checked by now; anything after it is not ours.
    if (zs.avail_in > 0 || !source.atEnd()) failDamaged();
    flushHeldBytes(target);
    return written;
}

} // namespace gzip_file
