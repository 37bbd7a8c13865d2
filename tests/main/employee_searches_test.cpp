/*
 * Checks three ways the employee register looks things up: the picker dialog, the quick search by
 * CPF, and the completion of the department box. The shared employees are chosen so that names,
 * numbers and companies collide where a search could go wrong. Each test opens the register on
 * them, scripts the dialogs through the host before pressing a button, and then reads the boxes to
 * see which employee is shown.
 */
#include "tests/main/employee_register_fixture.h"

#include "forms/locOperador.h"

#include <QTest>

namespace {

class EmployeeSearchTest : public EmployeeRegisterTest {
protected:
    void SetUp() override {
        EmployeeRegisterTest::SetUp();
        ana = employee({.Nome = "Ana", .CPF = "529.982.247-25"});
        bruno = employee({.Nome = "Bruno", .CPF = "111.444.777-35"});
        carla = employee({.Nome = "Carla", .CPF = "11.222.333/0001-81"});
        // Shares Bruno's number but belongs to the other company, and "Aline" sorts before
        // "Bruno", so a search over all companies by name meets this row first.
        outra = employee({.Nome = "Aline", .Empresa = beta, .CPF = "111.444.777-35"});
        employee({.Nome = "Davi", .CPF = "%_[9"});
    }
    // The picker, when shown, chooses the employee `code`, or closes with "&Fechar" for 0.
    void pickerChooses(int32_t code) {
        // The handler runs later, when the window opens the picker, so it keeps its own copy of
        // the code.
        host.onModal("locOperador", [code](QDialog& dialog) {
            auto& picker = dynamic_cast<locOperador&>(dialog);
            if (code == 0) {
                picker.lvButtons_H2_Click();
            } else {
                // The choice travels as text through the shared application state and must be
                // there before accept() closes the dialog.
                appState().FuncLocalizado = QString::number(code);
                picker.accept();
            }
            return picker.result();
        });
    }
    // Types into the department box as the user does, key by key.
    static void type(cadFuncionariosBasico& window, const QString& keys) {
        QTest::keyClicks(window.cbDEPTO->lineEdit(), keys);
    }
    static QString selected(const cadFuncionariosBasico& window) { return window.cbDEPTO->lineEdit()->selectedText(); }

    int32_t ana = 0, bruno = 0, carla = 0, outra = 0;
};

TEST_F(EmployeeSearchTest, FindByNameThroughThePicker) {
    cadFuncionariosBasico window;
    open(window); // Ana, 1 of 4
    window.ML_Click();
    // Taken once, before the first search: a found employee must change the name shown and leave
    // this string as it is.
    const QString movesBefore = moves(window);
    struct Case {
        const char* name;
        int32_t chosen;
        void (cadFuncionariosBasico::*button)();
        QString shown;
    };
    const Case cases[] = {
        {"this company's, from the name box", bruno, &cadFuncionariosBasico::cNOME_ButtonClick, "Bruno"},
        {"this company's, from Localizar", carla, &cadFuncionariosBasico::lvBusca_Click, "Carla"},
        {"another company's: the register stays", outra, &cadFuncionariosBasico::lvBusca_Click, "Carla"},
        {"closed with Fechar", 0, &cadFuncionariosBasico::cNOME_ButtonClick, "Carla"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pickerChooses(c.chosen);
        window.cNOME->setText("digitado"); // shown again when the register stays
        (window.*c.button)();
        // The typed text tells two outcomes apart. Closing the picker leaves "digitado" in the
        // box, while choosing another company's employee loads the current record again and puts
        // "Carla" back over it.
        EXPECT_EQ(window.cNOME->text(), c.chosen == 0 ? "digitado" : c.shown);
        EXPECT_EQ(moves(window), movesBefore);
    }
    EXPECT_TRUE(host.transcript().empty());
}

TEST_F(EmployeeSearchTest, QuickSearchByCpf) {
    cadFuncionariosBasico window;
    open(window);
    struct Case {
        const char* name;
        QString answer;
        QString shown; // empty: "Não localizado."
    };
    const Case cases[] = {
        {"a CPF with its signs", "529.982.247-25", "Ana"},
        {"without them", "52998224725", "Ana"},
        {"a CNPJ stored in the CPF box", "11222333000181", "Carla"},
        {"the start of a CPF", "52", "Ana"},
        {"two employees with the number: the first by name is another company's", "11144477735", ""},
        {"pattern characters are characters", "%_[", "Davi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from Bruno, so a search that leaves the register alone can be told from
        // one that moved it.
        window.MF_Click();
        window.MN_Click(); // Bruno
        host.expectInput(c.answer);
        window.cCPF_ButtonClick();
        // Found in another company: the register stays on Bruno, without a message.
        EXPECT_EQ(window.cNOME->text(), c.shown.isEmpty() ? "Bruno" : c.shown);
    }
    // Davi's number contains "[" but as its third character. The search compares from the start,
    // so it finds nobody, just as with the zeros.
    for (const char* nobody : {"[", "00000000000"}) {
        host.expectInput(QString::fromUtf8(nobody)).expectMessage("Não localizado.");
        window.cCPF_ButtonClick();
        EXPECT_EQ(host.transcript().back().style, vb::vbOKOnly | vb::vbInformation);
    }
    // A prompt left without an answer is followed by no message, unlike a number that nobody has.
    host.expectInput(std::nullopt);
    window.cCPF_ButtonClick();
}

TEST_F(EmployeeSearchTest, TheDepartmentIsCompletedFromTheList) {
    // The ELSE branch reaches Aline alone, so "[TI]" is a department of the other company, and its
    // completion below shows that the list is not limited to the active one.
    db().Execute("UPDATE FUNCS SET DEPTO = CASE Nome WHEN 'Ana' THEN 'Administração' WHEN 'Bruno' THEN "
                 "'Almoxarifado' WHEN 'Carla' THEN 'Vendas' WHEN 'Davi' THEN 'Vendas Externas' ELSE '[TI]' END");
    cadFuncionariosBasico window;
    open(window);
    window.cNOVO_Click();

    type(window, "a");
    EXPECT_EQ(window.cbDEPTO->Text(), "administração");
    EXPECT_EQ(selected(window), "dministração");
    // The key replaces the selected "dministração", leaving "al", which is then completed afresh.
    // The letters typed keep their case and the rest comes from the list.
    type(window, "l");
    EXPECT_EQ(window.cbDEPTO->Text(), "almoxarifado");
    EXPECT_EQ(selected(window), "moxarifado");

    window.cbDEPTO->setText(QString());
    // "Vendas" already equals the typed text, so the suggestion is the longer entry that begins
    // with it.
    type(window, "vendas");
    EXPECT_EQ(window.cbDEPTO->Text(), "vendas Externas");
    EXPECT_EQ(selected(window), " Externas");
    QTest::keyClick(window.cbDEPTO->lineEdit(), Qt::Key_Backspace); // takes the suggestion away
    EXPECT_EQ(window.cbDEPTO->Text(), "vendas");
    window.cNOME->setText("Edu");
    window.cGRAVAR_Click();
    // The box read "vendas" when saved, yet the row gets the capital that the list has.
    EXPECT_EQ(stored("SELECT DEPTO FROM FUNCS WHERE Nome = 'Edu'"), "Vendas");

    window.cNOVO_Click();
    type(window, "[");
    EXPECT_EQ(window.cbDEPTO->Text(), "[TI]");
    window.cbDEPTO->setText(QString());
    // An entry is offered only for its beginning, so a "[" after another letter brings nothing.
    type(window, "x[");
    EXPECT_EQ(window.cbDEPTO->Text(), "x[");
    // The role box completes nothing.
    QTest::keyClicks(window.cbCARGO->lineEdit(), "a");
    EXPECT_EQ(window.cbCARGO->Text(), "a");
}

} // namespace
