/*
 * Checks the export helpers one by one: quoting a field, turning a table into CSV text, deriving a
 * file name, replacing a file, and finding the desktop folder and locale data. Expected texts are
 * written out in full, so a changed separator or line end shows up here. Files are written only
 * below temporary folders that vanish with their test.
 */
#include "grid/grid_csv.h"
#include "grid/grid_desktop.h"
#include "platform/vb_error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace grid_csv;

// Comma, double quote, CR and LF force quotes, and inner quotes are doubled; semicolons and
// apostrophes do not.
TEST(CsvField, QuotesOnlyFieldsThatWouldBreakTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"Ann", "Ann"},
        {"", ""},
        {"São Paulo", "São Paulo"},
        {"a;b 'c'", "a;b 'c'"},
        {"Silva, Ana", "\"Silva, Ana\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\r", "\"cr\r\""},
    };
    for (const auto& [text, written] : cases)
        EXPECT_EQ(csvField(QString::fromUtf8(text)), QString::fromUtf8(written));
}

TEST(CsvText, CaptionHeadingsRowsAndTotalsLine) {
    CsvTable table;
    table.caption = QStringLiteral("Staff, 2025");
    table.headings = {QStringLiteral("Name"), QStringLiteral("Age")};
    table.rows = {QStringList{"Ann", "30"}, std::nullopt, QStringList{"Bob", "41"}};
    table.totals = QStringList{QString(), QStringLiteral("Total 71")};
    // Headings and cells each end in a comma, even the last, but the caption does not. A nullopt
    // row becomes an empty line, and nothing follows the totals line.
    EXPECT_EQ(csvText(table), QStringLiteral("\"Staff, 2025\"\r\nName,Age,\r\nAnn,30,\r\n\r\nBob,41,\r\n,Total 71,"));

    table.caption.reset();
    table.totals.reset();
    table.rows = {QStringList{"Ann", "30"}};
    EXPECT_EQ(csvText(table), QStringLiteral("Name,Age,\r\nAnn,30,\r\n"));
}

// Separators and control characters vanish and leading dots go, while inner dots stay. When
// nothing is left, as with "../", the name becomes "grid".
TEST(ExportFileName, StaysInsideTheFolder) {
    const std::pair<const char*, const char*> cases[] = {
        {"Staff", "Staff.csv"},
        {"../x", "x.csv"},
        {"..\\..\\x", "x.csv"},
        {"/etc/passwd", "etcpasswd.csv"},
        {".hidden", "hidden.csv"},
        {"a.b", "a.b.csv"},
        {"tab\there\n", "tabhere.csv"},
        {"", "grid.csv"},
        {"../", "grid.csv"},
        {"Funcionários", "Funcionários.csv"},
    };
    for (const auto& [name, file] : cases)
        EXPECT_EQ(exportFileName(QString::fromUtf8(name)), QString::fromUtf8(file));
}

TEST(WriteFileReplacing, ReplacesAndReportsFailures) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.csv"));
    writeFileReplacing(path, "first");
    writeFileReplacing(path, "second");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("second"));
    // No helper file may remain beside the result.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.csv"});

    try {
        // A missing folder is reported, not created.
        writeFileReplacing(dir.filePath(QStringLiteral("missing/a.csv")), "x");
        FAIL() << "no error";
    } catch (const VbError& error) {
        EXPECT_EQ(error.number(), 76);
        EXPECT_EQ(error.description(), QStringLiteral("Path not found"));
    }
}

TEST(DesktopFolder, FirstFolderThatExists) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("Desktop"));
    // Missing and empty entries are skipped, not returned.
    EXPECT_EQ(grid_desktop::firstExistingFolder({missing, QString(), dir.path()}), dir.path());
    EXPECT_EQ(grid_desktop::firstExistingFolder({missing}), QString());
    EXPECT_FALSE(grid_desktop::desktopFolder().isEmpty());
}

TEST(LocaleInfo, EnglishLanguageNameOfTheUserLocale) {
    EXPECT_EQ(grid_desktop::localeInfo(4097), QStringLiteral("Portuguese"));
    EXPECT_EQ(grid_desktop::localeInfo(14), QStringLiteral(","));
    EXPECT_EQ(grid_desktop::localeInfo(0x7FFF), QString());
}
