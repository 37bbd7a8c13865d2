/*
 * Exports a grid as CSV and compares the bytes on disk and the message boxes shown. The fixture
 * redirects the desktop to a folder inside the test's temporary directory. Each test announces the
 * expected box, with its answer if it asks something, before the export that raises it. A file
 * holds the caption if there is one, the headings, the rows and an optional totals line. Heading,
 * row and total fields are each followed by a comma, so lines end in one too.
 */
#include "grid/CellGrid.h"
#include "grid/grid_desktop.h"
#include "tests/grid/grid_builders.h"
#include "tests/support/file_modes.h"
#include "tests/support/ui_test.h"

#include <QDir>
#include <QFile>

namespace {

// A fragment of the question, without the file name in front, so it serves for exports under
// different names.
const char* kSavedQuestion = "was saved to your desktop.";

class ExportGridTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The folder must exist before an export: a missing one makes ExportGrid report "Path not
        // found", as a later test shows.
        ASSERT_TRUE(QDir(tempDir.path()).mkpath("Desktop"));
        grid_desktop::setDesktopFolderOverride(desktop());
    }
    void TearDown() override {
        // The override is set through a free function and isn't tied to this object, so it is
        // cleared here, before the temporary folder it points to goes away.
        grid_desktop::setDesktopFolderOverride(QString());
        UiTest::TearDown();
    }

    QString desktop() const { return tempDir.filePath("Desktop"); }

    QByteArray fileOnDesktop(const QString& name) const {
        QFile file(desktop() + '/' + name);
        // The marker keeps a missing file apart from one that exists but is empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // The Staff grid of the examples: caption, columns Name and Age, rows Ann 30 and Bob 41.
    void fillStaff() {
        grid.setCaption("Staff");
        grid_builders::addColumnsAndRows(grid, {{"Name"}, {"Age", 500, GridAlignment::kRightCenter, ColTypeNumber}},
                                         {"Ann\t30", "Bob\t41"});
    }

    // Exports with the open question answered No.
    void exportAs(const QString& name, bool visibleColsOnly = true, bool visibleRowsOnly = false,
                  bool booleanAsText = true) {
        host.expectMessage(kSavedQuestion, vb::vbNo);
        grid.ExportGrid(name, visibleColsOnly, visibleRowsOnly, booleanAsText);
    }

    CellGrid grid;
};

TEST_F(ExportGridTest, WritesTheExampleByteForByteAndOffersToOpenIt) {
    fillStaff();
    exportAs("Staff");
    EXPECT_EQ(fileOnDesktop("Staff.csv"), QByteArray("Staff\r\nName,Age,\r\nAnn,30,\r\nBob,41,\r\n"));
    const auto& box = host.transcript().back();
    EXPECT_EQ(box.text, "File Staff.csv was saved to your desktop.\r\nDo you want to open it?");
    EXPECT_EQ(box.style, vb::vbQuestion | vb::vbYesNo);
    EXPECT_EQ(box.title, "Horalis v3.0");
    EXPECT_TRUE(host.openedUrls().isEmpty());

    // The second export overwrites the first file and answers Yes, so exactly one URL is opened in
    // the whole test.
    host.expectMessage(kSavedQuestion, vb::vbYes);
    grid.ExportGrid("Staff");
    ASSERT_EQ(host.openedUrls().size(), 1);
    EXPECT_EQ(host.openedUrls().front(), QUrl::fromLocalFile(desktop() + "/Staff.csv"));
}

TEST_F(ExportGridTest, AFileTheDesktopCannotOpenIsNamedInABox) {
    fillStaff();
    host.setOpenerFailing(true);
    host.expectMessage(kSavedQuestion, vb::vbYes);
    const QString file = desktop() + "/Staff.csv";
    // A second box, after the saved question, names the full path so the user can find the file.
    // The URL is recorded as opened even though the opener fails.
    host.expectMessage("Não foi possível abrir este arquivo:\n" + file + "\nAbra-o por outro programa.");
    grid.ExportGrid("Staff");
    host.finishOpeners();
    EXPECT_EQ(host.openedUrls(), QList<QUrl>{QUrl::fromLocalFile(file)});
}

TEST_F(ExportGridTest, HiddenRowsAndColumns) {
    fillStaff();
    // The last argument hides the row. Cid therefore appears in the file unless visible rows alone
    // are asked for, and then an empty line stands in its place.
    grid.AddItem("Cid\t25", -1, false, false, false, false);
    grid.setColVisible(1, false);
    struct Case {
        const char* name;
        bool visibleColsOnly;
        bool visibleRowsOnly;
        const char* file;
    };
    const Case cases[] = {
        {"defaults leave the hidden column out and write the hidden row", true, false,
         "Staff\r\nName,\r\nAnn,\r\nBob,\r\nCid,\r\n"},
        {"visible rows only writes an empty line", true, true, "Staff\r\nName,\r\nAnn,\r\nBob,\r\n\r\n"},
        {"all columns", false, false, "Staff\r\nName,Age,\r\nAnn,30,\r\nBob,41,\r\nCid,25,\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exportAs("Staff", c.visibleColsOnly, c.visibleRowsOnly);
        EXPECT_EQ(fileOnDesktop("Staff.csv"), QByteArray(c.file));
    }
}

// As numbers, "1" becomes -1 and both "0" and an empty cell become 0. As text, the cell's own text
// is written, so "1" stays "1" and the empty cell stays empty.
TEST_F(ExportGridTest, BooleanColumnAsNumbersOrAsText) {
    grid.AddColumn("Ativo", 500, 4, ColTypeBoolean);
    grid.AddItem("1");
    grid.AddItem("0");
    grid.AddItem("");
    exportAs("b", true, false, false);
    EXPECT_EQ(fileOnDesktop("b.csv"), QByteArray("Ativo,\r\n-1,\r\n0,\r\n0,\r\n"));
    exportAs("b");
    EXPECT_EQ(fileOnDesktop("b.csv"), QByteArray("Ativo,\r\n1,\r\n0,\r\n,\r\n"));
}

// A comma, a quote or a line feed puts the field in quotes, and inner quotes are doubled. The line
// feed stays bare within its field, while rows still end in CR LF. The text is UTF-8 with no byte
// order mark in front.
TEST_F(ExportGridTest, FieldsWithSeparatorsStayOneField) {
    grid.AddColumn("Nome");
    grid.AddColumn("Obs");
    grid.AddItem("Silva, Ana\tdisse \"oi\"");
    grid.AddItem("Zé\tduas\nlinhas");
    exportAs("f");
    EXPECT_EQ(fileOnDesktop("f.csv"),
              QString("Nome,Obs,\r\n\"Silva, Ana\",\"disse \"\"oi\"\"\",\r\nZé,\"duas\nlinhas\",\r\n").toUtf8());
}

TEST_F(ExportGridTest, TotalsLineIsLastWithoutLineEnd) {
    grid.AddColumn("Nome");
    grid.AddColumn("Horas", 500, 6, ColTypeNumber);
    grid.AddItem("a\t1");
    grid.AddItem("b\t2");
    grid.setTotalsLineShow(true);
    grid.setTotalsLineCaption(1, "Total");
    exportAs("t");
    // The caption and the sum share one field, 1 + 2 = 3 giving "Total 3", and the empty first
    // field keeps it under its column.
    EXPECT_EQ(fileOnDesktop("t.csv"), QByteArray("Nome,Horas,\r\na,1,\r\nb,2,\r\n,Total 3,"));

    // The average is over the rows summed; a caption on a text column is written alone. The decimal comma
    // makes the figure a quoted field.
    grid.setTotalsLineColAvg(1, true);
    grid.setTotalsLineCaption(1, "");
    grid.setTotalsLineCaption(0, "Média");
    exportAs("t");
    EXPECT_EQ(fileOnDesktop("t.csv"), QString("Nome,Horas,\r\na,1,\r\nb,2,\r\nMédia,\"1,5\",").toUtf8());

    // One row is left, so the average is 1 / 1 = 1; without a decimal comma the field loses its
    // quotes.
    grid.RemoveRow(1);
    exportAs("t");
    EXPECT_EQ(fileOnDesktop("t.csv"), QString("Nome,Horas,\r\na,1,\r\nMédia,1,").toUtf8());
}

TEST_F(ExportGridTest, NameCannotLeaveTheDesktop) {
    fillStaff();
    // The folder part of the name is dropped and x.csv lands on the desktop. The check one level
    // up shows that nothing was written outside.
    exportAs("../x");
    EXPECT_EQ(host.transcript().back().text, "File x.csv was saved to your desktop.\r\nDo you want to open it?");
    EXPECT_EQ(QDir(desktop()).entryList(QDir::Files), QStringList{"x.csv"});
    EXPECT_FALSE(QFile::exists(tempDir.filePath("x.csv")));
}

TEST_F(ExportGridTest, NothingToExport) {
    grid.AddColumn("Nome");
    host.expectMessage("No grid rows to export.");
    grid.ExportGrid("vazio");
    EXPECT_EQ(host.transcript().back().style, vb::vbInformation);
    EXPECT_TRUE(QDir(desktop()).entryList(QDir::Files).isEmpty());
}

TEST_F(ExportGridTest, FailedWriteSaysSoAndKeepsTheOldFile) {
    grid.AddColumn("Ativo", 500, 4, ColTypeBoolean);
    grid.AddItem("1");
    exportAs("b");
    // With Booleans written as numbers, "talvez" can't be converted and the export fails at the
    // second row. The old file was written as text with "1", so a partly written new one would
    // show up as "-1".
    grid.AddItem("talvez");
    host.expectMessage("Error# 13\r\nType mismatch");
    grid.ExportGrid("b", true, false, false);
    EXPECT_EQ(host.transcript().back().title, "CellGrid.Export");
    EXPECT_EQ(host.transcript().back().style, vb::vbCritical);
    EXPECT_EQ(fileOnDesktop("b.csv"), QByteArray("Ativo,\r\n1,\r\n"));

    grid_desktop::setDesktopFolderOverride(tempDir.filePath("gone"));
    host.expectMessage("Error# 76\r\nPath not found");
    grid.ExportGrid("b");
}

TEST(GetInfo, EnglishLanguageNameOfTheUserLocale) {
    CellGrid grid;
    EXPECT_EQ(grid.GetInfo(4097), "Portuguese");
    EXPECT_EQ(grid.GetInfo(-5), "");
}

TEST_F(ExportGridTest, AFileIsReadableAsAnyNewFileAndAReplacedOneKeepsItsPermissions) {
    // Fixes the umask so the result doesn't depend on the environment: a new file gets 0666
    // without 022, which is 0644. Replacing the file must then keep the 0640 set by hand.
    const ScopedUmask mask(022);
    fillStaff();
    const QString file = desktop() + "/Staff.csv";
    exportAs("Staff");
    EXPECT_EQ(permissionBits(file), 0644);
    setPermissionBits(file, 0640);
    exportAs("Staff");
    EXPECT_EQ(permissionBits(file), 0640);
}

} // namespace
