/*
 * Checks, block by block, what BlocoEmpresa, BlocoFuncionario and BlocoTotais add to a document. A
 * test stores a row through companyWith or employeeWith, runs one of these functions on a fresh
 * qcDocument and compares the result, whole through expectBlocks or one text at a time through
 * blockAt. The first two look a row up by its code and return false, with a message box and an
 * empty document, when there is none; BlocoTotais lays out texts it is handed. Expected boxes are
 * announced to host before the call that shows them.
 */
#include "reports/report_blocks.h"

#include "document/markup.h"
#include "tests/reports/report_database_test.h"

#include <QStringList>

namespace {

// What a test reads of a block: its text, size, bold, alignment, keep-with-next and key. Every block of the
// three groups is Arial, black, not italic, not underlined, full width and flowing.
struct BlockLook {
    // The raw markup as the block holds it, tags included, not the text as it looks on paper.
    QString text;
    float size;
    bool bold;
    int32_t align = 0;
    bool keepWithNext = false;
    // Empty unless the block is looked up by key; here the employee's name line carries one,
    // "nomex".
    QString key{};
};

// Adds a block comparison and two row makers to the database fixture; the makers return the code
// that the Bloco functions take.
class ReportBlocksTest : public ReportDatabaseTest {
protected:
    // Compares count, order and look. The count is asserted first, so a missing block ends the
    // helper before blockAt is asked for a position past the end; the calling test itself goes on
    // after that.
    void expectBlocks(qcDocument& document, const std::vector<BlockLook>& expected) {
        ASSERT_EQ(document.DocumentItems().Count(), static_cast<int32_t>(expected.size()));
        for (size_t index = 0; index < expected.size(); ++index) {
            SCOPED_TRACE(index + 1);
            // Document items are counted from 1 and the vector from 0, hence the + 1 here and in
            // the trace.
            const std::shared_ptr<qcFormatBlock> block = blockAt(document, static_cast<int32_t>(index + 1));
            const BlockLook& look = expected[index];
            EXPECT_EQ(block->Text(), look.text);
            EXPECT_EQ(block->FontName(), QStringLiteral("Arial"));
            EXPECT_FLOAT_EQ(block->FontSize(), look.size);
            EXPECT_EQ(block->FontBold(), look.bold);
            EXPECT_FALSE(block->FontItalic());
            EXPECT_FALSE(block->FontUnderline());
            EXPECT_EQ(block->FontColor(), 0);
            EXPECT_EQ(block->Alignment(), look.align);
            EXPECT_EQ(block->KeepWithNext(), look.keepWithNext);
            EXPECT_EQ(block->Key(), look.key);
            EXPECT_FALSE(block->Absolute());
            EXPECT_FALSE(block->VAlignNextItem());
        }
    }

    // Stores a company whose city, state and CEP are fixed. An empty address also makes the
    // district null, and an empty stateRegistration is stored as null, so one call can produce a
    // row with those gaps.
    int32_t companyWith(const QString& name, const QString& address, const QString& stateRegistration) {
        const int32_t code = makeCompany(*database, name);
        // The values bind to the question marks by position; code comes last because the WHERE
        // clause does.
        database->Execute(QStringLiteral("UPDATE EMPRESAS SET CNPJ_CPF = ?, endereco = ?, bairro = ?, cidade = ?, "
                                         "UF = ?, CEP = ?, IE_RG = ? WHERE Codigo = ?"),
                          {QStringLiteral("12.345.678/0001-95"), address,
                           address.isEmpty() ? QVariant() : QVariant(QStringLiteral("Centro")),
                           QStringLiteral("São Paulo"), QStringLiteral("SP"), QStringLiteral("01001-000"),
                           stateRegistration.isEmpty() ? QVariant() : QVariant(stateRegistration), code});
        return code;
    }

    // Takes the admission as a QVariant so that a test can store a null as well as a date. The
    // registration 4711, the department and the job are fixed, and the expected texts below rely
    // on them.
    int32_t employeeWith(const QString& name, const QVariant& admission) {
        const int32_t code =
            makeEmployee(*database, {name, 1, 4711, QStringLiteral("Expedição"), QStringLiteral("Conferente")});
        database->Execute(QStringLiteral("UPDATE FUNCS SET admissao = ? WHERE Codigo = ?"), {admission, code});
        return code;
    }
};

TEST_F(ReportBlocksTest, TheCompanyBlockPrintsTheSelectedCompanysRowWithItsDataEscaped) {
    // A second company, stored first, makes the test fail if the block takes the first row instead
    // of the one with the given code.
    companyWith(QStringLiteral("Outra Ltda"), QStringLiteral("Rua A, 1"), QStringLiteral("111"));
    const int32_t code = companyWith(QStringLiteral("Açúcar <B>& Cia"), QStringLiteral("Rua das Flores, 10"),
                                     QStringLiteral("123.456.789.110"));
    qcDocument document;
    ASSERT_TRUE(BlocoEmpresa(document, *database, code));
    // The name's own <B> must print as letters, so it is escaped, while the layout's TAB and SIZE
    // tags stay live. Name and CNPJ share one block: it is size 10, and <SIZE=8> shrinks what
    // follows the name.
    expectBlocks(document,
                 {{QString(), 4, false},
                  {markup::escape(QStringLiteral("Açúcar <B>& Cia")) +
                       QStringLiteral("<TAB=130><SIZE=8>CNPJ/CPF:<TAB=147>12.345.678/0001-95"),
                   10, true},
                  {QStringLiteral("Rua das Flores, 10, Centro"), 8, true},
                  {QStringLiteral("São Paulo-SP, CEP: 01001-000<TAB=130>I. Est.:<TAB=147>123.456.789.110"), 8, true},
                  {QString(), 4, false}});
}

TEST_F(ReportBlocksTest, ACompanyWithoutAddressOrStateRegistrationPrintsTheLabelsAlone) {
    const int32_t code = companyWith(QStringLiteral("Sem Endereço"), QString(), QString());
    qcDocument document;
    ASSERT_TRUE(BlocoEmpresa(document, *database, code));
    // Address and district are joined by a comma whether or not they hold anything, so two empty
    // values leave ", ".
    EXPECT_EQ(blockAt(document, 3)->Text(), QStringLiteral(", "));
    EXPECT_TRUE(blockAt(document, 4)->Text().endsWith(QStringLiteral("I. Est.:<TAB=147>")));
}

TEST_F(ReportBlocksTest, AMissingCompanyRowOrNoSelectedCompanyAbandonsTheReportWithTheMessage) {
    // 99 is a code without a row, the empty optional is no selection at all; both must end in the
    // same message.
    for (const std::optional<int32_t> code : {std::optional<int32_t>(99), std::optional<int32_t>()}) {
        host.expectMessage(QStringLiteral("Problema no cadastro de empresas, verifique."));
        qcDocument document;
        EXPECT_FALSE(BlocoEmpresa(document, *database, code));
        EXPECT_EQ(document.DocumentItems().Count(), 0);
        EXPECT_EQ(host.transcript().back().style, vb::vbOKOnly | vb::vbInformation);
    }
    // Giving up the report must not end the program.
    EXPECT_FALSE(host.ended());
}

// The empty optional returned here is the value BlocoEmpresa answers with its message in the test
// above.
TEST_F(ReportBlocksTest, WithoutTheMainWindowNoCompanyIsSelected) {
    EXPECT_EQ(selectedCompanyCode(), std::nullopt);
}

TEST_F(ReportBlocksTest, TheEmployeeBlockPrintsTheRowThePeriodAndTheIssueDate) {
    // The issue date comes from the clock, so it is set before the block is built.
    fakeClock = FakeClock(QDateTime(QDate(2026, 12, 14), QTime(11, 30)));
    const int32_t code = employeeWith(QStringLiteral("José <SIZE=40>Araújo"), QDate(2007, 3, 5));
    qcDocument document;
    // The 17th is an arbitrary day: the month around it is printed, 01/03/09 to 31/03/09, with
    // two-digit years, while admission and issue date have four.
    ASSERT_TRUE(BlocoFuncionario(document, *database, code, QDate(2009, 3, 17)));
    // The blocks are bold and </B> ends that for the value after each label. The last one is kept
    // with whatever follows it.
    expectBlocks(
        document,
        {{QStringLiteral("Nome<TAB=15>") + markup::escape(QStringLiteral("José <SIZE=40>Araújo")) + QStringLiteral(" "),
          10, true, 0, false, QStringLiteral("nomex")},
         {QStringLiteral("Depto<TAB=15>:</B>Expedição"), 9, true},
         {QStringLiteral("Cargo<TAB=15>:</B>Conferente"), 9, true},
         {QStringLiteral("Matricula<TAB=15>:</B>4711<TAB=50><B>Admissão :</B>05/03/2007"), 9, true},
         {QStringLiteral("Período<TAB=15>:</B>01/03/09 <B>a</B> 31/03/09<TAB=50><B>Relat. emitido em :</B>14/12/2026"),
          9, true, 0, true}});
    // The name line is measured as it is added.
    EXPECT_FALSE(blockAt(document, 1)->GetLineHeights().empty());
}

TEST_F(ReportBlocksTest, ThePeriodRunsFromTheFirstToTheLastDayOfTheMonth) {
    const int32_t code = employeeWith(QStringLiteral("Ana"), QDate(2000, 1, 1));
    const struct {
        QDate month;
        QString period;
    } cases[] = {
        {QDate(2008, 2, 10), QStringLiteral("01/02/08 <B>a</B> 29/02/08")},
        {QDate(2009, 2, 1), QStringLiteral("01/02/09 <B>a</B> 28/02/09")},
        {QDate(2009, 4, 30), QStringLiteral("01/04/09 <B>a</B> 30/04/09")},
    };
    // February of a leap year, February of a common year and a 30-day month, given by a middle, a
    // first and a last day.
    for (const auto& example : cases) {
        SCOPED_TRACE(example.period);
        qcDocument document;
        ASSERT_TRUE(BlocoFuncionario(document, *database, code, example.month));
        const QString periodLine = blockAt(document, 5)->Text();
        EXPECT_TRUE(periodLine.startsWith(QStringLiteral("Período<TAB=15>:</B>") + example.period)) << periodLine;
        // The issue date is today's, whatever month the report covers.
        EXPECT_TRUE(periodLine.endsWith(QStringLiteral("emitido em :</B>15/01/2026")));
    }
}

TEST_F(ReportBlocksTest, AYearPeriodRunsFromTheFirstOfJanuaryToTheLastOfDecember) {
    const int32_t code = employeeWith(QStringLiteral("Ana"), QDate(2000, 1, 1));
    qcDocument document;
    ASSERT_TRUE(BlocoFuncionario(document, *database, code, ReportPeriod::year(2009)));
    EXPECT_EQ(
        blockAt(document, 5)->Text(),
        QStringLiteral("Período<TAB=15>:</B>01/01/09 <B>a</B> 31/12/09<TAB=50><B>Relat. emitido em :</B>15/01/2026"));
}

// A stored 1 January 1000 counts as no date: it prints the same empty text as a null.
TEST_F(ReportBlocksTest, AnEmptyOrMissingAdmissionPrintsNothingAfterItsLabel) {
    const struct {
        QVariant stored;
        QString shown;
    } cases[] = {
        {QDate(2019, 11, 30), QStringLiteral("30/11/2019")},
        {QDate(1000, 1, 1), QString()},
        {QVariant(), QString()},
    };
    for (const auto& example : cases) {
        const int32_t code = employeeWith(QStringLiteral("Bia"), example.stored);
        qcDocument document;
        ASSERT_TRUE(BlocoFuncionario(document, *database, code, QDate(2009, 3, 1)));
        EXPECT_EQ(blockAt(document, 4)->Text(),
                  QStringLiteral("Matricula<TAB=15>:</B>4711<TAB=50><B>Admissão :</B>") + example.shown);
    }
    // Text that is no date gives an empty string too, rather than an error.
    EXPECT_EQ(admissionText(QStringLiteral("não é data")), QString());
}

TEST_F(ReportBlocksTest, AMissingEmployeeRowAbandonsTheReportWithTheMessage) {
    host.expectMessage(QStringLiteral("Funcionário não encontrado no cadastro."));
    qcDocument document;
    // No employee was stored, so the lookup fails before a block is added.
    EXPECT_FALSE(BlocoFuncionario(document, *database, 404, QDate(2009, 3, 1)));
    EXPECT_EQ(document.DocumentItems().Count(), 0);
}

TEST_F(ReportBlocksTest, TheTotalsBlockPrintsTheTextsItIsGivenOverTheSignatureLine) {
    qcDocument document;
    BlocoTotais(document, QStringLiteral("Total a trabalhar"), QStringLiteral("176:00"),
                QStringLiteral("Total trabalhado"), QStringLiteral("170:30"), QStringLiteral("Saldo final do mês"),
                QStringLiteral("-05:30"), QStringLiteral("Ana <Maria> - Cargo: Caixa"));
    // The three totals are not bold as blocks; a <b> tag inside each makes the amount bold. The 37
    // underscores and the name are one block joined by a line break, so the signature line cannot
    // be parted from its name, which is escaped.
    expectBlocks(document, {{QStringLiteral("Total a trabalhar:  <b>176:00"), 10, false, 2},
                            {QStringLiteral("Total trabalhado: <u> <b>170:30"), 10, false, 2},
                            {QStringLiteral("Saldo final do mês:  <size=11><b>-05:30"), 10, false, 2},
                            {QStringLiteral(" "), 8, false, 0},
                            {QString(37, QLatin1Char('_')) + QStringLiteral("\r\n") +
                                 markup::escape(QStringLiteral("Ana <Maria> - Cargo: Caixa")),
                             10, true, 0}});
}

} // namespace
