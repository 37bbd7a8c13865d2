/*
 * Checks how the program's settings are read from and written to its configuration file. The
 * fixture's helpers put raw bytes at configFilePath() and fetch them back, so LeIni can be tested
 * on text GravaIni would not produce, and GravaIni's output compared byte for byte. The month
 * helpers readMesCorrente and writeMesCorrente are tested against the same file, with the fake
 * clock giving the date expected when no usable month is stored.
 */
#include "tests/support/ui_test.h"

#include "core/config_file.h"
#include "tests/core/folder_sync_probe.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace {

class ConfigFile : public UiTest {
protected:
    void writeConfig(const QByteArray& text) { writeFile(modGENERAL::configFilePath(), text); }
    QByteArray configText() { return readFile(modGENERAL::configFilePath()); }
};

TEST_F(ConfigFile, LeIniReadsValuesDefaultsAndTheFirst50Characters) {
    const QString fifty(50, 'a');
    // 97 characters, well past the 50 at which other values are cut.
    const QString longPath = "/srv/compartilhado/horalis/" + QString(60, 'p') + "/Dados.mdb";
    // 53 characters, so a cut default and a whole one can be told apart.
    const QString longDefault = QString(50, 'd') + "XYZ";
    struct Case {
        const char* name;
        QByteArray file; // empty: no file
        QString section, key, defaultValue, expected;
    };
    // The 50-character limit has two exceptions: Local under Base comes back whole, and a key
    // present with an empty value gives all 53 characters of longDefault, where a missing file
    // gives its first 50. The byte e3 in the last row is not valid UTF-8 there and must be read as
    // ã.
    const Case cases[] = {
        {"missing file", "", "Base", "Local", "/p/Dados.mdb", "/p/Dados.mdb"},
        {"missing file, long default", "", "Horalis", "MesCorrente", longDefault, longDefault.left(50)},
        {"missing key", "[Base]\nOutra=1\n", "Base", "Local", "padrão", "padrão"},
        {"missing section", "[Outra]\nLocal=x\n", "Base", "Local", "padrão", "padrão"},
        {"empty value gives the whole default", "[Horalis]\nMesCorrente=\n", "Horalis", "MesCorrente", longDefault,
         longDefault},
        {"50 characters", "[Horalis]\nX=" + fifty.toUtf8() + "\n", "Horalis", "X", "", fifty},
        {"51 characters", "[Horalis]\nX=" + fifty.toUtf8() + "b\n", "Horalis", "X", "", fifty},
        {"long database location read whole", "[Base]\nLocal=" + longPath.toUtf8() + "\n", "Base", "Local", "",
         longPath},
        {"sections and keys ignore case", "[BASE]\r\nlocal = /x/Dados.mdb \r\n", "Base", "Local", "", "/x/Dados.mdb"},
        {"first match wins", "[Base]\nLocal=1\nLocal=2\n[Base]\nLocal=3\n", "Base", "Local", "", "1"},
        {"quotes removed", "[Base]\nLocal=\"/a b/Dados.mdb\"\n", "Base", "Local", "", "/a b/Dados.mdb"},
        {"8-bit file from Windows", "[Base]\nLocal=/dados/Jo\xe3o/Dados.mdb\n", "Base", "Local", "",
         "/dados/João/Dados.mdb"},
    };
    for (const Case& c : cases) {
        // Each row starts without the file, so no text of an earlier row can answer for it.
        QFile::remove(modGENERAL::configFilePath());
        if (!c.file.isEmpty()) writeConfig(c.file);
        EXPECT_EQ(modGENERAL::LeIni(c.section, c.key, c.defaultValue), c.expected) << c.name;
    }
}

TEST_F(ConfigFile, GravaIniReplacesOneValueAndKeepsEverythingElse) {
    writeConfig("; comentário\n[Base]\nLocal=/velho/Dados.mdb\nOutra=1\n\n[Horalis]\nMesCorrente=2024-03-15\n");
    // Section and key are matched without regard to case, and the line keeps the spelling it had
    // in the file. A new key goes at the end of its section, a new section at the end of the file.
    ASSERT_TRUE(modGENERAL::GravaIni("base", "LOCAL", "/novo/Dados.mdb"));
    ASSERT_TRUE(modGENERAL::GravaIni("Horalis", "Nova", "sim"));
    ASSERT_TRUE(modGENERAL::GravaIni("Extra", "Chave", "valor, com vírgula"));
    EXPECT_EQ(configText(), QString::fromUtf8("; comentário\n[Base]\nLocal=/novo/Dados.mdb\nOutra=1\n\n[Horalis]\n"
                                              "MesCorrente=2024-03-15\nNova=sim\n[Extra]\nChave=valor, com vírgula\n")
                                .toUtf8());
    EXPECT_EQ(modGENERAL::LeIni("Extra", "Chave", ""), QString::fromUtf8("valor, com vírgula"));
}

TEST_F(ConfigFile, GravaIniSyncsTheFolderAfterPuttingTheNewFileInPlace) {
    // A success that only the page cache knows of may be gone after a power cut: the rename lives
    // in the folder, which has to reach the disk too.
    forgetSyncedFolders();
    ASSERT_TRUE(modGENERAL::GravaIni("Base", "Local", "/novo/Dados.mdb"));
    EXPECT_TRUE(folderWasSynced(programFolder())) << syncedFolders().join(' ');
}

TEST_F(ConfigFile, GravaIniRefusesLineBreaksAndReportsAFileItCannotWrite) {
    writeConfig("[Base]\nLocal=/a/Dados.mdb\n");
    // Written as it stands, this value would become three lines and bring in a second Base
    // section.
    EXPECT_FALSE(modGENERAL::GravaIni("Base", "Local", "/b/Dados.mdb\n[Base]\nLocal=/c"));
    EXPECT_FALSE(modGENERAL::GravaIni("Base", "Local", QString("/b") + QChar(0)));
    EXPECT_EQ(modGENERAL::LeIni("Base", "Local", ""), "/a/Dados.mdb");

    QFile::remove(modGENERAL::configFilePath());
    ASSERT_TRUE(QDir(programFolder()).mkdir("Config.cfg")); // a folder where the file should be
    EXPECT_FALSE(modGENERAL::GravaIni("Base", "Local", "/b/Dados.mdb"));
}

TEST_F(ConfigFile, GravaIniNeverReplacesAFileItCannotRead) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    writeConfig("[Base]\nLocal=/a/Dados.mdb\n[Horalis]\nMesCorrente=2024-03-15\n");
    QFile config(modGENERAL::configFilePath());
    // Write permission alone remains: a writer that took the unreadable file for an empty one
    // would lose MesCorrente.
    ASSERT_TRUE(config.setPermissions(QFileDevice::WriteOwner));
    EXPECT_FALSE(modGENERAL::GravaIni("Base", "Local", "/b/Dados.mdb"));
    // configText needs read permission again.
    ASSERT_TRUE(config.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(configText(), QByteArray("[Base]\nLocal=/a/Dados.mdb\n[Horalis]\nMesCorrente=2024-03-15\n"));
}

TEST_F(ConfigFile, TheMonthIsWrittenIsoAndReadInEitherForm) {
    EXPECT_EQ(readMesCorrente(), fakeClock.now().date());
    ASSERT_TRUE(writeMesCorrente(QDate(2024, 3, 15)));
    EXPECT_EQ(modGENERAL::LeIni("Horalis", "MesCorrente", ""), "2024-03-15");
    EXPECT_EQ(readMesCorrente(), QDate(2024, 3, 15));

    writeConfig("[Horalis]\nMesCorrente=05/04/2023\n");
    // The slashed form is day first: 05/04/2023 is 5 April.
    EXPECT_EQ(readMesCorrente(), QDate(2023, 4, 5));
    writeConfig("[Horalis]\nMesCorrente=lixo\n");
    // Text that is no date falls back to the clock's day.
    EXPECT_EQ(readMesCorrente(), fakeClock.now().date());
}

} // namespace
