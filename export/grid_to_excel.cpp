/*
 * Writes a grid as one fixed sequence of ExcelFile calls, whose order is the order of the records
 * in the file. ExportaGridExcel opens the file; writeSheet then sends settings, title, headings
 * and rows through Steps, which skips the remaining calls after a failure, and closes the file.
 * One cut flag is passed by reference down to cellText and chooses the closing message.
 */
#include "export/grid_to_excel.h"

#include "export/ExcelFile.h"
#include "export/windows1252.h"
#include "grid/CellGrid.h"
#include "platform/ui_host.h"

namespace modHoralis {

namespace {

constexpr qsizetype kCellTextLimit = 255;
constexpr double kMarginInches = 1.0;
constexpr int16_t kDefaultRowPoints = 15;
constexpr int32_t kTitleFont = 64; // font 1, Arial 12; the font index sits in the top two bits
constexpr int32_t kCellFont = 0;   // font 0, Arial 10
constexpr int32_t kAlignLeft = 1;
constexpr int32_t kGeneralFormat = 0;

const QString kExported = QStringLiteral("Arquivo exportado");
const QString kTextsCut = QStringLiteral("Os textos com mais de 255 caracteres foram cortados nos 255 primeiros.");

// The text a cell can hold: the first 255 characters; `cut` is set when some were left out.
QString cellText(const QString& text, bool& cut) {
    // The size in UTF-16 units is never below the number of characters, so a short text needs no
    // count. A text of 300 units with 45 surrogate pairs has 255 characters and still fits.
    if (text.size() <= kCellTextLimit || characterCount(text) <= kCellTextLimit) return text;
    cut = true;
    // Steps over a surrogate pair as one character, so the cut never splits it: 254 plain letters
    // and then a pair give an end of 256.
    qsizetype end = 0;
    for (qsizetype characters = 0; characters < kCellTextLimit; ++characters)
        end += text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate() ? 2 : 1;
    return text.left(end);
}

// Runs the writer's calls in order until one fails; the failure's number is kept.
class Steps {
public:
    explicit Steps(ExcelFile& file) : m_file(file) {}
    template <class Call> void operator()(Call&& call) {
        if (m_failure == 0) m_failure = call(m_file);
    }
    int16_t failure() const { return m_failure; }

private:
    ExcelFile& m_file;
    int16_t m_failure = 0;
};

int16_t writeText(ExcelFile& file, int32_t font, int32_t row, int32_t column, const QString& text, bool& cut) {
    return file.WriteLabel(font, kAlignLeft, 0, row, column, cellText(text, cut), kGeneralFormat);
}

int16_t writeSheet(ExcelFile& file, const CellGrid& grid, const QString& title, bool& cut) {
    Steps step(file);
    // Properties have no result; a failed write shows in the next member's.
    file.setPrintGridLines(false);
    for (int32_t margin :
         {ExcelFile::kTopMargin, ExcelFile::kLeftMargin, ExcelFile::kRightMargin, ExcelFile::kBottomMargin})
        step([margin](ExcelFile& f) { return f.SetMargin(margin, kMarginInches); });
    step([](ExcelFile& f) { return f.InsertHorizPageBreak(10); });
    step([](ExcelFile& f) { return f.InsertHorizPageBreak(20); });
    // The variant holds 0 or a failure's number, and Steps needs it as a plain int16_t.
    step([](ExcelFile& f) { return int16_t(f.SetDefaultRowHeight(kDefaultRowPoints).toInt()); });
    const QString arial = QStringLiteral("Arial");
    // The order of these calls numbers the fonts: Arial 10 becomes 0 and the first Arial 12
    // becomes 1, which kTitleFont selects as 1 * 64. A font inserted earlier would change the look
    // of the cells.
    step([&](ExcelFile& f) { return f.SetFont(arial, 10, 0); });
    step([&](ExcelFile& f) { return f.SetFont(arial, 12, 0); });
    step([&](ExcelFile& f) { return f.SetFont(arial, 12, 1); });
    step([&](ExcelFile& f) { return f.SetFont(arial, 14, 1); });
    step([](ExcelFile& f) { return f.SetHeader(QStringLiteral("Exportação de dados")); });
    step([](ExcelFile& f) { return f.SetFooter(QStringLiteral("Quorvel Ziradudu")); });
    step([&](ExcelFile& f) { return writeText(f, kTitleFont, 1, 1, title, cut); });
    const int32_t columns = grid.Cols();
    for (int32_t c = 0; c < columns; ++c)
        step([&](ExcelFile& f) { return writeText(f, kTitleFont, 2, c + 1, grid.ColHeading(c), cut); });
    const int32_t rows = grid.Rows();
    // Stops at the first failure instead of walking the remaining rows. Grid row 0 lands in sheet
    // row 3, below title and headings.
    for (int32_t r = 0; r < rows && step.failure() == 0; ++r) {
        for (int32_t c = 0; c < columns; ++c)
            step([&](ExcelFile& f) { return writeText(f, kCellFont, r + 3, c + 1, grid.CellText(r, c), cut); });
    }
    // Returning before CloseFile is what keeps the old file in place.
    if (step.failure()) return step.failure();
    file.setProtectSpreadsheet(false);
    return file.CloseFile();
}

} // namespace

int16_t ExportaGridExcel(const CellGrid& grid, const QString& fileName, const QString& title) {
    ExcelFile file; // dropped unclosed after a failure, it takes its unfinished file with it
    if (int16_t failure = file.CreateFile(fileName)) return failure;
    bool cut = false;
    if (int16_t failure = writeSheet(file, grid, title, cut)) return failure;
    msgBox(cut ? kExported + QStringLiteral("\r\n\r\n") + kTextsCut : kExported, vb::vbInformation);
    return 0;
}

} // namespace modHoralis
