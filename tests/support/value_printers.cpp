/*
 * Turns Qt values into readable text for failing assertions. Texts go through printCodePoint one
 * code point at a time, quoted and escaped; lists and single characters build on that, and the
 * other types share one template that borrows QDebug's output.
 */
#include "tests/support/value_printers.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QUrl>
#include <QVariant>
#include <ostream>

namespace {

template <class T> void printAsQDebugWrites(const T& value, std::ostream* out) {
    QString text;
    // The temporary QDebug ends with this statement, which completes `text` before it is used;
    // nospace() keeps QDebug from adding blanks of its own.
    QDebug(&text).nospace() << value;
    *out << text.toStdString();
}

// A character a reader could not see or tell from another: a control, a format character, a space other than the
// plain one, a lone surrogate.
bool hidden(char32_t c) {
    // isPrint accepts a no-break space, so spaces need the separate test; the plain one is let
    // through.
    return c < 0x20 || c == 0x7F || !QChar::isPrint(c) || (QChar::isSpace(c) && c != u' ');
}

void printCodePoint(char32_t c, std::ostream* out) {
    switch (c) {
    case u'"':
        *out << "\\\"";
        return;
    case u'\\':
        *out << "\\\\";
        return;
    case u'\n':
        *out << "\\n";
        return;
    case u'\r':
        *out << "\\r";
        return;
    case u'\t':
        *out << "\\t";
        return;
    default:
        break;
    }
    if (hidden(c))
        *out << (c > 0xFFFF ? "\\U" : "\\u")
             << QString::number(uint(c), 16).toUpper().rightJustified(c > 0xFFFF ? 8 : 4, u'0').toStdString();
    else
        *out << QString::fromUcs4(&c, 1).toStdString();
}

} // namespace

void PrintTo(const QString& text, std::ostream* out) {
    *out << '"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            printCodePoint(QChar::surrogateToUcs4(unit, text[i + 1]), out);
            // Steps over the low half, already printed with the high one.
            ++i;
        } else {
            printCodePoint(unit.unicode(), out);
        }
    }
    *out << '"';
}

void PrintTo(const QStringList& texts, std::ostream* out) {
    if (texts.isEmpty()) {
        *out << "{}";
        return;
    }
    *out << "{ ";
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i > 0) *out << ", ";
        // Each text is quoted by the overload above, so a comma inside one cannot pass for a
        // separator: { "a, b", "c" }.
        PrintTo(texts[i], out);
    }
    *out << " }";
}

void PrintTo(QChar character, std::ostream* out) {
    // The code follows the quoted character, which tells look-alikes apart: "é" (U+00E9).
    PrintTo(QString(character), out);
    *out << " (U+" << QString::number(character.unicode(), 16).toUpper().rightJustified(4, u'0').toStdString() << ')';
}

void PrintTo(const QColor& value, std::ostream* out) {
    printAsQDebugWrites(value, out);
}
void PrintTo(const QDate& value, std::ostream* out) {
    printAsQDebugWrites(value, out);
}
void PrintTo(const QDateTime& value, std::ostream* out) {
    printAsQDebugWrites(value, out);
}
void PrintTo(const QFont& value, std::ostream* out) {
    printAsQDebugWrites(value, out);
}
void PrintTo(const QImage& value, std::ostream* out) {
    printAsQDebugWrites(value, out);
}
void PrintTo(const QPoint& value, std::ostream* out) {
    printAsQDebugWrites(value, out);
}
void PrintTo(const QPointF& value, std::ostream* out) {
    printAsQDebugWrites(value, out);
}
void PrintTo(const QRect& value, std::ostream* out) {
    printAsQDebugWrites(value, out);
}
void PrintTo(const QRectF& value, std::ostream* out) {
    printAsQDebugWrites(value, out);
}
void PrintTo(const QSize& value, std::ostream* out) {
    printAsQDebugWrites(value, out);
}
void PrintTo(const QSizeF& value, std::ostream* out) {
    printAsQDebugWrites(value, out);
}
void PrintTo(const QTime& value, std::ostream* out) {
    printAsQDebugWrites(value, out);
}
void PrintTo(const QUrl& value, std::ostream* out) {
    printAsQDebugWrites(value, out);
}
void PrintTo(const QVariant& value, std::ostream* out) {
    printAsQDebugWrites(value, out);
}

std::ostream& operator<<(std::ostream& out, const QString& text) {
    return out << text.toStdString();
}

namespace testing::internal {

std::string FormatForComparison<const char*, QString>::Format(const char* value) {
    // Converting to QString first sends the literal through the same PrintTo as the other side of
    // the comparison, so the two print with the same quotes and escapes. The bytes are read as
    // UTF-8.
    return ::testing::PrintToString(QString::fromUtf8(value));
}

std::string FormatForComparison<const char16_t*, QString>::Format(const char16_t* value) {
    return ::testing::PrintToString(QString::fromUtf16(value));
}

} // namespace testing::internal
