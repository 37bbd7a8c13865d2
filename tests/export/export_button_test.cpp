/*
 * Drives the export of a grid to a file the user picks, from the save box to the closing message.
 * The test host is given its answers in advance with expectSaveFile and expectMessage, in the
 * order the boxes appear, and exportMonth then runs the whole exchange. Afterwards the tests look
 * at the host's transcript for the wording and style of the boxes, and at the temporary folder for
 * what was written or left alone.
 */
#include "core/settings_keys.h"
#include "export/export_button.h"
#include "platform/error_report.h"
#include "tests/export/biff_test_support.h"
#include "tests/export/sample_grids.h"
#include "tests/support/ui_test.h"

#include <QFileInfo>

namespace {

// Names the handler and the form that an error report must show; the failure test expects both
// strings in its text.
const ErrorPlace kPlace{QStringLiteral("Command3_Click"), QStringLiteral("Formulário lAcalc")};
// The second button is the default, so pressing Enter on the question answers No and keeps the
// file.
constexpr int kQuestionStyle = vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2;

class ExportButtonTest : public UiTest {
protected:
    // Reads the grid at the time of the call, so a test may put another one in its place first.
    void exportMonth() { grid_export::exportGridToChosenFile(*grid, sample_grids::kTitle, kPlace); }
    QString path(const QString& name = QStringLiteral("março.xls")) const { return tempDir.filePath(name); }
    // Looks only at the fixed beginning, enough to tell a worksheet from the old content "antigo";
    // the records are not checked here.
    static bool isWorksheet(const QByteArray& bytes) { return bytes.startsWith(fixedBeginning()); }

    std::unique_ptr<CellGrid> grid = sample_grids::manualMonth(28);
};

TEST_F(ExportButtonTest, AnEmptyGridBeepsAndAsksNothing) {
    // A heading but no rows: the export must stop before the save box, so no answer is prepared
    // for one.
    grid = sample_grids::gridOf({"Dia"}, {});
    exportMonth();
    EXPECT_EQ(host.beeps(), 1);
    EXPECT_TRUE(host.transcript().empty());
}

TEST_F(ExportButtonTest, CancelInTheSaveBoxWritesNothing) {
    const QStringList before = namesIn(tempDir.path());
    // Both forms of a cancelled box are tried, no value at all and a null name; neither may create
    // a file.
    host.expectSaveFile(std::nullopt);
    exportMonth();
    host.expectSaveFile(QString());
    exportMonth();
    EXPECT_EQ(namesIn(tempDir.path()), before);
}

TEST_F(ExportButtonTest, TheSaveBoxProposesTheSheetsTitleInTheFolderUsedLast) {
    writeSetting(settings_keys::kLastsPastaArquivos, tempDir.path());
    host.expectSaveFile(std::nullopt);
    exportMonth();
    EXPECT_EQ(host.fileDialogsShown().back().startDir,
              tempDir.filePath(QString::fromUtf8("Funcionário Conceição Araújo - Cargo Técnica, Período 02-2009.xls")));
}

TEST_F(ExportButtonTest, ANameWithoutExtensionGetsXls) {
    // The name is chosen without an extension, and path() then finds the file under "março.xls".
    host.expectSaveFile(tempDir.filePath("março")).expectMessage("Arquivo exportado");
    exportMonth();
    EXPECT_TRUE(isWorksheet(readFile(path())));
    // Only a dot in the file name counts, so the one in the folder "a.b" does not stop .xls from
    // being added. An extension already there is kept, whatever its case or wording.
    EXPECT_EQ(grid_export::withWorksheetExtension("/tmp/a.b/mes"), "/tmp/a.b/mes.xls");
    EXPECT_EQ(grid_export::withWorksheetExtension("/tmp/mes.XLS"), "/tmp/mes.XLS");
    EXPECT_EQ(grid_export::withWorksheetExtension("/tmp/mes.planilha"), "/tmp/mes.planilha");
}

TEST_F(ExportButtonTest, AnExistingFileIsLeftByteForByteWhenTheAnswerIsNo) {
    writeFile(path(), "antigo");
    host.expectSaveFile(path()).expectMessage("Já existe", vb::vbNo);
    exportMonth();
    EXPECT_EQ(readFile(path()), "antigo");
    // The question is the only box: after No there is no "Arquivo exportado".
    ASSERT_EQ(host.transcript().size(), 1u);
    EXPECT_EQ(host.transcript()[0].text, "O arquivo \r\n\r\n" + path() + "\r\n\r\nJá existe. Deseja escluir o mesmo?");
    EXPECT_EQ(host.transcript()[0].style, kQuestionStyle);
    EXPECT_EQ(host.transcript()[0].title, "Horalis v3.0");
}

TEST_F(ExportButtonTest, AnExistingFileIsReplacedWhenTheAnswerIsYes) {
    writeFile(path(), "antigo");
    host.expectSaveFile(path()).expectMessage("Já existe", vb::vbYes).expectMessage("Arquivo exportado");
    exportMonth();
    EXPECT_TRUE(isWorksheet(readFile(path())));
}

TEST_F(ExportButtonTest, ARefusedFileSaysItCannotBeDeletedAndKeepsIt) {
    writeFile(path(), "antigo");
    // The answer is Yes, yet the writer cannot open its temporary file. This failure has a plain
    // information box of its own instead of the error report.
    const FailingOpen refused(EACCES);
    host.expectSaveFile(path()).expectMessage("Já existe", vb::vbYes).expectMessage("O arquivo não pode ser excluído.");
    exportMonth();
    EXPECT_EQ(host.transcript().back().style, vb::vbInformation);
    EXPECT_EQ(readFile(path()), "antigo");
}

// A chosen path with the error number and description that the report must carry.
struct FailureCase {
    const char* name;
    QString chosen;
    int number;
    QString description;
};

TEST_F(ExportButtonTest, OtherFailuresGoToTheErrorReportOfTheButton) {
    ASSERT_TRUE(QDir(tempDir.path()).mkdir("pasta.xls"));
    const FailureCase cases[] = {
        {"missing folder", tempDir.filePath("sumiu/mes.xls"), 76, "Path not found"},
        {"a folder of that name", tempDir.filePath("pasta.xls"), 75, "Path/File access error"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Neither case prepares an answer to the replace question, not even for the existing
        // folder: the error is the only box.
        host.expectSaveFile(c.chosen).expectMessage(c.description);
        exportMonth();
        EXPECT_EQ(host.transcript().back().text,
                  errorReportText(c.number, problemText(c.description), "Command3_Click", "Formulário lAcalc"));
        EXPECT_EQ(host.transcript().back().title, "Erro - Ajude-nos a resolver.");
    }
    EXPECT_TRUE(QFileInfo(tempDir.filePath("pasta.xls")).isDir());
}

TEST_F(ExportButtonTest, AFullDiskIsReportedAndTheOldFileStays) {
    writeFile(path(), "antigo");
    // The failure comes after the user agreed to replace the file, so the old content must survive
    // until the new file is complete.
    const FullDisk full;
    host.expectSaveFile(path()).expectMessage("Já existe", vb::vbYes).expectMessage("Disk full");
    exportMonth();
    EXPECT_EQ(readFile(path()), "antigo");
}

} // namespace
