/*
 * Turns values into the CR LF lines of a document text and back. The writer appends to one string
 * and checks a value before adding its line, so a refusal leaves the text as it was. The reader
 * walks its string by one position: nextLine moves it, and the conversions only interpret the view
 * they are given. Both sides share the line end, the text markers and the backslash test, so a
 * change to one of these changes writing and reading together.
 */
#include "document/record_lines.h"

#include "document/decimal_text.h"
#include "platform/key_codes.h"

#include <QStringDecoder>
#include <QStringList>
#include <cmath>
#include <limits>

namespace document_file {
namespace {

constexpr QStringView kLineEnd = u"\r\n";
constexpr QStringView kTextStart = u"<TextContent>";
constexpr QStringView kTextEnd = u"</TextContent>";

// "</TextContent>" after `backslashes` or more "\": the text lines the writer marks with one "\" more.
bool isTextEndAfterBackslashes(QStringView line, qsizetype backslashes) {
    if (!line.endsWith(kTextEnd)) return false;
    const qsizetype count = line.size() - kTextEnd.size();
    // The writer asks with 0, to catch the bare marker as well; the reader asks with 1, because a
    // bare marker is the real end of the text.
    if (count < backslashes) return false;
    for (qsizetype i = 0; i < count; ++i)
        if (line[i] != u'\\') return false;
    return true;
}

[[noreturn]] void refuse(RecordWriter::What what, const QString& value, const char* because) {
    // One arg call fills the three places in a single pass, so a key that itself holds "%3" is
    // shown as it stands.
    throw VbError(vb_errors::kInvalidProcedureCall,
                  QStringLiteral("Não é possível gravar %1 \"%2\" no arquivo de documento, pois %3.")
                      .arg(QString::fromUtf8(what), value, QString::fromUtf8(because)));
}

void refuseLineBreak(const QString& value, RecordWriter::What what) {
    // A lone CR or LF is refused too, although only the pair ends a line for the reader.
    if (value.contains(u'\r') || value.contains(u'\n')) refuse(what, value, "contém uma quebra de linha");
}

QString finiteNumber(float value, RecordWriter::What what) {
    if (!std::isfinite(value)) refuse(what, QString::number(value), "não é um número finito");
    return shortestDecimal(value);
}

QString flagWord(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

bool isOneOf(QStringView value, std::initializer_list<QStringView> words) {
    for (QStringView word : words)
        if (value.compare(word, Qt::CaseInsensitive) == 0) return true;
    return false;
}

} // namespace

VbError damaged(const QString& reason) {
    return VbError(vb_errors::kBadFileFormat,
                   QStringLiteral("O arquivo de documento está danificado (%1).").arg(reason));
}

QString decodeText(const QByteArray& bytes) {
    // Stateless makes a sequence cut short by the end of the bytes an error at once; otherwise the
    // decoder would hold it back for a next call and report nothing.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    // One bad sequence discards the whole decoded text, and the bytes are read again one by one,
    // each giving exactly one character.
    text.resize(bytes.size());
    QChar* out = text.data();
    for (const char byte : bytes)
        *out++ = key_codes::charFromKeyAscii(static_cast<int16_t>(static_cast<uint8_t>(byte)));
    return text;
}

QString TagValue(QStringView line, QStringView name) {
    // With "<" and "=" in the search text, looking for "Top" does not stop at "<TopMargin=5>". For
    // "<Top=12>" the value starts at 5, the ">" stands at 7, and the result is "12".
    const QString opening = QLatin1Char('<') + name.toString() + QLatin1Char('=');
    const qsizetype start = line.indexOf(opening, 0, Qt::CaseInsensitive);
    if (start < 0) return QString();
    const qsizetype valueStart = start + opening.size();
    const qsizetype close = line.indexOf(u'>', valueStart);
    return (close < 0 ? line.mid(valueStart) : line.mid(valueStart, close - valueStart)).toString();
}

// ---- Writing ----

void RecordWriter::line(QStringView value) {
    m_text += value;
    m_text += kLineEnd;
}

void RecordWriter::plainText(const QString& value, What what) {
    refuseLineBreak(value, what);
    line(value);
}

void RecordWriter::plainWhole(int32_t value) {
    line(QString::number(value));
}

void RecordWriter::plainNumber(float value, What what) {
    line(finiteNumber(value, what));
}

void RecordWriter::plainFlag(bool value) {
    line(flagWord(value));
}

void RecordWriter::tagWhole(QStringView name, int32_t value) {
    tagLine(name, QString::number(value));
}

void RecordWriter::tagFlag(QStringView name, bool value) {
    tagLine(name, flagWord(value));
}

// The value is not checked here: the callers pass whole numbers and flag words, which hold neither
// ">" nor a line break. A free text would need a check, since TagValue stops at the first ">".
void RecordWriter::tagLine(QStringView name, QStringView value) {
    m_text += u'<';
    m_text += name;
    m_text += u'=';
    m_text += value;
    m_text += u'>';
    m_text += kLineEnd;
}

void RecordWriter::textContent(const QString& text) {
    line(kTextStart);
    for (QStringView textLine : QStringView(text).tokenize(kLineEnd)) {
        // "</TextContent>" is written as "\</TextContent>", and a line that already reads so gets
        // a second "\". The reader takes one off, so both come back as they were.
        if (isTextEndAfterBackslashes(textLine, 0)) m_text += u'\\';
        line(textLine);
    }
    line(kTextEnd);
}

void RecordWriter::fieldText(const QString& value, What what, bool refuseQuotes) {
    refuseLineBreak(value, what);
    // Inner quotes are written as they are, not doubled; fieldTextOf removes just the outer pair.
    if (refuseQuotes && value.contains(u'"')) refuse(what, value, "contém aspas");
    m_text += u'"';
    m_text += value;
    m_text += u'"';
    m_text += kLineEnd;
}

void RecordWriter::fieldWhole(int32_t value) {
    line(QString::number(value));
}

void RecordWriter::fieldNumber(float value, What what) {
    line(finiteNumber(value, what));
}

void RecordWriter::fieldFlag(bool value) {
    line(value ? u"#TRUE#" : u"#FALSE#");
}

QString RecordWriter::text(bool lastLineEnd) const {
    if (lastLineEnd || !m_text.endsWith(kLineEnd)) return m_text;
    return m_text.chopped(kLineEnd.size());
}

// ---- Reading ----

void RecordReader::fail(const QString& reason) const {
    throw damaged(QStringLiteral("linha %1: %2").arg(m_lineNumber).arg(reason));
}

// A last line without its CR LF is still a line, as the earlier program's reader took it.
QStringView RecordReader::nextLine() {
    if (m_position >= m_text.size()) {
        ++m_lineNumber;
        fail(QStringLiteral("o texto termina antes do fim do documento"));
    }
    const qsizetype end = m_text.indexOf(kLineEnd, m_position);
    const qsizetype stop = end < 0 ? m_text.size() : end;
    // The view points into m_text and holds only as long as the reader keeps that text.
    const QStringView line = QStringView(m_text).mid(m_position, stop - m_position);
    m_position = end < 0 ? m_text.size() : end + kLineEnd.size();
    ++m_lineNumber;
    return line;
}

double RecordReader::numericValue(QStringView value) const {
    std::optional<double> number;
    // Each comma becomes a point: "1,5" reads as 1.5, while a grouped "1.234,5" reaches
    // parseDecimal as "1.234.5".
    if (value.contains(u','))
        number = parseDecimal(value.toString().replace(u',', u'.'));
    else
        number = parseDecimal(value);
    if (!number) fail(QStringLiteral("\"%1\" não é um número").arg(value));
    return *number;
}

int32_t RecordReader::wholeOf(QStringView value) const {
    // Rounding comes before the range test, and the test before the cast, which is undefined
    // outside the range. 2.5 gives 2 and 3.5 gives 4; 2147483647.5 rounds up to 2147483648 and is
    // refused.
    const double number = std::nearbyint(numericValue(value));
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
        fail(QStringLiteral("%1 está fora dos limites de um número inteiro").arg(value));
    return static_cast<int32_t>(number);
}

int16_t RecordReader::integer16Of(QStringView value) const {
    const int32_t number = wholeOf(value);
    if (number < std::numeric_limits<int16_t>::min() || number > std::numeric_limits<int16_t>::max())
        fail(QStringLiteral("%1 está fora dos limites de um número inteiro de 16 bits").arg(value));
    return static_cast<int16_t>(number);
}

float RecordReader::numberOf(QStringView value) const {
    const auto number = static_cast<float>(numericValue(value));
    // Tested after the narrowing: 1e39 is finite as a double and becomes infinite only as a
    // single.
    if (!std::isfinite(number)) fail(QStringLiteral("%1 está fora dos limites de um número").arg(value));
    return number;
}

bool RecordReader::flagOf(QStringView value) const {
    if (isOneOf(value, {u"True", u"Verdadeiro", u"#TRUE#"})) return true;
    if (isOneOf(value, {u"False", u"Falso", u"#FALSE#"})) return false;
    // Reached when no word matches. The number is not rounded, so 0.4 counts as true, and a text
    // that is no number fails here.
    return numericValue(value) != 0;
}

QStringView RecordReader::fieldTextOf(QStringView line) {
    // The length test keeps a line of one single quote from serving as both its opening and its
    // closing quote.
    if (line.size() >= 2 && line.startsWith(u'"') && line.endsWith(u'"')) return line.mid(1, line.size() - 2);
    return line;
}

// The text is one stretch of the document text unless a line was marked; it is then taken line by line.
QString RecordReader::readTextContent() {
    const qsizetype start = m_position;
    bool marked = false;
    QStringView line = nextLine();
    // Only an exact match ends the text, in case and spacing too. Without one, nextLine raises at
    // the end of the document, which ends the loop.
    for (; line != kTextEnd; line = nextLine())
        marked = marked || isTextEndAfterBackslashes(line, 1);
    // The marker's offset in m_text, less the CR LF before it, which belongs to no text line. With
    // start 100 and "ab" as the text, the marker stands at 104 and the text ends at 102. A marker
    // on the first line has no such CR LF to drop.
    const qsizetype textEnd = line.data() - m_text.constData() - (line.data() > m_text.constData() + start ? 2 : 0);
    const QStringView text = QStringView(m_text).mid(start, std::max<qsizetype>(textEnd - start, 0));
    if (!marked) return text.toString();
    QStringList lines;
    for (QStringView textLine : text.tokenize(kLineEnd))
        lines << (isTextEndAfterBackslashes(textLine, 1) ? textLine.mid(1) : textLine).toString();
    return lines.join(kLineEnd);
}

} // namespace document_file
