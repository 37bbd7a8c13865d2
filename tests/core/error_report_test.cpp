/*
 * Pins the exact wording and box style of two error reports. The plain one is checked both as a
 * bare string from plainErrorText and as a box that showPlainError puts up; the long one comes
 * from MostraErro, with its problem text built by problemText. Tests that show a box first tell
 * the host which text to expect, then read what was shown from its transcript.
 */
#include "platform/error_report.h"
#include "platform/vb_error.h"
#include "tests/support/ui_test.h"

namespace {

TEST(PlainErrorText, NamesNumberDescriptionProcedureAndObject) {
    EXPECT_EQ(plainErrorText(94, "Invalid use of Null", {"Calcula", error_area::form("lManual")}),
              QString::fromUtf8("Error 94 (Invalid use of Null) in procedure Calcula of Formulário lManual"));
    // The optional last argument adds a second line after a bare line feed; the calls without it
    // must yield no "Linha" at all.
    EXPECT_EQ(plainErrorText(3024, "Arquivo não encontrado", {"OpendDB", error_area::module("modGENERAL")}, 30),
              QString::fromUtf8("Error 3024 (Arquivo não encontrado) in procedure OpendDB of Módulo modGENERAL\n"
                                "Linha: 30"));
    EXPECT_EQ(plainErrorText(5, "x", {"Paginate", error_area::classModule("qcDocument")}),
              QString::fromUtf8("Error 5 (x) in procedure Paginate of Módulo de classe qcDocument"));
}

class ErrorReportTest : public UiTest {};

TEST_F(ErrorReportTest, PlainBoxHasOneOkButtonNoIconAndTheProgramTitle) {
    host.expectMessage("in procedure Calcula");
    showPlainError(VbError(13, "Type mismatch"), {"Calcula", error_area::form("lManual")});
    // Ends the test when no box was recorded, since the next lines index the first entry.
    ASSERT_EQ(host.transcript().size(), 1u);
    // vbOKOnly is zero, so equality also rules out every icon flag.
    EXPECT_EQ(host.transcript()[0].style, vb::vbOKOnly);
    EXPECT_EQ(host.transcript()[0].title, "Horalis v3.0");
}

TEST_F(ErrorReportTest, MostraErroListsNumberPlaceAreaVersionAndProblem) {
    host.expectMessage("PROBLEMA OCORRIDO:");
    // Without a line number problemText still ends in "Linha: 0", unlike plainErrorText, which
    // drops the line.
    modHoralis::MostraErro(0, problemText("Falha geral"), "PopulaFuncs", "Módulo modGENERAL", false);
    ASSERT_EQ(host.transcript().size(), 1u);
    const auto& box = host.transcript()[0];
    EXPECT_EQ(box.title, "Erro - Ajude-nos a resolver.");
    EXPECT_EQ(box.style, vb::vbOKOnly | vb::vbCritical);
    EXPECT_EQ(box.text, QString::fromUtf8("Atenção!\r\n"
                                          "Ocorreu um erro no sistema, por favor, informe a Quorvel todos\r\n"
                                          "os dados abaixo para que possamos melhorar o seu software:\r\n"
                                          "\r\n"
                                          "Núm.: 0\r\n"
                                          "Local : PopulaFuncs\r\n"
                                          "Área : Módulo modGENERAL\r\n"
                                          "Versão : Horalis, v3.012\r\n"
                                          "\r\n"
                                          "PROBLEMA OCORRIDO:\r\n"
                                          "Falha geral\r\n"
                                          "Linha: 0"));
}

TEST_F(ErrorReportTest, ProblemTextCarriesTheLineNumber) {
    // The separator here is CR LF, where plainErrorText uses a line feed alone.
    EXPECT_EQ(problemText("Overflow", 120), "Overflow\r\nLinha: 120");
}

} // namespace
