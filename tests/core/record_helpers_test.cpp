/*
 * Checks the `modGENERAL` helpers that turn field values into text, find and fill list entries,
 * number new records and capitalise names. The database tests insert rows into `FUNCS` and then
 * call a helper that opens the database itself, so `appState()` must already hold the right path
 * and active company. Message boxes are part of the tested result: each one is announced to `host`
 * before the call that shows it. Failures surface either as such a box or as a raised error
 * number.
 */
#include "tests/support/database_fixture.h"

#include "core/app_state.h"
#include "core/record_helpers.h"
#include "core/settings_keys.h"

#include <QComboBox>
#include <QDate>
#include <QListWidget>
#include <limits>

namespace {

class RecordHelpers : public DatabaseTest {
protected:
    // `Codigo` is not supplied, so the database numbers the rows in insertion order; tests below
    // rely on that. Leaving out `matricula` stores NULL, not 0.
    void addEmployee(const QString& name, const QString& job, int company, QVariant matricula = QVariant()) {
        openDatabase().Execute("INSERT INTO FUNCS (Nome, CARGO, Empresa, Matricula) VALUES (?, ?, ?, ?)",
                               {name, job, company, matricula});
    }
    int32_t nextNumber() { return modGENERAL::ProximoCodigo("Funcs", "Matricula"); }
};

TEST_F(RecordHelpers, SemNuloGivesEveryValueAsBrazilianText) {
    struct Case {
        QVariant value;
        const char* expected;
    };
    // Null values give empty text while zero gives "0". Decimals take a comma and no thousands
    // separator, and a time appears only when the value carries one.
    const Case cases[] = {
        {QVariant(), ""},
        {QVariant(QString()), ""},
        {0, "0"},
        {-125, "-125"},
        {1.5, "1,5"},
        {1234567.25, "1234567,25"},
        {QDate(2024, 3, 5), "05/03/2024"},
        {QDateTime(QDate(2024, 3, 5), QTime(8, 5, 9)), "05/03/2024 08:05:09"},
        {QString::fromUtf8("João"), "João"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modGENERAL::SemNulo(c.value), QString::fromUtf8(c.expected));
}

TEST_F(RecordHelpers, SemNuloReadsFieldsAndNeverFails) {
    openDatabase().Execute("INSERT INTO FUNCS (Nome, VALOR_HORA) VALUES (NULL, 125000)");
    dao::Recordset rs = openDatabase().OpenRecordset("FUNCS");
    EXPECT_EQ(modGENERAL::SemNulo(rs("Nome")), "");
    // The stored integer counts ten-thousandths: 125000 / 10000 = 12,5.
    EXPECT_EQ(modGENERAL::SemNulo(rs("VALOR_HORA")), "12,5");
    rs.MoveNext();
    EXPECT_EQ(modGENERAL::SemNulo(rs("Nome")), ""); // no current record
}

TEST_F(RecordHelpers, IndiceItemDataFindsTheFirstItemWithTheCodeOrGivesZero) {
    QComboBox combo;
    QListWidget list;
    // An empty list also answers 0, the same value as a match on the first item.
    EXPECT_EQ(modGENERAL::IndiceItemData(combo, 7), 0);
    EXPECT_EQ(modGENERAL::IndiceItemData(list, 7), 0);
    // Code 7 stands at positions 2 and 3, so the answer 2 shows that the first match wins.
    for (int code : {4, 9, 7, 7}) {
        combo.addItem(QString::number(code), code);
        // Passing the list as parent appends the item and hands over its ownership, so nothing is
        // deleted here.
        auto* item = new QListWidgetItem(QString::number(code), &list);
        // `QComboBox::addItem` keeps its data under this same role by default.
        item->setData(Qt::UserRole, code);
    }
    EXPECT_EQ(modGENERAL::IndiceItemData(combo, 7), 2);
    EXPECT_EQ(modGENERAL::IndiceItemData(list, 7), 2);
    EXPECT_EQ(modGENERAL::IndiceItemData(combo, 5), 0);
    EXPECT_EQ(modGENERAL::IndiceItemData(list, 5), 0);
}

TEST_F(RecordHelpers, PopulaFuncsListsTheActiveCompanysEmployeesInNameOrder) {
    addEmployee("Bruno", "Vendedor", 1);
    addEmployee(QString::fromUtf8("Álvaro"), "Gerente", 1);
    addEmployee("Carla", "Caixa", 2);
    addEmployee("ana", QString(), 1);
    QComboBox list;
    list.addItem("antigo");

    appState().EmpresaAtiva = 1;
    modGENERAL::PopulaFuncs(list);
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items << list.itemText(i);
    // The order ignores case and accents; by plain character codes "Bruno" would precede "ana" and
    // "Álvaro" would come last. A null job leaves the text after "Cargo: " empty.
    EXPECT_EQ(items,
              QStringList({QString::fromUtf8("Álvaro - Cargo: Gerente"), "ana - Cargo: ", "Bruno - Cargo: Vendedor"}));
    // Álvaro was inserted second, so his code is 2 although he is listed first.
    EXPECT_EQ(list.itemData(0).toInt(), 2);

    appState().EmpresaAtiva = 3;
    modGENERAL::PopulaFuncs(list);
    EXPECT_EQ(list.count(), 0);
}

// An employee whose code, cut to 32 bits, would be Ana's: the month windows' list leaves him out and says so, so no
// window opened for him reads or saves her months. Every row left out is named in one box, never a box per row.
TEST_F(RecordHelpers, PopulaFuncsLeavesOutACodeBeyondAnEmployeesRangeAndSaysSo) {
    addEmployee("Ana", "Caixa", 1);
    // -4294967295 is 1 - 2^32, whose low 32 bits are 1, Ana's code. The other two lie just outside
    // the range at either end.
    for (const char* code : {"-4294967295", "0", "2147483648"})
        openDatabase().Execute(
            QStringLiteral("INSERT INTO FUNCS (Codigo, Nome, Empresa) VALUES (%1, 'Intruso %1', 1)").arg(code));
    appState().EmpresaAtiva = 1;
    QComboBox list;
    host.expectMessage("O Horalis deixou de fora o que não pode ler: Intruso -4294967295, cujo código (-4294967295) "
                       "está fora dos limites do Horalis (de 1 a 2147483647); Intruso 0, cujo código (0) está fora dos "
                       "limites do Horalis (de 1 a 2147483647); Intruso 2147483648, cujo código (2147483648) está fora "
                       "dos limites do Horalis (de 1 a 2147483647).");
    modGENERAL::PopulaFuncs(list);
    EXPECT_EQ(host.transcript().size(), 1u);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.itemText(0), "Ana - Cargo: Caixa");
    EXPECT_EQ(list.itemData(0).toInt(), 1);
}

TEST_F(RecordHelpers, PopulaFuncsReportsADatabaseItCannotOpenAndLeavesTheListEmpty) {
    appState().CaminhoBanco = pathInProgramFolder("falta.mdb");
    QComboBox list;
    list.addItem("antigo");
    // Two boxes come in this order: the failed opening, then `PopulaFuncs` itself.
    host.expectMessage("in procedure OpendDB of Módulo modGENERAL");
    host.expectMessage("Local : PopulaFuncs");
    modGENERAL::PopulaFuncs(list);
    EXPECT_TRUE(host.transcript().back().text.contains("Linha: 20"));
    EXPECT_EQ(list.count(), 0);
}

TEST_F(RecordHelpers, ProximoCodigoGivesTheHighestNumberPlusOne) {
    EXPECT_EQ(nextNumber(), 1);
    addEmployee("A", "", 1, 3);
    addEmployee("B", "", 2, 12);
    addEmployee("C", "", 1, 7);
    addEmployee("D", "", 1, QVariant());
    // The highest number counts across companies and skips NULL: 12 + 1 = 13.
    EXPECT_EQ(nextNumber(), 13);
    EXPECT_EQ(modGENERAL::ProximoCodigo("FUNCS", "MATRICULA"), 13);
}

TEST_F(RecordHelpers, ProximoCodigoRaisesInsteadOfGuessing) {
    addEmployee("A", "", 1, QVariant());
    // Rows without any number raise an error, unlike the empty table, which gives 1.
    EXPECT_EQ(vbErrorOf([&] { nextNumber(); }), vb_errors::kInvalidUseOfNull);
    // The next number would be 2147483648, one more than 32 bits hold.
    addEmployee("B", "", 1, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(vbErrorOf([&] { nextNumber(); }), vb_errors::kOverflow);
    EXPECT_EQ(vbErrorOf([&] { modGENERAL::ProximoCodigo("FUNCS; DROP TABLE FUNCS", "Matricula"); }),
              vb_errors::kInvalidProcedureCall);
    EXPECT_EQ(vbErrorOf([&] { modGENERAL::ProximoCodigo("EMPRESAS", "Codigo"); }), vb_errors::kInvalidProcedureCall);

    appState().CaminhoBanco = pathInProgramFolder("falta.mdb");
    host.expectMessage("in procedure OpendDB");
    EXPECT_EQ(vbErrorOf([&] { nextNumber(); }), vb_errors::kObjectNotSet);
}

TEST_F(RecordHelpers, CapitalizaNomeWritesProperOrUpperCase) {
    struct Case {
        const char* text;
        const char* proper;
    };
    // Only a space starts a new word; an apostrophe, hyphen or tab does not. Outer spaces are
    // kept.
    const Case cases[] = {
        {"joão DA silva", "João Da Silva"},
        {"recursos HUMANOS", "Recursos Humanos"},
        {"vendas ", "Vendas "},
        {" vendas", " Vendas"},
        {"", ""},
        {"x", "X"},
        {"d'ávila-souza\tfilho", "D'ávila-souza\tfilho"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modGENERAL::CapitalizaNome(QString::fromUtf8(c.text)), QString::fromUtf8(c.proper)) << c.text;

    // The cases above ran with the setting unwritten, which gives proper case just as "2" does, so
    // this write must follow them.
    writeSetting(settings_keys::kLastsFonte, "1");
    EXPECT_EQ(modGENERAL::CapitalizaNome("recursos HUMANOS"), "RECURSOS HUMANOS");
    writeSetting(settings_keys::kLastsFonte, "2");
    EXPECT_EQ(modGENERAL::CapitalizaNome("recursos HUMANOS"), "Recursos Humanos");
}

} // namespace
