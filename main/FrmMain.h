#pragma once

#include "forms/main_window_source.h"
#include "grid/grid_types.h"
#include "main/legacy_import.h"
#include "main/window_openers.h"

#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Button;
class CaptionBar;
class CellGrid;
class CheckBox;
class CollapsibleFrame;
class HookMenuBar;
class LinkLabel;
class PictureBox;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class StatusBar;

namespace employee_list {
struct Row;
}

// The program's main window: the active company chosen in a list, that company's employees with their
// hour-bank balances, and the menus and side panels from which every other window opens, modally and
// owned by this one. Closing it ends the program.
//
// Loading asks for the access password and fills the company list before the window is shown, so on a
// first start the company register comes first. Windows built in later folders open through the openers
// table (main/window_openers.h); an item whose window has no opener is disabled. Those windows read the main
// window only as a MainWindowSource (forms/main_window_source.h), which it is from the end of its building.
class FrmMain : public QMainWindow, public MainWindowSource {
    Q_OBJECT
public:
    explicit FrmMain(QWidget* parent = nullptr);
    ~FrmMain() override;

    // What the reports read: the code of the company the list selects, and the employee grid.
    std::optional<int32_t> selectedCompanyCode() const override;
    const CellGrid& employeeGrid() const override;

    // Procedures the window runs at loading and after the windows it opens, public so that a test reads the
    // database again after changing it. PopulaEmpresas fills the company list, selecting the remembered
    // company, and that company's employees; the company register comes first while there is no company.
    void PopulaEmpresas();
    // Reads the selected company's employees with their balances into the grid again.
    void ShowFuncs();

    // --- Import from the earlier version ---
    // The name of the department whose code is `code` in the earlier version's file `file`, read for this
    // one lookup; the empty text for an empty code or one the file lacks. Raises LegacyReadError when the
    // file cannot be read.
    QString RTDP(const QString& code, const QString& file);
    // How the import opens that file; tests put a stand-in here.
    std::function<std::unique_ptr<LegacySource>(const QString& file)> openLegacySource =
        legacy_import::openInChildProcess;

    // Controls, under the names the handlers use. Tests drive them as the user does; no other window reads
    // them.
    CaptionBar* OsenXPForm1;
    HookMenuBar* OsenXPHookMenu1;
    QLabel* Label1;
    CheckBox* ckOcultaDemitidos;
    QComboBox* cbEMPRESA;
    Button* cPRINT;
    CellGrid* lvFUNCS;
    PictureBox* picOK;
    PictureBox* picDEM;
    StatusBar* StatusBar1;
    CollapsibleFrame* fraCADASTRO;
    CollapsibleFrame* fraLANCTO;
    CollapsibleFrame* fraRELAT;
    LinkLabel* OsenXPLabel;
    LinkLabel* lb;
    LinkLabel* OsenXPLabel1;
    LinkLabel* OsenXPLabel2;
    LinkLabel* OsenXPLabel3;
    LinkLabel* OsenXPLabel4;
    LinkLabel* OsenXPLabel5;
    LinkLabel* OsenXPLabel6;
    LinkLabel* OsenXPLabel8;

    QMenu* Mnuarq;
    QMenu* mnubkp;
    QAction* Mnucbkp;
    QAction* Mnurbkp;
    QAction* MnuImport;
    QAction* mnuBase;
    QAction* MnuSenha;
    QAction* MnuEnd;
    QMenu* MnuLancar;
    QAction* mnuManual;
    QAction* mnuAcacl;
    QAction* mnulcaut;
    QMenu* mnuRelat;
    QAction* mnuExtrato;
    QAction* mnuExtratoano2;
    QAction* mnuExtratoano;
    QAction* mnuSaldoF;
    QAction* mnusaldoDP;
    QAction* mnuEspelho;
    QMenu* mnuSuporte;
    QAction* mnuAjuda;
    QAction* mnuFAQ;
    QAction* mnuContato;
    QAction* mnuabout;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // --- Company choice and employee list ---
    void Form_Load();
    void Traduz();
    // The company list's selection change, by the user or by code.
    void cbEMPRESA_Click();
    void cbEMPRESA_DblClick();
    void ckOcultaDemitidos_Click();
    void lvFUNCS_DblClick();
    // Closing: the chosen company is remembered, then the back-up reminder unless the user declined it.
    void Form_Unload();

    // True while the company list is being filled: the employee list is not filled meanwhile.
    bool Carregando = false;

    // --- Menus, side panels and the print button ---
    void Mnucbkp_Click();
    void Mnurbkp_Click();
    // "Importar do Horalis 1.x": replaces every employee and every month row by the employees of the
    // earlier version's file, after reading that file whole and asking once (FrmMain_import.cpp).
    void MnuImport_Click();
    void mnuBase_Click();
    void MnuSenha_Click();
    void MnuEnd_Click();
    void mnuManual_Click();
    void mnuAcacl_Click();
    void mnulcaut_Click();
    void mnuExtrato_Click();
    void mnuExtratoano2_Click();
    void mnuExtratoano_Click();
    void mnuSaldoF_Click();
    void mnusaldoDP_Click();
    void mnuEspelho_Click();
    void mnuAjuda_Click();
    void mnuFAQ_Click();
    void mnuContato_Click();
    void mnuabout_Click();
    void OsenXPLabel_Click();  // "Empresas"
    void lb_Click();           // "Funcionários"
    void OsenXPLabel1_Click(); // "Senha"
    void OsenXPLabel2_Click(); // "Cópia de segurança": the back-up submenu at the mouse
    void OsenXPLabel3_Click(); // "Manual"
    void OsenXPLabel4_Click(); // "A Calcular"
    void OsenXPLabel5_Click(); // "Automático"
    void OsenXPLabel6_Click(); // "Zerar horas"
    void OsenXPLabel8_Click(); // "Do banco de horas": the report menu at the mouse
    void cPRINT_Click();
    // Enables each item and button whose window has an opener; done at loading.
    void enableItemsWithOpeners();
    // Runs the window the menu table names for `item`.
    void runItemOpener(const QAction* item);

    // The menus as one table (FrmMain_menus.cpp), from which they are built, connected and enabled: a new report is
    // a row there, and its handler. A menu opens from the menu bar under its bar caption, or from the menu `parent`;
    // an item stands in its menu, after a separator when `separated`, runs its handler, and opens the window
    // `opener` through the openers table (none: the handler does its own work).
    struct MenuSpec {
        QMenu* FrmMain::*menu;
        QString caption;
        QString barCaption;
        QMenu* FrmMain::*parent = nullptr;
    };
    struct MenuItem {
        QAction* FrmMain::*action;
        QMenu* FrmMain::*menu;
        QString text;
        int shortcut; // a Qt::Key; 0 none
        void (FrmMain::*handler)();
        const WindowName* opener = nullptr;
        bool separated = false;
    };
    static const std::vector<MenuSpec>& menuSpecs();
    static const std::vector<MenuItem>& menuItems();

    // --- Layout ---
    void Form_Resize();
    void AjustaPaineis();

    struct Company {
        QString Nome;
        qlonglong Codigo = 0; // as stored, whole: one beyond a company's range is listed, and refused as active
    };

    // Building the window (FrmMain_build.cpp).
    void buildTopBand();
    void buildMenus();
    void buildContent();
    void buildSidePanels();
    void buildStatusBar();
    void connectHandlers();

    // Company choice and employee list (FrmMain.cpp).
    std::optional<std::vector<Company>> readCompanies();
    // No company at all: the first-start message, then the company register. False when the loop must stop.
    bool offerFirstCompany(bool firstRound);
    void fillCompanyList(const std::vector<Company>& companies);
    // Makes the selected company the active one; a code too large for the active company keeps the
    // one before, selected again. False when the selection was refused.
    bool activateSelectedCompany();
    std::optional<std::vector<employee_list::Row>> readEmployeesForList();
    // No employee: offers the employee register. False when the list is to stay away.
    bool offerFirstEmployee();
    void fillEmployeeGrid(const std::vector<employee_list::Row>& rows);
    // After a window that writes hours: the balances read again, in the order the user sorted the list by, on
    // the employee selected before and, while that employee stays in view, at the same scroll position.
    void refreshBalances();
    // Puts the balances of `rows` into the list's rows; false, with nothing changed, when the list does not
    // hold exactly those employees.
    bool showBalancesInPlace(const std::vector<employee_list::Row>& rows);
    void rememberCompany();

    // Import (FrmMain_import.cpp).
    std::optional<std::vector<legacy_import::Employee>> readLegacyFile(const QString& file);
    bool writeImportedEmployees(const std::vector<legacy_import::Employee>& employees);

    // Opening other windows (FrmMain_menus.cpp).
    template <class Window> void openModal();
    // The month windows, the automatic entry and the clearing, opened by name; the list's balances follow.
    void runHoursWindow(const WindowName& name);
    void popUpAtMouse(QMenu* menu);

    // Layout (FrmMain_layout.cpp).
    void placeControls();
    void placePanels();

    QWidget* m_canvas = nullptr;
    GridPicture m_activeMark;
    GridPicture m_dismissedMark;
};
