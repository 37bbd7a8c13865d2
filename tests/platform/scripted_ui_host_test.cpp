#include "platform/program_info.h"
#include "platform/scripted_ui_host.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace {

TEST(ScriptedUiHost, AnswersScriptedBoxesInOrderAndKeepsATranscript) {
    ScriptedUiHost host;
    host.expectMessage("primeira", vb::vbYes).expectMessage("segunda", vb::vbNo);
    EXPECT_EQ(host.message({"a primeira pergunta", std::nullopt, vb::vbYesNo}), vb::vbYes);
    EXPECT_EQ(host.message({"a segunda pergunta", QStringLiteral("Título"), vb::vbYesNo | vb::vbQuestion}), vb::vbNo);
    ASSERT_EQ(host.transcript().size(), 2u);
    EXPECT_EQ(host.transcript()[0].title, program_info::applicationTitle());
    EXPECT_EQ(host.transcript()[1].title, QString::fromUtf8("Título"));
    EXPECT_TRUE(host.pendingExpectations().isEmpty());
}

TEST(ScriptedUiHost, FailsOnAnUnexpectedBoxAndShowsItsText) {
    ScriptedUiHost host;
    EXPECT_THROW(host.message({"Arquivo não encontrado", std::nullopt, 0}), UnexpectedUi);
    ASSERT_EQ(host.unexpected().size(), 1);
    EXPECT_TRUE(host.unexpected()[0].contains(QString::fromUtf8("Arquivo não encontrado")));

    host.expectMessage("outra coisa");
    EXPECT_THROW(host.message({"Esta", std::nullopt, 0}), UnexpectedUi);
}

TEST(ScriptedUiHost, RunsModalFormsThroughTheirCallbacksAndRecordsTheEnd) {
    ScriptedUiHost host;
    QDialog dialog;
    dialog.setObjectName("frmSenha");
    host.onModal("frmSenha", [](QDialog& d) {
        d.accept();
        return 1;
    });
    EXPECT_EQ(host.runModal(dialog), 1);
    EXPECT_EQ(host.modalsShown(), QStringList{"frmSenha"});

    QDialog other;
    other.setObjectName("frmREDE");
    EXPECT_THROW(host.runModal(other), UnexpectedUi);

    EXPECT_FALSE(host.ending());
    host.endProgram();
    host.beep();
    host.beep();
    EXPECT_TRUE(host.ending());
    EXPECT_EQ(host.beeps(), 2);
}

TEST(ProgramInfo, TitleAndVersionComeFromTheProjectVersion) {
    EXPECT_EQ(program_info::applicationTitle(), "Horalis v3.0");
    EXPECT_EQ(program_info::versionText(), QString::fromUtf8("Versão 3.012"));
    EXPECT_EQ(program_info::withTrailingSlash("/opt/horalis"), "/opt/horalis/");
    EXPECT_EQ(program_info::withTrailingSlash("/opt/horalis/"), "/opt/horalis/");
}

} // namespace
