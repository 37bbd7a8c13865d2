/*
 * Turns the text inside markup tags into typed values and converts colours between text and
 * number. GetTagAttribute cuts one NAME=value piece out of a tag and hands it to
 * GetAttributeValue, which sends values beginning with # through HexToColor. The result then
 * becomes an alignment code, a float or a QString.
 */
#include "document/tag_values.h"

#include "document/decimal_text.h"

#include <cmath>
#include <optional>

namespace modDeclare {
namespace {

constexpr int kColorTextLength = 7;

// The value of one hexadecimal digit, so F and f both give 15; -1 makes HexToColor refuse the
// text.
int hexDigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    return -1;
}

// A tag's number, read the same on every machine: a pt_BR reader would take "8.5" for 85, and the program's own
// tags are written with "." whatever the locale. Beyond a single's range is no number a tag can carry; the value
// then stays text.
std::optional<float> readTagNumber(const QString& text) {
    const std::optional<double> value = parseDecimal(text);
    if (!value) return std::nullopt;
    const auto single = static_cast<float>(*value);
    if (!std::isfinite(single)) return std::nullopt;
    return single;
}

int32_t alignmentOf(const QString& value) {
    if (value == QLatin1String("RIGHT")) return 2;
    if (value == QLatin1String("CENTRE") || value == QLatin1String("CENTER")) return 1;
    return 0;
}

} // namespace

int32_t HexToColor(const QString& text) {
    if (text.size() != kColorTextLength || text[0] != u'#') return 0;
    int32_t channels[3] = {};
    for (int c = 0; c < 3; ++c) {
        const int high = hexDigitValue(text[1 + 2 * c]);
        const int low = hexDigitValue(text[2 + 2 * c]);
        if (high < 0 || low < 0) return 0;
        channels[c] = high * 16 + low;
    }
    // Red is not shifted: #FF8000 has the channels 255, 128 and 0 and gives 255 + 32768 = 33023.
    return channels[0] + channels[1] * 256 + channels[2] * 65536;
}

QString ColorToHex(int32_t color) {
    const auto bits = static_cast<uint32_t>(color);
    QString text(QLatin1Char('#'));
    for (int shift : {0, 8, 16})
        text += QStringLiteral("%1").arg((bits >> shift) & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    return text;
}

QString GetAttributeValue(const QString& tagText) {
    const qsizetype equals = tagText.indexOf(u'=');
    if (equals < 0) return QString();
    const QString value = tagText.mid(equals + 1);
    if (value.startsWith(u'#')) return QString::number(HexToColor(value));
    return value;
}

QVariant GetTagAttribute(const QString& tagText, const QString& attributeName) {
    const qsizetype start = tagText.indexOf(attributeName);
    std::optional<QString> value;
    if (start >= 0) {
        // No blank after the name means the attribute is the last one, so the piece runs to the
        // tag's end.
        const qsizetype blank = tagText.indexOf(u' ', start + 1);
        value = GetAttributeValue(blank < 0 ? tagText.mid(start) : tagText.mid(start, blank - start));
    }
    // Tested before the absence check, so a missing ALIGN still gives the int 0, not the float 0.
    if (attributeName == QLatin1String("ALIGN")) return alignmentOf(value.value_or(QString()));
    if (!value) return 0.0f;
    if (const std::optional<float> number = readTagNumber(*value)) return *number;
    return *value;
}

} // namespace modDeclare
