#pragma once

#include "document/draw_target.h"

#include <QImage>
#include <QPainter>
#include <memory>
#include <optional>
#include <vector>

class PagePainter;

// A picture a page is drawn on for the preview, as opposed to the printer: sized to the sheet before each page.
class PagePicture : public DrawTarget {
public:
    using DrawTarget::DrawTarget;
    bool isPrinter() const override { return false; }
    // Takes the size of the sheet, in twips, blank.
    virtual void setPageSize(float widthTwip, float heightTwip) = 0;
};

// The preview window's page: a white image at 15 twips a pixel (96 dpi, the screen's). It measures with the
// printer's 600-dpi metrics, so a previewed line is placed as the printed one; line breaks are the printer's
// whatever the picture measures.
class PreviewPicture : public PagePicture {
public:
    static constexpr float kTwipsPerPixel = 15;

    explicit PreviewPicture(std::shared_ptr<const TextMetrics> metrics);
    ~PreviewPicture() override;

    float twipsPerPixelX() const override { return kTwipsPerPixel; }
    float twipsPerPixelY() const override { return kTwipsPerPixel; }
    void setPageSize(float widthTwip, float heightTwip) override;
    // The page drawn so far.
    const QImage& image();
    // The texts drawn on the page so far, in the order drawn, with their top left corner in twips: what the page
    // says, readable without its pixels.
    struct DrawnText {
        float x = 0;
        float y = 0;
        QString text;
    };
    const std::vector<DrawnText>& textsDrawn() const { return m_texts; }

    void paintPicture(const Picture& picture, float x, float y, float width, float height) override;

protected:
    void drawText(float x, float y, const QString& text) override;
    void drawLine(float x1, float y1, float x2, float y2, int32_t color) override;
    void drawFilledBox(float x1, float y1, float x2, float y2, int32_t color) override;

private:
    PagePainter& painter();
    void endPainting();

    QImage m_image;
    std::vector<DrawnText> m_texts;
    std::optional<QPainter> m_painter;
    std::unique_ptr<PagePainter> m_pagePainter;
};
