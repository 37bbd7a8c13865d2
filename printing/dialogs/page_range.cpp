#include "printing/dialogs/page_range.h"

#include <QList>
#include <limits>
#include <optional>

namespace modDeclare {
namespace {

constexpr int64_t kTooLarge = int64_t{1} << 40; // beyond 16 bits already; stops growth on endless digits

// A page number as typed: blanks skipped wherever they stand, an optional leading minus, digits up to the
// first other character. None when it does not fit 16 bits.
std::optional<int16_t> readPageNumber(QStringView text) {
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && text[i] == u' ')
            ++i;
    };
    skipBlanks();
    bool negative = false;
    if (i < text.size() && text[i] == u'-') {
        negative = true;
        ++i;
    }
    int64_t value = 0;
    for (skipBlanks(); i < text.size() && text[i] >= u'0' && text[i] <= u'9'; skipBlanks()) {
        value = std::min(value * 10 + (text[i].unicode() - u'0'), kTooLarge);
        ++i;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max()) return std::nullopt;
    return static_cast<int16_t>(value);
}

} // namespace

bool ValidPageRange(const QString& text) {
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (!QStringLiteral("0123456789-, ").contains(c)) return false;
    int16_t first = 0;
    int16_t last = 0;
    for (QStringView part : QStringView(text).split(u','))
        if (!ParsePageRange(part.toString(), first, last)) return false;
    return true;
}

bool ParsePageRange(const QString& text, int16_t& first, int16_t& last) {
    if (text.isEmpty()) return false;
    const qsizetype hyphen = text.indexOf(u'-');
    const QStringView whole(text);
    const std::optional<int16_t> from = readPageNumber(hyphen < 0 ? whole : whole.left(hyphen));
    if (!from) return false;
    first = *from;
    const std::optional<int16_t> to = hyphen < 0 ? from : readPageNumber(whole.mid(hyphen + 1));
    if (!to) return false;
    last = *to;
    return first <= last && first > 0 && last > 0;
}

} // namespace modDeclare
