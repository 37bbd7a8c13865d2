// A month whose only row the program cannot read, in the month windows: its figures are "ilegível", one plain box
// names the row once while the window is open, a day typed there is refused plainly, and nothing is written or made
// beside that row.
#include "tests/entries/bad_month_rows.h"

#include "controls/date_picker.h"
#include "controls/text_box.h"
#include "controls/time_box.h"
#include "entries/FrmLancar1.h"
#include "entries/FrmLancar2.h"
#include "entries/lAcalc.h"
#include "entries/lManual.h"

#include <QLabel>
#include <QTime>

namespace {

class UnreadableMonth : public BadMonthRowTest<MonthWindowTest> {
protected:
    // Opens `Window` on the month with `row` stored, saves a day with `dialog` (`save` types it and presses the save
    // button), and shows the month again.
    template <class Window>
    void openSaveAndShowAgain(const BadMonthRow& row, const char* dialog, const std::function<void(QDialog&)>& save) {
        storeBadRow(row);
        const size_t before = host.transcript().size();
        host.expectMessage(unreadableBox(row));
        Window window;
        window.Form_Load();
        ASSERT_EQ(host.transcript().size(), before + 1);
        EXPECT_EQ(host.transcript().back().style, vb::vbOKOnly | vb::vbExclamation);
        EXPECT_FALSE(host.transcript().back().text.contains("Error")) << host.transcript().back().text.toStdString();
        ASSERT_EQ(window.ListView1->Rows(), 29);
        EXPECT_EQ(window.ListView1->CellText(9, 0), "10 -sáb");
        EXPECT_EQ(window.ListView1->CellText(9, window.ListView1->Cols() - 1), "");
        EXPECT_EQ(QStringList({window.lATRAB->text(), window.lTRAB->text(), window.lTOT->text()}),
                  QStringList({"ilegível", "ilegível", "ilegível"}));
        EXPECT_EQ(window.Text1->text(), row.januaryBox);
        EXPECT_EQ(window.statementEmployee(), ana); // the month is shown: its statement can be printed
        expectOnlyTheBadRow(row);

        // A day typed there is refused with the plain box, naming that row; the month shown again names nothing new.
        host.onModal(dialog, [&](QDialog& shown) {
            save(shown);
            EXPECT_EQ(host.transcript().back().style, vb::vbOKOnly | vb::vbExclamation);
            dynamic_cast<DayDialog&>(shown).btCANCELAR_Click();
            return 0;
        });
        host.expectMessage(
            QStringLiteral("O Horalis não gravou o mês 02/2024 deste funcionário, porque ele tem %1, que o Horalis "
                           "não pode ler e que pode ser este mesmo mês. Nada foi gravado.")
                .arg(row.named));
        const qsizetype dialogs = host.modalsShown().count(dialog);
        window.ListView1->setRow(9);
        window.ListView1_DblClick();
        EXPECT_EQ(host.modalsShown().count(dialog), dialogs + 1);
        window.ShowC();
        EXPECT_EQ(host.transcript().size(), before + 2);
        EXPECT_EQ(window.lTOT->text(), "ilegível");
        expectOnlyTheBadRow(row);
    }
};

TEST_F(UnreadableMonth, TheTypedHoursWindowShowsItAsUnreadableAndWritesNothingBesideIt) {
    for (const BadMonthRow& row : kBadMonthRows) {
        SCOPED_TRACE(row.name);
        openSaveAndShowAgain<lManual>(row, "FrmLancar1", [](QDialog& shown) {
            auto& dialog = dynamic_cast<FrmLancar1&>(shown);
            dialog.dtTrab->setValue(QTime(9, 0));
            dialog.btLANCAR_Click();
        });
    }
}

TEST_F(UnreadableMonth, ThePunchWindowShowsItAsUnreadableAndWritesNothingBesideIt) {
    for (const BadMonthRow& row : kBadMonthRows) {
        SCOPED_TRACE(row.name);
        openSaveAndShowAgain<lAcalc>(row, "FrmLancar2", [](QDialog& shown) {
            auto& dialog = dynamic_cast<FrmLancar2&>(shown);
            dialog.B1->setText("08:00");
            dialog.B2->setText("17:00");
            dialog.brINSERE_Click();
        });
    }
}

} // namespace
