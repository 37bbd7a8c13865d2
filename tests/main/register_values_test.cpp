// The two registers with values at their limits and values another program wrote: a new code past the highest of
// its kind is refused in words and nothing is stored; a record saved without changes keeps every stored byte; a
// stored text is shown whole and never cut by a save.
#include "tests/main/employee_register_fixture.h"

#include "controls/memo_box.h"
#include "core/row_limits.h"
#include "core/text_columns.h"
#include "main/cadEmpresas.h"

#include <QLineEdit>

namespace {

const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units, one character
const QString kNoCompanyCode = QStringLiteral(
    "O Horalis não pode cadastrar mais empresas: os códigos de empresa vão de 1 a 32767, e todos já foram usados.");
const QString kNoEmployeeCode =
    QStringLiteral("O Horalis não pode cadastrar mais funcionários: os códigos de funcionário vão de 1 a 2147483647, e "
                   "todos já foram usados.");

class RegisterValuesTest : public EmployeeRegisterTest {
protected:
    using EmployeeRegisterTest::open;
    void open(cadEmpresas& window) {
        ASSERT_TRUE(window.Form_Load());
        showActive(window);
    }
    // Every stored value of the table's rows, byte for byte and with its storage class.
    QStringList storedBytes(const QString& table) {
        QStringList columns;
        for (const QString& field : db().FieldNames(table))
            columns << QStringLiteral("hex(%1) || ':' || typeof(%1)").arg(field);
        QStringList rows;
        for (dao::Recordset rs =
                 db().OpenRecordset(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(columns.join(", "), table));
             !rs.Eof(); rs.MoveNext())
            for (int i = 0; i < rs.FieldCount(); ++i)
                rows << rs.Fields(i).Value().toString();
        return rows;
    }
    void counterAt(const char* table, qint64 seq) {
        db().Execute(QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE name = ?"), {seq, QLatin1String(table)});
    }
};

// ---- New codes at the limit ----

TEST_F(RegisterValuesTest, TheCompanyRegisterStoresTheHighestCodeAndRefusesTheNext) {
    counterAt("EMPRESAS", 32766);
    cadEmpresas window;
    open(window);
    const auto typeNewCompany = [&window](const QString& name) {
        window.cNovo_Click();
        window.cRAZAO->setText(name);
        window.cCNPJ->setText(QStringLiteral("11222333000181"));
        window.cGrava_Click();
    };
    typeNewCompany(QStringLiteral("Última"));
    EXPECT_EQ(stored("SELECT Codigo FROM EMPRESAS WHERE Nome = 'Última'").toLongLong(), 32767);
    const int before = count("EMPRESAS");
    const QStringList bytes = storedBytes("EMPRESAS");

    host.expectMessage(kNoCompanyCode);
    typeNewCompany(QStringLiteral("Além"));
    EXPECT_EQ(host.transcript().back().style, vb::vbOKOnly | vb::vbExclamation);
    EXPECT_EQ(count("EMPRESAS"), before);
    EXPECT_EQ(storedBytes("EMPRESAS"), bytes);
    EXPECT_EQ(stored("SELECT seq FROM sqlite_sequence WHERE name = 'EMPRESAS'").toLongLong(), 32767);
    // Still in edit mode with what was typed, as after any save that stores nothing.
    EXPECT_FALSE(window.cGrava->isHidden());
    EXPECT_EQ(window.cRAZAO->text(), QStringLiteral("Além"));
    EXPECT_FALSE(db().InTransaction());
}

TEST_F(RegisterValuesTest, TheEmployeeRegisterStoresTheHighestCodeAndRefusesTheNext) {
    employee({.Nome = "Ana"});
    counterAt("FUNCS", 2147483646);
    cadFuncionariosBasico window;
    open(window);
    const auto typeNewEmployee = [&window](const QString& name) {
        window.cNOVO_Click();
        window.cNOME->setText(name);
        window.cGRAVAR_Click();
    };
    typeNewEmployee(QStringLiteral("Último"));
    EXPECT_EQ(stored("SELECT Codigo FROM FUNCS WHERE Nome = 'Último'").toLongLong(), 2147483647);
    EXPECT_TRUE(inViewMode(window));
    const QStringList bytes = storedBytes("FUNCS");

    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        host.expectMessage(kNoEmployeeCode);
        typeNewEmployee(QStringLiteral("Além %1").arg(attempt));
        EXPECT_EQ(storedBytes("FUNCS"), bytes);
        EXPECT_TRUE(inEditMode(window));
        window.cCANCELA_Click();
    }
    // The list of the main window shows everyone, the last code included, at the next start.
    FrmMain main;
    EXPECT_EQ(column(*main.lvFUNCS, 1), QStringList({"Ana", "Último"}));
}

// ---- A record saved without changes ----

// Values another program wrote, which the boxes cannot show as stored (a blob, a date in no form the program writes,
// a text longer than its box, blanks, another case): "Alterar" and "Gravar" without touching anything store every
// byte as it was; a field the user did change is the only one written.
TEST_F(RegisterValuesTest, AnEmployeeSavedWithoutChangesKeepsEveryStoredByte) {
    const struct {
        const char* name;
        const char* set; // UPDATE FUNCS SET …
        QVariant value;
    } cases[] = {
        {"a name that is a blob", "Nome = ?", QByteArray("Ana\xff", 4)},
        {"a name between blanks", "Nome = ?", QStringLiteral("  Ana  ")},
        {"a name of 60 characters", "Nome = ?", QString(60, u'n')},
        {"a name of 50 emoji", "Nome = ?", kEmoji.repeated(50)},
        {"a department in small letters", "DEPTO = ?", QStringLiteral("vendas")},
        {"a role in capitals", "CARGO = ?", QStringLiteral("GERENTE DE VENDAS")},
        {"an e-mail in capitals", "email = ?", QStringLiteral(" ANA@EMPRESA.COM ")},
        {"an admission on the 45th of the 13th month", "admissao = ?", QStringLiteral("2024-13-45")},
        {"an admission of letters", "admissao = ?", QStringLiteral("abc")},
        {"an admission that is a number", "admissao = ?", 99999999999LL},
        {"an admission that is a blob", "admissao = ?", QByteArray("\x01\x02", 2)},
        {"an admission with a time of day", "admissao = ?", QStringLiteral("2024-01-05 10:30:00")},
        {"a dismissal on the 30th of February", "rescisao = ?", QStringLiteral("2024-02-30")},
        {"a dismissal that is the empty date", "rescisao = ?", QStringLiteral("1000-01-01")},
        {"a remark of 300 characters", "OBS = ?", QString(300, u'o')},
        {"a telephone as typed elsewhere", "TELEFONE = ?", QStringLiteral("1133334444")},
        {"a CPF that is no CPF", "CPF = ?", QStringLiteral("123")},
    };
    const int32_t ana = employee({.Nome = "Ana", .DEPTO = "Vendas", .CARGO = "Gerente", .CPF = "529.982.247-25"});
    db().Execute("UPDATE FUNCS SET admissao = '2020-03-01', TELEFONE = '(11) 3333-4444', OBS = 'obs' WHERE Codigo = ?",
                 {ana});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().Execute(QStringLiteral("UPDATE FUNCS SET %1 WHERE Codigo = ?").arg(QLatin1String(c.set)), {c.value, ana});
        const QStringList before = storedBytes("FUNCS");
        cadFuncionariosBasico window;
        open(window);
        window.cALTERAR_Click();
        window.cGRAVAALT_Click();
        EXPECT_TRUE(inViewMode(window));
        EXPECT_EQ(storedBytes("FUNCS"), before);
    }

    // Changing one box writes that field alone.
    const QStringList before = storedBytes("FUNCS");
    cadFuncionariosBasico window;
    open(window);
    window.cALTERAR_Click();
    window.cFAX->setText(QStringLiteral("3333-4444"));
    window.cGRAVAALT_Click();
    QStringList expected = before;
    const int fax = static_cast<int>(db().FieldNames("FUNCS").indexOf(QStringLiteral("fax")));
    expected[fax] = QString::fromLatin1(QByteArray("3333-4444").toHex().toUpper()) + QStringLiteral(":text");
    EXPECT_EQ(storedBytes("FUNCS"), expected);
    // And saving again without a change writes nothing more.
    window.cALTERAR_Click();
    window.cGRAVAALT_Click();
    EXPECT_EQ(storedBytes("FUNCS"), expected);
}

TEST_F(RegisterValuesTest, ACompanySavedWithoutChangesKeepsEveryStoredByte) {
    db().Execute("DELETE FROM EMPRESAS WHERE Codigo = ?", {beta}); // Alfa is the one the register shows
    const struct {
        const char* name;
        const char* set; // UPDATE EMPRESAS SET …
        QVariant value;
    } cases[] = {
        {"a name that is a blob", "Nome = ?", QByteArray("Alfa\xfe", 5)},
        {"a name of 50 emoji", "Nome = ?", kEmoji.repeated(50)},
        {"an address of 150 characters", "endereco = ?", QString(150, u'r')},
        {"an e-mail and a site in capitals", "email = 'CONTATO@ALFA.COM', site = ?", QStringLiteral("WWW.ALFA.COM")},
        {"a state in small letters", "UF = ?", QStringLiteral("sp")},
        {"a postal code with its dash", "CEP = ?", QStringLiteral("01310-100")},
        {"a telephone as typed elsewhere", "TELEFONE = ?", QStringLiteral("1133334444")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().Execute(QStringLiteral("UPDATE EMPRESAS SET %1 WHERE Codigo = ?").arg(QLatin1String(c.set)),
                     {c.value, alfa});
        const QStringList before = storedBytes("EMPRESAS");
        cadEmpresas window;
        open(window);
        window.cAlterar_Click();
        window.cGravaAlt_Click();
        EXPECT_TRUE(window.cGravaAlt->isHidden());
        EXPECT_EQ(storedBytes("EMPRESAS"), before);
    }
}

// ---- A stored text longer than its box ----

// Another program wrote a name longer than the register's box takes: the box shows it whole, so a save writes what the
// user sees, and a change that leaves it too long is refused with the record's own error, never cut to fit.
TEST_F(RegisterValuesTest, AStoredTextLongerThanItsBoxIsShownWholeAndNeverCutBySaving) {
    const QString long60 = QString(60, u'n');
    const int32_t ana = employee({.Nome = long60});
    cadFuncionariosBasico window;
    open(window);
    EXPECT_EQ(window.cNOME->text(), long60);
    window.cALTERAR_Click();
    window.cNOME->setText(long60.left(59) + QStringLiteral("x"));
    host.expectMessage(QStringLiteral("O campo é pequeno demais para aceitar a quantidade de dados que você tentou "
                                      "adicionar (Nome, 50 caracteres)"));
    window.cGRAVAALT_Click();
    EXPECT_EQ(stored("SELECT Nome FROM FUNCS WHERE Codigo = ?", {ana}), long60);
    EXPECT_TRUE(inEditMode(window));
    // Shortened to what the field holds, it is stored as typed.
    window.cNOME->setText(QString(50, u'n'));
    window.cGRAVAALT_Click();
    EXPECT_EQ(stored("SELECT Nome FROM FUNCS WHERE Codigo = ?", {ana}), QString(50, u'n'));

    // A new employee's box takes the field's size again.
    window.cNOVO_Click();
    EXPECT_EQ(window.cNOME->maxLength(), 50);
}

// Each register box takes as many UTF-16 units as its field's declared size in the schema, the count the restore's
// check makes too.
TEST_F(RegisterValuesTest, EveryTextBoxTakesItsFieldsDeclaredSize) {
    cadEmpresas companies;
    open(companies);
    const std::pair<const char*, QLineEdit*> companyBoxes[] = {
        {"Nome", companies.cRAZAO},  {"fantasia", companies.Text2}, {"endereco", companies.Text3},
        {"bairro", companies.Text4}, {"cidade", companies.Text5},   {"CEP", companies.Text6},
        {"UF", companies.Text7},     {"CNPJ_CPF", companies.cCNPJ}, {"IE_RG", companies.Text9},
        {"email", companies.cEMAIL}, {"site", companies.cSITE},     {"TELEFONE", companies.Text12},
        {"fax", companies.Text13},   {"movel", companies.Text14},   {"Contatos", companies.Text15},
    };
    for (const auto& [field, box] : companyBoxes)
        EXPECT_EQ(box->maxLength(), text_columns::sizeOf(QStringLiteral("EMPRESAS"), QLatin1String(field))) << field;

    employee({.Nome = "Ana"});
    cadFuncionariosBasico employees;
    open(employees);
    const std::pair<const char*, int> employeeBoxes[] = {
        {"Nome", employees.cNOME->maxLength()},    {"DEPTO", employees.cbDEPTO->MaxLength()},
        {"CARGO", employees.cbCARGO->MaxLength()}, {"CTPS", employees.cCTPS->maxLength()},
        {"PIS", employees.cPIS->maxLength()},      {"CPF", employees.cCPF->maxLength()},
        {"RG", employees.cRG->maxLength()},        {"email", employees.cEMAIL->maxLength()},
        {"TELEFONE", employees.cTEL->maxLength()}, {"fax", employees.cFAX->maxLength()},
        {"movel", employees.cCEL->maxLength()},    {"OBS", employees.cOBS->MaxLength()},
    };
    for (const auto& [field, size] : employeeBoxes)
        EXPECT_EQ(size, text_columns::sizeOf(QStringLiteral("FUNCS"), QLatin1String(field))) << field;
    EXPECT_EQ(text_columns::sizeOf(QStringLiteral("HORAS"), QStringLiteral("Obs_31")), 50);
    EXPECT_EQ(text_columns::sizeOf(QStringLiteral("HORAS"), QStringLiteral("batidas_1")), 30);
    EXPECT_EQ(text_columns::sizeOf(QStringLiteral("HORAS"), QStringLiteral("Trab_1")), 0);
}

} // namespace
