/*
 * Gives tests of the employee register a database with two companies and short ways to add
 * employees, open the window and tell which mode it is in. SetUp makes "Alfa" active, and a test
 * then adds its employees before open() loads the window. The two mode checks read the widgets and
 * change nothing.
 */
#pragma once

#include "tests/main/register_fixture.h"

#include "controls/combo_box.h"
#include "controls/date_picker.h"
#include "controls/text_box.h"
#include "core/app_state.h"
#include "main/cadFuncionariosBasico.h"

// Two companies, "Alfa" the active one, and employees made with the fields the register shows.
class EmployeeRegisterTest : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        alfa = company("Alfa", "11.222.333/0001-81");
        beta = company("Beta", "529.982.247-25");
        appState().EmpresaAtiva = static_cast<int16_t>(alfa);
    }

    struct Person {
        QString Nome;
        int32_t Empresa = 0; // 0: Alfa
        std::optional<int32_t> Matricula{};
        QString DEPTO{};
        QString CARGO{};
        QString CPF{};
        QVariant rescisao{};
    };
    int32_t employee(const Person& person) {
        // An Empresa of 0 becomes alfa, whose code is known only once SetUp has run and so cannot
        // be the field's default.
        const int32_t code = makeEmployee(db(), {.Nome = person.Nome,
                                                 .Empresa = person.Empresa ? person.Empresa : alfa,
                                                 .Matricula = person.Matricula,
                                                 .DEPTO = person.DEPTO,
                                                 .CARGO = person.CARGO,
                                                 .rescisao = person.rescisao});
        // The CPF is not among the values handed to makeEmployee, so it is written to the new row
        // by its code.
        db().Execute(QStringLiteral("UPDATE FUNCS SET CPF = ? WHERE Codigo = ?"), {person.CPF, code});
        return code;
    }

    // A loaded register, shown and active so that the focus moves as the user's would.
    void open(cadFuncionariosBasico& window) {
        // A fatal failure here leaves this helper, not the test that called it.
        ASSERT_TRUE(window.Form_Load());
        showActive(window);
    }
    static QString moves(const cadFuncionariosBasico& window) {
        return RegisterTest::moves(window.MF, window.MP, window.MN, window.ML);
    }
    static bool inViewMode(const cadFuncionariosBasico& window) {
        // isHidden() reads a button's own flag, so the answer does not depend on the window being
        // on screen.
        return !window.cNOVO->isHidden() && !window.cEXCLUIR->isHidden() && !window.cALTERAR->isHidden() &&
               window.cCANCELA->isHidden() && window.cGRAVAR->isHidden() && window.cGRAVAALT->isHidden() &&
               window.cNOME->Locked() && window.cbDEPTO->Locked() && window.dtADM->Locked() &&
               !window.Text15->isEnabled();
    }
    static bool inEditMode(const cadFuncionariosBasico& window) {
        // cGRAVAR and cGRAVAALT are not looked at, so the answer does not tell which save button
        // shows.
        return window.cNOVO->isHidden() && window.cEXCLUIR->isHidden() && window.cALTERAR->isHidden() &&
               !window.cCANCELA->isHidden() && !window.cNOME->Locked() && !window.cbDEPTO->Locked() &&
               !window.dtADM->Locked() && moves(window) == "0000";
    }

    int32_t alfa = 0;
    int32_t beta = 0;
};
