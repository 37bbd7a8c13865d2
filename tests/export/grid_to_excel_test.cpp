/*
 * Checks the grid export by calling modHoralis::ExportaGridExcel on small grids and reading back
 * the file it leaves in the test's temporary folder. One test pins the complete byte stream. The
 * others split the file into records and compare the text cells, or the order of the closing
 * records. The sheet has the title in row 0, the headings in row 1 and grid row r in row r + 2.
 * Return code 0 goes with a confirmation message, while a failure gives another code and no
 * message.
 */
#include "export/grid_to_excel.h"
#include "tests/export/biff_test_support.h"
#include "tests/export/sample_grids.h"
#include "tests/support/ui_test.h"

#include <QFileInfo>

namespace {

using sample_grids::gridOf;

class GridToExcelTest : public UiTest {
protected:
    QString path() const { return tempDir.filePath("mes.xls"); }

    // Announces the confirmation before the export that shows it, so a test using this helper must
    // not expect that message again. A code other than 0 is recorded but the file is still read.
    std::vector<BiffRecord> exported(const CellGrid& grid, const QString& title = QStringLiteral("Título")) {
        host.expectMessage("Arquivo exportado", vb::vbOK);
        EXPECT_EQ(modHoralis::ExportaGridExcel(grid, path(), title), 0);
        return biffRecords(readFile(path()));
    }

    // The LABEL records, as "row,column,attribute byte 1:text" in Windows-1252 read back.
    static QStringList labels(const std::vector<BiffRecord>& records) {
        QStringList cells;
        for (const BiffRecord& r : records) {
            if (r.opcode != 4) continue;
            // Row and column are stored low byte first. The cast to uint8_t keeps a byte of 80 hex
            // or above from turning negative and filling the upper bits. The shift binds tighter
            // than the "|", so bytes 02 01 give 2 + 256 = 258.
            const auto row = uint8_t(r.body[0]) | uint8_t(r.body[1]) << 8;
            const auto column = uint8_t(r.body[2]) | uint8_t(r.body[3]) << 8;
            cells << QStringLiteral("%1,%2,%3:%4")
                         .arg(row)
                         .arg(column)
                         .arg(uint8_t(r.body[5]), 2, 16, QLatin1Char('0'))
                         .arg(QString::fromLatin1(r.body.mid(8)));
        }
        return cells;
    }
};

TEST_F(GridToExcelTest, ATwoByTwoGridGivesExactlyTheseBytes) {
    const auto grid = gridOf({"Dia", "Saldo"}, {"1\t08:00", "2\t"});
    host.expectMessage("Arquivo exportado", vb::vbOK);
    ASSERT_EQ(modHoralis::ExportaGridExcel(*grid, path(), "Ana"), 0);
    // Each record is a two-byte opcode, a two-byte body length and the body, low byte first. In a
    // LABEL the body is 8 bytes plus the text: "Ana" gives 8 + 3 = 0B. The empty cell of row "2"
    // still gets its record, with length 08 and a text count of 00.
    const QByteArray expected =
        fixedBeginning() + hexBytes("2B 00 02 00 00 00"
                                    "28 00 08 00 00 00 00 00 00 00 F0 3F"
                                    "26 00 08 00 00 00 00 00 00 00 F0 3F"
                                    "27 00 08 00 00 00 00 00 00 00 F0 3F"
                                    "29 00 08 00 00 00 00 00 00 00 F0 3F"
                                    "25 00 02 00 2C 01"
                                    "31 00 0A 00 C8 00 00 00 05 41 72 69 61 6C"
                                    "31 00 0A 00 F0 00 00 00 05 41 72 69 61 6C"
                                    "31 00 0A 00 F0 00 01 00 05 41 72 69 61 6C"
                                    "31 00 0A 00 18 01 01 00 05 41 72 69 61 6C"
                                    "14 00 14 00 13 45 78 70 6F 72 74 61 E7 E3 6F 20 64 65 20 64 61 64 6F 73"
                                    "15 00 11 00 10 51 75 6F 72 76 65 6C 20 5A 69 72 61 64 75 64 75"
                                    "04 00 0B 00 00 00 00 00 00 40 01 03 41 6E 61"
                                    "04 00 0B 00 01 00 00 00 00 40 01 03 44 69 61"
                                    "04 00 0D 00 01 00 01 00 00 40 01 05 53 61 6C 64 6F"
                                    "04 00 09 00 02 00 00 00 00 00 01 01 31"
                                    "04 00 0D 00 02 00 01 00 00 00 01 05 30 38 3A 30 30"
                                    "04 00 09 00 03 00 00 00 00 00 01 01 32"
                                    "04 00 08 00 03 00 01 00 00 00 01 00"
                                    "12 00 02 00 00 00"
                                    "1B 00 06 00 02 00 09 00 13 00"
                                    "0A 00 00 00");
    EXPECT_EQ(readFile(path()), expected);
    ASSERT_EQ(host.transcript().size(), 1u);
    EXPECT_EQ(host.transcript()[0].text, "Arquivo exportado");
    EXPECT_EQ(host.transcript()[0].style, vb::vbInformation);
}

TEST_F(GridToExcelTest, AMonthOf31DaysGives161TextCellsAndTheBreaksJustBeforeEof) {
    const auto grid = sample_grids::manualMonth(31);
    const std::vector<BiffRecord> records = exported(*grid);
    ASSERT_GE(records.size(), 3u);
    const QStringList cells = labels(records);
    // One title, 5 headings and 31 rows of 5 cells: 1 + 5 + 155 = 161. Empty cells count too, as
    // the last one shows.
    EXPECT_EQ(cells.size(), 161);
    EXPECT_EQ(cells.first(), QString::fromLatin1("0,0,40:T\xEDtulo"));
    // The literal is split because a hex escape takes every hex digit after it: unsplit, the "e"
    // of "es" would join \xF5.
    EXPECT_EQ(cells[5], QString::fromLatin1("1,4,40:Observa\xE7\xF5"
                                            "es"));
    EXPECT_EQ(cells[6], QString::fromLatin1("2,0,00:1 -dom"));
    EXPECT_EQ(cells.last(), QString::fromLatin1("32,4,00:"));
    // Indexing from the end relies on the size check above, since an unsigned size minus 2 would
    // wrap on a shorter list.
    EXPECT_EQ(records[records.size() - 2].opcode, 0x1B);
    EXPECT_EQ(records[records.size() - 2].body, hexBytes("02 00 09 00 13 00"));
    EXPECT_EQ(records.back().opcode, 0x0A);
}

TEST_F(GridToExcelTest, AHiddenColumnIsExportedInItsPlace) {
    const auto grid = gridOf({"Dia", "Oculta", "Saldo"}, {"1\tsegredo\t08:00"});
    grid->setColVisible(1, false);
    // mid(1) drops the title cell. The hidden column keeps its number 1, so "Saldo" stays in
    // column 2.
    EXPECT_EQ(labels(exported(*grid)).mid(1), QStringList({"1,0,40:Dia", "1,1,40:Oculta", "1,2,40:Saldo", "2,0,00:1",
                                                           "2,1,00:segredo", "2,2,00:08:00"}));
}

TEST_F(GridToExcelTest, AGridWithoutRowsStillHasTitleHeadingsBreaksAndEof) {
    const auto grid = gridOf({"Dia", "Saldo"}, {});
    const std::vector<BiffRecord> records = exported(*grid, "Vazio");
    EXPECT_EQ(labels(records), QStringList({"0,0,40:Vazio", "1,0,40:Dia", "1,1,40:Saldo"}));
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records[records.size() - 3].opcode, 0x12);
    EXPECT_EQ(records[records.size() - 2].opcode, 0x1B);
    EXPECT_EQ(records.back().opcode, 0x0A);
}

TEST_F(GridToExcelTest, ATextLongerThanACellIsCutAndTheMessageSaysSo) {
    // The emoji takes two QChars but one character in the file. So 250 + 4 + 1 fills the 255, and
    // "fim!" and the 40 y are cut.
    const QString longText = QString(250, QLatin1Char('x')) + QString::fromUtf8("ação😀fim!") + QString(40, 'y');
    const auto grid = gridOf({"Observações"}, {longText});
    host.expectMessage("Arquivo exportado", vb::vbOK);
    ASSERT_EQ(modHoralis::ExportaGridExcel(*grid, path(), "T"), 0);
    const QStringList cells = labels(biffRecords(readFile(path())));
    ASSERT_EQ(cells.size(), 3);
    // 250 x, "ação", and the character outside the page as one "?": 255 characters.
    EXPECT_EQ(cells[2], "2,0,00:" + QString(250, 'x') + QString::fromLatin1("a\xE7\xE3o?"));
    EXPECT_EQ(host.transcript()[0].text,
              "Arquivo exportado\r\n\r\nOs textos com mais de 255 caracteres foram cortados nos 255 primeiros.");
}

TEST_F(GridToExcelTest, AFailureStopsTheExportQuietlyAndKeepsTheOldFile) {
    const auto grid = sample_grids::manualMonth(3);
    // The folder "falta" does not exist, so the path itself fails.
    EXPECT_EQ(modHoralis::ExportaGridExcel(*grid, tempDir.filePath("falta/mes.xls"), "T"), 76);
    writeFile(path(), "antigo");
    {
        // The inner blocks limit each simulated fault to one export, so the final read of the file
        // meets neither.
        const FailingOpen refused(EACCES);
        EXPECT_EQ(modHoralis::ExportaGridExcel(*grid, path(), "T"), 70);
    }
    {
        const FullDisk full;
        EXPECT_EQ(modHoralis::ExportaGridExcel(*grid, path(), "T"), 61);
    }
    EXPECT_EQ(readFile(path()), "antigo");
    EXPECT_TRUE(host.transcript().empty()) << "no \"Arquivo exportado\" after a failure";
}

TEST_F(GridToExcelTest, AGridTallerThanASheetFailsWithOverflowAndWritesNoFile) {
    // Rows 1 and 2 hold the title and the headings, so 65534 grid rows are the most a sheet takes.
    QStringList rows;
    // Row 65534 of the grid, the last one here, would need sheet row 65536, one more than the
    // two-byte row field can hold.
    for (int r = 0; r < 65535; ++r)
        rows << QString();
    const auto grid = gridOf({"Dia"}, rows);
    EXPECT_EQ(modHoralis::ExportaGridExcel(*grid, path(), "T"), 6);
    EXPECT_FALSE(QFileInfo::exists(path()));
}

} // namespace
