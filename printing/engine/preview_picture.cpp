#include "printing/engine/preview_picture.h"

#include "printing/engine/page_painter.h"

#include <cmath>

namespace {

constexpr double kMetresPerInch = 0.0254;
constexpr QImage::Format kFormat = QImage::Format_RGB32;

} // namespace

PreviewPicture::PreviewPicture(std::shared_ptr<const TextMetrics> metrics) : PagePicture(std::move(metrics)) {
    setPageSize(kTwipsPerPixel, kTwipsPerPixel);
}

PreviewPicture::~PreviewPicture() {
    endPainting();
}

void PreviewPicture::endPainting() {
    m_pagePainter.reset();
    m_painter.reset();
}

void PreviewPicture::setPageSize(float widthTwip, float heightTwip) {
    endPainting();
    const int width = std::max(1, static_cast<int>(std::lround(widthTwip / kTwipsPerPixel)));
    const int height = std::max(1, static_cast<int>(std::lround(heightTwip / kTwipsPerPixel)));
    // The last page's pixels are drawn over when no one else holds them: fresh memory for every page costs page
    // faults that grow with the machine's load. A page handed out (the window's scaled copy at 100 %, a caller's
    // copy) shares them and must keep what it shows, so the next page then gets pixels of its own.
    if (m_image.width() != width || m_image.height() != height || m_image.format() != kFormat ||
        !m_image.isDetached()) {
        m_image = QImage(width, height, kFormat);
        const int dotsPerMetre = static_cast<int>(std::lround(1440 / kTwipsPerPixel / kMetresPerInch));
        m_image.setDotsPerMeterX(dotsPerMetre);
        m_image.setDotsPerMeterY(dotsPerMetre);
    }
    m_image.fill(Qt::white);
    m_texts.clear();
}

PagePainter& PreviewPicture::painter() {
    if (!m_pagePainter) {
        m_painter.emplace(&m_image);
        m_painter->setRenderHint(QPainter::TextAntialiasing);
        m_pagePainter = std::make_unique<PagePainter>(*m_painter, kTwipsPerPixel);
    }
    return *m_pagePainter;
}

const QImage& PreviewPicture::image() {
    endPainting();
    return m_image;
}

void PreviewPicture::drawText(float x, float y, const QString& text) {
    m_texts.push_back(DrawnText{x, y, text});
    painter().text(x, y, text, font(), ascent(), foreColor());
}

void PreviewPicture::drawLine(float x1, float y1, float x2, float y2, int32_t color) {
    painter().line(x1, y1, x2, y2, color, drawWidth());
}

void PreviewPicture::drawFilledBox(float x1, float y1, float x2, float y2, int32_t color) {
    painter().box(x1, y1, x2, y2, color);
}

void PreviewPicture::paintPicture(const Picture& picture, float x, float y, float width, float height) {
    painter().picture(picture, x, y, width, height);
}
