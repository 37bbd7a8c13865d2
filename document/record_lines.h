#pragma once

#include "platform/vb_error.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>

// The document text of a saved document: one value per line, lines ended by CR LF. Two forms of line:
//  - field form (the document's own settings, the show flags of headers and footers, the counts, the bank
//    keys): a text between double quotes, a number, a flag as #TRUE# or #FALSE#;
//  - plain form (every line of an item record): the value as it stands; flags True or False.
// Numbers are written in the shortest form that reads back as the same single, with "." for the decimal
// point whatever the locale. The earlier program wrote its numbers as the user's locale did and its flags in
// the system's words, so the reader also takes decimal commas and the Portuguese Verdadeiro and Falso.
//
// The text is stored in UTF-8. A text that is not valid UTF-8 is read as Windows-1252, the code page of the
// files the earlier program wrote.
namespace document_file {

// VbError 321 "O arquivo de documento está danificado (reason).": every fault found while reading a file.
VbError damaged(const QString& reason);

QString decodeText(const QByteArray& bytes);

// The value of a tag line "<name=value>": the name is found without regard to case, the value runs to the
// next ">" or to the end of the line. Empty when the line holds no such tag.
QString TagValue(QStringView line, QStringView name);

// Builds a document text line by line. Values the format cannot hold back are refused before anything is
// written, with VbError 5 naming them: a line break in a one-line value (a key, a font or template name,
// the application name), a double quote in a text of the field form that asks for it, a number that is not
// finite.
class RecordWriter {
public:
    // What a refused value was, in a sentence: "a chave", "o nome de fonte"...
    using What = const char*;

    void plainText(const QString& value, What what);
    void plainWhole(int32_t value);
    void plainNumber(float value, What what);
    void plainFlag(bool value);
    void tagWhole(QStringView name, int32_t value); // "<name=value>"
    void tagFlag(QStringView name, bool value);
    // "<TextContent>", the text one line per line (an empty text is one empty line) and "</TextContent>". A
    // text line that reads "</TextContent>" after any number of "\" gets one "\" more, so it cannot end the text.
    void textContent(const QString& text);

    void fieldText(const QString& value, What what, bool refuseQuotes = false);
    void fieldWhole(int32_t value);
    void fieldNumber(float value, What what);
    void fieldFlag(bool value);

    // The text so far; with `lastLineEnd` false, without the CR LF of its last line.
    QString text(bool lastLineEnd = true) const;

private:
    void line(QStringView value);
    void tagLine(QStringView name, QStringView value);

    QString m_text;
};

// Reads a document text line by line. Every line and value that is missing or does not convert to its
// field's type raises damaged(), naming the line.
class RecordReader {
public:
    explicit RecordReader(QString text) : m_text(std::move(text)) {}

    // The next line as it stands (qcDocument.ReadValue before the conversion of its field).
    QString ReadValue() { return nextLine().toString(); }
    QStringView nextLine();
    int32_t lineNumber() const { return m_lineNumber; }

    // Conversions of a value of the current line: a whole number (halves to even), a 16-bit one, a single;
    // each takes a decimal comma as a point. A flag: True, False, Verdadeiro, Falso, #TRUE#, #FALSE# in any
    // case, or a number (not 0 is true).
    int32_t wholeOf(QStringView value) const;
    int16_t integer16Of(QStringView value) const;
    float numberOf(QStringView value) const;
    bool flagOf(QStringView value) const;
    // A text of the field form without its enclosing double quotes (as it stands when it has none).
    static QStringView fieldTextOf(QStringView line);

    int32_t readWhole() { return wholeOf(nextLine()); }
    int16_t readInteger16() { return integer16Of(nextLine()); }
    float readNumber() { return numberOf(nextLine()); }
    bool readFlag() { return flagOf(nextLine()); }
    QString readFieldText() { return fieldTextOf(nextLine()).toString(); }
    // The text lines up to the line "</TextContent>", joined by CR LF; the reader stands after "<TextContent>".
    QString readTextContent();

    [[noreturn]] void fail(const QString& reason) const;

private:
    double numericValue(QStringView value) const;

    QString m_text;
    qsizetype m_position = 0;
    int32_t m_lineNumber = 0;
};

} // namespace document_file
