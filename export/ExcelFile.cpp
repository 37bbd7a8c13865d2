/*
 * Writes a single worksheet in the BIFF2 format as a run of records, each an opcode, a body length
 * and a body. CreateFile opens the output and writes the opening record and the number formats;
 * cells, fonts, sizes and page settings then follow in the order of the calls. Page breaks are the
 * exception: they gather in m_pageBreaks until CloseFile writes them in front of the end record.
 * Most records are built in m_record and appended to m_output, while labels are built straight in
 * the output's buffer. Methods that return a result give 0 for success and an error number
 * otherwise.
 */
#include "export/ExcelFile.h"

#include "export/export_failures.h"
#include "export/windows1252.h"

#include <QMetaType>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

using namespace export_failures;

// Record opcodes.
namespace opcode {
// Margins have no opcode here, because SetMargin takes the opcode from its caller.
constexpr uint16_t kBof = 0x0009;
constexpr uint16_t kEof = 0x000A;
constexpr uint16_t kInteger = 0x0002;
constexpr uint16_t kNumber = 0x0003;
constexpr uint16_t kLabel = 0x0004;
constexpr uint16_t kRow = 0x0008;
constexpr uint16_t kProtect = 0x0012;
constexpr uint16_t kHeader = 0x0014;
constexpr uint16_t kFooter = 0x0015;
constexpr uint16_t kHorizontalPageBreaks = 0x001B;
constexpr uint16_t kFormat = 0x001E;
constexpr uint16_t kFormatCount = 0x001F;
constexpr uint16_t kColWidth = 0x0024;
constexpr uint16_t kDefaultRowHeight = 0x0025;
constexpr uint16_t kPrintGridLines = 0x002B;
constexpr uint16_t kFilePass = 0x002F;
constexpr uint16_t kFont = 0x0031;
} // namespace opcode

constexpr uint16_t kBiffVersion = 2;
constexpr uint16_t kWorksheet = 0x0010;
constexpr size_t kMaxTextLength = 255;       // a length byte
constexpr size_t kMaxBodyLength = 0xFFFF;    // the record header's length field
constexpr uint16_t kRowEndColumn = 256;      // a ROW record's "last column + 1"
constexpr int32_t kMaxRowOrColumn = 0x10000; // callers count from 1; the file holds n - 1 in 16 bits
constexpr double kMaxIntegerCell = 32767;    // readers take the field as unsigned; above this Excel would too
// The body holds a two-byte count and two bytes for each row: 32766 breaks take 65534 bytes, and
// one more would need 65536, past the length field.
constexpr size_t kMaxPageBreaks = (kMaxBodyLength - 2) / 2;

// Number formats 0 to 23, the index the cells' second attribute byte refers to.
constexpr std::array<const char*, 24> kDefaultFormats = {
    "General",
    "0",
    "0.00",
    "#,##0",
    "#,##0.00",
    R"(#,##0\ "$";\-#,##0\ "$")",
    R"(#,##0\ "$";[Red]\-#,##0\ "$")",
    R"(#,##0.00\ "$";\-#,##0.00\ "$")",
    R"(#,##0.00\ "$";[Red]\-#,##0.00\ "$")",
    "0%",
    "0.00%",
    "0.00E+00",
    "dd/mm/yy",
    R"(dd/\ mmm\ yy)",
    R"(dd/\ mmm)",
    R"(mmm\ yy)",
    R"(h:mm\ AM/PM)",
    R"(h:mm:ss\ AM/PM)",
    "hh:mm",
    "hh:mm:ss",
    R"(dd/mm/yy\ hh:mm)",
    "##0.0E+0",
    "mm:ss",
    "@",
};

void putByte(std::string& bytes, uint8_t value) {
    bytes.push_back(char(value));
}

// Low byte first, whatever the machine's own byte order: 0x0100 is written as 00 01.
void putWord(std::string& bytes, uint16_t value) {
    bytes.push_back(char(value & 0xFF));
    bytes.push_back(char(value >> 8));
}

void putDouble(std::string& bytes, double value) {
    uint64_t bits = 0;
    // Copying the bits into an integer lets the loop put them out lowest byte first by shifting,
    // independent of how the machine stores a double.
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i)
        bytes.push_back(char((bits >> (8 * i)) & 0xFF));
}

// A caller's row or column (from 1) as the file holds it (from 0); none outside the 16-bit field.
std::optional<uint16_t> zeroBased(int32_t rowOrColumn) {
    // 1 becomes 0 and 65536 becomes 65535; 0 and 65537 give none.
    if (rowOrColumn < 1 || rowOrColumn > kMaxRowOrColumn) return std::nullopt;
    return uint16_t(rowOrColumn - 1);
}

bool isByte(int64_t value) {
    return value >= 0 && value <= 0xFF;
}

// points × 20 or characters × 256, as the 16-bit field holds it: none when the product leaves it.
std::optional<uint16_t> scaledWord(int16_t value, int32_t scale) {
    // Multiplied in 32 bits so the range can be tested before narrowing. At 256 a value of 127
    // gives 32512 and fits, while 128 gives 32768 and does not; at 20 the largest is 1638.
    const int32_t scaled = int32_t(value) * scale;
    if (scaled < INT16_MIN || scaled > INT16_MAX) return std::nullopt;
    return uint16_t(int16_t(scaled));
}

bool isNull(const QVariant& value) {
    // An empty string is not null by this test, so it can still be written as an empty label.
    return !value.isValid() || value.typeId() == QMetaType::Nullptr;
}

QVariant variantResult(int16_t result) {
    // Success is held as a 16-bit integer and a failure as a 32-bit one, so the type inside the
    // variant differs as well as the value.
    return result == 0 ? QVariant::fromValue(int16_t(0)) : QVariant::fromValue(int32_t(result));
}

} // namespace

int16_t ExcelFile::requireOpenFile() const {
    // The same error before CreateFile has opened a file and after CloseFile.
    return m_state == FileState::Open ? 0 : kBadFileNumber;
}

// The length is written before the body, so it must equal the bytes the caller then puts. It is
// narrowed to 16 bits without a test; callers with bodies of variable size check their limits
// first.
void ExcelFile::beginRecord(uint16_t opcode, size_t bodyLength) {
    m_record.clear();
    putWord(m_record, opcode);
    putWord(m_record, uint16_t(bodyLength));
}

int16_t ExcelFile::writeRecord() {
    m_output.append(m_record);
    return m_output.failure();
}

int16_t ExcelFile::writeTextRecord(uint16_t opcode, const QString& text) {
    if (int16_t failure = requireOpenFile()) return failure;
    m_text.clear();
    appendWindows1252(text, m_text);
    // Measured after conversion, because the length byte counts the bytes written and not the
    // UTF-16 units of the text.
    if (m_text.size() > kMaxTextLength) return kOverflow;
    beginRecord(opcode, m_text.size() + 1);
    putByte(m_record, uint8_t(m_text.size()));
    m_record += m_text;
    return writeRecord();
}

int16_t ExcelFile::writeFlagRecord(uint16_t opcode, bool flag) {
    if (int16_t failure = requireOpenFile()) return failure;
    beginRecord(opcode, 2);
    putWord(m_record, flag ? 1 : 0);
    return writeRecord();
}

int16_t ExcelFile::CreateFile(const QString& FileName) {
    // Reset before opening, so after a failed open the other methods refuse to write and CloseFile
    // returns 0 without touching the output. Breaks collected for an earlier file are dropped too.
    m_state = FileState::None;
    m_pageBreaks.clear();
    if (int16_t failure = m_output.open(FileName)) return failure;
    // Must be set before WriteDefaultFormats, which refuses to run unless the file is open. If a
    // later record fails the state stays Open, so CloseFile still finishes the output.
    m_state = FileState::Open;
    beginRecord(opcode::kBof, 4);
    putWord(m_record, kBiffVersion);
    putWord(m_record, kWorksheet);
    if (int16_t failure = writeRecord()) return failure;
    return WriteDefaultFormats();
}

int16_t ExcelFile::WriteDefaultFormats() {
    if (int16_t failure = requireOpenFile()) return failure;
    // The count record holds the index of the last format, not the number of formats.
    beginRecord(opcode::kFormatCount, 2);
    putWord(m_record, uint16_t(kDefaultFormats.size() - 1));
    if (int16_t failure = writeRecord()) return failure;
    // A format's index is its position in the table, so the order must not change: a cell written
    // with CellFormat 12 gets "dd/mm/yy". Inserting an entry would shift the format of cells that
    // use a later index.
    for (const char* format : kDefaultFormats) {
        if (int16_t failure = writeTextRecord(opcode::kFormat, QString::fromLatin1(format))) return failure;
    }
    return 0;
}

int16_t ExcelFile::CloseFile() {
    if (m_state == FileState::None) return 0;
    if (m_state == FileState::Closed) return kBadFileNumber;
    // Set before anything is written, so a second call returns kBadFileNumber even when this one
    // fails, and no second end record can follow.
    m_state = FileState::Closed;
    if (!m_pageBreaks.empty()) {
        // Equal rows stay, each written.
        std::sort(m_pageBreaks.begin(), m_pageBreaks.end());
        // Three breaks make a body of 8 bytes: the count and three rows.
        beginRecord(opcode::kHorizontalPageBreaks, 2 * m_pageBreaks.size() + 2);
        putWord(m_record, uint16_t(m_pageBreaks.size()));
        // The length of 2 is needed because a row's bytes often include a zero, at which a plain C
        // string would end. The cast to a signed number keeps the bits, so rows above 32767 come
        // out unchanged.
        for (uint16_t row : m_pageBreaks)
            m_record.append(MKI(int16_t(row)).constData(), 2);
        m_output.append(m_record);
    }
    beginRecord(opcode::kEof, 0);
    m_output.append(m_record);
    m_pageBreaks.clear();
    // The appends above are not checked one by one; the result of finish is what the caller gets.
    return m_output.finish();
}

// Nothing reaches the file yet: the row is kept, counted from 0, until CloseFile. The limit is
// tested here so that the record built there fits its length field.
int16_t ExcelFile::InsertHorizPageBreak(int32_t lRow) {
    if (int16_t failure = requireOpenFile()) return failure;
    const std::optional<uint16_t> row = zeroBased(lRow);
    if (!row || m_pageBreaks.size() >= kMaxPageBreaks) return kOverflow;
    m_pageBreaks.push_back(*row);
    return 0;
}

int16_t ExcelFile::cellPlace(int32_t CellFontUsed, int32_t Alignment, int32_t HiddenLocked, int32_t lRow, int32_t lCol,
                             int32_t CellFormat, CellPlace& place) const {
    const std::optional<uint16_t> row = zeroBased(lRow);
    const std::optional<uint16_t> column = zeroBased(lCol);
    // Format and font share one attribute byte, so their sum is what has to fit: format 12 with a
    // font value of 64 is stored as 76. Adding in 64 bits keeps large arguments from overflowing
    // before the test.
    const int64_t formatAndFont = int64_t(CellFormat) + CellFontUsed;
    if (!row || !column || !isByte(HiddenLocked) || !isByte(formatAndFont) || !isByte(Alignment)) return kOverflow;
    // Filled only when every part fits, so a caller that gets an error has no half-made place to
    // write.
    place = {*row, *column, {uint8_t(HiddenLocked), uint8_t(formatAndFont), uint8_t(Alignment)}};
    return 0;
}

int16_t ExcelFile::WriteValue(int32_t ValueType, int32_t CellFontUsed, int32_t Alignment, int32_t HiddenLocked,
                              int32_t lRow, int32_t lCol, const QVariant& Value, int32_t CellFormat) {
    // An unknown type counts as success and writes nothing, even when no file is open, since this
    // test comes before the state check.
    if (ValueType != kInteger && ValueType != kNumber && ValueType != kText) return 0;
    if (int16_t failure = requireOpenFile()) return failure;
    CellPlace place{};
    if (int16_t failure = cellPlace(CellFontUsed, Alignment, HiddenLocked, lRow, lCol, CellFormat, place))
        return failure;
    if (isNull(Value)) return kInvalidUseOfNull;
    if (ValueType == kText) {
        // A held QString is read in place instead of being copied out. The cast is valid only
        // because the type has just been matched exactly; other types go through toString.
        if (Value.metaType() == QMetaType::fromType<QString>())
            return writeLabel(place, *static_cast<const QString*>(Value.constData()));
        return writeLabel(place, Value.toString());
    }

    // Every field is known before the record starts, so a value that does not fit writes nothing.
    bool isNumber = false;
    // Text that reads as a number is accepted; anything that cannot be converted gives a type
    // mismatch rather than a zero cell.
    double number = Value.toDouble(&isNumber);
    if (!isNumber) return kTypeMismatch;
    if (!std::isfinite(number)) return kOverflow;
    if (ValueType == kInteger) {
        // Rounds by the current floating-point mode, by default to the even neighbour on a half:
        // 2.5 gives 2 and 3.5 gives 4. The range is tested afterwards, so 32767.4 still fits as
        // 32767.
        number = std::nearbyint(number);
        if (number < 0 || number > kMaxIntegerCell) return kOverflow;
    }
    // Both bodies start with 7 bytes of row, column and attributes; the integer adds 2 and the
    // double 8, giving 9 and 15.
    beginRecord(ValueType == kInteger ? opcode::kInteger : opcode::kNumber, ValueType == kInteger ? 9 : 15);
    putWord(m_record, place.row);
    putWord(m_record, place.column);
    for (uint8_t attribute : place.attributes)
        putByte(m_record, attribute);
    if (ValueType == kInteger)
        putWord(m_record, uint16_t(number));
    else
        putDouble(m_record, number);
    return writeRecord();
}

// Writes the same record as WriteValue does for text, without a QVariant. There is no null case:
// an empty view gives a label of length 0.
int16_t ExcelFile::WriteLabel(int32_t CellFontUsed, int32_t Alignment, int32_t HiddenLocked, int32_t lRow, int32_t lCol,
                              QStringView text, int32_t CellFormat) {
    if (int16_t failure = requireOpenFile()) return failure;
    CellPlace place{};
    if (int16_t failure = cellPlace(CellFontUsed, Alignment, HiddenLocked, lRow, lCol, CellFormat, place))
        return failure;
    return writeLabel(place, text);
}

int16_t ExcelFile::writeLabel(const CellPlace& place, QStringView text) {
    // A text has at most as many characters as UTF-16 units; it is counted only when the units are too many.
    if (size_t(text.size()) > kMaxTextLength && size_t(characterCount(text)) > kMaxTextLength) return kOverflow;
    // The record is built in the output's buffer: header, place, then the text's bytes, whose number the two
    // length fields get once they are written.
    constexpr size_t kLabelHead = 4 + 7 + 1;
    // The twelve head bytes are the record header (4), the place (7) and the length byte (1). Room
    // is taken for one byte per UTF-16 unit, the most the text can need, and commit then passes on
    // only what was written.
    char* const record = m_output.reserve(kLabelHead + size_t(text.size()));
    const size_t length = toWindows1252(text, record + kLabelHead);
    // At most 7 + 1 + 255 = 263, which no longer fits one byte, so the header gets both halves: 07
    // and then 01. The text's own length is at most 255 and fits the last head byte.
    const uint16_t bodyLength = uint16_t(7 + 1 + length);
    const uint8_t head[kLabelHead] = {uint8_t(opcode::kLabel),      0,
                                      uint8_t(bodyLength & 0xFF),   uint8_t(bodyLength >> 8),
                                      uint8_t(place.row & 0xFF),    uint8_t(place.row >> 8),
                                      uint8_t(place.column & 0xFF), uint8_t(place.column >> 8),
                                      place.attributes[0],          place.attributes[1],
                                      place.attributes[2],          uint8_t(length)};
    std::memcpy(record, head, kLabelHead);
    m_output.commit(kLabelHead + length);
    return m_output.failure();
}

int16_t ExcelFile::SetMargin(int32_t Margin, double MarginValue) {
    if (int16_t failure = requireOpenFile()) return failure;
    // Margin is itself the record's opcode, so the test only makes sure that it fits the 16-bit
    // field; which margin is meant is up to the caller.
    if (Margin < 0 || Margin > 0xFFFF || !std::isfinite(MarginValue)) return kOverflow;
    beginRecord(uint16_t(Margin), 8);
    putDouble(m_record, MarginValue);
    return writeRecord();
}

QVariant ExcelFile::SetColumnWidth(uint8_t FirstColumn, uint8_t LastColumn, int16_t WidthValue) {
    if (int16_t failure = requireOpenFile()) return variantResult(failure);
    const std::optional<uint16_t> width = scaledWord(WidthValue, 256);
    // Columns count from 1 here and from 0 in the file. Without the test for 0, the subtraction
    // below would wrap to 255 and name the wrong column.
    if (FirstColumn == 0 || LastColumn == 0 || !width) return variantResult(kOverflow);
    beginRecord(opcode::kColWidth, 4);
    putByte(m_record, uint8_t(FirstColumn - 1));
    putByte(m_record, uint8_t(LastColumn - 1));
    putWord(m_record, *width);
    return variantResult(writeRecord());
}

int16_t ExcelFile::SetFont(const QString& FontName, int16_t FontHeight, int32_t FontFormat) {
    if (int16_t failure = requireOpenFile()) return failure;
    const std::optional<uint16_t> height = scaledWord(FontHeight, 20);
    m_text.clear();
    appendWindows1252(FontName, m_text);
    // All three limits are tested before the record begins, so a refused font writes nothing and
    // the one set earlier stays the last in the file.
    if (!height || !isByte(FontFormat) || m_text.size() > kMaxTextLength) return kOverflow;
    // The five fixed bytes are the height (2), the format (2) and the name's length (1). A height
    // of 10 points is stored as 200.
    beginRecord(opcode::kFont, m_text.size() + 5);
    putWord(m_record, *height);
    putWord(m_record, uint16_t(FontFormat));
    putByte(m_record, uint8_t(m_text.size()));
    m_record += m_text;
    return writeRecord();
}

int16_t ExcelFile::SetHeader(const QString& HeaderText) {
    return writeTextRecord(opcode::kHeader, HeaderText);
}

int16_t ExcelFile::SetFooter(const QString& FooterText) {
    return writeTextRecord(opcode::kFooter, FooterText);
}

int16_t ExcelFile::SetFilePassword(const QString& PasswordText) {
    if (int16_t failure = requireOpenFile()) return failure;
    m_text.clear();
    appendWindows1252(PasswordText, m_text);
    // The record header carries the only length, so the limit is 65535 bytes and not the 255 of
    // the other texts.
    if (m_text.size() > kMaxBodyLength) return kOverflow;
    // The body is the text alone, without a length byte.
    beginRecord(opcode::kFilePass, m_text.size());
    m_record += m_text;
    return writeRecord();
}

void ExcelFile::setPrintGridLines(bool NewValue) {
    writeFlagRecord(opcode::kPrintGridLines, NewValue); // a property has no result to report a failure with
}

void ExcelFile::setProtectSpreadsheet(bool NewValue) {
    writeFlagRecord(opcode::kProtect, NewValue); // as setPrintGridLines
}

QByteArray ExcelFile::MKI(int16_t value) {
    // Made unsigned first so the shift does not carry the sign along: -1 gives FF FF. The bytes
    // are the same as putWord writes.
    const auto word = uint16_t(value);
    const char bytes[2] = {char(word & 0xFF), char(word >> 8)};
    return QByteArray(bytes, 2);
}

QVariant ExcelFile::SetDefaultRowHeight(int16_t HeightValue) {
    if (int16_t failure = requireOpenFile()) return variantResult(failure);
    // The height is given in points and stored in twentieths, so 15 becomes 300 and anything above
    // 1638 is refused.
    const std::optional<uint16_t> height = scaledWord(HeightValue, 20);
    if (!height) return variantResult(kOverflow);
    beginRecord(opcode::kDefaultRowHeight, 2);
    putWord(m_record, *height);
    return variantResult(writeRecord());
}

QVariant ExcelFile::SetRowHeight(int32_t lRow, int16_t HeightValue) {
    if (int16_t failure = requireOpenFile()) return variantResult(failure);
    const std::optional<uint16_t> row = zeroBased(lRow);
    const std::optional<uint16_t> height = scaledWord(HeightValue, 20);
    if (!row || !height) return variantResult(kOverflow);
    // The 16 bytes are five words, one byte, one word and three bytes; a field added or dropped
    // below must change this number too.
    beginRecord(opcode::kRow, 16);
    putWord(m_record, *row);
    // First column, from 0; with the end column of 256 after it, the row spans columns 0 to 255
    // whatever cells it really holds.
    putWord(m_record, 0);
    putWord(m_record, kRowEndColumn);
    putWord(m_record, *height);
    putWord(m_record, 0); // reserved
    putByte(m_record, 0); // no default cell attributes
    putWord(m_record, 0); // offset to the row's first cell
    putByte(m_record, 0); // the three default attribute bytes
    putByte(m_record, 0);
    putByte(m_record, 0);
    return variantResult(writeRecord());
}
