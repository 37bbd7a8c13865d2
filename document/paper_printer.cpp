/*
 * Turns paper codes into sheets measured in twips and stands in for a printer by storing draw
 * calls. The drawing overrides work out two corners and pass them to one recorder, which adds the
 * font and pen state of that moment. The sheet is kept portrait, and orientation matters only when
 * its size is read.
 */
#include "document/paper_printer.h"

#include <QPageSize>

std::optional<QSizeF> sheetTwips(int32_t paperCode) {
    const QPageSize::PageSizeId id = QPageSize::id(paperCode);
    // QPageSize answers Custom for a code it doesn't know, so that result means no paper.
    if (id == QPageSize::Custom) return std::nullopt;
    const QSize pixels = QPageSize(id).sizePixels(static_cast<int>(kLayoutDotsPerInch));
    return QSizeF(pixels.width() * kTwipsPerLayoutPixel, pixels.height() * kTwipsPerLayoutPixel);
}

PaperPrinter::PaperPrinter(std::shared_ptr<const TextMetrics> metrics, QString deviceName)
    : PrinterDevice(std::move(metrics)), m_deviceName(std::move(deviceName)), m_sheet(*sheetTwips(paper_code::kA4)) {}

void PaperPrinter::setPaperSize(int32_t code) {
    const std::optional<QSizeF> sheet = sheetTwips(code);
    // Checked before either member changes, so a refused code leaves the old code and sheet
    // together.
    if (!sheet) raiseInvalidPropertyValue();
    m_paperCode = code;
    m_sheet = *sheet;
}

void PaperPrinter::setOrientation(int32_t value) {
    if (value != orientation::kPortrait && value != orientation::kLandscape) raiseInvalidPropertyValue();
    m_orientation = value;
}

float PaperPrinter::scaleWidth() const {
    // Landscape swaps the sides on reading: A4 gives 11899.2 wide in portrait, 16840.8 in
    // landscape.
    const double side = m_orientation == orientation::kLandscape ? m_sheet.height() : m_sheet.width();
    return static_cast<float>(side);
}

float PaperPrinter::scaleHeight() const {
    const double side = m_orientation == orientation::kLandscape ? m_sheet.width() : m_sheet.height();
    return static_cast<float>(side);
}

void PaperPrinter::setTwipsPerPixel(float x, float y) {
    m_twipsPerPixelX = x;
    m_twipsPerPixelY = y;
}

void PaperPrinter::record(DrawCall::Kind kind, float x1, float y1, float x2, float y2, int32_t color,
                          const QString& text) {
    // Font and draw width are stored by value, so later style changes don't alter calls already
    // recorded.
    m_calls.push_back(DrawCall{kind, x1, y1, x2, y2, text, font(), color, drawWidth(), Picture()});
}

void PaperPrinter::drawText(float x, float y, const QString& text) {
    record(DrawCall::Kind::Text, x, y, x + textWidth(text), y + textHeight(text), foreColor(), text);
}

void PaperPrinter::drawLine(float x1, float y1, float x2, float y2, int32_t color) {
    record(DrawCall::Kind::Line, x1, y1, x2, y2, color);
}

void PaperPrinter::drawFilledBox(float x1, float y1, float x2, float y2, int32_t color) {
    record(DrawCall::Kind::Box, x1, y1, x2, y2, color);
}

void PaperPrinter::paintPicture(const Picture& picture, float x, float y, float width, float height) {
    record(DrawCall::Kind::Picture, x, y, x + width, y + height, 0);
    // Relies on record() having just appended this call, with an empty picture to fill in.
    m_calls.back().picture = picture;
}
