/*
 * Drives the main window as a user would, through menu items, panel links, the print button,
 * function keys and a double click on the grid, and checks what opens and what the grid shows
 * afterwards. Windows opened by name go through the openers table, which tests fill before
 * building an FrmMain; the core's own dialogs, message boxes and desktop calls are observed
 * through host. Expected messages and modal callbacks are registered before the action that causes
 * them. Several tests loop over FrmMain::menuItems, so the table itself supplies their cases.
 */
#include "tests/main/main_window_fixture.h"
#include "tests/main/menu_rows.h"

#include "controls/button.h"
#include "controls/hook_menu_bar.h"
#include "controls/link_label.h"
#include "core/app_state.h"
#include "core/settings_keys.h"
#include "main/help_files.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QTest>

namespace {

// Starts with one company and one employee, so a new window's grid has one row and an employee
// added later shows up as a second.
class MenusTest : public MainWindowTest {
protected:
    // The base runs first because db() dereferences the database it creates; the company comes
    // before the employee because the employee stores its code.
    void SetUp() override {
        MainWindowTest::SetUp();
        company = makeCompany(db(), "Empresa Modelo");
        makeEmployee(db(), {.Nome = "Ana", .Empresa = company});
    }
    // Every window the main window opens by name, each a stand-in that adds an employee, so a refill shows.
    void registerEveryOpener() {
        // The lambda captures this and stays in the openers table after the test body ends;
        // MainWindowTest::TearDown empties the table before the fixture goes.
        for (const WindowName& name : opener_names::kAll)
            standIn(name, [this] { makeEmployee(db(), {.Nome = "Mais um", .Empresa = company}); });
    }
    int32_t company = 0;
};

// Sends a real press and release to the middle of the link, so the link's own mouse handling is
// tested and not just a signal.
void clickLink(LinkLabel* link) {
    QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, link->rect().center());
}

TEST_F(MenusTest, EachWindowOfTheCoreOpensModallyFromItsItemAndLabel) {
    FrmMain window;
    window.show();
    // Filled in by the modal callback, while the dialog is certain to exist; after the click
    // returns it may be gone.
    QWidget* owner = nullptr;
    for (const char* form : {"FrmBackUp", "FrmRestaura", "frmREDE", "frmSenhaNova", "supContato", "dlgAbout"})
        host.onModal(form, [&owner](QDialog& dialog) {
            owner = dialog.parentWidget();
            return 0;
        });
    struct Case {
        const char* name;
        std::function<void()> click;
        QString form;
    };
    // The password window has two rows, one for the menu item and one for the panel link, so seven
    // cases cover six forms.
    const Case cases[] = {
        {"Criar um backup...", [&] { window.Mnucbkp->trigger(); }, "FrmBackUp"},
        {"Restaurar um backup...", [&] { window.Mnurbkp->trigger(); }, "FrmRestaura"},
        {"Banco de dados...", [&] { window.mnuBase->trigger(); }, "frmREDE"},
        {"&Senha", [&] { window.MnuSenha->trigger(); }, "frmSenhaNova"},
        {"Senha", [&] { clickLink(window.OsenXPLabel1); }, "frmSenhaNova"},
        {"Falar com o suporte do Horalis...", [&] { window.mnuContato->trigger(); }, "supContato"},
        {"Sobre...", [&] { window.mnuabout->trigger(); }, "dlgAbout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset, a dialog that never came up would pass with the pointer left by the
        // previous row.
        owner = nullptr;
        c.click();
        // Stops here on an empty list, since back() on the next line needs at least one element.
        ASSERT_FALSE(host.modalsShown().isEmpty());
        EXPECT_EQ(host.modalsShown().back(), c.form);
        EXPECT_EQ(owner, &window);
    }
    // The loop looks at the last dialog after each click; the total also catches a click that
    // opened two.
    EXPECT_EQ(host.modalsShown().size(), std::size(cases));
}

TEST_F(MenusTest, TheMenusReadAsTheUserSeesThem) {
    FrmMain window;
    QStringList tops;
    // The bar's captions end in a space, while the menu's own title, checked further down, does
    // not.
    for (QAction* top : window.OsenXPHookMenu1->actions())
        tops << top->text();
    EXPECT_EQ(tops, QStringList({"&Arquivo ", "&Lançamentos ", "&Relatórios ", "&Suporte técnico "}));
    // Separators are written as "-", so their positions are compared along with the captions.
    const auto captions = [](QMenu* menu) {
        QStringList texts;
        for (QAction* action : menu->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    };
    EXPECT_EQ(captions(window.Mnuarq), QStringList({"&Backup", "-", "Importar do Horalis 1.x", "Banco de dados...", "-",
                                                    "&Senha", "-", "&Sair"}));
    EXPECT_EQ(captions(window.mnubkp), QStringList({"Criar um backup...", "Restaurar um backup..."}));
    EXPECT_EQ(captions(window.MnuLancar), QStringList({"Manual...", "A calcular...", "-", "A&utomático..."}));
    // Separators are left out here and an item without a key gives an empty string, so the four
    // entries of MnuLancar yield three keys and the five of mnuSuporte yield four.
    const auto shortcuts = [](QMenu* menu) {
        QStringList keys;
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) keys << action->shortcut().toString();
        return keys;
    };
    EXPECT_EQ(shortcuts(window.MnuLancar), QStringList({"F4", "F6", "F7"}));
    EXPECT_EQ(captions(window.mnuRelat),
              QStringList({"Extrato do mês...", "Extrato do anual...", "Extrato anual...", "-",
                           "Saldo por funcionário...", "Saldo por departamento...", "-", "Espelho do ponto..."}));
    EXPECT_EQ(captions(window.mnuSuporte), QStringList({"Manual do Horalis..", "Perguntas mais frequentes...", "-",
                                                        "Falar com o suporte do Horalis...", "Sobre..."}));
    EXPECT_EQ(shortcuts(window.mnuSuporte), QStringList({"F1", "", "", ""}));
    EXPECT_EQ(window.Mnuarq->title(), "&Arquivo");
    EXPECT_EQ(window.Label1->text(), "Empresa atual:");
    EXPECT_EQ(window.windowTitle(), "Horalis - Gerenciamento de banco de horas.");
    EXPECT_EQ(window.cPRINT->toolTip(), "Imprimir lista de funcionários");
}

// An item, link or button that opens a window of a later folder is enabled only while that window has an opener; the
// others (the core's windows, the import, help, the pop-up menus, the end) always are.
TEST_F(MenusTest, ItemsAndLinksWhoseWindowHasNoOpenerAreDisabled) {
    // Built while the openers table is still empty from SetUp. A row with a null window depends on
    // no opener and must be enabled even now.
    FrmMain bare;
    for (const FrmMain::MenuItem& row : FrmMain::menuItems())
        EXPECT_EQ(menu_rows::isEnabled(bare, row), row.window == nullptr) << menu_rows::nameOf(bare, row);

    // A second window is built after the openers are registered, so the test does not ask the
    // first one to notice them.
    registerEveryOpener();
    FrmMain full;
    for (const FrmMain::MenuItem& row : FrmMain::menuItems())
        EXPECT_TRUE(menu_rows::isEnabled(full, row)) << menu_rows::nameOf(full, row);
}

// The windows after which the employee list shows other employees or balances; a report changes neither.
bool changesEmployeesOrHours(const WindowName& window) {
    using namespace opener_names;
    const QStringList writing = {lManual, lAcalc, lAuto, frmZerar, cadEmpresas, cadFuncionariosBasico};
    return writing.contains(window);
}

TEST_F(MenusTest, TheListIsReadAgainOnlyAfterWindowsThatChangeEmployeesOrHours) {
    registerEveryOpener();
    FrmMain window;
    for (const FrmMain::MenuItem& row : menu_rows::opening()) {
        SCOPED_TRACE(menu_rows::nameOf(window, row));
        const int before = window.lvFUNCS->Rows();
        // Emptied for each row, so the comparison below also fails when one activation opens two
        // windows.
        opened.clear();
        menu_rows::activate(window, row);
        EXPECT_EQ(opened, QStringList({*row.window}));
        EXPECT_EQ(window.lvFUNCS->Rows(), changesEmployeesOrHours(*row.window) ? before + 1 : before);
        // An employee added behind a report would otherwise still be waiting, and the next window
        // that refills would show two more rows where one is expected.
        window.ShowFuncs(); // what the database holds now, for the next row
    }
}

TEST_F(MenusTest, TheFunctionKeysOpenTheirWindowsWhereverTheFocusIs) {
    registerEveryOpener();
    FrmMain window;
    window.show();
    // Qt matches a window's shortcuts only while that window is active, so showing it is not
    // enough.
    QApplication::setActiveWindow(&window);
    window.lvFUNCS->setFocus();
    for (const FrmMain::MenuItem& row : menu_rows::opening()) {
        const auto* item = std::get_if<FrmMain::InMenu>(&row.place);
        // Links and buttons have no InMenu place, and an item with shortcut 0 has no key; neither
        // can be tried here.
        if (!item || item->shortcut == 0) continue;
        SCOPED_TRACE(menu_rows::nameOf(window, row));
        opened.clear();
        QTest::keyClick(window.lvFUNCS, static_cast<Qt::Key>(item->shortcut));
        EXPECT_EQ(opened, QStringList({*row.window}));
    }
    // F1 asks for help and opens no named window, so the loop passes it by. No help page has been
    // written, and the message proves the key arrived, this time from the company box instead of
    // the grid.
    host.expectMessage("O arquivo de ajuda não foi encontrado:");
    QTest::keyClick(window.cbEMPRESA, Qt::Key_F1);
}

TEST_F(MenusTest, TheTwoPanelMenusPopUpInsteadOfOpeningAWindow) {
    FrmMain window;
    window.show();
    clickLink(window.OsenXPLabel2);
    EXPECT_TRUE(window.mnubkp->isVisible());
    // Closed before the next click, so the second check cannot be influenced by a pop-up still
    // open.
    window.mnubkp->close();
    clickLink(window.OsenXPLabel8);
    EXPECT_TRUE(window.mnuRelat->isVisible());
    window.mnuRelat->close();
    EXPECT_TRUE(host.modalsShown().isEmpty());
}

TEST_F(MenusTest, ADoubleClickOpensTheEmployeeRegisterOnThatEmployeeAndRefills) {
    // Copied while the register is open, because the selection is cleared again once it returns.
    QString selectedMeanwhile;
    standIn(opener_names::cadFuncionariosBasico, [&] {
        selectedMeanwhile = appState().FuncSelecionado;
        makeEmployee(db(), {.Nome = "Zélia", .Empresa = company});
    });
    FrmMain window;
    ASSERT_EQ(window.lvFUNCS->Rows(), 1);
    window.lvFUNCS->setRow(0);
    emit window.lvFUNCS->DblClick();
    // The row is read after the refill, so this also relies on Ana still being in row 0.
    EXPECT_EQ(selectedMeanwhile, QString::number(window.lvFUNCS->RowData(0)));
    EXPECT_TRUE(appState().FuncSelecionado.isEmpty());
    EXPECT_EQ(window.lvFUNCS->Rows(), 2);

    // Every employee dismissed and hidden: the grid has no row; the register opens and the list is read again.
    db().Execute("UPDATE FUNCS SET rescisao = '2024-01-01'");
    // The statement above bypassed the window, so the grid has to be told to read again before it
    // is empty.
    window.ShowFuncs();
    ASSERT_EQ(window.lvFUNCS->Rows(), 0);
    emit window.lvFUNCS->DblClick();
    // The variable still held Ana's code from the first double click, so finding it empty shows
    // that the register was opened again, without a selection.
    EXPECT_TRUE(selectedMeanwhile.isEmpty());
    EXPECT_EQ(window.lvFUNCS->Rows(), 1);
}

TEST_F(MenusTest, TheEmployeeListPrintoutAndAFailingStatementSeeTheirCaller) {
    QWidget* caller = nullptr;
    // Set directly and not through standIn, which discards the calling widget this test needs.
    setOpener(opener_names::ListaComSaldos, [&caller](QWidget& who) { caller = &who; });
    setOpener(opener_names::rlt_Manual2, [](QWidget&) { throw VbError(5, "Chamada de procedimento inválida"); });
    FrmMain window;
    window.cPRINT->click();
    EXPECT_EQ(caller, &window);
    window.mnuExtratoano2->trigger(); // its failure is passed over
    // The thrown VbError must neither escape the trigger nor produce a message box.
    EXPECT_TRUE(host.transcript().empty());
}

TEST_F(MenusTest, SairClosesTheWindow) {
    writeSetting(settings_keys::kAvisosBackup, "1");
    FrmMain window;
    // A window that was never shown would pass the visibility check below without having been
    // closed.
    window.show();
    window.MnuEnd->trigger();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(MenusTest, HelpOpensThePageOfTheHelpFolderOrSaysItIsMissing) {
    // The page lies in a folder named like the help file without its extension: the contents give
    // index.html, and topic 12 gives topico12.html.
    EXPECT_EQ(help_files::helpPage("/opt/horalis/Ajuda.hlp", help_files::kContents), "/opt/horalis/Ajuda/index.html");
    EXPECT_EQ(help_files::helpPage("/opt/horalis/Ajuda.hlp", 12), "/opt/horalis/Ajuda/topico12.html");

    appState().ArquivoAjuda = pathInProgramFolder("Ajuda.hlp");
    QDir(programFolder()).mkpath("Ajuda");
    // Just the contents page is written, so the request for topic 12 below runs into a missing
    // file.
    writeFile(pathInProgramFolder("Ajuda/index.html"), "<html></html>");
    FrmMain window;
    window.mnuAjuda->trigger();
    ASSERT_EQ(host.openedUrls().size(), 1);
    EXPECT_EQ(host.openedUrls()[0], QUrl::fromLocalFile(pathInProgramFolder("Ajuda/index.html")));

    host.expectMessage("O arquivo de ajuda não foi encontrado:\n" + pathInProgramFolder("Ajuda/topico12.html"));
    window.mnuFAQ->trigger();
    // Still one: a missing page is reported without being handed to the desktop.
    EXPECT_EQ(host.openedUrls().size(), 1);
}

TEST_F(MenusTest, AHelpPageTheDesktopCannotOpenIsNamedInABox) {
    appState().ArquivoAjuda = pathInProgramFolder("Ajuda.hlp");
    QDir(programFolder()).mkpath("Ajuda");
    writeFile(pathInProgramFolder("Ajuda/index.html"), "<html></html>");
    // Both pages exist, so the message about a missing file cannot take the place of the one
    // tested here.
    writeFile(pathInProgramFolder("Ajuda/topico12.html"), "<html></html>");
    // This is the desktop's program for opening files, not an entry in the table of window
    // openers.
    host.setOpenerFailing(true);
    FrmMain window;
    window.show();
    window.activateWindow();
    // The F1 case sends a key to the window, and its shortcut needs the window to be active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    struct Case {
        const char* name;
        std::function<void()> ask;
        QString page;
    };
    const Case cases[] = {
        {"Manual do Horalis..", [&] { window.mnuAjuda->trigger(); }, "Ajuda/index.html"},
        {"F1", [&] { QTest::keyClick(&window, Qt::Key_F1); }, "Ajuda/index.html"},
        {"Perguntas mais frequentes...", [&] { window.mnuFAQ->trigger(); }, "Ajuda/topico12.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString page = pathInProgramFolder(c.page);
        host.expectMessage("Não foi possível abrir este arquivo:\n" + page + "\nAbra-o no navegador.");
        c.ask();
        // The index of the row equals the number of boxes from earlier rows: 0, 1, then 2. A box
        // shown before finishOpeners would make it one too many.
        EXPECT_EQ(host.transcript().size(), static_cast<size_t>(&c - cases)) << "the box waits for the opener to end";
        host.finishOpeners();
        ASSERT_FALSE(host.openedUrls().isEmpty());
        EXPECT_EQ(host.openedUrls().back(), QUrl::fromLocalFile(page));
        EXPECT_EQ(host.transcript().back().style, vb::vbOKOnly | vb::vbExclamation);
    }
    EXPECT_EQ(host.transcript().size(), 3u);
}

} // namespace
