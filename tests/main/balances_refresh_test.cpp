// The employee list after the windows that write hours: the month windows, the automatic entry and the
// clearing, here stand-ins that write a month row for the employee selected in the list.
#include "tests/main/main_window_fixture.h"
#include "tests/support/fixture_builders.h"
#include "tests/support/render_artifacts.h"

#include "controls/link_label.h"
#include "grid/CellGrid_testing.h"

#include <QAction>
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <functional>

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
        for (const WindowName& name : {lManual, lAcalc, lAuto, frmZerar})
            standIn(name, [this, alsoMeanwhile] {
                const CellGrid& list = MainWindowSource::loaded()->employeeGrid();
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

    // A click on a column heading with the mouse, as the user sorts the list.
    static void clickHeading(CellGrid& list, int col) {
        const GridColumn& column = grid_testing::model(list).column(col);
        const QPoint heading(grid_testing::layoutMetrics(list).RowNumberWidth + column.LeftPx + column.WidthPx / 2,
                             grid_testing::layoutMetrics(list).HeaderBandHeight / 2);
        QTest::mouseMove(&list, heading);
        QTest::mouseClick(&list, Qt::LeftButton, Qt::NoModifier, heading);
    }
    // The list sorted by "Saldo" from the largest balance down, on the employee with the second largest one.
    int32_t sortedBySaldoDescendingOnTheSecond(FrmMain& window) {
        const int32_t fifth = window.lvFUNCS->RowData(4);
        const int32_t twentieth = window.lvFUNCS->RowData(19);
        monthRow(db(), {.Matricula = fifth, .mesano = "12/2014", .SaldoFinal = 120});
        monthRow(db(), {.Matricula = twentieth, .mesano = "12/2014", .SaldoFinal = 60});
        window.ShowFuncs(); // read with those balances
        clickHeading(*window.lvFUNCS, 4);
        clickHeading(*window.lvFUNCS, 4);
        EXPECT_EQ(column(*window.lvFUNCS, 4).mid(0, 3), (QStringList{"02:00", "01:00", ""}));
        window.lvFUNCS->setRow(1);
        EXPECT_EQ(window.lvFUNCS->RowData(1), twentieth);
        return twentieth;
    }
    static bool sortedDescending(const QStringList& texts) {
        return std::is_sorted(texts.begin(), texts.end(), std::greater<>());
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

// An employee whose balance, or whose code, cannot be read stays listed as unreadable while a window refreshes the
// others' balances, the selected one on the same row. The list's box names them when it is loaded, and a refresh
// after a window only when it finds something the last box did not name.
TEST_F(BalancesRefreshTest, UnreadableRowsStayMarkedWhileTheOthersBalancesAreRefreshed) {
    hoursWindows();
    monthRow(db(), {.Matricula = 3, .mesano = "12/2014", .SaldoFinal = 0});
    db().Execute("UPDATE HORAS SET SaldoFinal = 'abc' WHERE Matricula = 3");
    host.expectMessage("O Horalis não pode ler este valor gravado no banco de dados: o saldo de Funcionário 03 em "
                       "12/2014 ('abc').");
    FrmMain window;
    CellGrid& list = *window.lvFUNCS;
    list.setRow(10);
    const int32_t selected = list.RowData(10);
    clickLink(window.OsenXPLabel3);
    EXPECT_EQ(list.CellText(2, 4), QStringLiteral("ilegível"));
    EXPECT_EQ(list.RowData(list.Row()), selected);
    EXPECT_EQ(list.CellText(10, 4), "01:30");

    // One whose code the program cannot hold: the list is filled afresh, on the same employee.
    db().Execute("INSERT INTO FUNCS (Codigo, Nome, Empresa) VALUES (4294967296, 'Intruso', ?)", {company});
    host.expectMessage("o código de Intruso (4294967296)");
    clickLink(window.OsenXPLabel3);
    ASSERT_EQ(list.Rows(), kEmployees + 1);
    EXPECT_EQ(list.RowData(list.Row()), selected);
    EXPECT_EQ(list.CellText(list.Row(), 4), "03:00");
    EXPECT_EQ(column(list, 4).count(QStringLiteral("ilegível")), 2);
    clickLink(window.OsenXPLabel3);
    EXPECT_EQ(list.RowData(list.Row()), selected);
    EXPECT_EQ(list.CellText(list.Row(), 4), "04:30");
    EXPECT_EQ(host.transcript().size(), 2u);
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

TEST_F(BalancesRefreshTest, AListSortedBySaldoIsSortedAgainByTheNewBalances) {
    hoursWindows();
    FrmMain window;
    window.show();
    QApplication::setActiveWindow(&window);
    CellGrid& list = *window.lvFUNCS;
    const int32_t selected = sortedBySaldoDescendingOnTheSecond(window);
    clickLink(window.OsenXPLabel3); // one and a half hours more for the selected employee
    EXPECT_EQ(column(list, 4).mid(0, 3), (QStringList{"02:30", "02:00", ""}));
    EXPECT_TRUE(sortedDescending(column(list, 4)));
    EXPECT_EQ(list.Row(), 0);
    EXPECT_EQ(list.RowData(0), selected);
    SaveRenderArtifact(window.grab().toImage(), QStringLiteral("main_window_resorted_after_manual"));
}

TEST_F(BalancesRefreshTest, AListFilledAfreshKeepsTheUsersSort) {
    // Another computer registers an employee with the largest balance of all.
    hoursWindows([this] {
        const int32_t aaron = makeEmployee(db(), {.Nome = "Aaron", .Empresa = company});
        monthRow(db(), {.Matricula = aaron, .mesano = "12/2014", .SaldoFinal = 180});
    });
    FrmMain window;
    window.show();
    QApplication::setActiveWindow(&window);
    CellGrid& list = *window.lvFUNCS;
    const int32_t selected = sortedBySaldoDescendingOnTheSecond(window);
    clickLink(window.OsenXPLabel3);
    ASSERT_EQ(list.Rows(), kEmployees + 1);
    EXPECT_EQ(column(list, 4).mid(0, 4), (QStringList{"03:00", "02:30", "02:00", ""}));
    EXPECT_TRUE(sortedDescending(column(list, 4)));
    EXPECT_EQ(list.Row(), 1);
    EXPECT_EQ(list.RowData(1), selected);
}

} // namespace
