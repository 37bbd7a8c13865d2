#include "grid/text_measure.h"

#include <QFontMetrics>
#include <algorithm>

namespace grid {

FontTextMeasurer::FontTextMeasurer(const QFont& font) : m_font(font) {}

int FontTextMeasurer::width(const QString& text) const {
    return QFontMetrics(m_font).horizontalAdvance(text);
}

int FontTextMeasurer::lineHeight() const {
    return QFontMetrics(m_font).height();
}

int FontTextMeasurer::ascent() const {
    return QFontMetrics(m_font).ascent();
}

std::unique_ptr<TextMeasurer> FontTextMeasureSource::measurerFor(const QFont& font) const {
    return std::make_unique<FontTextMeasurer>(font);
}

int TextLayout::widest() const {
    return widths.isEmpty() ? 0 : *std::max_element(widths.begin(), widths.end());
}

namespace {

const QString kEllipsis = QStringLiteral("...");

// Blanks only, as the program's texts are trimmed everywhere: tabs and other white space stay.
QString trimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

QStringList splitAtLineBreaks(const QString& text) {
    QString unified = text;
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    unified.replace(u'\r', u'\n');
    return unified.split(u'\n');
}

// Greedy breaking at blanks; the blank a line is broken at belongs to neither line.
QStringList wrapAtBlanks(const QString& paragraph, int boxWidth, const TextMeasurer& measurer) {
    QStringList lines;
    const QStringList words = paragraph.split(u' ');
    QString line = words.first();
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString candidate = line + u' ' + words.at(i);
        if (measurer.width(candidate) <= boxWidth) {
            line = candidate;
        } else {
            lines << line;
            line = words.at(i);
        }
    }
    lines << line;
    return lines;
}

// A line shows at most a character per pixel of its box, and the ellipsis: a longer one is cut without measuring it
// whole (a cell of 100,000 characters would take a long shaping at every paint).
qsizetype longestShown(int boxWidth) {
    return std::max(boxWidth, 0) + kEllipsis.size();
}

bool tooWide(const QString& line, int boxWidth, const TextMeasurer& measurer) {
    return line.size() > longestShown(boxWidth) || measurer.width(line) > boxWidth;
}

// The longest start of the line that fits with "..." after it, found by halving: a longer start is never narrower.
// Only a start the box could show is measured.
QString cutWithEllipsis(const QString& line, int boxWidth, const TextMeasurer& measurer) {
    qsizetype fits = 0;                                                        // a start known to fit (none is "...")
    qsizetype wide = std::min<qsizetype>(line.size(), longestShown(boxWidth)); // a start known not to fit
    while (wide - fits > 1) {
        const qsizetype keep = fits + (wide - fits) / 2;
        if (measurer.width(line.left(keep) + kEllipsis) <= boxWidth)
            fits = keep;
        else
            wide = keep;
    }
    return fits > 0 ? line.left(fits) + kEllipsis : kEllipsis;
}

} // namespace

TextLayout LayoutText(const QString& text, int flags, int boxWidth, const TextMeasurer& measurer) {
    TextLayout layout;
    layout.lineHeight = measurer.lineHeight();
    if (flags & dt::kSingleLine) {
        layout.lines << text;
    } else {
        for (const QString& paragraph : splitAtLineBreaks(text)) {
            if (flags & dt::kWordBreak)
                layout.lines << wrapAtBlanks(paragraph, boxWidth, measurer);
            else
                layout.lines << paragraph;
        }
    }
    for (QString& line : layout.lines) {
        if ((flags & dt::kWordEllipsis) && tooWide(line, boxWidth, measurer))
            line = cutWithEllipsis(line, boxWidth, measurer);
        layout.widths << measurer.width(line);
    }
    return layout;
}

namespace {

bool isWordCharacter(QChar ch) {
    const char16_t c = ch.unicode();
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

// The text FitText breaks into lines: its own line breaks turned into blanks, trimmed.
QString fittingSource(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return trimBlanks(t);
}

} // namespace

std::optional<QString> FitText(const QString& text, int width, int maxLines, const TextMeasurer& measurer) {
    const QString t = fittingSource(text);

    QString lines;
    QString current;
    qsizetype breakAt = 0;
    int lineCount = 0;
    for (const QChar ch : t) {
        current += ch;
        if (!isWordCharacter(ch)) breakAt = current.size();
        // A line exactly as wide as the room still fits: only a wider one is broken.
        if (breakAt != 0 && measurer.width(current) > width) {
            if (!lines.isEmpty()) lines += QStringLiteral("\r\n");
            lines += trimBlanks(current.left(breakAt));
            current = trimBlanks(current.mid(breakAt));
            breakAt = 0;
            if (maxLines != -1) ++lineCount;
        }
        if (lineCount == maxLines) break;
    }

    if (maxLines == -1 || lineCount < maxLines) {
        if (maxLines != -1) current = trimBlanks(current);
        if (current.isEmpty()) return lines;
        if (lines.isEmpty()) return current;
        return lines + QStringLiteral("\r\n") + current;
    }
    if (!current.isEmpty()) current = u' ' + current.left(current.size() - 1);
    const QString joined = lines + current;
    if (joined.size() < kEllipsis.size()) return std::nullopt;
    return trimBlanks(joined.left(joined.size() - kEllipsis.size())) + kEllipsis;
}

QString HyphenateBrokenWords(const QString& text, const QString& fitted, int width, const TextMeasurer& measurer) {
    const QString source = fittingSource(text);
    QStringList lines = fitted.split(QStringLiteral("\r\n"));
    qsizetype end = 0; // where the line just read ends in the source
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        QString& line = lines[i];
        const qsizetype start = source.indexOf(line, end);
        if (line.isEmpty() || start < 0) break;
        end = start + line.size();
        const bool wordGoesOn = end < source.size() && source.at(end).isLetter() && line.back().isLetter();
        if (wordGoesOn && measurer.width(line + u'-') <= width) line += u'-';
    }
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace grid
