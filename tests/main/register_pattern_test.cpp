// The browsing, the modes and the command cycle both registers share, through the company register.
#include "tests/main/register_fixture.h"

#include "controls/text_box.h"
#include "main/cadEmpresas.h"

namespace {

// A number the save's check passes.
const QString kValidCnpj = QStringLiteral("11.222.333/0001-81");

// Reads the register's mode from its controls, since a mode shows itself in which buttons are
// hidden, which are enabled and whether the name box is locked.
class RegisterPatternTest : public RegisterTest {
protected:
    // Loads the register and checks it loaded.
    void load(cadEmpresas& window) { ASSERT_TRUE(window.Form_Load()); }
    // This overload hides the inherited moves, so the call must name RegisterTest. The digits
    // stand for <<, <, > and >> in that order.
    static QString moves(const cadEmpresas& window) {
        return RegisterTest::moves(window.MF, window.MP, window.MN, window.ML);
    }
    // Uses isHidden because most of these windows are never shown: isVisible would be false for
    // every button, whatever the mode.
    static bool inViewMode(const cadEmpresas& window) {
        return !window.cNovo->isHidden() && !window.cAlterar->isHidden() && window.cGrava->isHidden() &&
               window.cCancela->isHidden() && window.cExclui->isEnabled() && window.cRAZAO->Locked();
    }
    // Leaves cGrava and cGravaAlt out, because which of the two is offered depends on whether the
    // record is new or being changed; the tests check that themselves.
    static bool inEditMode(const cadEmpresas& window) {
        return window.cNovo->isHidden() && window.cAlterar->isHidden() && !window.cCancela->isHidden() &&
               !window.cExclui->isEnabled() && !window.cRAZAO->Locked() && moves(window) == "0000";
    }
};

// The companies are stored out of order, so Alfa appearing first shows that the register opens in
// name order.
TEST_F(RegisterPatternTest, TheMoveTableOverThreeRecords) {
    company("Beta", "1");
    company("Alfa", "2");
    company("Gama", "3");
    cadEmpresas window;
    load(window);
    EXPECT_TRUE(inViewMode(window));
    EXPECT_EQ(window.cRAZAO->text(), "Alfa");
    EXPECT_EQ(window.Label16->text(), position(1, 3));
    // All four moves are on although the first record is shown: loading does not switch off the
    // buttons of the end it stands at.
    EXPECT_EQ(moves(window), "1111");

    struct Step {
        const char* name;
        void (cadEmpresas::*handler)();
        QString shown;
        QString moves;
    };
    // Arriving at an end with < or > leaves every button on; only the next try, which finds no
    // further record, turns that side off. So the second > shows Gama with 1111 and the third
    // keeps Gama with 1100. << and >> turn their side off at once.
    const Step steps[] = {
        {">", &cadEmpresas::MN_Click, "Beta", "1111"},
        {">", &cadEmpresas::MN_Click, "Gama", "1111"},
        {"> at the end", &cadEmpresas::MN_Click, "Gama", "1100"},
        {"<", &cadEmpresas::MP_Click, "Beta", "1111"},
        {"<<", &cadEmpresas::MF_Click, "Alfa", "0011"},
        {">>", &cadEmpresas::ML_Click, "Gama", "1100"},
        {"<", &cadEmpresas::MP_Click, "Beta", "1111"},
        {"<", &cadEmpresas::MP_Click, "Alfa", "1111"},
        {"< at the start", &cadEmpresas::MP_Click, "Alfa", "0011"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        (window.*step.handler)();
        EXPECT_EQ(window.cRAZAO->text(), step.shown);
        EXPECT_EQ(moves(window), step.moves);
    }
    // Trying to go past either end is silent as long as there are records.
    EXPECT_EQ(host.beeps(), 0);
}

TEST_F(RegisterPatternTest, OneRecordStaysPutAndTurnsTheButtonsOfEachEndOff) {
    company("Única", "1");
    cadEmpresas window;
    load(window);
    EXPECT_EQ(moves(window), "1111");
    window.MP_Click();
    EXPECT_EQ(window.cRAZAO->text(), "Única");
    EXPECT_EQ(moves(window), "0011");
    // The record is first and last at once. The new try replaces the earlier states, giving 1100
    // and not 0000, so the user is never left without a move.
    window.MN_Click();
    EXPECT_EQ(window.cRAZAO->text(), "Única");
    EXPECT_EQ(moves(window), "1100");
    EXPECT_EQ(window.Label16->text(), position(1, 1));
}

TEST_F(RegisterPatternTest, AnEmptyTableOpensOnANewRecord) {
    cadEmpresas window;
    load(window);
    EXPECT_TRUE(inEditMode(window));
    EXPECT_FALSE(window.cGrava->isHidden());
    EXPECT_TRUE(window.cRAZAO->text().isEmpty());
    EXPECT_TRUE(window.Label16->text().isEmpty());
    // Loading has already begun the new record, so the user can save without pressing "Novo"
    // first.
    EXPECT_EQ(window.Registros->editMode(), dao::Recordset::EditMode::AddNew);

    // A move finds no record: a beep, and nothing else changes.
    window.ML_Click();
    EXPECT_EQ(host.beeps(), 1);
    EXPECT_TRUE(window.Label16->text().isEmpty());
}

TEST_F(RegisterPatternTest, ANewRecordIsShownLastWhateverItsName) {
    company("Beta", "1");
    company("Gama", "2");
    cadEmpresas window;
    load(window);
    // Moves to Gama, so that the label kept during the entry reads 2 of 2 and differs from the 3
    // of 3 after saving.
    window.MN_Click();
    window.cNovo_Click();
    EXPECT_TRUE(inEditMode(window));
    EXPECT_EQ(window.Label16->text(), position(2, 2)); // the label keeps the record shown before
    window.cRAZAO->setText("Aaa Primeira");
    window.cCNPJ->setText(kValidCnpj);
    window.cGrava_Click();
    EXPECT_TRUE(host.transcript().empty()); // no confirmation
    EXPECT_TRUE(inViewMode(window));
    EXPECT_EQ(window.Label16->text(), position(3, 3));
    EXPECT_EQ(window.cRAZAO->text(), "Aaa Primeira");
    EXPECT_EQ(moves(window), "1100");
    EXPECT_EQ(count("EMPRESAS"), 3);

    // A second window runs its own query and so sees the name order, while the first keeps the new
    // record at the end of what it had read.
    cadEmpresas again;
    load(again);
    EXPECT_EQ(again.cRAZAO->text(), "Aaa Primeira"); // name order at the next opening
}

TEST_F(RegisterPatternTest, AChangedRecordKeepsItsPlace) {
    company("Beta", "1");
    company("Gama", "2");
    cadEmpresas window;
    load(window);
    window.ML_Click();
    window.cAlterar_Click();
    EXPECT_TRUE(inEditMode(window));
    // A change is saved by cGravaAlt and a new record by cGrava; only the button that fits may be
    // offered.
    EXPECT_FALSE(window.cGravaAlt->isHidden());
    EXPECT_TRUE(window.cGrava->isHidden());
    window.cRAZAO->setText("Alfa");
    window.cGravaAlt_Click();
    EXPECT_TRUE(inViewMode(window));
    EXPECT_TRUE(window.cGravaAlt->isHidden());
    EXPECT_EQ(window.Label16->text(), position(2, 2));
    // Going to the first record finds Beta although Alfa now sorts before it: the order read at
    // loading stays until the window is opened again.
    window.MF_Click();
    EXPECT_EQ(window.cRAZAO->text(), "Beta");
    window.ML_Click();
    EXPECT_EQ(window.cRAZAO->text(), "Alfa");
    // "2" was Gama's number, so the rename changed that row and did not add another.
    EXPECT_EQ(stored("SELECT CNPJ_CPF FROM EMPRESAS WHERE Nome = 'Alfa'"), "2");

    cadEmpresas again;
    load(again);
    EXPECT_EQ(again.cRAZAO->text(), "Alfa");
}

TEST_F(RegisterPatternTest, AFailedCheckKeepsEditModeAndEverythingTyped) {
    company("Beta", "1");
    cadEmpresas window;
    load(window);
    window.cNovo_Click();
    // Fills boxes but leaves the name empty, so the check fails while there is typed text that
    // could get lost.
    window.Text2->setText("Fantasia");
    window.cEMAIL->setText("A@B.COM");
    host.expectMessage("O nome da empresa é obrigatório.");
    window.cGrava_Click();
    EXPECT_TRUE(inEditMode(window));
    EXPECT_EQ(window.Text2->text(), "Fantasia");
    EXPECT_EQ(window.cEMAIL->text(), "A@B.COM");
    EXPECT_EQ(count("EMPRESAS"), 1);
}

TEST_F(RegisterPatternTest, CancelarAfterNovoShowsTheRecordAgainSoAlterarAndGravarChangeNothing) {
    company("Beta", "11.222.333/0001-81");
    db().Execute("UPDATE EMPRESAS SET cidade = 'Santos', email = 'contato@beta.com'");
    cadEmpresas window;
    load(window);
    window.cNovo_Click();
    window.cRAZAO->setText("Abandonada");
    window.Text5->setText("Outra cidade");
    window.cCancela_Click();
    EXPECT_TRUE(inViewMode(window));
    // The pending new record has to be dropped as well as the boxes refilled; otherwise the
    // recordset would still be adding.
    EXPECT_EQ(window.Registros->editMode(), dao::Recordset::EditMode::None);
    EXPECT_EQ(window.cRAZAO->text(), "Beta");
    EXPECT_EQ(window.Text5->text(), "Santos");
    EXPECT_EQ(window.Label16->text(), position(1, 1));

    // Saves without typing anything. If the boxes still held the abandoned text, this would write
    // it over Beta.
    window.cAlterar_Click();
    window.cGravaAlt_Click();
    EXPECT_EQ(count("EMPRESAS"), 1);
    // Joins the three columns into one text, so a single comparison covers them all.
    EXPECT_EQ(stored("SELECT Nome || '|' || cidade || '|' || email FROM EMPRESAS"), "Beta|Santos|contato@beta.com");
}

TEST_F(RegisterPatternTest, CancelarOnAWindowOpenedEmptyOffersOnlyNovo) {
    cadEmpresas window;
    load(window);
    window.cRAZAO->setText("Digitada");
    window.cCancela_Click();
    EXPECT_TRUE(window.cRAZAO->text().isEmpty());
    // With no record to return to, the label reads 0 of 0 and there is nothing to change or move
    // to.
    EXPECT_EQ(window.Label16->text(), position(0, 0));
    EXPECT_EQ(moves(window), "0000");
    EXPECT_FALSE(window.cAlterar->isEnabled());
    EXPECT_TRUE(window.cNovo->isEnabled());
    // Deleting stays available on an empty table; pressing it is answered with a message, as the
    // next test shows.
    EXPECT_TRUE(window.cExclui->isEnabled());
    EXPECT_TRUE(window.cFECHAR->isEnabled());
}

TEST_F(RegisterPatternTest, DeletingTheLastRecordLeavesNothingToChangeOrMoveTo) {
    company("Única", "1");
    cadEmpresas window;
    load(window);
    host.expectMessage("Deseja mesmo excluir esta empresa?", vb::vbYes);
    window.cExclui_Click();
    EXPECT_EQ(count("EMPRESAS"), 0);
    EXPECT_TRUE(window.cRAZAO->text().isEmpty());
    EXPECT_TRUE(window.cCNPJ->text().isEmpty());
    EXPECT_EQ(window.Label16->text(), position(0, 0));
    EXPECT_EQ(moves(window), "0000");
    EXPECT_FALSE(window.cAlterar->isEnabled());
    EXPECT_TRUE(window.cNovo->isEnabled());
    // The beep belongs to a move that finds no record; a deletion that empties the table must not
    // cause one.
    EXPECT_EQ(host.beeps(), 0);

    host.expectMessage("Já não existem empresas para serem excluidas.");
    window.cExclui_Click();
    EXPECT_EQ(host.transcript().back().style, vb::vbOKOnly | vb::vbExclamation);

    // A new company brings the moves and "Alterar" back.
    window.cNovo_Click();
    window.cRAZAO->setText("Nova");
    window.cCNPJ->setText(kValidCnpj);
    window.cGrava_Click();
    EXPECT_EQ(window.Label16->text(), position(1, 1));
    EXPECT_TRUE(window.cAlterar->isEnabled());
    // The saved company is shown as the last record, which turns > and >> off, even though it is
    // also the first.
    EXPECT_EQ(moves(window), "1100");
}

TEST_F(RegisterPatternTest, TheLabelCountsTheRecordsLeftAfterADeletion) {
    company("Alfa", "1");
    company("Beta", "2");
    company("Gama", "3");
    cadEmpresas window;
    load(window);
    host.expectMessage("Deseja mesmo excluir", vb::vbYes);
    window.cExclui_Click();                   // Alfa
    EXPECT_EQ(window.cRAZAO->text(), "Gama"); // the last, not the one after
    EXPECT_EQ(window.Label16->text(), position(2, 2));
    window.MF_Click();
    EXPECT_EQ(window.cRAZAO->text(), "Beta");
    EXPECT_EQ(window.Label16->text(), position(1, 2));
}

// The fixture's transaction keeps the register, which has its own connection, from writing. Each
// save is tried twice: once against the lock and once after the rollback, with nothing typed again
// in between.
TEST_F(RegisterPatternTest, AStoreThatFailsKeepsEditModeAndTheTypedValues) {
    company("Beta", "1");
    cadEmpresas window;
    load(window);
    window.cNovo_Click();
    window.cRAZAO->setText("Nova");
    window.cCNPJ->setText(kValidCnpj);
    db().BeginTrans(); // another user holds the file for writing
    // Part of the message is enough to match; it names the handler, which tells a failed new
    // record from a failed change.
    host.expectMessage("in procedure cGrava_Click of Formulário cadEmpresas");
    window.cGrava_Click();
    EXPECT_TRUE(inEditMode(window));
    EXPECT_EQ(window.cRAZAO->text(), "Nova");
    db().Rollback();

    window.cGrava_Click();
    // Two and not three: the failed attempt left nothing behind that the second save could store
    // again.
    EXPECT_EQ(count("EMPRESAS"), 2);
    EXPECT_EQ(window.Label16->text(), position(2, 2));

    window.cAlterar_Click();
    window.cRAZAO->setText("Mudada");
    db().BeginTrans();
    host.expectMessage("in procedure cGravaAlt_Click of Formulário cadEmpresas");
    window.cGravaAlt_Click();
    EXPECT_TRUE(inEditMode(window));
    EXPECT_EQ(window.cRAZAO->text(), "Mudada");
    db().Rollback();
    window.cGravaAlt_Click();
    EXPECT_TRUE(inViewMode(window));
    EXPECT_EQ(stored("SELECT COUNT(*) FROM EMPRESAS WHERE Nome = 'Mudada'"), 1);
}

// The register works on the records it read when loading, so it still shows Beta after the other
// connection has deleted it. Starting the change therefore succeeds, and the error comes at the
// save.
TEST_F(RegisterPatternTest, ARecordDeletedElsewhereCannotBeChanged) {
    company("Beta", "1");
    company("Gama", "2");
    cadEmpresas window;
    load(window);
    db().Execute("DELETE FROM EMPRESAS WHERE Nome = 'Beta'");
    window.cAlterar_Click();
    host.expectMessage("Error 3167");
    window.cGravaAlt_Click();
    EXPECT_EQ(count("EMPRESAS"), 1);
    window.cCancela_Click();
    // No record is current, but one is left in the table, hence 0 of 1; "Alterar" stays off until
    // a move lands on a record.
    EXPECT_EQ(window.Label16->text(), position(0, 1));
    EXPECT_FALSE(window.cAlterar->isEnabled());
    window.MF_Click();
    EXPECT_EQ(window.cRAZAO->text(), "Gama");
    EXPECT_EQ(window.Label16->text(), position(1, 1));
    EXPECT_TRUE(window.cAlterar->isEnabled());
}

TEST_F(RegisterPatternTest, FecharUnloadsTheWindowAndClosesItsDatabase) {
    company("Beta", "1");
    cadEmpresas window;
    load(window);
    window.cFECHAR_Click();
    // The optional is emptied, so the recordset is released on closing and does not wait for the
    // window object to be destroyed.
    EXPECT_FALSE(window.Registros.has_value());
    EXPECT_EQ(window.result(), QDialog::Rejected);
}

} // namespace
