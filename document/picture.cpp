/*
 * Decodes pictures from a file or from memory through one size-capped reader, keeps the image
 * shared and immutable, and encodes it again for storage. The size in HIMETRIC is either derived
 * from the pixels or given by the caller, and twips are computed from it on request.
 */
#include "document/picture.h"

#include "platform/vb_error.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace {

constexpr int kInvalidPicture = 481;
constexpr int kAllocationLimitMegabytes = 128; // a bigger picture is damage or a mistake, not a report logo
constexpr int32_t kHimetricPerInch = 2540;
constexpr int32_t kScreenPixelsPerInch = 96;
constexpr double kTwipsPerHimetric = 0.567;

// Halves up, as the picture object rounds its size.
int32_t himetricOfPixels(int pixels) {
    // Adding half the divisor rounds halves up: 12 pixels are 317.5, giving 30528 / 96 = 318. The
    // 64-bit product keeps large widths from overflowing.
    return static_cast<int32_t>((int64_t{pixels} * kHimetricPerInch + kScreenPixelsPerInch / 2) / kScreenPixelsPerInch);
}

// Any picture format Qt reads, guessed from the content, never decoded beyond the limit.
QImage readCapped(QImageReader& reader, const QString& where) {
    // Must come before read(). The limit is static in QImageReader, so it also holds for other
    // readers in the process.
    reader.setAllocationLimit(kAllocationLimitMegabytes);
    const QImage image = reader.read();
    if (image.isNull())
        throw VbError(kInvalidPicture, QStringLiteral("Imagem inválida em %1: %2").arg(where, reader.errorString()));
    return image;
}

} // namespace

Picture::Picture(const QImage& image)
    : Picture(image, himetricOfPixels(image.width()), himetricOfPixels(image.height())) {}

Picture::Picture(const QImage& image, int32_t widthHimetric, int32_t heightHimetric)
    : m_image(std::make_shared<const QImage>(image)), m_widthHimetric(widthHimetric), m_heightHimetric(heightHimetric) {
}

Picture Picture::load(const QString& path) {
    // Tested first so a missing file, or a folder, raises file-not-found and not the
    // invalid-picture error.
    if (!QFileInfo(path).isFile())
        throw VbError(vb_errors::kFileNotFound,
                      QStringLiteral("Arquivo não encontrado: %1").arg(QDir::toNativeSeparators(path)));
    QImageReader reader(path);
    return Picture(readCapped(reader, QDir::toNativeSeparators(path)));
}

Picture Picture::fromFileBytes(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    // The reader uses this buffer as its device, so it is opened first and outlives the reader.
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return Picture(readCapped(reader, QStringLiteral("memória")));
}

QByteArray Picture::fileBytes() const {
    QByteArray bytes;
    if (!hasContent()) return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    m_image->save(&buffer, m_image->hasAlphaChannel() ? "PNG" : "BMP");
    return bytes;
}

const QImage& Picture::image() const {
    // Static, so the reference returned for an empty picture stays valid.
    static const QImage none;
    return m_image ? *m_image : none;
}

float Picture::widthTwip() const {
    // 96 pixels are 2540 HIMETRIC, giving 1440.18 twips.
    return static_cast<float>(m_widthHimetric * kTwipsPerHimetric);
}

float Picture::heightTwip() const {
    return static_cast<float>(m_heightHimetric * kTwipsPerHimetric);
}
