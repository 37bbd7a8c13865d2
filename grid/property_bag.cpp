/*
 * Turns typed values into text and back, and keeps that text under its key in one ordered list of
 * entries. The write methods encode a value and hand it to store; the read methods look the key up
 * with find and decode what it holds. Loading a text only splits it into entries and stores their
 * values undecoded, so a malformed value raises its error when its key is read, not at loading.
 */
#include "grid/property_bag.h"

#include "platform/vb_error.h"

#include <QStringList>
#include <limits>

namespace {

// Quotes inside are doubled so that unquoted can tell them from the closing one: a"b is written
// "a""b".
QString quoted(const QString& text) {
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

// Reads a quoted text at the start of `text`; `rest` receives what follows the closing quote.
std::optional<QString> unquoted(QStringView text, QStringView* rest) {
    if (!text.startsWith(QLatin1Char('"'))) return std::nullopt;
    QString result;
    // Starts after the opening quote. From "a""b", 8 the result is a"b and `rest` is the comma and
    // what follows it.
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('"')) {
            result += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
            result += QLatin1Char('"');
            ++i;
        } else {
            *rest = text.mid(i + 1);
            return result;
        }
    }
    // The text ended before a closing quote; `rest` has not been set.
    return std::nullopt;
}

QString encodeFont(const GridFont& font) {
    QStringList style;
    if (font.Bold) style << QStringLiteral("Bold");
    if (font.Italic) style << QStringLiteral("Italic");
    if (font.Underline) style << QStringLiteral("Underline");
    if (style.isEmpty()) style << QStringLiteral("Regular");
    // QString::number writes a decimal point in any locale, so the size never adds a comma to the
    // three parts decodeFont expects.
    return quoted(font.Name) + QStringLiteral(", ") + QString::number(font.Size, 'g', 15) + QStringLiteral(", ") +
           style.join(QLatin1Char(' '));
}

std::optional<GridFont> decodeFont(QStringView text) {
    QStringView rest;
    const std::optional<QString> face = unquoted(text, &rest);
    if (!face) return std::nullopt;
    // The face is taken off first, so a comma inside it does no harm. What remains, such as `,
    // 8.25, Bold`, splits into three parts, the first blank.
    const QList<QStringView> parts = rest.split(QLatin1Char(','));
    if (parts.size() != 3 || !parts[0].trimmed().isEmpty()) return std::nullopt;
    GridFont font{*face};
    bool ok = false;
    font.Size = parts[1].trimmed().toDouble(&ok);
    if (!ok || font.Size <= 0) return std::nullopt;
    // The words may come in any order and any case. Regular is accepted but sets nothing, and an
    // unknown word rejects the whole font.
    for (QStringView word : parts[2].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (word.compare(QLatin1String("Bold"), Qt::CaseInsensitive) == 0)
            font.Bold = true;
        else if (word.compare(QLatin1String("Italic"), Qt::CaseInsensitive) == 0)
            font.Italic = true;
        else if (word.compare(QLatin1String("Underline"), Qt::CaseInsensitive) == 0)
            font.Underline = true;
        else if (word.compare(QLatin1String("Regular"), Qt::CaseInsensitive) != 0)
            return std::nullopt;
    }
    return font;
}

// A whole number as decimal, or as &H… hex (a 32-bit pattern, so &H80000005& is a system colour).
std::optional<int64_t> decodeWhole(QStringView text) {
    bool ok = false;
    if (text.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        QStringView digits = text.mid(2);
        if (digits.endsWith(QLatin1Char('&'))) digits.chop(1);
        if (digits.isEmpty() || digits.size() > 8) return std::nullopt;
        const uint32_t pattern = digits.toUInt(&ok, 16);
        // The cast to signed keeps the bits: &H80000005& becomes -2147483643 and &HFFFFFFFF&
        // becomes -1.
        return ok ? std::optional<int64_t>(static_cast<int32_t>(pattern)) : std::nullopt;
    }
    // A decimal too large for 64 bits fails here, so it is reported as unreadable and not as an
    // overflow.
    const int64_t value = text.toLongLong(&ok);
    return ok ? std::optional<int64_t>(value) : std::nullopt;
}

[[noreturn]] void invalidValue(const QString& key, const QString& text) {
    // Both texts are put in by one call, so a %2 inside the key is not taken for a place marker.
    throw VbError(kInvalidPropertyValue, QStringLiteral("Valor inválido para a propriedade \"%1\": %2").arg(key, text));
}

[[noreturn]] void invalidLine(int line, QStringView text) {
    throw VbError(kInvalidPropertyValue,
                  QStringLiteral("Conjunto de propriedades inválido na linha %1: %2").arg(line).arg(text.trimmed()));
}

} // namespace

// Carries another error code than invalidValue, so a handler can tell a number out of range from a
// text that is no number.
void throwPropertyOverflow(const QString& key, const QString& storedText) {
    throw VbError(vb_errors::kOverflow,
                  QStringLiteral("Valor fora do intervalo para a propriedade \"%1\": %2").arg(key, storedText));
}

// An entry ends at a line break outside quotes. When a key comes twice, the later value replaces
// the earlier one in its place.
PropertyBag PropertyBag::fromText(const QString& text) {
    PropertyBag bag;
    int line = 1;
    qsizetype pos = 0;
    while (pos < text.size()) {
        // A quoted text may span lines; an error names the line its entry starts on.
        const int firstLine = line;
        qsizetype end = pos;
        bool inText = false;
        for (; end < text.size() && (inText || text[end] != QLatin1Char('\n')); ++end) {
            // A doubled quote flips the flag twice and so leaves it as it was.
            if (text[end] == QLatin1Char('"')) inText = !inText;
            if (text[end] == QLatin1Char('\n')) ++line;
        }
        const QStringView entry = QStringView(text).mid(pos, end - pos);
        // Steps over the line break; after the last entry this passes the end of the text and
        // stops the loop.
        pos = end + 1;
        ++line;
        if (entry.trimmed().isEmpty()) continue;
        // Only the first equals sign separates, so a value may contain more of them.
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        const QStringView key = equals < 0 ? QStringView() : entry.left(equals).trimmed();
        // Refuses an unclosed quote, a missing equals sign or key, and a line such as "a=b", whose
        // equals sign lies inside the quotes.
        if (inText || key.isEmpty() || key.contains(QLatin1Char('"'))) invalidLine(firstLine, entry);
        bag.store(key.toString(), entry.mid(equals + 1).trimmed().toString());
    }
    return bag;
}

QString PropertyBag::toText() const {
    QString text;
    for (const Entry& entry : m_entries)
        text += entry.key + QStringLiteral(" = ") + entry.value + QLatin1Char('\n');
    return text;
}

// Keys match whatever their case. A replaced value keeps the entry's position and the spelling of
// its first key.
void PropertyBag::store(const QString& key, const QString& encodedValue) {
    for (Entry& entry : m_entries) {
        if (entry.key.compare(key, Qt::CaseInsensitive) == 0) {
            entry.value = encodedValue;
            return;
        }
    }
    m_entries.push_back({key, encodedValue});
}

// The pointer leads into m_entries, so it must not be kept across a store, which may move or
// overwrite the entry.
const QString* PropertyBag::find(const QString& key) const {
    for (const Entry& entry : m_entries)
        if (entry.key.compare(key, Qt::CaseInsensitive) == 0) return &entry.value;
    return nullptr;
}

void PropertyBag::writeBoolean(const QString& key, bool value, std::optional<bool> defaultValue) {
    // An empty optional differs from every value, so without a default this test always passes.
    if (value != defaultValue) store(key, value ? QStringLiteral("-1") : QStringLiteral("0"));
}

void PropertyBag::writeLong(const QString& key, int32_t value, std::optional<int32_t> defaultValue) {
    if (value != defaultValue) store(key, QString::number(value));
}

void PropertyBag::writeInteger(const QString& key, int16_t value, std::optional<int16_t> defaultValue) {
    if (value != defaultValue) store(key, QString::number(value));
}

void PropertyBag::writeColor(const QString& key, int32_t value, std::optional<int32_t> defaultValue) {
    // The unsigned cast writes a negative colour as its bit pattern, padded to eight digits: 255
    // gives &H000000FF&.
    if (value != defaultValue)
        store(key, QStringLiteral("&H%1&").arg(static_cast<uint32_t>(value), 8, 16, QLatin1Char('0')).toUpper());
}

void PropertyBag::writeString(const QString& key, const QString& value, std::optional<QString> defaultValue) {
    if (value != defaultValue) store(key, quoted(value));
}

void PropertyBag::writeFont(const QString& key, const GridFont& value, std::optional<GridFont> defaultValue) {
    if (value != defaultValue) store(key, encodeFont(value));
}

// The range is checked on 64 bits, before the callers narrow the result. For readInteger, 40000
// raises the overflow error, while abc raises the invalid value error.
int64_t PropertyBag::readWhole(const QString& key, const QString& text, int64_t lowest, int64_t highest) const {
    const std::optional<int64_t> value = decodeWhole(text);
    if (!value) invalidValue(key, text);
    if (*value < lowest || *value > highest) throwPropertyOverflow(key, text);
    return *value;
}

bool PropertyBag::readBoolean(const QString& key, bool defaultValue) const {
    const QString* text = find(key);
    // Any number but 0 counts as true, as long as it fits 16 bits.
    return text ? readWhole(key, *text, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()) != 0
                : defaultValue;
}

int32_t PropertyBag::readLong(const QString& key, int32_t defaultValue) const {
    const QString* text = find(key);
    return text ? static_cast<int32_t>(
                      readWhole(key, *text, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()))
                : defaultValue;
}

int16_t PropertyBag::readInteger(const QString& key, int16_t defaultValue) const {
    const QString* text = find(key);
    // Hex is read as 32 bits here too: &HFFFF is 65535 and overflows, while &HFFFFFFFF is -1.
    return text ? static_cast<int16_t>(
                      readWhole(key, *text, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()))
                : defaultValue;
}

QString PropertyBag::readString(const QString& key, const QString& defaultValue) const {
    const QString* text = find(key);
    if (!text) return defaultValue;
    QStringView rest;
    const std::optional<QString> value = unquoted(*text, &rest);
    // Anything after the closing quote makes the value invalid, and so does a text without quotes.
    if (!value || !rest.isEmpty()) invalidValue(key, *text);
    return *value;
}

GridFont PropertyBag::readFont(const QString& key, const GridFont& defaultValue) const {
    const QString* text = find(key);
    if (!text) return defaultValue;
    const std::optional<GridFont> font = decodeFont(*text);
    // A font is taken whole or not at all: the default does not fill in for a part that cannot be
    // read.
    if (!font) invalidValue(key, *text);
    return *font;
}
