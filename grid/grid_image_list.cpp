/*
 * Holds images of one size, numbered from 1, and draws them plain or tinted. Numbers are vector
 * positions plus one, so they stay valid as images are added.
 */
#include "grid/grid_image_list.h"

#include <QPainter>

int32_t SimpleImageList::Add(const QImage& image, const QString& key) {
    // The default scaling ignores the aspect ratio, so an image of another shape is stretched.
    const QImage sized = image.size() == m_size ? image : image.scaled(m_size);
    m_images.push_back({sized.convertToFormat(QImage::Format_ARGB32_Premultiplied), key});
    return Count();
}

int32_t SimpleImageList::IndexOfKey(const QString& key) const {
    if (key.isEmpty()) return 0;
    // With duplicate keys the first image added wins.
    for (size_t i = 0; i < m_images.size(); ++i)
        if (m_images[i].key == key) return static_cast<int32_t>(i) + 1;
    return 0;
}

QString SimpleImageList::KeyOf(int32_t index) const {
    if (index < 1 || index > Count()) return {};
    return m_images[index - 1].key;
}

void SimpleImageList::Draw(QPainter& painter, int32_t index, QPoint at, int32_t style) const {
    if (index < 1 || index > Count()) return;
    const QImage& image = m_images[index - 1].image;
    if (style != kSelected) {
        painter.drawImage(at, image);
        return;
    }
    // The selected look: the image's own pixels tinted with the selection colour, as list controls show it.
    QImage tinted = image;
    QPainter tint(&tinted);
    // SourceAtop keeps the image's own alpha, so transparent pixels stay untinted; opaque white
    // becomes about (159, 159, 207).
    tint.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    tint.fillRect(tinted.rect(), QColor(0, 0, 128, 96));
    tint.end();
    painter.drawImage(at, tinted);
}
