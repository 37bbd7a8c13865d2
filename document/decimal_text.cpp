#include "document/decimal_text.h"

#include <charconv>
#include <cmath>
#include <string>

QString shortestDecimal(float value) {
    char digits[32];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    return QString::fromLatin1(digits, written.ptr - digits);
}

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool isBlank(QChar c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// Copies the run of digits at `i` into `ascii`; answers how many there were.
qsizetype copyDigits(QStringView text, qsizetype& i, std::string& ascii) {
    const qsizetype start = i;
    for (; i < text.size() && isDigit(text[i]); ++i)
        ascii += static_cast<char>(text[i].unicode());
    return i - start;
}

} // namespace

// Checked by hand rather than by a regular expression: a document file holds hundreds of thousands of numbers.
std::optional<double> parseDecimal(QStringView text) {
    qsizetype i = 0;
    const qsizetype end = text.size();
    while (i < end && isBlank(text[i]))
        ++i;
    std::string ascii; // from_chars takes neither blanks nor a "+" before the digits
    if (i < end && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-') ascii += '-';
        ++i;
    }
    qsizetype digits = copyDigits(text, i, ascii);
    if (i < end && text[i] == u'.') {
        ascii += '.';
        ++i;
        digits += copyDigits(text, i, ascii);
    }
    if (digits == 0) return std::nullopt;
    if (i < end && (text[i] == u'e' || text[i] == u'E')) {
        ascii += 'e';
        ++i;
        if (i < end && (text[i] == u'+' || text[i] == u'-')) ascii += static_cast<char>(text[i++].unicode());
        if (copyDigits(text, i, ascii) == 0) return std::nullopt;
    }
    while (i < end && isBlank(text[i]))
        ++i;
    if (i != end) return std::nullopt;
    double value = 0;
    const auto [stop, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (error != std::errc() || stop != ascii.data() + ascii.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}
