#include "grid/cell_number.h"

#include <QString>
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace grid {
namespace {

bool isBlank(QChar c) {
    return c == u' ';
}

std::optional<double> readRadix(std::string_view digits, int radix) {
    if (digits.empty() || digits.size() > 21) return std::nullopt;
    unsigned long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, radix);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return static_cast<double>(value);
}

// Decimal number in Brazilian Portuguese: optional minus, digits with thousands points in groups of
// three, optional decimal comma. Anything else fails.
std::optional<double> readDecimal(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    size_t i = 0;
    if (i < text.size() && text[i] == '-') plain += text[i++];
    int digits = 0;
    int groupLength = 0;
    bool grouped = false;
    for (; i < text.size() && text[i] != ','; ++i) {
        const char c = text[i];
        if (c == '.') {
            if ((grouped ? groupLength != 3 : (groupLength < 1 || groupLength > 3))) return std::nullopt;
            grouped = true;
            groupLength = 0;
        } else if (c >= '0' && c <= '9') {
            plain += c;
            ++digits;
            ++groupLength;
        } else {
            return std::nullopt;
        }
    }
    if (grouped && groupLength != 3) return std::nullopt;
    if (i < text.size()) { // decimal comma
        plain += '.';
        for (++i; i < text.size(); ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            plain += text[i];
            ++digits;
        }
    }
    if (digits == 0) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
    return value;
}

std::optional<double> readNumber(std::string_view text) {
    if (text.starts_with("&H")) return readRadix(text.substr(2), 16);
    if (text.starts_with("&O")) return readRadix(text.substr(2), 8);
    return readDecimal(text);
}

std::optional<bool> booleanWord(QStringView word, Qt::CaseSensitivity cs) {
    if (word.compare(QLatin1StringView("TRUE"), cs) == 0 || word.compare(QLatin1StringView("VERDADEIRO"), cs) == 0)
        return true;
    if (word.compare(QLatin1StringView("FALSE"), cs) == 0 || word.compare(QLatin1StringView("FALSO"), cs) == 0)
        return false;
    return std::nullopt;
}

std::optional<bool> readBooleanWord(QStringView text) {
    const QStringView trimmed = text.trimmed();
    // Every text a grid takes is read as a number for its column's total, names too, so most texts are no word: the
    // words begin with T, F or V, and no other letter upper-cases into the start of one. An ASCII text is compared as
    // it stands, without the two strings upper-casing makes; any other is upper-cased first, as a few such letters
    // become ASCII ones (a dotless i becomes an I).
    if (trimmed.isEmpty() || !QStringView(u"tTfFvV").contains(trimmed.front())) return std::nullopt;
    if (std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c.unicode() < 128; }))
        return booleanWord(trimmed, Qt::CaseInsensitive);
    return booleanWord(trimmed.toString().toUpper(), Qt::CaseSensitive);
}

// Our number texts are ASCII; anything else cannot be one.
std::optional<std::string> asciiUpper(QStringView text) {
    std::string result;
    result.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() >= 128) return std::nullopt;
        result += static_cast<char>(c.toUpper().unicode());
    }
    return result;
}

QStringView trimBlanks(QStringView text) {
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

} // namespace

double rVal(QStringView text) {
    const QStringView s = trimBlanks(text);
    if (s.isEmpty()) return 0;

    std::string collected;
    qsizetype start = 0;
    if (s.size() >= 2 && s[0] == u'&') {
        const char16_t kind = s[1].toUpper().unicode();
        if (kind == u'H' || kind == u'O') {
            collected += '&';
            collected += kind == u'H' ? 'H' : 'O';
            start = 2;
        }
    }
    const bool hex = collected.size() == 2 && collected[1] == 'H';
    for (qsizetype i = start; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if ((c >= u'0' && c <= u'9') || c == u',' || c == u'-' || c == u'.') {
            collected += static_cast<char>(c);
        } else if (c == u'$' || c == u'\u00A3' || c == u' ' || c == u'/') {
            continue;
        } else if (hex && ((c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'))) {
            collected += static_cast<char>(c & ~0x20);
        } else {
            break;
        }
    }
    if (collected.empty()) return readBooleanWord(s).value_or(false) ? -1.0 : 0.0;

    std::optional<double> value = readNumber(collected);
    if (!value || *value == 0) {
        for (char& c : collected)
            if (c == '.') c = ',';
        value = readNumber(collected);
    }
    return value.value_or(0.0);
}

std::optional<double> readLocaleNumber(QStringView text) {
    const std::optional<std::string> ascii = asciiUpper(trimBlanks(text));
    if (!ascii) return std::nullopt;
    return readNumber(*ascii);
}

std::optional<bool> readBoolean(QStringView text) {
    if (const std::optional<bool> word = readBooleanWord(text)) return word;
    if (const std::optional<double> number = readLocaleNumber(text)) return *number != 0;
    return std::nullopt;
}

std::optional<int32_t> roundToLong(double value) {
    const double rounded = std::nearbyint(value);
    // Also false for NaN, whose conversion to an integer would be undefined.
    if (!(rounded >= INT32_MIN && rounded <= INT32_MAX)) return std::nullopt;
    return static_cast<int32_t>(rounded);
}

int32_t clampToLong(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

QString numberText(double value) {
    // Fifteen significant digits, never an exponent: rVal stops at an "E" and would read 1E+20 as 1.
    if (value == 0 || !std::isfinite(value)) return QStringLiteral("0");
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const int decimals = std::clamp(14 - magnitude, 0, 30);
    QString text = QString::number(value, 'f', decimals);
    if (decimals > 0) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.')) text.chop(1);
    }
    text.replace(u'.', u',');
    return text == u"-0" ? QStringLiteral("0") : text;
}

QString booleanText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace grid
