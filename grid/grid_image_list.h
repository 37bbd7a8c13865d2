#pragma once

#include "grid/grid_fwd.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class QPainter;

// The image list a host attaches to a grid: images numbered from 1, each optionally with a key, all of
// one size, drawn at a point of a surface.
class GridImageList {
public:
    enum DrawStyle : int32_t { kTransparent = 1, kSelected = 2 };

    virtual ~GridImageList() = default;
    virtual int32_t Count() const = 0;
    // The number of the image with this key (keys are compared exactly); 0 when there is none.
    virtual int32_t IndexOfKey(const QString& key) const = 0;
    // The key of an image; empty when it has none or the number names no image.
    virtual QString KeyOf(int32_t index) const = 0;
    virtual QSize ImageSize() const = 0; // pixels
    virtual void Draw(QPainter& painter, int32_t index, QPoint at, int32_t style) const = 0;
};

// An image list held in memory.
class SimpleImageList : public GridImageList {
public:
    explicit SimpleImageList(QSize size) : m_size(size) {}

    // Adds an image (scaled to the list's size) and answers its number.
    int32_t Add(const QImage& image, const QString& key = QString());

    int32_t Count() const override { return static_cast<int32_t>(m_images.size()); }
    int32_t IndexOfKey(const QString& key) const override;
    QString KeyOf(int32_t index) const override;
    QSize ImageSize() const override { return m_size; }
    void Draw(QPainter& painter, int32_t index, QPoint at, int32_t style) const override;

private:
    struct Entry {
        QImage image;
        QString key;
    };
    QSize m_size;
    std::vector<Entry> m_images;
};
