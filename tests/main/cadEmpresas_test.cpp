/*
 * Drives the company register window against a test database and a scripted host, then compares
 * the boxes, the focus, the recorded message boxes and the rows of EMPRESAS. A message box or
 * input answer is queued on the host before the action that raises it, so the order of expectation
 * and action matters. Handlers are called directly where only their result counts; real focus
 * changes, clicks and keys are used where leaving a box is itself under test. The host's
 * transcript grows through a whole test, so later counts include the boxes of earlier steps.
 */
#include "tests/main/register_fixture.h"
#include "tests/support/render_artifacts.h"

#include "controls/caption_bar.h"
#include "controls/text_box.h"
#include "main/cadEmpresas.h"
#include "platform/modal_window.h"

#include <QAction>
#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

// The CNPJ and CPF are written with their signs, the form the window stores and shows. Both pass
// the modulo 11 check: for 11222333/0001 the weighted sums are 102 and 120, with remainders 3 and
// 10, which give the check digits 8 and 1.
const QString kValidCnpj = QStringLiteral("11.222.333/0001-81");
const QString kValidCpf = QStringLiteral("529.982.247-25");
// The valid CNPJ without its signs and with the last check digit raised from 1 to 2, so the length
// is right and only the check digits can refuse it.
const QString kWrongCnpj = QStringLiteral("11222333000182");

// Fixture for the tests of this register; the helpers that store companies, click, retype and
// count rows are inherited.
class CompanyRegisterTest : public RegisterTest {
protected:
    // A shown, active register, so that the focus goes where the handlers send it.
    void open(cadEmpresas& window) {
        // Loading comes before showing, so the boxes are filled and the mode is set when the
        // window takes the focus. A fatal assertion in this helper returns from the helper, not
        // from the test that called it.
        ASSERT_TRUE(window.Form_Load());
        showActive(window);
    }
    static QWidget* focused() { return QApplication::focusWidget(); }
};

TEST_F(CompanyRegisterTest, CaptionsLabelsAndTooltips) {
    company("Alfa", kValidCnpj);
    cadEmpresas window;
    ASSERT_TRUE(window.Form_Load());
    EXPECT_EQ(window.windowTitle(), "Cadastro de empresas.");
    EXPECT_EQ(window.OsenXPForm1->caption(), "Cadastro de empresas");
    QStringList labels;
    // The search goes down through nested widgets, so a label counts wherever it sits in the
    // window; the loop below asks only that each text is present, not where.
    for (const QLabel* label : window.findChildren<QLabel*>())
        labels << label->text();
    for (const char* text :
         {"Razão social ou nome", "Nome Fantasia", "Endereço", "Bairro", "Cidade", "CEP", "UF", "CNPJ/CPF",
          "Insc. Estadual/Identidade", "Email", "Site", "Telefone", "FAX", "Celular", "Contatos"})
        EXPECT_TRUE(labels.contains(text)) << text;
    const std::pair<Button*, const char*> captions[] = {
        {window.cNovo, "&Novo"},      {window.cGrava, "&Gravar"},     {window.cGravaAlt, "&Gravar"},
        {window.cAlterar, "Alterar"}, {window.cCancela, "&Cancelar"}, {window.cExclui, "&Excluir"},
        {window.cFECHAR, "&Fechar"},  {window.cIMPRIME, "&Imprimir"},
    };
    for (const auto& [button, caption] : captions) {
        EXPECT_EQ(button->text(), caption);
        EXPECT_EQ(button->toolTip(), button == window.cIMPRIME ? "" : "Adiciona um novo registro");
    }
    // The limits leave room for the signs the window adds: a punctuated CNPJ has 18 characters of
    // the 20, and a telephone such as (11) 3333-4444 has 14 of the 16.
    EXPECT_EQ(window.cRAZAO->maxLength(), 50);
    EXPECT_EQ(window.Text3->maxLength(), 100);
    EXPECT_EQ(window.cCNPJ->maxLength(), 20);
    EXPECT_EQ(window.Text12->maxLength(), 16);
    // The digits rule does not keep out signs that the window itself puts in the box: Text6 shows
    // 01.310-100 once it is formatted.
    EXPECT_TRUE(window.cCNPJ->DigitsOnly());
    EXPECT_TRUE(window.Text6->DigitsOnly());
    EXPECT_TRUE(window.Text7->UpperCase());
}

// Each attempt must stop at the first check that fails. With both boxes empty only the name is
// asked for, which is why three cases leave exactly three messages.
TEST_F(CompanyRegisterTest, TheNameIsCheckedBeforeTheNumberAndBlanksCountAsNothing) {
    cadEmpresas window;
    open(window);
    struct Case {
        const char* name;
        QString razao;
        QString cnpj;
        QString message;
        TextBox* focus;
    };
    const Case cases[] = {
        {"both empty: the name only", "", "", "O nome da empresa é obrigatório.", window.cRAZAO},
        {"a name of blanks", "   ", "123", "O nome da empresa é obrigatório.", window.cRAZAO},
        {"no number", "Alfa", "", "O CNPJ da empresa é obrigatório.", window.cCNPJ},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.cRAZAO->setText(c.razao);
        window.cCNPJ->setText(c.cnpj);
        // The focus is parked on a box that no case expects, so finding it on the name or the
        // number proves that the save moved it there.
        window.Text2->setFocus();
        host.expectMessage(c.message);
        window.cGrava_Click();
        EXPECT_EQ(host.transcript().back().text, c.message);
        EXPECT_EQ(host.transcript().back().style, vb::vbOKOnly | vb::vbInformation);
        EXPECT_EQ(focused(), c.focus);
        EXPECT_FALSE(window.cRAZAO->Locked());
    }
    EXPECT_EQ(host.transcript().size(), 3u);
    EXPECT_EQ(count("EMPRESAS"), 0);

    // Blanks count as nothing only when they are the whole name. Around a real name they are
    // neither refused nor trimmed, and the row keeps them.
    window.cRAZAO->setText("  Alfa  ");
    window.cCNPJ->setText(kValidCnpj);
    window.cGrava_Click();
    EXPECT_EQ(stored("SELECT Nome FROM EMPRESAS"), "  Alfa  ");
}

// A first session as the README tells it, with made-up data: a CNPJ whose check digits fail is refused with the boxes
// the README quotes, which say it is not right, and nothing is stored; the CNPJ the README gives to try with is.
TEST_F(CompanyRegisterTest, AMadeUpCnpjIsRefusedSayingWhyAndTheReadmesSampleIsStored) {
    cadEmpresas window;
    open(window); // no company yet: a new one, its name box focused
    QTest::keyClicks(window.cRAZAO, "Minha Empresa");
    window.cCNPJ->setFocus();
    QTest::keyClicks(window.cCNPJ, "12.345.678/0001-00");
    // The base 12.345.678/0001 calls for the check digits 95, so 00 fails. One save raises both
    // boxes, first the one about the digits and then the one about the company, and they are
    // expected in that order.
    host.expectMessage("O CNPJ digitado não está correto. Digite novamente")
        .expectMessage("CNPJ/CPF inválido para esta empresa, verifique.");
    window.cGrava_Click();
    ASSERT_EQ(host.transcript().size(), 2u);
    EXPECT_EQ(host.transcript()[0].title, "Atenção");
    EXPECT_EQ(count("EMPRESAS"), 0);
    EXPECT_EQ(focused(), window.cCNPJ);
    EXPECT_EQ(window.cRAZAO->text(), "Minha Empresa");

    retype(window.cCNPJ, "11222333000181");
    window.cGrava_Click();
    // The count is still the two boxes of the refused attempt, so the second save raised none. The
    // digits were typed bare and are stored with their signs.
    EXPECT_EQ(host.transcript().size(), 2u);
    EXPECT_EQ(stored("SELECT Nome || ' ' || CNPJ_CPF FROM EMPRESAS"), "Minha Empresa 11.222.333/0001-81");
    EXPECT_TRUE(window.cCNPJ->Locked());
}

TEST_F(CompanyRegisterTest, EmailAndSiteAreStoredInLowerCaseWhileTheBoxesKeepWhatWasTyped) {
    company("Alfa", kValidCnpj);
    cadEmpresas window;
    open(window);
    window.cAlterar_Click();
    window.cEMAIL->setText("Contato@Alfa.COM.br");
    window.cSITE->setText("WWW.Alfa.com.BR");
    // The contacts box is the control: its capitals survive the save, so the lower case belongs to
    // the email and the site and not to every text.
    window.Text15->setText("Maria SILVA");
    window.cGravaAlt_Click();
    EXPECT_EQ(stored("SELECT email || ' ' || site || ' ' || Contatos FROM EMPRESAS"),
              "contato@alfa.com.br www.alfa.com.br Maria SILVA");
    EXPECT_EQ(window.cEMAIL->text(), "Contato@Alfa.COM.br");
    // Moving to the first company reads the row into the boxes again, and that is when the stored
    // lower case replaces what was typed.
    window.MF_Click();
    EXPECT_EQ(window.cEMAIL->text(), "contato@alfa.com.br");
}

// The number of characters decides the telephone format: 10 digits get an area code and a hyphen,
// 8 get only the hyphen, and 9, 11 or an already formatted 14 stay as they are. A postal code is
// formatted with 8 digits and left alone with 5.
TEST_F(CompanyRegisterTest, TelephonePostalCodeAndStateAreFormattedOnLeaving) {
    cadEmpresas window;
    open(window);
    struct Case {
        const char* name;
        TextBox* box;
        // A pointer to the handler lets one loop run four different ones without moving the focus;
        // that the handlers are tied to the focus is shown after the loop.
        void (cadEmpresas::*leave)();
        QString typed;
        QString shown;
    };
    const Case cases[] = {
        {"telephone of 10", window.Text12, &cadEmpresas::Text12_LostFocus, "1133334444", "(11) 3333-4444"},
        {"fax of 8", window.Text13, &cadEmpresas::Text13_LostFocus, "33334444", "3333-4444"},
        {"mobile of 9", window.Text14, &cadEmpresas::Text14_LostFocus, "933334444", "933334444"},
        {"mobile of 11", window.Text14, &cadEmpresas::Text14_LostFocus, "11933334444", "11933334444"},
        {"telephone of 14", window.Text12, &cadEmpresas::Text12_LostFocus, "(11) 3333-4444", "(11) 3333-4444"},
        {"postal code of 8", window.Text6, &cadEmpresas::Text6_LostFocus, "01310100", "01.310-100"},
        {"postal code of 5", window.Text6, &cadEmpresas::Text6_LostFocus, "01310", "01310"},
        {"state", window.Text7, &cadEmpresas::Text7_LostFocus, "sp", "SP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.box->setText(c.typed);
        (window.*c.leave)();
        EXPECT_EQ(c.box->text(), c.shown);
    }
    // Leaving the box for another is what runs them.
    window.Text12->setText("2122223333");
    window.Text12->setFocus();
    window.Text13->setFocus();
    EXPECT_EQ(window.Text12->text(), "(21) 2222-3333");
}

TEST_F(CompanyRegisterTest, TheNumberIsCheckedOnLeavingWhileTheBoxIsOpen) {
    company("Alfa", "12345"); // a number stored wrong shows, and is not checked, in view mode
    cadEmpresas window;
    open(window);
    window.cCNPJ->setFocus();
    window.Text9->setFocus();
    EXPECT_TRUE(host.transcript().empty());

    window.cAlterar_Click();
    struct Case {
        const char* name;
        QString typed;
        // An empty list means that the number is accepted and the focus moves on; otherwise the
        // focus must return to the number's box.
        QStringList messages;
        QString shown;
    };
    const Case cases[] = {
        {"empty", "", {}, ""},
        {"a CNPJ", "11222333000181", {}, kValidCnpj},
        {"a CPF", "52998224725", {}, kValidCpf},
        {"a wrong CNPJ",
         "11222333000182",
         {"O CNPJ digitado não está correto. Digite novamente", "CNPJ/CPF inválido para esta empresa, verifique."},
         "11222333000182"},
        {"too short", "1234", {"O CNPJ não foi digitado corretamente.", "CNPJ/CPF inválido para esta empresa"}, "1234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The transcript is not emptied between cases, so only its growth is compared with the
        // messages of the case.
        const size_t before = host.transcript().size();
        for (const QString& message : c.messages)
            host.expectMessage(message);
        window.cCNPJ->setText(c.typed);
        // An accepted case leaves the focus on Text9. Without bringing it back here, the next line
        // would change nothing and the check on leaving would not run.
        window.cCNPJ->setFocus();
        window.Text9->setFocus();
        EXPECT_EQ(host.transcript().size() - before, static_cast<size_t>(c.messages.size()));
        EXPECT_EQ(window.cCNPJ->text(), c.shown);
        EXPECT_EQ(focused(), c.messages.isEmpty() ? static_cast<QWidget*>(window.Text9) : window.cCNPJ);
    }
    EXPECT_EQ(host.transcript().back().style, vb::vbOKOnly | vb::vbInformation);
}

// Every way out is tried with a wrong number in the focused box, once while changing Alfa and once
// while adding a company. None may raise a box, although the same number is refused on an ordinary
// move to another box.
TEST_F(CompanyRegisterTest, AWrongNumberNeverKeepsTheUserFromLeavingTheWindow) {
    company("Alfa", kValidCnpj);
    struct Case {
        const char* name;
        bool cancelsOnly; // the window stays, in view mode
        std::function<void(cadEmpresas&)> leave;
    };
    const Case cases[] = {
        {"Cancelar", true, [](cadEmpresas& window) { click(window.cCancela); }},
        {"Fechar", false, [](cadEmpresas& window) { click(window.cFECHAR); }},
        {"the caption bar's close button", false,
         [](cadEmpresas& window) { click(window.OsenXPForm1->closeButton()); }},
        {"Esc", false, [](cadEmpresas& window) { QTest::keyClick(window.cCNPJ, Qt::Key_Escape); }},
        {"the window manager's close (Alt+F4)", false, [](cadEmpresas& window) { window.close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool newCompany : {false, true}) {
            // A new window for each pass, because four of the five ways out close it.
            cadEmpresas window;
            open(window);
            click(newCompany ? window.cNovo : window.cAlterar);
            window.cCNPJ->setFocus();
            retype(window.cCNPJ, kWrongCnpj);
            c.leave(window);
            EXPECT_TRUE(host.transcript().empty());
            EXPECT_EQ(window.isVisible(), c.cancelsOnly);
            if (c.cancelsOnly) {
                EXPECT_TRUE(window.cCNPJ->Locked());
                EXPECT_EQ(window.cCNPJ->text(), kValidCnpj);
            }
        }
    }
    // Ten passes, five ways out in two modes, must leave the one company and its number untouched.
    EXPECT_EQ(count("EMPRESAS"), 1);
    EXPECT_EQ(stored("SELECT CNPJ_CPF FROM EMPRESAS"), kValidCnpj);
}

// Pressing on the cancel button takes the focus from the number without the check on leaving, so a
// wrong number is still in the box when the user saves. The saves must therefore check it
// themselves, for a changed company and for a new one.
TEST_F(CompanyRegisterTest, BothSavesCheckTheNumberThatLeavingTheBoxDidNotCheck) {
    const int32_t alfa = company("Alfa", kValidCnpj);
    company("Beta", "12345"); // stored wrong before any check
    cadEmpresas window;
    open(window); // Alfa
    const QStringList refusal = {"O CNPJ digitado não está correto. Digite novamente",
                                 "CNPJ/CPF inválido para esta empresa, verifique."};
    click(window.cAlterar);
    window.cCNPJ->setFocus();
    retype(window.cCNPJ, kWrongCnpj);
    pressWithoutClicking(window.cCancela); // the box is left unchecked, nothing cancelled
    ASSERT_TRUE(host.transcript().empty());
    ASSERT_FALSE(window.cCancela->isHidden());
    for (const QString& message : refusal)
        host.expectMessage(message);
    click(window.cGravaAlt);
    EXPECT_EQ(host.transcript().size(), 2u);
    EXPECT_EQ(QApplication::focusWidget(), window.cCNPJ);
    EXPECT_FALSE(window.cCNPJ->Locked());
    EXPECT_EQ(stored("SELECT CNPJ_CPF FROM EMPRESAS WHERE Codigo = ?", {alfa}), kValidCnpj);
    click(window.cCancela);

    click(window.cNovo);
    QTest::keyClicks(window.cRAZAO, "Gama");
    window.cCNPJ->setFocus();
    QTest::keyClicks(window.cCNPJ, kWrongCnpj);
    pressWithoutClicking(window.cCancela); // the box is left unchecked, nothing cancelled
    for (const QString& message : refusal)
        host.expectMessage(message);
    click(window.cGrava);
    EXPECT_EQ(host.transcript().size(), 4u);
    EXPECT_EQ(count("EMPRESAS"), 2);
    click(window.cCancela);

    // A number the user did not touch is stored again as it stands.
    click(window.ML); // Beta
    click(window.cAlterar);
    // Only the telephone is edited. Beta's number, 12345, would be refused if it were typed, yet
    // this save must go through without a message, so that old rows can still be changed.
    window.Text12->setFocus();
    QTest::keyClicks(window.Text12, "33334444");
    click(window.cGravaAlt);
    EXPECT_EQ(host.transcript().size(), 4u);
    EXPECT_EQ(stored("SELECT TELEFONE || ' ' || CNPJ_CPF FROM EMPRESAS WHERE Nome = 'Beta'"), "3333-4444 12345");
}

// The text is matched literally from the start of the number: as a wildcard, the percent sign
// would have found Alfa, first in the set, instead of Gama. Zeta is stored before Delta with the
// same number, and Delta is still found, since the set is ordered by name.
TEST_F(CompanyRegisterTest, TheQuickSearchFindsTheFirstCompanyWhoseNumberBeginsWithTheText) {
    company("Alfa", kValidCnpj);
    company("Beta", kValidCpf);
    company("Gama", "%_[1");
    company("Zeta", "99.888.777/0001-66");
    company("Delta", "99.888.777/0001-66");
    cadEmpresas window;
    open(window); // Alfa
    struct Case {
        const char* name;
        std::optional<QString> answer;
        QString found; // empty: "Não localizado."
    };
    const Case cases[] = {
        {"a CNPJ without its signs", "11222333000181", "Alfa"},
        {"a CNPJ with them", kValidCnpj, "Alfa"},
        {"a CPF without its signs", "52998224725", "Beta"},
        {"a CPF with them", kValidCpf, "Beta"},
        {"the start of a number", "529.", "Beta"},
        {"the start of a number, its signs taken away", "11.222", ""},
        {"a percent sign is only a character", "%", "Gama"},
        {"so is an underscore", "_", ""},
        {"and a bracket", "[", ""},
        {"the same number twice: the first by name", "99888777000166", "Delta"},
        {"nobody", "00000000000", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each search starts from Alfa. A search that finds nobody stays there, and the extra
        // message is what tells it from one that finds Alfa.
        window.MF_Click();
        host.expectInput(c.answer);
        if (c.found.isEmpty()) host.expectMessage("Não localizado.");
        window.cCNPJ_ButtonClick();
        EXPECT_EQ(window.cRAZAO->text(), c.found.isEmpty() ? "Alfa" : c.found);
    }

    // Cancel, or no answer, does nothing.
    host.expectInput(std::nullopt).expectInput(QString());
    window.cCNPJ_ButtonClick();
    window.cCNPJ_ButtonClick();
    EXPECT_EQ(window.cRAZAO->text(), "Alfa");
}

TEST_F(CompanyRegisterTest, AfterAQuickSearchTheMoveButtonsKeepTheirStates) {
    company("Alfa", "1");
    company("Beta", "2");
    cadEmpresas window;
    open(window);
    window.ML_Click();
    // One digit for each button, in the order of the arguments. On the last company the first two
    // are on and the last two off.
    EXPECT_EQ(moves(window.MF, window.MP, window.MN, window.ML), "1100");
    host.expectInput("1");
    window.cCNPJ_ButtonClick();
    EXPECT_EQ(window.cRAZAO->text(), "Alfa");
    EXPECT_EQ(window.Label16->text(), position(1, 2));
    // The search went to the first company but left the buttons as they were on the last one; they
    // are set again by the next move.
    EXPECT_EQ(moves(window.MF, window.MP, window.MN, window.ML), "1100");
    window.MP_Click(); // "<" finds the start only now
    EXPECT_EQ(moves(window.MF, window.MP, window.MN, window.ML), "0011");
}

// The search looks in the set read when the window opened, so Beta is in the table and still not
// found.
TEST_F(CompanyRegisterTest, TheQuickSearchIsNotOfferedInEditModeNorFindsACompanyStoredSinceTheOpening) {
    company("Alfa", "1");
    cadEmpresas window;
    open(window);
    company("Beta", "2"); // stored by another computer
    host.expectInput("2").expectMessage("Não localizado.");
    window.cCNPJ_ButtonClick();
    EXPECT_EQ(window.cRAZAO->text(), "Alfa");

    window.cNovo_Click();
    EXPECT_FALSE(window.cCNPJ->innerButton()->isEnabled());
    window.cCNPJ_ButtonClick(); // no input box
    window.cCancela_Click();
    EXPECT_TRUE(window.cCNPJ->innerButton()->isEnabled());
}

// The employee and the month must outlive the company, still carrying its code, so no delete may
// cascade from EMPRESAS to FUNCS or HORAS.
TEST_F(CompanyRegisterTest, DeletingACompanyKeepsItsEmployeesAndTheirMonths) {
    const int32_t alfa = company("Alfa", "1");
    company("Beta", "2");
    company("Gama", "3");
    const int32_t ana = makeEmployee(db(), {.Nome = "Ana", .Empresa = alfa});
    monthRow(db(), {.Matricula = ana, .mesano = "01/2024", .Empresa = static_cast<int16_t>(alfa)});
    cadEmpresas window;
    open(window);

    host.expectMessage("Deseja mesmo excluir esta empresa?", vb::vbNo);
    window.cExclui_Click();
    EXPECT_EQ(host.transcript().back().style, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2);
    EXPECT_EQ(count("EMPRESAS"), 3);

    host.expectMessage("Deseja mesmo excluir esta empresa?", vb::vbYes);
    window.cExclui_Click();
    EXPECT_EQ(count("EMPRESAS"), 2);
    EXPECT_EQ(stored("SELECT Empresa FROM FUNCS WHERE Codigo = ?", {ana}), alfa);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM HORAS WHERE Matricula = ?", {ana}), 1);
    // After the delete the window shows the last company, Gama, and not Beta, which followed the
    // deleted one.
    EXPECT_EQ(window.cRAZAO->text(), "Gama");
}

TEST_F(CompanyRegisterTest, ThePrintButtonWaitsForItsPrintout) {
    company("Alfa", "1");
    {
        cadEmpresas window;
        ASSERT_TRUE(window.Form_Load());
        EXPECT_FALSE(window.cIMPRIME->isEnabled());
    }
    QString printed;
    // The button is enabled on loading if an opener is registered by then, so the opener comes
    // before the second window. It receives the window itself and can read a name that is not
    // saved yet.
    setOpener(opener_names::FichaEmpresa,
              [&printed](QWidget& caller) { printed = dynamic_cast<cadEmpresas&>(caller).cRAZAO->text(); });
    cadEmpresas window;
    ASSERT_TRUE(window.Form_Load());
    EXPECT_TRUE(window.cIMPRIME->isEnabled());
    window.cAlterar_Click();
    window.cRAZAO->setText("Alfa ainda não gravada");
    window.cIMPRIME->click();
    EXPECT_EQ(printed, "Alfa ainda não gravada");
}

TEST_F(CompanyRegisterTest, ADatabaseThatCannotBeOpenedKeepsTheWindowAway) {
    // The open database is released first, so that the file can be overwritten with text that is
    // not a database.
    database.reset();
    writeFile(databasePath(), "isto não é um banco de dados");
    host.expectMessage("in procedure OpendDB of Módulo modGENERAL");
    showModal<cadEmpresas>(nullptr);
    // Loading fails with the message, and a window whose loading fails must not be shown as a
    // modal at all.
    EXPECT_TRUE(host.modalsShown().isEmpty());
}

TEST_F(CompanyRegisterTest, Picture) {
    company("Horalis Indústria e Comércio Ltda.", kValidCnpj);
    db().Execute("UPDATE EMPRESAS SET cidade = 'São Paulo', UF = 'SP', TELEFONE = '(11) 3333-4444'");
    cadEmpresas window;
    open(window);
    // The division gives 578 by 431 pixels.
    EXPECT_EQ(window.size(), QSize(8670 / 15, 6465 / 15));
    const QImage image = window.grab().toImage();
    SaveRenderArtifact(image, QStringLiteral("cadEmpresas"));
    // The boxes and the move row fit the window: the position label's bottom lies above the command row.
    const QPoint labelBottom = window.Label16->mapTo(&window, QPoint(0, window.Label16->height()));
    // Both points are mapped to the window, because the label and the button may have different
    // parents and their own coordinates could not be compared.
    const QPoint commandsTop = window.cNovo->mapTo(&window, QPoint(0, 0));
    EXPECT_LT(labelBottom.y(), commandsTop.y());
    EXPECT_LE(window.cFECHAR->mapTo(&window, QPoint(window.cFECHAR->width(), 0)).x(), window.width());
}

} // namespace
