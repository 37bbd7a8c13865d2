/*
 * Builds the container front to back and takes it apart again, checking the announced lengths
 * against the real file size before a part is cut out. Both directions use the offsets below, so
 * the two must change together. Compression is a separate layer: packedPart runs before
 * packContainer, and unpackedPart expands what unpackContainer has cut out, which until then is a
 * view into the file's bytes. A VbError from a helper during reading leaves here as damaged().
 */
#include "document/document_container.h"

#include "document/byte_numbers.h"
#include "document/qcx_codec.h"
#include "document/record_lines.h"

#include <limits>
#include <optional>

namespace document_file {
namespace {

constexpr QByteArrayView kMagic = "qPrint2";
constexpr qsizetype kPictureCountAt = 7;
constexpr qsizetype kTextLengthAt = 11;
constexpr qsizetype kLengthsAt = 15;
constexpr char kHeaderEnd = '\r';

QByteArray lengthBytes(qsizetype length) {
    // The limit is checked before the cast, which would otherwise cut a larger value down to 32
    // bits unnoticed.
    if (length > std::numeric_limits<int32_t>::max())
        throw VbError(vb_errors::kOverflow, QStringLiteral("O documento é grande demais para um arquivo de documento"));
    return modMain::LongToBytes(static_cast<int32_t>(length));
}

// A number of the header; the format keeps them below 2^31.
int64_t headerNumber(QByteArrayView file, qsizetype at) {
    // Overflow from a first byte of 128 or more becomes damage of the file, with the offset of the
    // number in the message.
    try {
        return modMain::BytesToLong(file.sliced(at, 4));
    } catch (const VbError&) {
        throw damaged(QStringLiteral("número do cabeçalho fora dos limites na posição %1").arg(at));
    }
}

} // namespace

bool startsLikeAContainer(QByteArrayView file) {
    return file.startsWith(kMagic);
}

QByteArray packContainer(const QByteArray& text, const std::vector<QByteArray>& pictures) {
    QByteArray file = kMagic.toByteArray();
    file += lengthBytes(static_cast<qsizetype>(pictures.size()));
    file += lengthBytes(text.size());
    for (const QByteArray& picture : pictures)
        file += lengthBytes(picture.size());
    file += kHeaderEnd;
    file += text;
    for (const QByteArray& picture : pictures)
        file += picture;
    return file;
}

// Sums in 64 bits, so no length can wrap round to look right; the picture list grows only as far as the file
// holds lengths, whatever N says.
ContainerParts unpackContainer(QByteArrayView file) {
    const auto size = static_cast<int64_t>(file.size());
    if (size < kLengthsAt) throw damaged(QStringLiteral("cabeçalho incompleto"));
    const int64_t pictureCount = headerNumber(file, kPictureCountAt);
    const int64_t textLength = headerNumber(file, kTextLengthAt);
    // With 2 pictures this is 15 + 8 = 23: the CR stands at 23 and the text starts at 24.
    const int64_t headerEnd = kLengthsAt + 4 * pictureCount;
    if (size < headerEnd + 1) throw damaged(QStringLiteral("cabeçalho incompleto"));
    if (file[headerEnd] != kHeaderEnd) throw damaged(QStringLiteral("cabeçalho sem o fim de linha"));
    std::vector<int64_t> lengths;
    int64_t end = headerEnd + 1 + textLength;
    for (int64_t i = 0; i < pictureCount; ++i) {
        lengths.push_back(headerNumber(file, kLengthsAt + 4 * i));
        end += lengths.back();
    }
    // No length is negative, so an exact sum also keeps every slice below inside the file. Text of
    // 100 and pictures of 10 and 20 bytes need 24 + 130 = 154.
    if (end != size)
        throw damaged(QStringLiteral("o cabeçalho anuncia %1 bytes e o arquivo tem %2").arg(end).arg(size));
    ContainerParts parts;
    qsizetype at = headerEnd + 1;
    parts.text = file.sliced(at, textLength);
    at += textLength;
    for (const int64_t length : lengths) {
        parts.pictures.push_back(file.sliced(at, length));
        at += length;
    }
    return parts;
}

QByteArray packedPart(const QByteArray& data) {
    std::optional<QByteArray> compressed = qcx::compress(data);
    return compressed ? *std::move(compressed) : data;
}

QByteArray unpackedPart(QByteArrayView part) {
    try {
        return qcx::expand(part);
    } catch (const VbError& error) {
        throw damaged(error.description());
    }
}

} // namespace document_file
