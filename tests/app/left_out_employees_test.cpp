// Every list of employees the program fills, in the windows that show one, over a company with employees whose codes
// the program cannot hold (0, and one past 32 bits, as another program may write them): each window lists the other
// employees, leaves those rows out and says so once, naming each with why.
#include "core/app_state.h"
#include "entries/frmZerar.h"
#include "entries/lAcalc.h"
#include "entries/lAuto.h"
#include "entries/lManual.h"
#include "forms/locOperador.h"
#include "grid/CellGrid.h"
#include "reports/rlt_Manual.h"
#include "reports/rlt_Manual2.h"
#include "reports/rlt_espelho.h"
#include "tests/support/database_fixture.h"

#include <QComboBox>
#include <QListWidget>
#include <functional>

namespace {

QStringList items(const QComboBox& list) {
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.itemText(i).section(QStringLiteral(" - Cargo: "), 0, 0);
    return texts;
}

QStringList items(const QListWidget& list) {
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

QStringList names(const CellGrid& grid) {
    QStringList texts;
    for (int row = 0; row < grid.Rows(); ++row)
        texts << grid.CellText(row, 1);
    return texts;
}

template <class Window> QStringList monthWindowList() {
    Window window;
    window.Form_Load();
    return items(*window.Combo1);
}

class LeftOutEmployees : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        dao::Database database = openDatabase();
        const int32_t company = makeCompany(database, "Empresa Modelo");
        appState().EmpresaAtiva = static_cast<int16_t>(company);
        makeEmployee(database, {.Nome = "Ana", .Empresa = company});
        makeEmployee(database, {.Nome = "Bia", .Empresa = company});
        for (const char* code : {"0", "2147483648"})
            database.Execute(
                QStringLiteral("INSERT INTO FUNCS (Codigo, Nome, Empresa) VALUES (%1, 'Intruso %1', ?)").arg(code),
                {company});
    }
};

TEST_F(LeftOutEmployees, EveryEmployeeListLeavesOutACodeItCannotHoldListsTheOthersAndSaysSoOnce) {
    const QString box = "O Horalis deixou de fora o que não pode ler: Intruso 0, cujo código (0) está fora dos limites "
                        "do Horalis (de 1 a 2147483647); Intruso 2147483648, cujo código (2147483648) está fora dos "
                        "limites do Horalis (de 1 a 2147483647).\r\n\r\nO resto aparece como está, e nada foi alterado "
                        "no banco de dados.";
    const QStringList both = {"Ana", "Bia"};
    const struct {
        const char* window;
        std::function<QStringList()> listed;
        QStringList expected;
    } windows[] = {
        {"lManual", monthWindowList<lManual>, both},
        {"lAcalc", monthWindowList<lAcalc>, both},
        {"rlt_Manual", monthWindowList<rlt_Manual>, both},
        {"rlt_Manual2", monthWindowList<rlt_Manual2>, both},
        {"rlt_espelho", monthWindowList<rlt_espelho>, {"Todos", "Ana", "Bia"}},
        {"locOperador",
         [] {
             locOperador window;
             EXPECT_TRUE(window.Form_Load());
             return names(*window.ListView1);
         },
         both},
        {"lAuto",
         [] {
             lAuto window;
             window.Form_Load();
             return items(*window.List1);
         },
         both},
        {"frmZerar",
         [] {
             frmZerar window;
             EXPECT_TRUE(window.Form_Load());
             return items(*window.Combo1);
         },
         both},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.window);
        const size_t before = host.transcript().size();
        host.expectMessage(box);
        EXPECT_EQ(w.listed(), w.expected);
        ASSERT_EQ(host.transcript().size(), before + 1);
        EXPECT_EQ(host.transcript().back().text, box);
        EXPECT_EQ(host.transcript().back().style, vb::vbOKOnly | vb::vbExclamation);
    }
}

// The mirror and the automatic entry fill their lists again as another department is chosen: each says once which
// rows it leaves out, not at every choice.
TEST_F(LeftOutEmployees, AWindowThatFillsItsListAgainSaysItOnce) {
    openDatabase().Execute("UPDATE FUNCS SET DEPTO = 'Vendas'");
    host.expectMessage("Intruso 0, cujo código (0)");
    rlt_espelho mirror;
    mirror.Form_Load();
    ASSERT_EQ(mirror.Combo2->count(), 2);
    mirror.Combo2->setCurrentIndex(1);
    mirror.Combo2->setCurrentIndex(0);
    EXPECT_EQ(items(*mirror.Combo1), QStringList({"Todos", "Ana", "Bia"}));
    host.expectMessage("Intruso 0, cujo código (0)");
    lAuto automatic;
    automatic.Form_Load();
    automatic.Combo1->setCurrentIndex(1);
    automatic.Combo1->setCurrentIndex(0);
    EXPECT_EQ(items(*automatic.List1), QStringList({"Ana", "Bia"}));
    EXPECT_EQ(host.transcript().size(), 2u);
}

// A company whose only employees are such rows has none to list: the clearing says so after naming them, and closes.
TEST_F(LeftOutEmployees, AListOfNothingButSuchRowsIsAnEmptyList) {
    openDatabase().Execute("DELETE FROM FUNCS WHERE Nome IN ('Ana', 'Bia')");
    host.expectMessage("Intruso 0, cujo código (0)");
    host.expectMessage("Nenhum funcionário cadastrado");
    frmZerar window;
    EXPECT_FALSE(window.Form_Load());
    host.expectMessage("Intruso 0, cujo código (0)");
    locOperador picker;
    EXPECT_FALSE(picker.Form_Load());
    EXPECT_TRUE(appState().FuncLocalizado.isEmpty());
}

} // namespace
