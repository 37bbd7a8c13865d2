/*
 * Drives the employee register window, cadFuncionariosBasico, through opening, moving, adding,
 * changing, deleting and leaving, and checks the boxes, the mode, the focus, the messages and the
 * rows of FUNCS. The application state is set before the window loads, because loading reads from
 * it the active company, whose employees form the set, and the employee to start on. Expected
 * messages are queued on the host before the step that raises them. Many tests call the handlers
 * directly; those about checks on leaving a box move the focus or click, since that is what sets
 * the checks off.
 */
#include "tests/main/employee_register_fixture.h"
#include "tests/support/render_artifacts.h"
#include "tests/support/typing.h"

#include "controls/caption_bar.h"
#include "controls/memo_box.h"
#include "core/settings_keys.h"
#include "main/cadEmpresas.h"
#include "platform/modal_window.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QTest>

namespace {

const QDate kToday(2026, 1, 15); // the fake clock's

// Reads the entries in the order shown, so that comparing the result checks sorting and duplicates
// as well as content.
QStringList items(const QComboBox& list) {
    QStringList texts;
    for (int item = 0; item < list.count(); ++item)
        texts << list.itemText(item);
    return texts;
}

// The window opens on the employee whose code the main window left in the application state, and
// on the first by name when that is empty. Employees are stored out of order on purpose, so that
// position 2 of 3 for Bruno can only come from sorting by name.
TEST_F(EmployeeRegisterTest, OpensOnTheEmployeeTheMainWindowChose) {
    employee({.Nome = "Carla", .DEPTO = "Vendas", .CARGO = "Gerente", .CPF = "529.982.247-25"});
    const int32_t bruno = employee({.Nome = "Bruno", .Matricula = 77, .rescisao = QDate(2024, 3, 5)});
    employee({.Nome = "Ana"});
    employee({.Nome = "Aaron", .Empresa = beta});
    // The state holds the employee's code as text, not his Matricula, which is 77 here.
    appState().FuncSelecionado = QString::number(bruno);

    cadFuncionariosBasico window;
    open(window);
    EXPECT_TRUE(inViewMode(window));
    EXPECT_EQ(moves(window), "1111");
    EXPECT_EQ(window.OsenXPForm1->caption(), "Cadastro de Funcionários");
    EXPECT_EQ(window.cNOME->text(), "Bruno");
    EXPECT_EQ(window.Text15->text(), "77");
    EXPECT_EQ(window.dtADM->Value(), QDate(2020, 1, 2));
    EXPECT_EQ(window.dtRES->Text(), "05/03/2024");
    EXPECT_EQ(window.lbREGS->text(), position(2, 3)); // Aaron is Beta's
    EXPECT_EQ(items(*window.cbEMPRESA), QStringList({"Alfa - 11.222.333/0001-81", "Beta - 529.982.247-25"}));
    // Each entry of the company list carries the company's code as its data; the text is the name
    // and the number.
    EXPECT_EQ(window.cbEMPRESA->currentData().toInt(), alfa);
    window.MN_Click();
    EXPECT_EQ(window.cNOME->text(), "Carla");
    EXPECT_EQ(window.cbDEPTO->Text(), "Vendas");
    EXPECT_EQ(window.cbCARGO->Text(), "Gerente");
    EXPECT_EQ(window.cCPF->text(), "529.982.247-25");
    // Without a dismissal the box shows the empty mask, blanks between the slashes, and not an
    // empty text.
    EXPECT_EQ(window.dtRES->Text(), "  /  /    ");

    appState().FuncSelecionado.clear();
    cadFuncionariosBasico first;
    open(first);
    EXPECT_EQ(first.cNOME->text(), "Ana");
    // The move buttons are all on even though Ana is the first of the set; opening does not turn
    // off the two that lead backwards.
    EXPECT_EQ(moves(first), "1111");
}

TEST_F(EmployeeRegisterTest, LabelsAndCaptions) {
    employee({.Nome = "Ana"});
    cadFuncionariosBasico window;
    ASSERT_TRUE(window.Form_Load());
    QStringList labels;
    for (const QLabel* label : window.findChildren<QLabel*>())
        labels << label->text();
    for (const char* text :
         {"Empresa", "Matrícula", "Nome", "Departamento", "Cargo", "CTPS", "PIS", "CPF", "Identidade", "Admissão",
          "Rescisão", "Telefone", "FAX", "Celular", "Email", "Observações", "Funcionários"})
        EXPECT_TRUE(labels.contains(text)) << text;
    EXPECT_EQ(window.cNOVO->text(), "&Novo");
    EXPECT_EQ(window.cGRAVAR->text(), "&Gravar");
    EXPECT_EQ(window.cEXCLUIR->text(), "&Excluir");
    EXPECT_EQ(window.cALTERAR->text(), "&Alterar");
    EXPECT_EQ(window.lvClose->text(), "&Fechar");
    EXPECT_EQ(window.lvBusca->text(), "Localizar");
    EXPECT_EQ(window.Text15->maxLength(), 8);
    EXPECT_TRUE(window.Text15->DigitsOnly());
    EXPECT_EQ(window.cbDEPTO->MaxLength(), 50);
    EXPECT_EQ(window.cbCARGO->MaxLength(), 50);
    EXPECT_EQ(window.cOBS->MaxLength(), 254);
    EXPECT_EQ(window.dtRES->EditMask(), "##/##/####");
    // The picker's lowest day doubles as its empty date, the one stored when the user deletes the
    // admission.
    EXPECT_EQ(window.dtADM->MinDate(), QDate(1000, 1, 1));
    EXPECT_EQ(window.MnuFICHA->text(), "Ficha do funcionário atual...");
    EXPECT_EQ(window.MniLista->text(), "Listagem de funcionários...");
}

// Ana belongs to Alfa and Beta is the active company, so the set is empty and the window starts on
// a new employee. The company offered is the first in the list and not the active one.
TEST_F(EmployeeRegisterTest, ACompanyWithoutEmployeesOpensOnANewOne) {
    employee({.Nome = "Ana"});
    appState().EmpresaAtiva = static_cast<int16_t>(beta);
    cadFuncionariosBasico window;
    open(window);
    EXPECT_TRUE(inEditMode(window));
    EXPECT_FALSE(window.cGRAVAR->isHidden());
    EXPECT_TRUE(window.Text15->isEnabled());
    EXPECT_TRUE(window.lbREGS->text().isEmpty());
    EXPECT_EQ(window.cbEMPRESA->currentText(), "Alfa - 11.222.333/0001-81"); // the first by name
    EXPECT_EQ(QApplication::focusWidget(), window.cNOME);
}

TEST_F(EmployeeRegisterTest, TheFirstEmployeeOfACompanyIsAdmittedToday) {
    appState().EmpresaAtiva = static_cast<int16_t>(beta); // no employee yet
    cadFuncionariosBasico window;
    open(window);
    // With no earlier employee to take a date from, the admission comes from the clock, which the
    // fixture holds still; a real clock would make this comparison fail on any other day.
    EXPECT_EQ(window.dtADM->Value(), kToday);
    QTest::keyClicks(window.cNOME, "Bruno");
    click(window.cGRAVAR);
    // Joining an empty text makes the query return the date as the text kept in the file.
    EXPECT_EQ(stored("SELECT admissao || '' FROM FUNCS WHERE Nome = 'Bruno'"), "2026-01-15");
    // A new record keeps the admission on show, here that of the employee just stored, which is
    // again today.
    click(window.cNOVO); // and the next one with him
    EXPECT_EQ(window.dtADM->Value(), kToday);
}

// Without a company the register opens the company window first and looks again when it closes. If
// there is still none, the employee window stays away; if one was stored, it opens with that
// company chosen.
TEST_F(EmployeeRegisterTest, WithoutACompanyTheCompanyRegisterComesFirstOnce) {
    db().Execute("DELETE FROM EMPRESAS");
    // Closed without a company: the employee register does not open.
    host.onModal("cadEmpresas", [](QDialog& dialog) {
        dialog.reject();
        return 0;
    });
    showModal<cadFuncionariosBasico>(nullptr);
    // Only the company window was shown, and only once: the register does not insist after the
    // user has closed it.
    EXPECT_EQ(host.modalsShown(), QStringList({"cadEmpresas"}));

    // A company stored there: the employee register opens with it.
    host.onModal("cadEmpresas", [](QDialog& dialog) {
        auto& companies = dynamic_cast<cadEmpresas&>(dialog);
        companies.cRAZAO->setText("Primeira");
        companies.cCNPJ->setText("11222333000181");
        // The handlers run inside the modal's callback, so the company is in the table before the
        // employee register looks for one again.
        companies.cGrava_Click();
        companies.cFECHAR_Click();
        return 0;
    });
    QString shownCompany;
    host.onModal("cadFuncionariosBasico", [&shownCompany](QDialog& dialog) {
        shownCompany = dynamic_cast<cadFuncionariosBasico&>(dialog).cbEMPRESA->currentText();
        return 0;
    });
    showModal<cadFuncionariosBasico>(nullptr);
    // The list of modals covers both attempts: one entry from the first and two from the second.
    EXPECT_EQ(host.modalsShown(), QStringList({"cadEmpresas", "cadEmpresas", "cadFuncionariosBasico"}));
    EXPECT_EQ(shownCompany, "Primeira - 11.222.333/0001-81"); // stored punctuated
}

TEST_F(EmployeeRegisterTest, ACompanyListThatCannotBeReadIsReportedAndTheWindowGoesOn) {
    employee({.Nome = "Ana"});
    // With the table renamed, reading the companies fails while FUNCS can still be read, so the
    // failure must cost the window its company list and nothing else.
    db().Execute("ALTER TABLE EMPRESAS RENAME TO EMPRESAS_ANTIGAS");
    host.expectMessage("in procedure PopulaEmpresas of Formulário cadFuncionariosBasico");
    cadFuncionariosBasico window;
    open(window);
    EXPECT_EQ(window.cbEMPRESA->count(), 0);
    EXPECT_EQ(window.cNOME->text(), "Ana");
    window.cALTERAR_Click();
    // An empty company list stops the save, because the employee would have no company to be
    // stored under.
    host.expectMessage("Cadastre uma empresa antes.");
    window.cGRAVAALT_Click();
    EXPECT_TRUE(inEditMode(window));
}

// An empty Matricula is numbered one above the highest of every company: 500 at Beta and 20 at
// Alfa give 501. A typed one must be free only within the active company, so 500 is accepted for
// Alfa and 20 is refused. The cases share one database, and the later ones need the employees that
// the second one stores.
TEST_F(EmployeeRegisterTest, TheMatriculaTypedOrNumbered) {
    struct Case {
        const char* name;
        std::function<void()> before;
        QString typed;
        std::optional<int32_t> stored; // none: refused
    };
    const Case cases[] = {
        {"empty, in an empty table: 1", [] {}, "", 1},
        {"empty: the highest of every company plus 1",
         [this] {
             employee({.Nome = "Bia", .Empresa = beta, .Matricula = 500});
             employee({.Nome = "Caio", .Matricula = 20});
         },
         "", 501},
        {"one another company's employee has", [] {}, "500", 500},
        {"one this company's employee has", [] {}, "20", std::nullopt},
        {"a new one, blanks around it", [] {}, " 7 ", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        // Counted after the case has stored its own employees, so the difference is what the save
        // did.
        const int before = count("FUNCS");
        cadFuncionariosBasico window;
        open(window);
        window.cNOVO_Click();
        window.Text15->setText(c.typed);
        window.cNOME->setText("Nova Pessoa");
        if (!c.stored)
            host.expectMessage("Já existe um funcionário registrado com a matricula:\r\n20 - Caio\r\n\r\n"
                               "Favor usar outra matricula com numero exclusivo.");
        window.cGRAVAR_Click();
        if (!c.stored) {
            EXPECT_EQ(count("FUNCS"), before);
            EXPECT_TRUE(inEditMode(window));
            EXPECT_EQ(window.cNOME->text(), "Nova Pessoa");
            EXPECT_TRUE(window.Text15->isEnabled());
            continue;
        }
        EXPECT_EQ(count("FUNCS"), before + 1);
        // The newest row comes first by code, and that is the one the save has just added.
        EXPECT_EQ(stored("SELECT Matricula FROM FUNCS ORDER BY Codigo DESC"), *c.stored);
        EXPECT_TRUE(inViewMode(window));
        EXPECT_EQ(window.cNOME->text(), "Nova Pessoa");
        // After the save the window stands on the new employee at the end of the set, so both
        // numbers of the position are the record count.
        EXPECT_EQ(window.lbREGS->text(), position(window.Registros->RecordCount(), window.Registros->RecordCount()));
        // The new employee is taken out again, so that the next case starts from the employees it
        // means to have.
        db().Execute("DELETE FROM FUNCS WHERE Nome = 'Nova Pessoa'");
    }
}

// With the setting at 0 every word gets a capital and the rest goes to lower case, so "analista de
// SISTEMAS" becomes "Analista De Sistemas", the small word included. With 1 the whole text goes to
// capitals.
TEST_F(EmployeeRegisterTest, DepartmentAndRoleFollowTheCaseSettingAndTheEmailIsTrimmedInLowerCase) {
    employee({.Nome = "Ana"});
    struct Case {
        const char* setting;
        QString department;
        QString role;
    };
    const Case cases[] = {
        {"0", "Recursos Humanos", "Analista De Sistemas"},
        {"1", "RECURSOS HUMANOS", "ANALISTA DE SISTEMAS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        // Written before the window is built, so it holds whether the setting is read on opening
        // or on saving.
        writeSetting(settings_keys::kLastsFonte, c.setting);
        cadFuncionariosBasico window;
        open(window);
        window.cALTERAR_Click();
        window.cbDEPTO->setText("recursos humanos");
        window.cbCARGO->setText("analista de SISTEMAS");
        window.cEMAIL->setText("  Ana@Empresa.COM ");
        window.cGRAVAALT_Click();
        EXPECT_EQ(stored("SELECT DEPTO FROM FUNCS"), c.department);
        EXPECT_EQ(stored("SELECT CARGO FROM FUNCS"), c.role);
        EXPECT_EQ(stored("SELECT email FROM FUNCS"), "ana@empresa.com");
        // The boxes keep what was typed until the next move, and the lists are not filled again.
        EXPECT_EQ(window.cbDEPTO->Text(), "recursos humanos");
        EXPECT_FALSE(items(*window.cbDEPTO).contains(c.department));
    }
}

// An empty text and the empty mask both mean no dismissal and are stored as Null. Anything else
// must be a whole day of the calendar, and the same check runs on leaving the box and again on
// saving.
TEST_F(EmployeeRegisterTest, TheDismissalIsARealDayOrNone) {
    const int32_t ana = employee({.Nome = "Ana", .rescisao = QDate(2020, 5, 5)});
    struct Case {
        const char* name;
        QString typed;
        bool accepted;
        QString stored; // as kept in the file; "null" for Null
    };
    const Case cases[] = {
        {"empty", "", true, "null"},
        {"the empty mask", "  /  /    ", true, "null"},
        {"a day", "31/12/2023", true, "2023-12-31"},
        {"the 31st of February", "31/02/2024", false, ""},
        {"a half-filled mask", "12/03/    ", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes the dismissal the register shows: a save writes only the fields the user changed.
        db().Execute("UPDATE FUNCS SET rescisao = '2020-05-05'");
        cadFuncionariosBasico window;
        open(window);
        window.cALTERAR_Click();
        window.dtRES->setText(c.typed);
        window.dtRES->setFocus();
        if (!c.accepted) host.expectMessage("Data inválida.");
        // Leaving the box runs the check. A refused day brings the focus back, so the focus tells
        // whether the day was accepted.
        window.cTEL->setFocus();
        EXPECT_EQ(QApplication::focusWidget(), c.accepted ? static_cast<QWidget*>(window.cTEL) : window.dtRES);
        if (!c.accepted) host.expectMessage("Data inválida."); // and again from "Gravar", which stores nothing
        window.cGRAVAALT_Click();
        if (c.accepted) {
            EXPECT_TRUE(inViewMode(window));
            EXPECT_EQ(stored("SELECT ifnull(rescisao, 'null') FROM FUNCS WHERE Codigo = ?", {ana}), c.stored);
        } else {
            EXPECT_TRUE(inEditMode(window));
            EXPECT_EQ(stored("SELECT rescisao || '' FROM FUNCS WHERE Codigo = ?", {ana}), "2020-05-05");
            // The refused text stays in the box, so the user can correct it instead of typing it
            // again.
            EXPECT_EQ(window.dtRES->Text(), c.typed);
        }
    }
}

TEST_F(EmployeeRegisterTest, DeleteInTheAdmissionPickerStoresTheEmptyDateAndTheFocusShowsToday) {
    const int32_t ana = employee({.Nome = "Ana"});
    cadFuncionariosBasico window;
    open(window);
    window.cALTERAR_Click();
    window.dtADM->setFocus();
    // Delete does not clear the picker but sets it to its lowest day, 01/01/1000, which is then
    // saved as an ordinary date and not as Null.
    QTest::keyClick(window.dtADM, Qt::Key_Delete);
    EXPECT_EQ(window.dtADM->Value(), QDate(1000, 1, 1));
    QTest::keyClick(window.dtADM, Qt::Key_Escape); // the empty date again, and the window stays open
    EXPECT_TRUE(window.isVisible());
    window.cNOME->setFocus();
    EXPECT_EQ(window.dtADM->Text(), "01/01/1000"); // it stays while the picker has no focus
    window.cGRAVAALT_Click();
    EXPECT_EQ(stored("SELECT admissao || '' FROM FUNCS WHERE Codigo = ?", {ana}), "1000-01-01");

    // Moving reads the row back, so the empty date is shown from the file and not left over from
    // the editing.
    window.MF_Click();
    EXPECT_EQ(window.dtADM->Value(), QDate(1000, 1, 1));
    // Taking the focus replaces the empty date with today, so the user does not start picking from
    // the year 1000.
    window.dtADM->setFocus();
    EXPECT_EQ(window.dtADM->Value(), kToday);

    // No admission stored at all: today, and no dismissal read.
    db().Execute("UPDATE FUNCS SET admissao = NULL, rescisao = '2020-01-01'");
    cadFuncionariosBasico again;
    open(again);
    EXPECT_EQ(again.dtADM->Value(), kToday);
    // The row does hold a dismissal, 2020-01-01, but the box stays empty because the admission is
    // Null.
    EXPECT_EQ(again.dtRES->Text(), "  /  /    ");
}

// The dates are typed after a click anywhere in their boxes, from their first digit.
TEST_F(EmployeeRegisterTest, TheDatesTypedAfterAClickAreTheDatesStored) {
    const int32_t ana = employee({.Nome = "Ana"});
    cadFuncionariosBasico window;
    open(window);
    window.cALTERAR_Click();
    // Only digits are typed, and the box places them between its slashes: 15032024 becomes
    // 15/03/2024. The helper clicks at the end of the box first, and the first digit must still
    // land on the day.
    clickAtTheEndAndType(*window.dtADM, "15032024");
    EXPECT_EQ(window.dtADM->Text(), "15/03/2024");
    clickAtTheEndAndType(*window.dtRES, "20122025");
    EXPECT_EQ(window.dtRES->Text(), "20/12/2025");
    QTest::mouseClick(window.cGRAVAALT, Qt::LeftButton);
    EXPECT_TRUE(inViewMode(window));
    EXPECT_EQ(stored("SELECT admissao || ' ' || rescisao FROM FUNCS WHERE Codigo = ?", {ana}), "2024-03-15 2025-12-20");
}

TEST_F(EmployeeRegisterTest, AnAdmissionThatCannotBeReadIsSaidAndNothingIsStored) {
    const int32_t ana = employee({.Nome = "Ana"});
    cadFuncionariosBasico window;
    open(window);
    window.cALTERAR_Click();
    // Four digits fill the day and the month and leave the year open. The click on the save button
    // then has to refuse the date as it stands instead of falling back to the stored one.
    clickAtTheEndAndType(*window.dtADM, "3102");
    host.expectMessage(QString::fromUtf8("Data inválida."));
    QTest::mouseClick(window.cGRAVAALT, Qt::LeftButton);
    EXPECT_TRUE(inEditMode(window));
    EXPECT_EQ(QApplication::focusWidget(), window.dtADM);
    EXPECT_EQ(window.dtADM->Text(), "31/02/____");
    EXPECT_EQ(stored("SELECT admissao || '' FROM FUNCS WHERE Codigo = ?", {ana}), "2020-01-02");
    // The click both leaves the picker and saves, yet the user must see the message once and not
    // twice.
    EXPECT_EQ(host.transcript().size(), 1u);
}

TEST_F(EmployeeRegisterTest, NovoKeepsTheCompanyAndAdmissionAndEmptiesTheRest) {
    employee({.Nome = "Ana", .Empresa = 0, .DEPTO = "Vendas", .rescisao = QDate(2024, 1, 31)});
    // The employee is moved to Beta here, with the two texts that the new record must not inherit.
    db().Execute("UPDATE FUNCS SET Empresa = ?, CTPS = '123', OBS = 'nota'", {beta});
    cadFuncionariosBasico window;
    // Set after the window is built and before it loads, which is early enough, because the active
    // company is read on loading.
    appState().EmpresaAtiva = static_cast<int16_t>(beta);
    open(window);
    window.cNOVO_Click();
    EXPECT_TRUE(inEditMode(window));
    EXPECT_FALSE(window.cGRAVAR->isHidden());
    EXPECT_TRUE(window.Text15->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), window.cNOME);
    EXPECT_EQ(window.cbEMPRESA->currentData().toInt(), beta);
    // The admission is Ana's and is kept. Her dismissal, 31/01/2024, is not, and the row stored
    // below has Null for it.
    EXPECT_EQ(window.dtADM->Value(), QDate(2020, 1, 2));
    EXPECT_EQ(window.dtRES->Text(), "  /  /    ");
    for (const QString& text :
         {window.cNOME->text(), window.cbDEPTO->Text(), window.cCTPS->text(), window.cOBS->Text()})
        EXPECT_TRUE(text.isEmpty());
    window.cNOME->setText("Bruno");
    window.cGRAVAR_Click();
    EXPECT_EQ(stored("SELECT ifnull(rescisao, 'null') || ' ' || Empresa FROM FUNCS WHERE Nome = 'Bruno'"),
              QStringLiteral("null %1").arg(beta));
}

// The set is the one read on opening. Ana now belongs to Beta, yet she keeps her place, 1 of 2,
// and is found again by moving away and back.
TEST_F(EmployeeRegisterTest, ChangingTheCompanyMovesTheEmployeeWhoStaysInTheSet) {
    const int32_t ana = employee({.Nome = "Ana"});
    employee({.Nome = "Bruno"});
    cadFuncionariosBasico window;
    open(window);
    // Entry 1 is Beta. It is chosen while the window is still in view mode, and starting to edit
    // must not put the old company back.
    window.cbEMPRESA->setCurrentIndex(1); // the list is never locked
    window.cALTERAR_Click();
    window.cGRAVAALT_Click();
    EXPECT_EQ(stored("SELECT Empresa FROM FUNCS WHERE Codigo = ?", {ana}), beta);
    EXPECT_EQ(window.lbREGS->text(), position(1, 2));
    window.MN_Click();
    window.MP_Click();
    EXPECT_EQ(window.cNOME->text(), "Ana");
    EXPECT_EQ(window.cbEMPRESA->currentData().toInt(), beta);
}

TEST_F(EmployeeRegisterTest, DeletingAnEmployeeKeepsHisMonthsAndShowsTheLast) {
    const int32_t ana = employee({.Nome = "Ana"});
    employee({.Nome = "Bruno"});
    employee({.Nome = "Carla"});
    monthRow(db(), {.Matricula = ana, .mesano = "02/2024", .Empresa = static_cast<int16_t>(alfa)});
    cadFuncionariosBasico window;
    open(window);
    // The first question is answered with no, which must leave all three employees. The second
    // button is the default, so a hasty Enter does not delete.
    host.expectMessage("Deseja mesmo excluir o funcionário:\r\nAna", vb::vbNo);
    window.cEXCLUIR_Click();
    EXPECT_EQ(host.transcript().back().style, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2);
    EXPECT_EQ(count("FUNCS"), 3);
    host.expectMessage("Deseja mesmo excluir o funcionário:\r\nAna", vb::vbYes);
    window.cEXCLUIR_Click();
    EXPECT_EQ(count("FUNCS"), 2);
    // The month outlives its employee: deleting from FUNCS must not reach HORAS.
    EXPECT_EQ(stored("SELECT COUNT(*) FROM HORAS WHERE Matricula = ?", {ana}), 1);
    // The window goes to the last employee, Carla, and not to Bruno, who followed the deleted one.
    EXPECT_EQ(window.cNOME->text(), "Carla");
    EXPECT_EQ(window.lbREGS->text(), position(2, 2));
    EXPECT_EQ(moves(window), "1111"); // left as they were
}

// A stored name of 3,000 lines, which the register shows whole, is cut short on one line in the question.
TEST_F(EmployeeRegisterTest, TheDeleteQuestionCutsALongNameShort) {
    employee({.Nome = QStringLiteral("Ana\n").repeated(3000)});
    cadFuncionariosBasico window;
    open(window);
    // The line breaks become blanks and the name is cut at 80 characters: 19 times "Ana " makes
    // 76, and "Ana" with the ellipsis makes the other 4.
    host.expectMessage("Deseja mesmo excluir o funcionário:\r\n" + QStringLiteral("Ana ").repeated(19) +
                           QString::fromUtf8("Ana…"),
                       vb::vbNo);
    window.cEXCLUIR_Click();
    EXPECT_LT(host.transcript().back().text.size(), 200);
    EXPECT_EQ(count("FUNCS"), 1);
}

TEST_F(EmployeeRegisterTest, AfterTheLastEmployeeIsDeletedOnlyNovoRemains) {
    employee({.Nome = "Ana", .CPF = "529.982.247-25"});
    cadFuncionariosBasico window;
    open(window);
    host.expectMessage("Deseja mesmo excluir", vb::vbYes);
    window.cEXCLUIR_Click();
    EXPECT_TRUE(window.cNOME->text().isEmpty());
    EXPECT_TRUE(window.cCPF->text().isEmpty());
    // An empty set is shown as 0 of 0, with the boxes cleared, so nothing of the deleted employee
    // can be taken for a current one.
    EXPECT_EQ(window.lbREGS->text(), position(0, 0));
    EXPECT_EQ(moves(window), "0000");
    EXPECT_FALSE(window.cALTERAR->isEnabled());
    EXPECT_TRUE(window.cNOVO->isEnabled());
    window.cEXCLUIR_Click(); // nothing happens
    // The one box is the question of the first delete; the second call found no employee and asked
    // nothing.
    EXPECT_EQ(host.transcript().size(), 1u);
}

// Cancelling a new record must drop both its texts and the adding itself. Otherwise the next save,
// meant for Ana, would add a second row or write the abandoned name over hers.
TEST_F(EmployeeRegisterTest, CancelarAfterNovoThenAlterarAndGravarChangeNothing) {
    employee({.Nome = "Ana", .DEPTO = "Vendas", .CPF = "529.982.247-25"});
    cadFuncionariosBasico window;
    open(window);
    window.cNOVO_Click();
    window.cNOME->setText("Abandonado");
    window.cbDEPTO->setText("Compras");
    window.cCANCELA_Click();
    EXPECT_TRUE(inViewMode(window));
    EXPECT_EQ(window.cNOME->text(), "Ana");
    EXPECT_EQ(window.cbDEPTO->Text(), "Vendas");
    window.cALTERAR_Click();
    window.cGRAVAALT_Click();
    EXPECT_EQ(count("FUNCS"), 1);
    EXPECT_EQ(stored("SELECT Nome || ' ' || DEPTO || ' ' || CPF FROM FUNCS"), "Ana Vendas 529.982.247-25");
}

// The lists are gathered from the employees of all companies, sorted without regard to capitals
// and with spellings that differ only in capitals merged, so "Vendas" and "VENDAS" are one entry.
// Null and blank texts are left out, but the leading blank of " Caixa" is kept.
TEST_F(EmployeeRegisterTest, TheListsHoldEveryCompanysDepartmentsAndRoles) {
    employee({.Nome = "Ana", .DEPTO = "Vendas", .CARGO = "Gerente"});
    employee({.Nome = "Bia", .Empresa = beta, .DEPTO = "administração", .CARGO = " Caixa"});
    employee({.Nome = "Caio", .DEPTO = "VENDAS", .CARGO = "   "});
    employee({.Nome = "Davi", .DEPTO = "Almoxarifado"});
    db().Execute("UPDATE FUNCS SET CARGO = NULL WHERE Nome = 'Davi'");
    cadFuncionariosBasico window;
    open(window);
    EXPECT_EQ(items(*window.cbDEPTO), QStringList({"administração", "Almoxarifado", "Vendas"}));
    EXPECT_EQ(items(*window.cbCARGO), QStringList({" Caixa", "Gerente"}));

    window.cNOVO_Click();
    window.cNOME->setText("Edu");
    window.cbDEPTO->setText("compras");
    window.cGRAVAR_Click();
    // Storing a new employee fills the lists again, so "Compras" appears at once; saving changes
    // to an existing one does not.
    EXPECT_EQ(items(*window.cbDEPTO), QStringList({"administração", "Almoxarifado", "Compras", "Vendas"}));
    EXPECT_EQ(window.cbDEPTO->Text(), "Compras"); // shown as stored
}

TEST_F(EmployeeRegisterTest, TheChecksOfBothSaves) {
    employee({.Nome = "Ana"});
    cadFuncionariosBasico window;
    open(window);
    window.cALTERAR_Click();
    window.cNOME->setText("   ");
    host.expectMessage("Digite um nome para este funcionário/colaborador.");
    window.cGRAVAALT_Click();
    EXPECT_EQ(host.transcript().back().style, vb::vbOKOnly | vb::vbInformation);
    EXPECT_TRUE(window.cNOME->text().isEmpty()); // trimmed and put back

    window.cNOME->setText("Ana");
    // A code of 0 stands for no company. An entry is still selected, so this is a different
    // message from the one for an empty list below.
    window.cbEMPRESA->setItemData(window.cbEMPRESA->currentIndex(), 0);
    host.expectMessage("Escolha a empresa deste funcionário.");
    window.cGRAVAALT_Click();
    EXPECT_EQ(host.transcript().back().style, vb::vbOKOnly | vb::vbExclamation);
    EXPECT_EQ(QApplication::focusWidget(), window.cbEMPRESA);

    window.cbEMPRESA->clear();
    host.expectMessage("Cadastre uma empresa antes.");
    window.cGRAVAALT_Click();
    EXPECT_TRUE(inEditMode(window));
    EXPECT_EQ(stored("SELECT Nome FROM FUNCS"), "Ana");
}

// A failed save must keep the window in edit mode with the texts, the open Matricula box and the
// old record count, so that the same save can simply be repeated once the cause is gone.
TEST_F(EmployeeRegisterTest, AStoreThatFailsKeepsEverythingTyped) {
    employee({.Nome = "Ana"});
    cadFuncionariosBasico window;
    open(window);
    window.cNOVO_Click();
    window.cNOME->setText("Bruno");
    window.Text15->setText("12");
    // A transaction left open on the connection makes the window's save fail; rolling it back
    // afterwards clears the way for the second try.
    db().BeginTrans();
    host.expectMessage("in procedure cGRAVAR_Click of Formulário cadFuncionariosBasico");
    window.cGRAVAR_Click();
    db().Rollback();
    EXPECT_TRUE(inEditMode(window));
    EXPECT_EQ(window.cNOME->text(), "Bruno");
    EXPECT_TRUE(window.Text15->isEnabled());
    EXPECT_EQ(window.Registros->RecordCount(), 1);
    window.cGRAVAR_Click();
    EXPECT_EQ(stored("SELECT Matricula FROM FUNCS WHERE Nome = 'Bruno'"), 12);
}

TEST_F(EmployeeRegisterTest, TheCpfIsCheckedOnLeavingAndTheTelephonesFormatted) {
    employee({.Nome = "Ana"});
    cadFuncionariosBasico window;
    open(window);
    window.cALTERAR_Click();
    window.cCPF->setText("11222333000181"); // a CNPJ passes too
    window.cCPF->setFocus();
    window.cRG->setFocus();
    EXPECT_EQ(window.cCPF->text(), "11.222.333/0001-81");

    // The valid CPF 529.982.247-25 with its last check digit raised by one.
    window.cCPF->setText("52998224726");
    window.cCPF->setFocus();
    // Queued before the focus moves, because the boxes come up during the move itself. The focus
    // ends on the CPF again.
    host.expectMessage("O CPF digitado não está correto. Digite novamente").expectMessage("CPF inválido, verifique.");
    window.cRG->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), window.cCPF);

    window.cTEL->setText("1133334444");
    // The telephone handlers are called directly. The focus is still on the wrong CPF, and moving
    // it would raise the two messages again.
    window.cTEL_LostFocus();
    window.cFAX->setText("33334444");
    window.cFAX_LostFocus();
    window.cCEL->setText("11933334444");
    window.cCEL_LostFocus();
    EXPECT_EQ(window.cTEL->text(), "(11) 3333-4444");
    EXPECT_EQ(window.cFAX->text(), "3333-4444");
    EXPECT_EQ(window.cCEL->text(), "11933334444");
}

TEST_F(EmployeeRegisterTest, AWrongCpfOrDismissalNeverKeepsTheUserFromLeavingTheWindow) {
    employee({.Nome = "Ana", .CPF = "529.982.247-25"});
    struct Case {
        const char* name;
        // Boxes and buttons are given as functions of the window, because each case builds its own
        // and no pointer to its controls exists when the table is written.
        TextBox* (*box)(cadFuncionariosBasico&);
        QString typed;
        Button* (*wayOut)(cadFuncionariosBasico&);
    };
    const auto cpf = [](cadFuncionariosBasico& window) { return window.cCPF; };
    const auto dismissal = [](cadFuncionariosBasico& window) { return window.dtRES; };
    const auto cancelar = [](cadFuncionariosBasico& window) { return window.cCANCELA; };
    const auto fechar = [](cadFuncionariosBasico& window) { return window.lvClose; };
    const Case cases[] = {
        {"CPF, Cancelar", cpf, "52998224726", cancelar},
        {"CPF, Fechar", cpf, "52998224726", fechar},
        {"dismissal, Cancelar", dismissal, "31022024", cancelar},
        {"dismissal, Fechar", dismissal, "31022024", fechar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cadFuncionariosBasico window;
        open(window);
        click(window.cALTERAR);
        TextBox* box = c.box(window);
        box->setFocus();
        retype(box, c.typed);
        Button* wayOut = c.wayOut(window);
        click(wayOut);
        EXPECT_TRUE(host.transcript().empty());
        // Cancelling keeps the window open in view mode with the stored values; closing takes it
        // away. Neither may raise a message about the wrong text.
        EXPECT_EQ(window.isVisible(), wayOut == window.cCANCELA);
        if (window.isVisible()) {
            EXPECT_TRUE(inViewMode(window));
            EXPECT_EQ(window.cCPF->text(), "529.982.247-25");
            EXPECT_EQ(window.dtRES->Text(), "  /  /    ");
        }
    }
    EXPECT_EQ(stored("SELECT CPF || ' ' || ifnull(rescisao, 'null') FROM FUNCS"), "529.982.247-25 null");
}

// Pressing on the cancel button takes the focus from the CPF unchecked, so the save is the last
// place where a wrong number can be stopped. It is tried for changes and for a new employee, with
// two messages each time.
TEST_F(EmployeeRegisterTest, BothSavesCheckTheCpfThatLeavingTheBoxDidNotCheck) {
    const int32_t ana = employee({.Nome = "Ana", .CPF = "529.982.247-25"});
    employee({.Nome = "Bruno", .CPF = "123"}); // stored wrong before any check
    cadFuncionariosBasico window;
    open(window); // Ana
    const QStringList refusal = {"O CPF digitado não está correto. Digite novamente", "CPF inválido, verifique."};
    struct Case {
        const char* name;
        // Plain pointers will do here, since both cases run in the same window.
        Button* start;
        Button* save;
    };
    const Case cases[] = {{"changes", window.cALTERAR, window.cGRAVAALT}, {"new", window.cNOVO, window.cGRAVAR}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        click(c.start);
        window.cNOME->setFocus();
        retype(window.cNOME, "Carla");
        window.cCPF->setFocus();
        retype(window.cCPF, "52998224726");
        const size_t before = host.transcript().size();
        pressWithoutClicking(window.cCANCELA); // the box is left unchecked, nothing cancelled
        ASSERT_EQ(host.transcript().size(), before);
        for (const QString& message : refusal)
            host.expectMessage(message);
        click(c.save);
        EXPECT_EQ(host.transcript().size(), before + 2);
        EXPECT_EQ(QApplication::focusWidget(), window.cCPF);
        EXPECT_TRUE(inEditMode(window));
        // Returns to view mode, so that the next case can start its own editing from Ana.
        click(window.cCANCELA);
    }
    EXPECT_EQ(count("FUNCS"), 2);
    EXPECT_EQ(stored("SELECT Nome || ' ' || CPF FROM FUNCS WHERE Codigo = ?", {ana}), "Ana 529.982.247-25");

    // A number the user did not touch is stored again as it stands.
    click(window.ML); // Bruno
    click(window.cALTERAR);
    window.cRG->setFocus();
    QTest::keyClicks(window.cRG, "MG-1");
    click(window.cGRAVAALT);
    // Still the four messages of the two refused saves: Bruno's CPF, 123, is wrong but was not
    // touched, so his new RG is stored without a complaint.
    EXPECT_EQ(host.transcript().size(), 4u);
    EXPECT_EQ(stored("SELECT RG || ' ' || CPF FROM FUNCS WHERE Nome = 'Bruno'"), "MG-1 123");
}

// The print entries are enabled on loading if their openers are registered by then, so the first
// window, built before them, shows both switched off.
TEST_F(EmployeeRegisterTest, ThePrintMenuWaitsForItsPrintouts) {
    employee({.Nome = "Ana"});
    employee({.Nome = "Bruno"});
    {
        cadFuncionariosBasico window;
        ASSERT_TRUE(window.Form_Load());
        EXPECT_FALSE(window.MnuFICHA->isEnabled());
        EXPECT_FALSE(window.MniLista->isEnabled());
    }
    QStringList listed;
    setOpener(opener_names::FichaFuncionario, [](QWidget&) {});
    setOpener(opener_names::ListagemFuncionarios, [&listed](QWidget& caller) {
        // The printout gets the window as its caller and reads the window's own set, here the two
        // employees, instead of a query of its own.
        auto& employees = dynamic_cast<cadFuncionariosBasico&>(caller);
        listed << QString::number(employees.Registros->RecordCount());
    });
    cadFuncionariosBasico window;
    ASSERT_TRUE(window.Form_Load());
    EXPECT_TRUE(window.MnuFICHA->isEnabled());
    window.MniLista->trigger();
    EXPECT_EQ(listed, QStringList({"2"}));
}

TEST_F(EmployeeRegisterTest, Picture) {
    employee({.Nome = "Maria da Silva", .DEPTO = "Administração", .CARGO = "Analista", .CPF = "529.982.247-25"});
    cadFuncionariosBasico window;
    open(window);
    // The division gives 593 by 457 pixels.
    EXPECT_EQ(window.size(), QSize(8895 / 15, 6855 / 15));
    SaveRenderArtifact(window.grab().toImage(), QStringLiteral("cadFuncionariosBasico"));
    const int commandsTop = window.cNOVO->mapTo(&window, QPoint(0, 0)).y();
    // The notes box must end above the command row, and the last move button must not reach past
    // the right edge. Both are mapped to the window, so nested parents do not distort the
    // comparison.
    EXPECT_LT(window.cOBS->mapTo(&window, QPoint(0, window.cOBS->height())).y(), commandsTop);
    EXPECT_LE(window.ML->mapTo(&window, QPoint(window.ML->width(), 0)).x(), window.width());
}

} // namespace
