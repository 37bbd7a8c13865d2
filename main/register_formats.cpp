/*
 * Turns typed text into its punctuated form by filling masks, chosen by the number of characters
 * alone, and sorts the dismissal box's text into empty, date or invalid. Nothing checks that the
 * characters are digits.
 */
#include "main/register_formats.h"

namespace register_formats {

QString applyMask(const QString& mask, const QString& text) {
    QString formatted;
    qsizetype next = 0;
    for (const QChar c : mask) {
        if (c != '@') {
            formatted += c;
        } else if (next < text.size()) {
            formatted += text[next++];
        }
    }
    return formatted;
}

QString phoneFormat(const QString& text) {
    // The two rules run one after the other: a ten-character text formatted by the first has fourteen,
    // so the second leaves it alone.
    QString formatted = text;
    // "1123456789" becomes "(11) 2345-6789".
    if (formatted.size() == 10) formatted = applyMask(QStringLiteral("(@@) @@@@-@@@@"), formatted);
    if (formatted.size() == 8) formatted = applyMask(QStringLiteral("@@@@-@@@@"), formatted);
    return formatted;
}

QString postalCodeFormat(const QString& text) {
    return text.size() == 8 ? applyMask(QStringLiteral("@@.@@@-@@@"), text) : text;
}

QString taxIdSearchText(const QString& answer) {
    QString bare = answer;
    bare.remove('.').remove('-').remove('/');
    if (bare.size() == 14) return applyMask(QStringLiteral("@@.@@@.@@@/@@@@-@@"), bare);
    // "123.456.789-01" is first stripped to 11 characters and comes back the same, so typed
    // punctuation makes no difference.
    if (bare.size() == 11) return applyMask(QStringLiteral("@@@.@@@.@@@-@@"), bare);
    return bare;
}

DismissalKind dismissalKind(const QString& text) {
    QString marks = text;
    // Stripping serves only the test for emptiness; the date is read from the original text, which
    // needs its slashes.
    marks.remove(' ').remove('/');
    if (marks.isEmpty()) return DismissalKind::Empty;
    return dismissalDate(text) ? DismissalKind::Date : DismissalKind::Invalid;
}

std::optional<QDate> dismissalDate(const QString& text) {
    const QDate day = QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!day.isValid()) return std::nullopt;
    return day;
}

} // namespace register_formats
