/*
 * Measures text with Qt's font metrics on a one-pixel image set to the layout resolution and
 * converts pixels to twips. Every measurement first gets its MeasuredFont from measured, which
 * creates it on first use; text widths are then sums of grapheme widths kept there. The const
 * methods fill these caches without a lock, so one object belongs to one thread at a time.
 */
#include "document/font_metrics_600.h"

#include "document/text_pieces.h"
#include "platform/stand_in_fonts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double kMetresPerInch = 0.0254;
constexpr char16_t kDirectWidths = 256; // Latin-1 graphemes are looked up in an array, the rest in a hash

// The name is case-folded, so "Arial" and "ARIAL" share an entry; 10-point bold Arial gives
// "arial|10|100".
QString cacheKey(const FontSpec& spec) {
    return QStringLiteral("%1|%2|%3%4%5")
        .arg(spec.name.toCaseFolded())
        .arg(static_cast<double>(spec.size))
        .arg(int(spec.bold))
        .arg(int(spec.italic))
        .arg(int(spec.underline));
}

// A size in points as whole pixels at the layout resolution, rounded as Qt rounds a size in points: to a
// hundredth of a pixel, then to a whole one.
int layoutPixels(float points) {
    // For 8 points: 480050 / 72 is 6667 hundredths after the floor, 66.67 pixels, so 67. The
    // minimum of 1 matters for sizes not limited beforehand, as Qt needs a pixel size above zero.
    const double hundredths = std::floor((double{points} * kLayoutDotsPerInch * 100 + 50) / 72);
    return std::max(1, static_cast<int>(std::lround(hundredths / 100)));
}

} // namespace

struct FontMetrics600::MeasuredFont {
    MeasuredFont(const FontSpec& spec, const QImage& device)
        : metrics(FontMetrics600::layoutFont(spec), &device), lineTwips(metrics.lineSpacing() * kTwipsPerLayoutPixel) {
        // NaN marks a width not measured yet; zero could not, as a character may have no advance.
        direct.fill(NAN);
    }

    // Measures a grapheme once and then answers from the cache. A Latin-1 character already known
    // returns before a QString is made, which keeps the commonest case free of allocation.
    float width(QStringView grapheme) {
        const bool single = grapheme.size() == 1 && grapheme[0].unicode() < kDirectWidths;
        if (single && !std::isnan(direct[grapheme[0].unicode()])) return direct[grapheme[0].unicode()];
        const QString text = grapheme.toString();
        if (!single) {
            const auto known = others.constFind(text);
            if (known != others.cend()) return *known;
        }
        // The advance is in layout pixels: 50 of them become 120 twips.
        const auto twips = static_cast<float>(metrics.horizontalAdvance(text) * kTwipsPerLayoutPixel);
        if (single)
            direct[grapheme[0].unicode()] = twips;
        else
            others.insert(text, twips);
        return twips;
    }

    // Must stay declared before lineTwips, whose initialiser reads it: members are initialised in
    // the order of declaration.
    QFontMetricsF metrics;
    double lineTwips;
    double accentTop = NAN; // measured when first asked
    std::array<float, kDirectWidths> direct;
    QHash<QString, float> others;
};

FontMetrics600::FontMetrics600() : m_device(1, 1, QImage::Format_ARGB32) {
    // QImage stores whole dots per metre: 600 / 0.0254 is rounded to 23622.
    const int dotsPerMetre = static_cast<int>(std::lround(kLayoutDotsPerInch / kMetresPerInch));
    m_device.setDotsPerMeterX(dotsPerMetre);
    m_device.setDotsPerMeterY(dotsPerMetre);
}

// Defined here because destroying the map's unique_ptr entries needs the complete MeasuredFont.
FontMetrics600::~FontMetrics600() = default;

QFont FontMetrics600::layoutFont(const FontSpec& spec) {
    QFont font(familyFor(spec.name));
    font.setPixelSize(layoutPixels(spec.size));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

QString FontMetrics600::familyFor(const QString& name) {
    return standInFamily(name);
}

float FontMetrics600::sizeTaken(const FontSpec& font) const {
    return fontSizeWithinRange(font.size);
}

// Asked for every character laid out or drawn, mostly in the font asked for last: that one is found without a copy
// of the font's name.
FontMetrics600::MeasuredFont& FontMetrics600::measured(const FontSpec& font) const {
    // Limited before comparing and caching, so 2000 points and 1638 points find the same entry.
    const float size = sizeTaken(font);
    // The name is compared exactly here; another capitalisation misses this shortcut but reaches
    // the same entry through the folded key.
    if (m_last && size == m_lastSpec.size && font.bold == m_lastSpec.bold && font.italic == m_lastSpec.italic &&
        font.underline == m_lastSpec.underline && font.name == m_lastSpec.name)
        return *m_last;
    FontSpec spec = font;
    spec.size = size;
    std::unique_ptr<MeasuredFont>& entry = m_fonts[cacheKey(spec)];
    if (!entry) entry = std::make_unique<MeasuredFont>(spec, m_device);
    m_lastSpec = spec;
    // The MeasuredFont lives on the heap and entries are not removed, so this pointer stays valid
    // when the map grows.
    m_last = entry.get();
    return *entry;
}

float FontMetrics600::textWidth(const FontSpec& font, const QString& text) const {
    MeasuredFont& measuredFont = measured(font);
    // Summed in double and narrowed once at the end, so rounding does not build up along a long
    // line.
    double widest = 0;
    for (QStringView line : text_pieces::lines(text)) {
        double width = 0;
        text_pieces::forEachGrapheme(line, [&](QStringView grapheme) { width += measuredFont.width(grapheme); });
        widest = std::max(widest, width);
    }
    return static_cast<float>(widest);
}

float FontMetrics600::textHeight(const FontSpec& font, const QString& text) const {
    return static_cast<float>(static_cast<double>(text_pieces::lines(text).size()) * measured(font).lineTwips);
}

float FontMetrics600::graphemeWidth(const FontSpec& font, QStringView grapheme) const {
    return measured(font).width(grapheme);
}

// A grapheme is one line, unless it is a line break, which ends one and begins another.
float FontMetrics600::graphemeHeight(const FontSpec& font, QStringView grapheme) const {
    // The first character decides, so a carriage return with its line feed, one grapheme, counts
    // as two lines, matching textHeight.
    const bool lineBreak = !grapheme.isEmpty() && (grapheme[0] == u'\r' || grapheme[0] == u'\n');
    return static_cast<float>(measured(font).lineTwips * (lineBreak ? 2 : 1));
}

float FontMetrics600::ascent(const FontSpec& font) const {
    return static_cast<float>(measured(font).metrics.ascent() * kTwipsPerLayoutPixel);
}

float FontMetrics600::accentTop(const FontSpec& font) const {
    MeasuredFont& measuredFont = measured(font);
    if (std::isnan(measuredFont.accentTop)) {
        static const QString accentedCapitals = QString::fromUtf8("ÁÀÂÃÄÉÈÊÍÎÓÔÕÖÚÜ");
        // Heights above the baseline are negative in Qt's rectangle, hence the sign: a top of -50
        // pixels gives 120 twips. The result is kept, since working out ink bounds costs more than
        // reading a stored value.
        measuredFont.accentTop = -measuredFont.metrics.tightBoundingRect(accentedCapitals).top() * kTwipsPerLayoutPixel;
    }
    return static_cast<float>(measuredFont.accentTop);
}
