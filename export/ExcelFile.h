#pragma once

#include "export/replacing_output.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <string>
#include <vector>

// One worksheet written as an Excel 2.x (BIFF2) file, record by record in the order of the calls: CreateFile
// opens the file and writes its fixed beginning (BOF and the 24 default number formats), every setting and
// cell member appends its record at once, and CloseFile appends the page breaks and EOF. Nothing is kept in
// memory but the page breaks, and nothing already written is read or moved.
//
// The file is written beside its place and takes the place of an old file of that name only at CloseFile,
// so an old file is never lost to an export that fails; a writer dropped without CloseFile leaves the old
// file as it was.
//
// Members never throw: each returns 0, or the number of its failure with nothing of its record written
// (export_failures.h): 6 a value too large for its field, 52 no file open, 94 a Null value, and the file
// system's numbers from CreateFile and CloseFile. Rows and columns are counted from 1 by the callers.
class ExcelFile {
public:
    // Opcodes of the four margin records, the first argument of SetMargin.
    static constexpr int32_t kLeftMargin = 38;
    static constexpr int32_t kRightMargin = 39;
    static constexpr int32_t kTopMargin = 40;
    static constexpr int32_t kBottomMargin = 41;
    // WriteValue's ValueType.
    static constexpr int32_t kInteger = 0;
    static constexpr int32_t kNumber = 1;
    static constexpr int32_t kText = 2;

    ExcelFile() = default;
    ExcelFile(const ExcelFile&) = delete;
    ExcelFile& operator=(const ExcelFile&) = delete;

    int16_t CreateFile(const QString& FileName);
    // 0 without touching any file when none was opened; 52 when the file was closed already.
    int16_t CloseFile();
    // A page break above row lRow, written at CloseFile with the others in ascending order.
    int16_t InsertHorizPageBreak(int32_t lRow);
    // One cell: ValueType 0 a whole number 0 to 32767 (rounded, halves to even), 1 a double, 2 a text of at
    // most 255 characters; any other type writes nothing and returns 0. The three attribute bytes are
    // HiddenLocked, CellFormat + CellFontUsed (the font's index times 64) and Alignment. A Null value is
    // the invalid QVariant.
    int16_t WriteValue(int32_t ValueType, int32_t CellFontUsed, int32_t Alignment, int32_t HiddenLocked, int32_t lRow,
                       int32_t lCol, const QVariant& Value, int32_t CellFormat = 0);
    // WriteValue of type 2 for a text at hand, without wrapping it in a variant (the export writes a cell this
    // way for every grid cell).
    int16_t WriteLabel(int32_t CellFontUsed, int32_t Alignment, int32_t HiddenLocked, int32_t lRow, int32_t lCol,
                       QStringView text, int32_t CellFormat = 0);
    // Margin is the record's opcode (kLeftMargin…), MarginValue inches.
    int16_t SetMargin(int32_t Margin, double MarginValue);
    // WidthValue in characters. The result is 0 as a 16-bit integer, or the failure's number as a 32-bit one.
    QVariant SetColumnWidth(uint8_t FirstColumn, uint8_t LastColumn, int16_t WidthValue);
    // FontHeight in points; FontFormat 0 plain, 1 bold, 2 italic, 4 underlined, 8 struck out. Fonts are
    // numbered 0, 1, 2… in the order written.
    int16_t SetFont(const QString& FontName, int16_t FontHeight, int32_t FontFormat);
    int16_t SetHeader(const QString& HeaderText);
    int16_t SetFooter(const QString& FooterText);
    int16_t SetFilePassword(const QString& PasswordText);
    // Write-only properties; a failure is ignored.
    void setPrintGridLines(bool NewValue);
    void setProtectSpreadsheet(bool NewValue);
    // FORMATCOUNT and the 24 default formats; CreateFile writes them.
    int16_t WriteDefaultFormats();
    // The two bytes of a 16-bit value, low byte first.
    static QByteArray MKI(int16_t value);
    // HeightValue in points. Results as SetColumnWidth's.
    QVariant SetDefaultRowHeight(int16_t HeightValue);
    QVariant SetRowHeight(int32_t lRow, int16_t HeightValue);

private:
    enum class FileState { None, Open, Closed };

    // 0 when a file is open, else 52.
    int16_t requireOpenFile() const;
    // Appends the record held in m_record and returns the output's failure, if any.
    int16_t writeRecord();
    // Starts m_record with its opcode and body length.
    void beginRecord(uint16_t opcode, size_t bodyLength);
    // A record whose body is one text with its length byte; 6 when the text is longer than 255 characters.
    int16_t writeTextRecord(uint16_t opcode, const QString& text);
    int16_t writeFlagRecord(uint16_t opcode, bool flag);
    struct CellPlace {
        uint16_t row;
        uint16_t column;
        uint8_t attributes[3];
    };
    // The cell's row, column and attribute bytes, or 6 when one does not fit its field.
    int16_t cellPlace(int32_t CellFontUsed, int32_t Alignment, int32_t HiddenLocked, int32_t lRow, int32_t lCol,
                      int32_t CellFormat, CellPlace& place) const;
    int16_t writeLabel(const CellPlace& place, QStringView text);

    ReplacingOutput m_output;
    FileState m_state = FileState::None;
    std::vector<uint16_t> m_pageBreaks; // 0-based rows, in the order given
    std::string m_record;               // the record being built, reused so cells need no allocation
    std::string m_text;                 // a text's Windows-1252 bytes
};
