#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>

// A picture an item draws: an image shared by every item and bank entry that holds it (copying a Picture
// never copies the pixels, and nothing changes them once loaded) and its size in HIMETRIC, hundredths of a
// millimetre, the unit pictures report their size in. An empty picture has no content and size 0.
class Picture {
public:
    Picture() = default;
    // The size taken from the pixels at 96 per inch.
    explicit Picture(const QImage& image);
    // A picture whose size is known in HIMETRIC already.
    Picture(const QImage& image, int32_t widthHimetric, int32_t heightHimetric);

    // Loads a picture file. A missing file raises VbError 53; a file that holds no picture this program
    // reads, or one that would take more than 128 MB decoded, raises VbError 481.
    static Picture load(const QString& path);
    // The same from the bytes of a picture file in memory (a saved document's pictures), with the same limit;
    // bytes that hold no picture raise VbError 481.
    static Picture fromFileBytes(const QByteArray& bytes);
    // The picture as a file to store: BMP when it is opaque, PNG when it carries alpha (a BMP would lose it).
    // An empty picture gives no bytes.
    QByteArray fileBytes() const;

    bool hasContent() const { return m_image && !m_image->isNull(); }
    const QImage& image() const;
    int32_t widthHimetric() const { return m_widthHimetric; }
    int32_t heightHimetric() const { return m_heightHimetric; }
    // The size the items take from a picture: HIMETRIC × 0.567 twips (0.567, not 1440 / 2540, as the
    // documents written by the earlier program were laid out with it).
    float widthTwip() const;
    float heightTwip() const;
    // Whether both hold the very same image, as an item handed a bank picture holds the bank's.
    bool sharesImageWith(const Picture& other) const { return m_image == other.m_image; }

private:
    std::shared_ptr<const QImage> m_image;
    int32_t m_widthHimetric = 0;
    int32_t m_heightHimetric = 0;
};
