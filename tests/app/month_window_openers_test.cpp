/*
 * Opens the month windows, the automatic entry and the clearing from the main window in the ways a
 * user can: menu items, function keys on the employee list and side links. The fixture stores one
 * employee and registers the openers before a test builds FrmMain. Handlers set with host.onModal
 * stand in for the user inside each modal window, noting what it shows and who owns it. The checks
 * then compare those notes, or the main window's list, once the clicks have returned.
 */
#include "app/window_registry.h"
#include "controls/check_buttons.h"
#include "controls/date_picker.h"
#include "controls/link_label.h"
#include "entries/frmZerar.h"
#include "entries/lAuto.h"
#include "entries/month_window.h"
#include "grid/CellGrid.h"
#include "main/FrmMain.h"
#include "main/window_openers.h"
#include "tests/support/database_fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTest>

namespace {

class MonthWindowOpeners : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // The registry outlives a single test, so it is emptied before this fixture registers its
        // openers and again in TearDown.
        clearOpeners();
        dao::Database database = openDatabase();
        ana = makeEmployee(database, {.Nome = "Ana", .Empresa = makeCompany(database, "Empresa Modelo")});
        registerWindowOpeners();
    }
    void TearDown() override {
        clearOpeners();
        DatabaseTest::TearDown();
    }
    // Each month window, when it runs modally, reports what it shows and closes as "&Fechar" does.
    void whenShown(const QString& form) {
        host.onModal(form, [this, form](QDialog& dialog) {
            // The cast is to a reference, so a window of another type opened under this name
            // throws instead of passing unnoticed.
            auto& window = dynamic_cast<MonthWindow&>(dialog);
            shown << form + ": " + window.Combo1->currentText();
            owners << window.parentWidget();
            window.Command2_Click();
            return 0;
        });
    }
    // One entry per opening, in the order the windows ran.
    QStringList shown;
    QList<QWidget*> owners;
    int32_t ana = 0;
};

TEST_F(MonthWindowOpeners, TheMonthWindowsOpenModallyFromTheirItemsKeysAndLinks) {
    whenShown("lManual");
    whenShown("lAcalc");
    FrmMain window;
    window.show();
    // Keyboard focus takes effect in the active window, so this comes before setFocus on the list.
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(window.mnuManual->isEnabled());
    EXPECT_TRUE(window.OsenXPLabel4->isEnabled());
    window.mnuManual->trigger();
    window.mnuAcacl->trigger();
    window.lvFUNCS->setFocus();
    QTest::keyClick(window.lvFUNCS, Qt::Key_F4);
    QTest::keyClick(window.lvFUNCS, Qt::Key_F6);
    QTest::mouseClick(window.OsenXPLabel3, Qt::LeftButton);
    QTest::mouseClick(window.OsenXPLabel4, Qt::LeftButton);
    const QString manual = QString::fromUtf8("lManual: Ana - Cargo: ");
    const QString punches = QString::fromUtf8("lAcalc: Ana - Cargo: ");
    // Six openings in three pairs: the two menu items, then F4 and F6, then the two links. The
    // texts end right after "Cargo: " because Ana was stored without a job title.
    EXPECT_EQ(shown, QStringList({manual, punches, manual, punches, manual, punches}));
    for (QWidget* owner : owners)
        EXPECT_EQ(owner, &window);
}

TEST_F(MonthWindowOpeners, TheAutomaticEntryOpensFromItsItemKeyAndLink) {
    host.onModal("lAuto", [this](QDialog& dialog) {
        auto& window = dynamic_cast<lAuto&>(dialog);
        // The expected "1" is Ana, the only employee, already checked when the window opens.
        shown << QString::number(window.checkedEmployees().size());
        owners << window.parentWidget();
        window.Command4_Click();
        return 0;
    });
    FrmMain window;
    window.show();
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(window.mnulcaut->isEnabled());
    EXPECT_TRUE(window.OsenXPLabel5->isEnabled());
    window.mnulcaut->trigger();
    window.lvFUNCS->setFocus();
    QTest::keyClick(window.lvFUNCS, Qt::Key_F7);
    QTest::mouseClick(window.OsenXPLabel5, Qt::LeftButton);
    EXPECT_EQ(shown, QStringList({"1", "1", "1"}));
    for (QWidget* owner : owners)
        EXPECT_EQ(owner, &window);
}

TEST_F(MonthWindowOpeners, TheClearingOpensFromItsLinkAndTheMainWindowShowsTheBalancesAfterIt) {
    {
        dao::Database database = openDatabase();
        // SaldoFinal is in minutes: the 120 stored here is the "02:00" the main window shows
        // below.
        database.Execute("INSERT INTO HORAS (Empresa, Matricula, mesano, SaldoFinal) VALUES (1, ?, '03/2026', 120)",
                         {ana});
    }
    host.onModal("frmZerar", [](QDialog& dialog) {
        auto& window = dynamic_cast<frmZerar&>(dialog);
        // The date picks March 2026, the month of the row stored above as '03/2026'.
        window.DT1->setValue(QDate(2026, 3, 1));
        window.Command1_Click();
        window.Command2_Click();
        return 0;
    });
    FrmMain window;
    EXPECT_TRUE(window.OsenXPLabel6->isEnabled());
    ASSERT_EQ(window.lvFUNCS->Rows(), 1);
    EXPECT_EQ(window.lvFUNCS->CellText(0, 4), "02:00");
    // Both messages are registered before the click, because the whole modal run happens inside
    // it: first the question naming Ana, answered yes, then the notice of deletion.
    host.expectMessage("Ana", vb::vbYes);
    host.expectMessage(kHoursDeleted);
    QTest::mouseClick(window.OsenXPLabel6, Qt::LeftButton);
    // The same main window is read again without being rebuilt, so the empty cell shows that it
    // refreshed its list after the modal window ended.
    EXPECT_EQ(window.lvFUNCS->CellText(0, 4), "");
}

} // namespace
