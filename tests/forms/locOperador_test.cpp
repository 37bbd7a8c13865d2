/*
 * Drives the employee picker on a database filled for each test, first alone and then through
 * LocalizaFunc with a combo box. Typed text hides the list rows that do not match, and the button
 * or a double click takes the current row if it is shown. The choice leaves the picker as text in
 * appState().FuncLocalizado, a shared value that tests fill beforehand to tell a choice left alone
 * from one emptied or replaced. In the LocalizaFunc tests the picker is modal, so its answer is
 * registered with the host before the call that opens it.
 */
#include "tests/support/database_fixture.h"
#include "tests/support/render_artifacts.h"

#include "controls/button.h"
#include "controls/caption_bar.h"
#include "controls/text_box.h"
#include "core/app_state.h"
#include "core/record_helpers.h"
#include "forms/locOperador.h"
#include "grid/CellGrid.h"
#include "platform/modal_window.h"

#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QGuiApplication>
#include <QTest>
#include <QToolButton>
#include <optional>

namespace {

// Two companies and five employees. The names include an accented initial and a lower-case one,
// and share groups of letters: "jo" is in Álvaro Jorge and joão Silva, "mar" in Ana Maria and
// Marta.
class PickerTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // The optional lets the database open after the base SetUp and go before the base
        // TearDown, while the fixture object lives on.
        database.emplace(openDatabase());
        first = makeCompany(db(), "Empresa Modelo");
        second = makeCompany(db(), "Outra");
        marta = makeEmployee(db(), {.Nome = "Marta", .Empresa = first});
        // This record has a rescisao date and is still expected in the picker's list.
        joao = makeEmployee(db(), {.Nome = "joão Silva", .Empresa = second, .rescisao = QDate(2022, 1, 1)});
        anaMaria = makeEmployee(db(), {.Nome = "Ana Maria", .Empresa = first});
        alvaro = makeEmployee(db(), {.Nome = "Álvaro Jorge", .Empresa = second});
        // The one record given a Matricula and a CARGO here, read back from columns 0 and 2 in the
        // first test.
        bruno = makeEmployee(db(), {.Nome = "Bruno", .Empresa = first, .Matricula = 77, .CARGO = "Gerente"});
    }

    void TearDown() override {
        database.reset();
        DatabaseTest::TearDown();
    }

    dao::Database& db() { return *database; }

    static QStringList column(const CellGrid& grid, int col) {
        QStringList texts;
        for (int row = 0; row < grid.Rows(); ++row)
            texts << grid.CellText(row, col);
        return texts;
    }
    // Filtered rows stay in the grid and are merely hidden, so Rows() still counts them and each
    // row's visibility has to be asked.
    static QStringList shownNames(const locOperador& picker) {
        QStringList names;
        for (int row = 0; row < picker.ListView1->Rows(); ++row)
            if (picker.ListView1->RowVisible(row)) names << picker.ListView1->CellText(row, 1);
        return names;
    }
    // Gives -1 when the filter leaves no row.
    static int firstShownRow(const locOperador& picker) {
        for (int row = 0; row < picker.ListView1->Rows(); ++row)
            if (picker.ListView1->RowVisible(row)) return row;
        return -1;
    }
    // The picker, when shown, answers through `choose`; LocalizaFunc's tests pick through it.
    void whenShown(std::function<void(locOperador&)> choose) {
        // The callback keeps its own copy of `choose`, since it runs later, when the modal is
        // opened. The cast to a reference throws if the dialog is of another type.
        host.onModal("locOperador", [choose](QDialog& dialog) {
            auto& picker = dynamic_cast<locOperador&>(dialog);
            choose(picker);
            // Whatever result `choose` left on the dialog is handed to the host as the modal's
            // answer.
            return picker.result();
        });
    }
    // The typed text is added to what the box holds. The filter has followed each key by the time
    // the button is clicked, so the button takes the first match.
    static void typeAndOpen(locOperador& picker, const QString& text) {
        QTest::keyClicks(picker.Text1, text);
        picker.lvButtons_H1->click();
    }

    std::optional<dao::Database> database;
    int32_t first = 0, second = 0;
    int32_t marta = 0, joao = 0, anaMaria = 0, alvaro = 0, bruno = 0;
};

TEST_F(PickerTest, EveryCompanysEmployeesByNameWithTheirCodeAsRowData) {
    locOperador picker;
    ASSERT_TRUE(picker.Form_Load());
    EXPECT_EQ(picker.windowTitle(), "Localizar funcionário por nome.");
    EXPECT_EQ(picker.OsenXPForm1->caption(), "Localizar funcionário por nome.");
    picker.show();
    EXPECT_EQ(picker.size(), QSize(9870 / 15, 7155 / 15)); // twips at 15 a pixel
    // The order ignores case and accents. By plain character codes joão Silva would come after
    // Marta, and Álvaro Jorge last.
    EXPECT_EQ(column(*picker.ListView1, 1), QStringList({"Álvaro Jorge", "Ana Maria", "Bruno", "joão Silva", "Marta"}));
    const int brunoRow = 2;
    EXPECT_EQ(picker.ListView1->CellText(brunoRow, 0), "77");
    EXPECT_EQ(picker.ListView1->CellText(brunoRow, 2), "Gerente");
    // The row data, not the number shown in column 0, is the code that a choice stores.
    EXPECT_EQ(picker.ListView1->RowData(brunoRow), bruno);
    EXPECT_EQ(picker.ListView1->Row(), 0);
}

// The list's theme has selection and line colours of its own; the picker's stand over them.
TEST_F(PickerTest, TheListShowsThePickersOwnColoursOverItsTheme) {
    locOperador picker;
    ASSERT_TRUE(picker.Form_Load());
    EXPECT_EQ(picker.ListView1->ThemeColor(), 2);
    // These numbers hold blue in the high byte and red in the low one: 12937777 is 0xC56A31, so
    // red 0x31, green 0x6A and blue 0xC5, the colour looked for in the image below. In the same
    // way GridColor's 16367254 is 0xF9BE96.
    EXPECT_EQ(picker.ListView1->BackColorSel(), 12937777);
    EXPECT_EQ(picker.ListView1->ForeColorSel(), 16777215);
    EXPECT_EQ(picker.ListView1->GridColor(), 16367254);
    EXPECT_EQ(picker.ListView1->FocusRectColor(), 9895934);

    picker.show();
    picker.ListView1->setFocus();
    // The properties tell what was set, not what is painted, so the drawn pixels are searched too.
    const QImage list = picker.ListView1->grab().toImage();
    SaveRenderArtifact(picker.grab().toImage(), QStringLiteral("employee_picker"));
    // The match is exact and a single pixel is enough, which also makes the last check strict: one
    // pixel of the theme's selection colour fails it.
    const auto shows = [&list](QColor color) {
        for (int y = 0; y < list.height(); ++y)
            for (int x = 0; x < list.width(); ++x)
                if (list.pixelColor(x, y) == color) return true;
        return false;
    };
    EXPECT_TRUE(shows(QColor(0x31, 0x6A, 0xC5))) << "the selection's own blue";
    EXPECT_TRUE(shows(QColor(0x96, 0xBE, 0xF9))) << "the grid lines' own blue";
    EXPECT_FALSE(shows(QColor(0x93, 0xA0, 0x70))) << "the theme's selection";
}

TEST_F(PickerTest, TheListFollowsTheTextHoweverItChanges) {
    locOperador picker;
    ASSERT_TRUE(picker.Form_Load());
    const QStringList all = {"Álvaro Jorge", "Ana Maria", "Bruno", "joão Silva", "Marta"};
    const auto selectAll = [&] { QTest::keyClick(picker.Text1, Qt::Key_A, Qt::ControlModifier); };
    // `type` and `key` return the edit as a function that the loop runs later, so their argument
    // is captured by value; a reference to it would dangle by then.
    const auto type = [&](const QString& text) { return [&picker, text] { QTest::keyClicks(picker.Text1, text); }; };
    const auto key = [&](Qt::Key k) { return [&picker, k] { QTest::keyClick(picker.Text1, k); }; };
    // The steps build on one another, each edit starting from the text the step before left, so
    // their order matters. Backspace turns "mart" into "mar", and typing "IA" then makes "marIA",
    // which is found in Ana Maria but not in Marta.
    const struct {
        const char* name;
        std::function<void()> edit;
        QString text;
        QStringList shown;
    } steps[] = {
        {"first letter", type("m"), "m", {"Ana Maria", "Marta"}},
        {"more letters", type("art"), "mart", {"Marta"}},
        {"Backspace shows rows hidden before", key(Qt::Key_Backspace), "mar", {"Ana Maria", "Marta"}},
        {"case ignored", type("IA"), "marIA", {"Ana Maria"}},
        {"select all and replace",
         [&] { selectAll(), QTest::keyClicks(picker.Text1, "jo"); },
         "jo",
         {"Álvaro Jorge", "joão Silva"}},
        {"paste over the text",
         [&] {
             // The paste itself is no key press, nor is the program's clear() in the last step, so
             // a filter tied to key events would miss both.
             selectAll();
             QGuiApplication::clipboard()->setText("SIL");
             picker.Text1->paste();
         },
         "SIL",
         {"joão Silva"}},
        {"accented capitals", [&] { selectAll(), QTest::keyClicks(picker.Text1, "JOÃO"); }, "JOÃO", {"joão Silva"}},
        {"a wildcard is a plain character", [&] { selectAll(), QTest::keyClicks(picker.Text1, "a*"); }, "a*", {}},
        {"Enter filters as any key", key(Qt::Key_Return), "a*", {}},
        {"emptied", [&] { selectAll(), QTest::keyClick(picker.Text1, Qt::Key_Delete); }, "", all},
        {"a dot is a plain character", type("."), ".", {}},
        {"cleared by the program", [&] { picker.Text1->clear(); }, "", all},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.edit();
        EXPECT_EQ(picker.Text1->text(), step.text);
        EXPECT_EQ(shownNames(picker), step.shown);
        // The current row must move to the first row shown, or the button could be left on a
        // hidden one. With nothing shown there is no row to compare.
        if (!step.shown.isEmpty()) {
            EXPECT_EQ(picker.ListView1->Row(), firstShownRow(picker));
        }
    }
    EXPECT_TRUE(picker.isHidden()); // Enter chose nothing
}

TEST_F(PickerTest, AbrirTakesOnlyAShownRow) {
    // An earlier choice, which a refused attempt must leave as it was.
    appState().FuncLocalizado = "41";
    locOperador picker;
    ASSERT_TRUE(picker.Form_Load());
    QTest::keyClicks(picker.Text1, "xyz");
    picker.lvButtons_H1->click();
    emit picker.ListView1->DblClick();
    // One beep for the button and one for the double click, as "xyz" hides the whole list.
    EXPECT_EQ(host.beeps(), 2);
    EXPECT_EQ(appState().FuncLocalizado, "41");
    EXPECT_NE(picker.result(), QDialog::Accepted);

    picker.Text1->clear();
    // Of the five names just Ana Maria contains "ria", so she is the current row and the button
    // takes her without a click in the list.
    QTest::keyClicks(picker.Text1, "ria");
    picker.lvButtons_H1->click();
    EXPECT_EQ(appState().FuncLocalizado, QString::number(anaMaria));
    EXPECT_EQ(picker.result(), QDialog::Accepted);
}

TEST_F(PickerTest, ADoubleClickChoosesTheCurrentRow) {
    locOperador picker;
    ASSERT_TRUE(picker.Form_Load());
    // Rows count from 0 in name order, so row 3 is joão Silva.
    picker.ListView1->setRow(3);
    emit picker.ListView1->DblClick();
    EXPECT_EQ(appState().FuncLocalizado, QString::number(joao));
    EXPECT_EQ(picker.result(), QDialog::Accepted);
}

TEST_F(PickerTest, FecharEmptiesTheChoiceAndTheCaptionsCloseLeavesIt) {
    appState().FuncLocalizado = "41";
    {
        // The inner scope destroys this picker before the second one is loaded. Closing from the
        // caption is neither a choice nor a refusal: "41" stays.
        locOperador picker;
        ASSERT_TRUE(picker.Form_Load());
        picker.show();
        picker.OsenXPForm1->closeButton()->click();
        EXPECT_FALSE(picker.isVisible());
        EXPECT_EQ(appState().FuncLocalizado, "41");
    }
    locOperador picker;
    ASSERT_TRUE(picker.Form_Load());
    // Unlike the caption's close, this button writes an empty choice over "41" and rejects the
    // dialog.
    picker.lvButtons_H2->click();
    EXPECT_EQ(appState().FuncLocalizado, "");
    EXPECT_EQ(picker.result(), QDialog::Rejected);
}

// With FUNCS empty the host sees no dialog at all, yet the earlier "41" is still emptied, so a
// caller cannot take it for a new choice.
TEST_F(PickerTest, WithoutAnyEmployeeThePickerIsNeverShown) {
    db().Execute("DELETE FROM FUNCS");
    appState().FuncLocalizado = "41";
    showModal<locOperador>(nullptr);
    EXPECT_TRUE(host.modalsShown().isEmpty());
    EXPECT_EQ(appState().FuncLocalizado, "");
}

// Adds a combo box with the active company's employees, Bruno selected, and counts its selection
// changes in `clicks`.
class LocalizaFuncTest : public PickerTest {
protected:
    void SetUp() override {
        PickerTest::SetUp();
        // Must be set before PopulaFuncs, which fills the list for the active company.
        appState().EmpresaAtiva = static_cast<int16_t>(first);
        modGENERAL::PopulaFuncs(combo); // Ana Maria, Bruno, Marta
        combo.setCurrentIndex(1);
        // Connected after the list is filled and Bruno selected, so `clicks` starts at 0 and
        // counts what LocalizaFunc itself changes.
        QObject::connect(&combo, &QComboBox::currentIndexChanged, [this] { ++clicks; });
        // The choice from before the call. It is back in place after a pick, accepted or refused,
        // but stays empty after Fechar.
        appState().FuncLocalizado = "12";
    }
    QComboBox combo;
    int clicks = 0;
};

TEST_F(LocalizaFuncTest, TheChosenEmployeeIsSelectedAndHisWindowLoadsHim) {
    whenShown([](locOperador& picker) { typeAndOpen(picker, "marta"); });
    locOperador::LocalizaFunc(combo);
    EXPECT_EQ(combo.currentData().toInt(), marta);
    // One signal for the one move, from Bruno to Marta; a window listening to the combo would load
    // her once.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(appState().FuncLocalizado, "12");
    EXPECT_EQ(host.modalsShown(), QStringList({"locOperador"}));
}

TEST_F(LocalizaFuncTest, AnotherCompanysEmployeeIsRefusedAndTheListStays) {
    // "Jorge" leaves Álvaro Jorge, who belongs to the second company and so has no entry in the
    // combo box.
    whenShown([](locOperador& picker) { typeAndOpen(picker, "Jorge"); });
    host.expectMessage("O funcionário escolhido não pertence à empresa atual.");
    locOperador::LocalizaFunc(combo);
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(appState().FuncLocalizado, "12");
    EXPECT_EQ(host.transcript().back().style, vb::vbOKOnly | vb::vbInformation);
}

TEST_F(LocalizaFuncTest, FecharLeavesTheListAndAnEmptyChoice) {
    QString duringPicker = "not shown";
    // The value is read while the picker is open, since after the call it could no longer be told
    // when it was emptied.
    whenShown([&duringPicker](locOperador& picker) {
        duringPicker = appState().FuncLocalizado;
        picker.lvButtons_H2->click();
    });
    locOperador::LocalizaFunc(combo);
    EXPECT_EQ(duringPicker, ""); // emptied for the picker
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(appState().FuncLocalizado, "");
}

TEST_F(LocalizaFuncTest, AnEmptyListShowsNoPicker) {
    combo.clear();
    clicks = 0;
    host.expectMessage("Não há Funcionários cadastrados.");
    locOperador::LocalizaFunc(combo);
    EXPECT_TRUE(host.modalsShown().isEmpty());
    EXPECT_EQ(host.transcript().back().style, vb::vbOKOnly | vb::vbInformation);
    // No picker was opened, so the earlier choice stands, unlike after Fechar.
    EXPECT_EQ(appState().FuncLocalizado, "12");
}

} // namespace
