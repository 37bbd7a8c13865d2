// The employee list after the windows that write hours: the month windows, the automatic entry and the
// clearing, here stand-ins that write a month row for the employee selected in the list.
#include "tests/main/main_window_fixture.h"
#include "tests/support/fixture_builders.h"

#include "controls/link_label.h"

#include <QAction>
#include <QApplication>
#include <QScrollBar>
#include <QTest>

namespace {

class BalancesRefreshTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        company = makeCompany(db(), "Empresa Modelo");
        for (int n = 1; n <= kEmployees; ++n)
            makeEmployee(
                db(), {.Nome = QStringLiteral("Funcionário %1").arg(n, 2, 10, QLatin1Char('0')), .Empresa = company});
    }
    // Each window writes one more month of 01:30 for the employee the main window's list has selected.
    void hoursWindows(std::function<void()> alsoMeanwhile = {}) {
        using namespace opener_names;
        for (const QString& name : {lManual, lAcalc, lAuto, frmZerar})
            standIn(name, [this, alsoMeanwhile] {
                const CellGrid& list = *FrmMain::loaded()->lvFUNCS;
                monthRow(db(), {.Matricula = list.RowData(list.Row()),
                                .mesano = monthOf(static_cast<int>(opened.size())),
                                .SaldoFinal = 90,
                                .Empresa = static_cast<int16_t>(company)});
                if (alsoMeanwhile) alsoMeanwhile();
            });
    }
    static void clickLink(LinkLabel* link) {
        QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, link->rect().center());
    }
    static QScrollBar* verticalBar(const CellGrid& grid) {
        for (QScrollBar* bar : grid.findChildren<QScrollBar*>())
            if (bar->orientation() == Qt::Vertical) return bar;
        return nullptr;
    }

    static constexpr int kEmployees = 60;
    int32_t company = 0;
};

TEST_F(BalancesRefreshTest, AWindowThatWritesHoursLeavesTheNewBalanceOnTheSameEmployeeAndScroll) {
    hoursWindows();
    FrmMain window;
    window.show();
    QApplication::setActiveWindow(&window);
    CellGrid& list = *window.lvFUNCS;
    ASSERT_EQ(list.Rows(), kEmployees);
    list.setRow(45);
    const int32_t selected = list.RowData(45);
    const QScrollBar* bar = verticalBar(list);
    ASSERT_TRUE(bar && bar->isVisible() && bar->value() > 0);
    const int scrolled = bar->value();
    struct Case {
        const char* name;
        std::function<void()> open;
        QString balance;
    };
    const Case cases[] = {
        {"Manual", [&] { clickLink(window.OsenXPLabel3); }, "01:30"},
        {"A calcular...", [&] { window.mnuAcacl->trigger(); }, "03:00"},
        {"Automático", [&] { clickLink(window.OsenXPLabel5); }, "04:30"},
        {"Zerar horas", [&] { clickLink(window.OsenXPLabel6); }, "06:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        EXPECT_EQ(list.CellText(45, 4), c.balance);
        EXPECT_EQ(list.Row(), 45);
        EXPECT_EQ(list.RowData(list.Row()), selected);
        EXPECT_EQ(bar->value(), scrolled);
        EXPECT_EQ(list.CellText(44, 4), "");
    }
    EXPECT_EQ(opened.size(), std::size(cases));
}

TEST_F(BalancesRefreshTest, EmployeesAddedMeanwhileFillTheListAfreshOnTheSameEmployee) {
    // Another computer registers an employee who comes first in the list.
    hoursWindows([this] { makeEmployee(db(), {.Nome = "Aaron", .Empresa = company}); });
    FrmMain window;
    CellGrid& list = *window.lvFUNCS;
    list.setRow(10);
    const int32_t selected = list.RowData(10);
    clickLink(window.OsenXPLabel3);
    ASSERT_EQ(list.Rows(), kEmployees + 1);
    EXPECT_EQ(list.CellText(0, 1), "Aaron");
    EXPECT_EQ(list.Row(), 11);
    EXPECT_EQ(list.RowData(11), selected);
    EXPECT_EQ(list.CellText(11, 4), "01:30");
}

} // namespace
