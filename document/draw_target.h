#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>

class Picture;

// The printer and the preview picture, as the document measures on them and the print engine draws on them.
// Every length is twips in page coordinates. Layout is done at 600 dots per inch on every machine, so a
// document breaks its lines and pages the same wherever it is printed.
constexpr double kLayoutDotsPerInch = 600;
constexpr double kTwipsPerLayoutPixel = 1440 / kLayoutDotsPerInch; // 2.4

// Font sizes a device takes, in points; a size outside is taken as the nearest of the two.
constexpr float kSmallestFontSize = 1;
constexpr float kLargestFontSize = 1638;
inline float fontSizeWithinRange(float points) {
    return points < kSmallestFontSize ? kSmallestFontSize : points > kLargestFontSize ? kLargestFontSize : points;
}

// A font as the document names it: the names of the earlier program's fonts ("Arial", "Tahoma") and a size
// in points.
struct FontSpec {
    QString name = QStringLiteral("Arial");
    float size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const FontSpec&) const = default;
};

// How text measures in a font, in twips. A character for layout is a grapheme cluster, alike when measuring
// and drawing. Real fonts in the program; fixed widths in layout tests, so pagination is exact everywhere.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // The size a font of `font` actually takes on the device: callers that shrink a font read it back.
    virtual float sizeTaken(const FontSpec& font) const = 0;
    // The widest line of `text`.
    virtual float textWidth(const FontSpec& font, const QString& text) const = 0;
    // One line's height for each line of `text` (an empty text is one line).
    virtual float textHeight(const FontSpec& font, const QString& text) const = 0;
    // From a line's top to its baseline.
    virtual float ascent(const FontSpec& font) const = 0;
    // From the baseline up to the top of the accents of capitals (Á, Ê, Õ): in most fonts about the ascent, so an
    // accent reaches the top of its line. This default takes it as the ascent.
    virtual float accentTop(const FontSpec& font) const;
    // One grapheme, as the line scanner measures character by character: the same values as textWidth and
    // textHeight of that grapheme, which metrics may give faster.
    virtual float graphemeWidth(const FontSpec& font, QStringView grapheme) const;
    virtual float graphemeHeight(const FontSpec& font, QStringView grapheme) const;
};

// Where a page is drawn: the printer or the preview picture. It keeps the drawing state (font, text colour,
// pen width, current position) as the printer object of the earlier program did, so the renderer can save
// and restore it; text is measured with the target's own metrics. Colours are packed 0x00BBGGRR, system
// colours 0x800000nn included (the painter targets translate them).
class DrawTarget {
public:
    explicit DrawTarget(std::shared_ptr<const TextMetrics> metrics);
    virtual ~DrawTarget() = default;

    const FontSpec& font() const { return m_font; }
    // Takes the font at the size the device gives it (TextMetrics::sizeTaken).
    void setFont(const FontSpec& font);
    void setFontName(const QString& name);
    void setFontSize(float points);
    void setFontBold(bool on);
    void setFontItalic(bool on);
    void setFontUnderline(bool on);

    int32_t foreColor() const { return m_foreColor; }
    void setForeColor(int32_t color) { m_foreColor = color; }
    // Pen width in device pixels; below 1 raises VbError 380.
    int32_t drawWidth() const { return m_drawWidth; }
    void setDrawWidth(int32_t pixels);
    float currentX() const { return m_currentX; }
    float currentY() const { return m_currentY; }
    void setCurrentX(float x) { m_currentX = x; }
    void setCurrentY(float y) { m_currentY = y; }

    // Text is measured and drawn as it shows: the markup escape's private characters as "<" and "#".
    float textWidth(const QString& text) const;
    float textHeight(const QString& text) const;
    float graphemeWidth(QStringView grapheme) const;
    float graphemeHeight(QStringView grapheme) const;
    float ascent() const;
    float accentTop() const;
    const TextMetrics& metrics() const { return *m_metrics; }

    virtual float twipsPerPixelX() const = 0;
    virtual float twipsPerPixelY() const = 0;
    // The printer, as opposed to a preview picture: some widths and pixel sizes are taken from the printer
    // whatever the target.
    virtual bool isPrinter() const = 0;

    // Draws `text` in the current font and colour with its top at currentY; currentX moves to its end.
    void print(const QString& text);
    // A line drawWidth pixels wide; the current position moves to its end.
    void line(float x1, float y1, float x2, float y2, int32_t color);
    // A box filled in `color` between two corners, no outline; the current position moves to the second corner.
    void fillBox(float x1, float y1, float x2, float y2, int32_t color);
    // The picture scaled into the box at (x, y); the current position stays.
    virtual void paintPicture(const Picture& picture, float x, float y, float width, float height) = 0;

protected:
    virtual void drawText(float x, float y, const QString& text) = 0;
    virtual void drawLine(float x1, float y1, float x2, float y2, int32_t color) = 0;
    virtual void drawFilledBox(float x1, float y1, float x2, float y2, int32_t color) = 0;

private:
    std::shared_ptr<const TextMetrics> m_metrics;
    FontSpec m_font;
    int32_t m_foreColor = 0;
    int32_t m_drawWidth = 1;
    float m_currentX = 0;
    float m_currentY = 0;
};

namespace orientation {
constexpr int32_t kPortrait = 1;
constexpr int32_t kLandscape = 2;
} // namespace orientation

// The printer the document is laid out for. Its sheet is the whole paper: driver margins are ignored, so the
// layout is the same on every printer that takes the paper.
class PrinterDevice : public DrawTarget {
public:
    using DrawTarget::DrawTarget;

    bool isPrinter() const override { return true; }
    virtual QString deviceName() const = 0;
    // Paper-size codes as the earlier program stored them (9 = A4, 1 = Letter, ...). A code the device does
    // not take raises VbError 380 and leaves the paper as it was.
    virtual int32_t paperSize() const = 0;
    virtual void setPaperSize(int32_t code) = 0;
    // orientation::kPortrait or kLandscape; anything else raises VbError 380.
    virtual int32_t orientation() const = 0;
    virtual void setOrientation(int32_t value) = 0;
    // The sheet in twips for the paper and orientation in force.
    virtual float scaleWidth() const = 0;
    virtual float scaleHeight() const = 0;
};

// VbError 380, the refusal of a property value a device does not take.
[[noreturn]] void raiseInvalidPropertyValue();
