#include "platform/settings_store.h"
#include "tests/support/ui_test.h"

#include <QDir>

namespace {

class SettingsStore : public UiTest {};

TEST_F(SettingsStore, ReadsTheDefaultUntilAValueIsSavedAndKeepsApplicationsApart) {
    EXPECT_EQ(GetSetting("Horalis", "Restore", "Last", QString::fromUtf8("(Desconhecido)")),
              QString::fromUtf8("(Desconhecido)"));
    ASSERT_TRUE(SaveSetting("Horalis", "Restore", "Last", "01/02/2024 10:11:12"));
    EXPECT_EQ(GetSetting("Horalis", "Restore", "Last", "x"), "01/02/2024 10:11:12");
    EXPECT_EQ(GetSetting("Outro", "Restore", "Last", "x"), "x");
    EXPECT_EQ(GetSetting("Horalis", "Lasts", "Last", "x"), "x");
}

TEST_F(SettingsStore, KeepsTextsWithCommasSpacesAndAccentsWhole) {
    const QString value = QString::fromUtf8("Olá, mundo; a=b  ");
    ASSERT_TRUE(SaveSetting("Horalis", "Tela", "Texto", value));
    EXPECT_EQ(GetSetting("Horalis", "Tela", "Texto"), value);
}

TEST_F(SettingsStore, KeepsTheStoreInsideTheTestFolder) {
    ASSERT_TRUE(SaveSetting("Horalis", "Tela", "Empresa", "3"));
    EXPECT_TRUE(QDir(tempDir.path() + "/settings/Horalis").exists("Horalis.ini"));
}

TEST_F(SettingsStore, DeletesOneKeyOrAWholeSection) {
    SaveSetting("Horalis", "Grade", "Count", "2");
    SaveSetting("Horalis", "Grade", "0W", "100");
    SaveSetting("Horalis", "Tela", "Empresa", "1");

    DeleteSetting("Horalis", "Grade", "Count");
    EXPECT_EQ(GetSetting("Horalis", "Grade", "Count", "none"), "none");
    EXPECT_EQ(GetSetting("Horalis", "Grade", "0W", "none"), "100");

    DeleteSetting("Horalis", "Grade");
    EXPECT_EQ(GetSetting("Horalis", "Grade", "0W", "none"), "none");
    EXPECT_EQ(GetSetting("Horalis", "Tela", "Empresa", "0"), "1");
}

} // namespace
