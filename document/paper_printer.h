#pragma once

#include "document/draw_target.h"
#include "document/picture.h"

#include <QSizeF>
#include <optional>
#include <vector>

// The sheet of a paper-size code in twips, portrait, as the print engine's 600-dpi devices lay it out: the
// paper's size in whole pixels at 600 dpi, 2.4 twips each (A4 is 4958 × 7017 pixels, 11899.2 × 16840.8
// twips). None for a code that names no paper.
std::optional<QSizeF> sheetTwips(int32_t paperCode);

namespace paper_code {
constexpr int32_t kLetter = 1;
constexpr int32_t kA4 = 9;
} // namespace paper_code

// One call a PaperPrinter was asked to draw, in twips.
struct DrawCall {
    enum class Kind { Text, Line, Box, Picture };
    Kind kind;
    float x1, y1, x2, y2; // text: its box (top at currentY); line: its ends; box and picture: two corners
    QString text;
    FontSpec font;
    int32_t color = 0; // text colour, line colour or fill
    int32_t drawWidth = 1;
    Picture picture; // the picture painted
};

// A printer with paper but no print queue: the printer of tests, and the stand-in until the print engine
// installs its device. It takes every paper size that has a code, starts on A4 portrait, measures with the
// metrics it is given and records what it is asked to draw. Its pixel size can be set, so tests can lay out
// as on a printer of any resolution; the sheet stays the same paper.
class PaperPrinter : public PrinterDevice {
public:
    explicit PaperPrinter(std::shared_ptr<const TextMetrics> metrics, QString deviceName = QStringLiteral("Papel"));

    QString deviceName() const override { return m_deviceName; }
    int32_t paperSize() const override { return m_paperCode; }
    void setPaperSize(int32_t code) override;
    int32_t orientation() const override { return m_orientation; }
    void setOrientation(int32_t value) override;
    float scaleWidth() const override;
    float scaleHeight() const override;

    float twipsPerPixelX() const override { return m_twipsPerPixelX; }
    float twipsPerPixelY() const override { return m_twipsPerPixelY; }
    void setTwipsPerPixel(float x, float y);

    void paintPicture(const Picture& picture, float x, float y, float width, float height) override;

    const std::vector<DrawCall>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

protected:
    void drawText(float x, float y, const QString& text) override;
    void drawLine(float x1, float y1, float x2, float y2, int32_t color) override;
    void drawFilledBox(float x1, float y1, float x2, float y2, int32_t color) override;

private:
    void record(DrawCall::Kind kind, float x1, float y1, float x2, float y2, int32_t color, const QString& text = {});

    QString m_deviceName;
    int32_t m_paperCode = paper_code::kA4;
    QSizeF m_sheet; // portrait
    int32_t m_orientation = orientation::kPortrait;
    float m_twipsPerPixelX = static_cast<float>(kTwipsPerLayoutPixel);
    float m_twipsPerPixelY = static_cast<float>(kTwipsPerLayoutPixel);
    std::vector<DrawCall> m_calls;
};
