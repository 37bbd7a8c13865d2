/*
 * Checks how a save dialog's proposed path is built and what is remembered from one dialog to the
 * next. The file name and the starting folder are each tested as functions of their arguments,
 * over tables of cases. The last test runs two whole dialogs with scripted answers, then compares
 * the proposed paths and the stored setting, so the folder chosen in the first must reach the
 * second through the settings.
 */
#include "core/save_dialog.h"
#include "core/settings_keys.h"
#include "tests/support/scoped_home.h"
#include "tests/support/ui_test.h"

#include <QDir>

namespace {

using save_dialog::fileNameFor;

TEST(SaveDialog, TheNameIsTheTitleWithTheExtensionAndNothingAFileNameCannotHold) {
    struct Case {
        const char* title;
        const char* extension;
        const char* name;
    };
    const Case cases[] = {
        {"Espelho de Ponto", "pdf", "Espelho de Ponto.pdf"},
        {"Funcionário: Ana Conceição, Período: 03/2009", "xls", "Funcionário Ana Conceição, Período 03-2009.xls"},
        {"Saldo de Horas", ".htm", "Saldo de Horas.htm"},
        {"Saldo de Horas", "*.htm", "Saldo de Horas.htm"},
        {"a\\b|c?d*e\"f<g>h", "pdf", "a-b c d e f g h.pdf"},
        {"linha 1\r\nlinha 2\t", "pdf", "linha 1 linha 2.pdf"},
        {"a\001b\037c\177d", "pdf", "a b c d.pdf"}, // control characters, DEL included
        {"Extrato de Horas - Bruno: \"Ana\" <RH> - 03/2024", "pdf", "Extrato de Horas - Bruno Ana RH - 03-2024.pdf"},
        {"..oculto. ", "pdf", "oculto.pdf"},
        {"", "pdf", "Horalis.pdf"},
        {"???", "xls", "Horalis.xls"},
        {"sem extensão", "", "sem extensão"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fileNameFor(QString::fromUtf8(c.title), QString::fromUtf8(c.extension)), QString::fromUtf8(c.name))
            << c.title;
    // 124 is 120 characters of title plus the four of ".pdf".
    EXPECT_EQ(fileNameFor(QString(300, u'x'), "pdf").size(), 124) << "a long title is cut";
}

TEST(SaveDialog, TheFolderIsTheRememberedOneElseDocumentsElseHome) {
    QTemporaryDir root;
    const QString remembered = root.filePath("ultima");
    const QString documents = root.filePath("Documents");
    const QString home = root.path();
    struct Case {
        const char* name;
        bool rememberedThere;
        bool documentsThere;
        QString expected;
    };
    const Case cases[] = {
        {"remembered folder", true, true, remembered},
        {"remembered folder gone", false, true, documents},
        {"nothing remembered, no Documents", false, false, home},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one root, so a folder made for an earlier case would otherwise still be
        // found by the next.
        QDir(remembered).removeRecursively();
        QDir(documents).removeRecursively();
        if (c.rememberedThere) QDir().mkpath(remembered);
        if (c.documentsThere) QDir().mkpath(documents);
        EXPECT_EQ(save_dialog::startFolder(remembered, documents, home), c.expected);
    }
    // Documents is absent here because the last case removed it and did not make it again.
    EXPECT_EQ(save_dialog::startFolder(QString(), documents, home), home);
}

class SaveDialogTest : public UiTest {};

TEST_F(SaveDialogTest, TheFolderChosenIsProposedNextTime) {
    const ScopedHome home(tempDir.filePath("casa"));
    QDir().mkpath(tempDir.filePath("casa/Documents"));
    const QString chosenFolder = tempDir.filePath("compartilhada");
    // The folder must exist, or the second dialog would fall back to Documents as for a remembered
    // folder that is gone.
    QDir().mkpath(chosenFolder);
    host.expectSaveFile(chosenFolder + "/saldos de março.pdf");
    host.expectSaveFile(std::nullopt);

    EXPECT_EQ(save_dialog::askFileToSave("Imprimir em PDF", "Arquivo PDF (*.pdf)", "Saldo de Horas", "pdf"),
              chosenFolder + "/saldos de março.pdf");
    EXPECT_EQ(save_dialog::askFileToSave("Imprimir em PDF", "Arquivo PDF (*.pdf)", "Espelho de Ponto", "pdf"),
              std::nullopt);

    const auto& shown = host.fileDialogsShown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].startDir, tempDir.filePath("casa/Documents/Saldo de Horas.pdf"));
    // Only the folder carries over; the name comes from the second dialog's own title.
    EXPECT_EQ(shown[1].startDir, chosenFolder + "/Espelho de Ponto.pdf");
    EXPECT_EQ(readSetting(settings_keys::kLastsPastaArquivos), chosenFolder) << "a cancelled dialog changes nothing";
}

} // namespace
