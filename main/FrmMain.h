#pragma once

#include "forms/main_window_source.h"
#include "grid/grid_types.h"
#include "main/legacy_import.h"
#include "main/window_openers.h"

#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class Button;
class CaptionBar;
class CellGrid;
class CheckBox;
class CollapsibleFrame;
class HookMenuBar;
class KeptDatabase;
class LinkLabel;
class PictureBox;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class StatusBar;

namespace employee_list {
struct Row;
struct Listing;
} // namespace employee_list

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

    // The menus, and the items, side-panel links and buttons that run something, as one table (FrmMain_menus.cpp):
    // the menus and links are built from it, and every item, link and button is connected to its handler and
    // enabled from it. A menu opens from the menu bar under its bar caption, or from the menu `parent`. A row stands
    // in a menu (after a separator when `separated`), on a side panel (its links in the order of the rows), or is a
    // button built with the window's content. A row that names a `window` of a later folder (one of opener_names,
    // main/window_openers.h, whose opener app/window_registry.cpp registers) is enabled only while that window has
    // an opener. Such a row opens its window (openItemWindow), unless it has a handler, which opens it and does more
    // (the balances read again after an hours window); a row without a window runs its handler. So a new report is
    // a row there with its item, and its window with its name and its registration; the tests read the table.
    struct MenuSpec {
        QMenu* FrmMain::*menu;
        QString caption;
        QString barCaption;
        QMenu* FrmMain::*parent = nullptr;
    };
    struct InMenu {
        QAction* FrmMain::*action;
        QMenu* FrmMain::*menu;
        int shortcut = 0; // a Qt::Key; 0 none
        bool separated = false;
    };
    struct OnPanel {
        LinkLabel* FrmMain::*link;
        CollapsibleFrame* FrmMain::*panel;
    };
    struct AsButton {
        Button* FrmMain::*button;
    };
    struct MenuItem {
        using Place = std::variant<InMenu, OnPanel, AsButton>;
        using Handler = void (FrmMain::*)();
        // A row that opens its window and does nothing more.
        MenuItem(Place place, QString text, const WindowName& window)
            : place(std::move(place)), text(std::move(text)), window(&window) {}
        // A row that runs its handler, which opens `window` when the row names one.
        MenuItem(Place place, QString text, Handler handler, const WindowName* window = nullptr)
            : place(std::move(place)), text(std::move(text)), handler(handler), window(window) {}

        Place place;
        QString text; // the item's or the link's caption; a button has its own look
        Handler handler = nullptr;
        const WindowName* window = nullptr;
    };
    static const std::vector<MenuSpec>& menuSpecs();
    // The table. Tests read it too, so that every item, link and button is tested from it.
    static const std::vector<MenuItem>& menuItems();
    // The item, link or button a row of the table stands for in this window.
    QObject* controlOf(const MenuItem& item) const;

    // The windows of later folders that the menus, the side panels' links and the print button open, each once,
    // in the order of the menu table; a test opens each of them as the user does.
    static std::vector<WindowName> itemWindows();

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
    void mnuExtratoano2_Click();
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
    // Enables each item, link and button of the menu table that opens a window of a later folder while that window
    // has an opener; done at loading.
    void enableItemsWithOpeners();
    // Opens the window the menu table names for the item, link or button `control`, and returns once it has closed.
    void openItemWindow(const QObject* control);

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
    // The links of the side panel `panel`, made from the menu table's rows in their order.
    void addPanelLinks(CollapsibleFrame* FrmMain::*panel);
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
    std::optional<employee_list::Listing> readEmployeesForList();
    // ShowFuncs's filling of the list; with `onlyWhatIsNew` (the list shown again as "ocultar demitidos" is ticked),
    // its box tells only what the last box did not.
    void listEmployees(bool onlyWhatIsNew);
    // The one box of a load of the list naming what it could not read. A refresh after an hours window, or the list
    // shown again with or without the dismissed, tells only what the last box did not, so the box does not come back
    // after every month the user closes or every tick; a new load (another company) tells it all.
    void tellWhatWasNotRead(const employee_list::Listing& listing, bool onlyWhatIsNew);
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
    // The month windows, the automatic entry and the clearing, opened from their item or link; the list's balances
    // follow.
    void runHoursWindow(const QObject* control);
    void popUpAtMouse(QMenu* menu);

    QWidget* m_canvas = nullptr;
    GridPicture m_activeMark;
    GridPicture m_dismissedMark;
    std::unique_ptr<KeptDatabase> m_listDatabase; // the list's connection, kept between its reads
    QString m_notReadTold;                        // the text of the list's last box of what it could not read
};
