#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace grid {

// Measures text in one font, in whole pixels. The grid measures through this interface only, so that
// layout can be checked with fixed, made-up widths and comes out the same on every machine.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual int width(const QString& text) const = 0;
    virtual int lineHeight() const = 0;
    virtual int ascent() const = 0; // from a line's top to its baseline
};

// Hands out the measurer of a font.
class TextMeasureSource {
public:
    virtual ~TextMeasureSource() = default;
    virtual std::unique_ptr<TextMeasurer> measurerFor(const QFont& font) const = 0;
};

// Real fonts, through Qt's font metrics.
class FontTextMeasurer : public TextMeasurer {
public:
    explicit FontTextMeasurer(const QFont& font);
    int width(const QString& text) const override;
    int lineHeight() const override;
    int ascent() const override;

private:
    QFont m_font;
};

class FontTextMeasureSource : public TextMeasureSource {
public:
    std::unique_ptr<TextMeasurer> measurerFor(const QFont& font) const override;
};

// Text-drawing flags (the Win32 DrawText values the grid stores in its alignment codes and properties).
namespace dt {
constexpr int kLeft = 0x0;
constexpr int kCenter = 0x1;
constexpr int kRight = 0x2;
constexpr int kTop = 0x0;
constexpr int kVCenter = 0x4;
constexpr int kBottom = 0x8;
constexpr int kWordBreak = 0x10;
constexpr int kSingleLine = 0x20;
constexpr int kCalcRect = 0x400;
constexpr int kNoPrefix = 0x800;
constexpr int kWordEllipsis = 0x40000;
} // namespace dt

// A text broken into the lines that are drawn, each with its measured width.
struct TextLayout {
    QStringList lines;
    QList<int> widths;
    int lineHeight = 0;

    int height() const { return static_cast<int>(lines.size()) * lineHeight; }
    int widest() const;
};

// Lines of `text` as the flags lay them out in a box `boxWidth` pixels wide: one line with kSingleLine;
// otherwise a line per line break, each broken at blanks to fit the width when kWordBreak is given (a word
// wider than the box keeps a line of its own); with kWordEllipsis a line still too wide is cut and ends
// in "...".
TextLayout LayoutText(const QString& text, int flags, int boxWidth, const TextMeasurer& measurer);

// The text broken into lines of at most `width` pixels, joined by CR LF, breaking only just after a
// character that is not an ASCII letter or "_"; with a line limit (maxLines >= 0) a text cut at the limit
// ends in "...". No text (nullopt) when the limit leaves fewer than three characters to stand before the
// "...": the callers then keep the text they had.
std::optional<QString> FitText(const QString& text, int width, int maxLines, const TextMeasurer& measurer);

// `fitted`, the fitting of `text` by FitText, with a hyphen at the end of each line that cuts a word in two
// (FitText breaks after any letter outside A-Z, so after an accented one too), where the hyphen still fits
// the width. The last line is left as it is.
QString HyphenateBrokenWords(const QString& text, const QString& fitted, int width, const TextMeasurer& measurer);

} // namespace grid
