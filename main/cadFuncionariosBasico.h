#pragma once

#include "main/register_edits.h"
#include "main/register_window.h"

#include <cstdint>
#include <functional>
#include <vector>

class Button;
class CaptionBar;
class ComboBox;
class DatePicker;
class MemoBox;
class PictureBox;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class TextBox;

// The employee register: the active company's employees (dismissed ones too) one at a time, in name order
// as they stood when the window opened, added, changed, deleted and moved to another company, in view and
// edit modes (register_browser.h has the moves). Opened modally by the main window, on the employee that
// FuncSelecionado names when it is set. Without any company it opens the company register first.
//
// Searches by name (the employee picker) and by CPF, and the completion of the department box, are in
// cadFuncionariosBasico_search.cpp; the saves and the deletion in cadFuncionariosBasico_save.cpp.
//
// The boxes, the print menu and the record set stay public: the printed sheet reads what the boxes show,
// the listing reads the record set.
class cadFuncionariosBasico : public RegisterWindow {
    Q_OBJECT
public:
    explicit cadFuncionariosBasico(QWidget* parent = nullptr);
    ~cadFuncionariosBasico() override;

    // False when the window is not to be shown: no company even after the company register, or the database
    // or the employees could not be read (reported).
    bool Form_Load();
    void Traduz();
    void TRAVA_CAMPOS(bool locked);
    void ShowP() override;
    // The company list, "Nome - CNPJ_CPF" with the code as item data, the first chosen. False when there is
    // no company even after the company register has been shown once.
    bool PopulaEmpresas();
    // The departments and roles of every company in use, for the two lists.
    void PopulaCombos();

    void cNOVO_Click();
    void cALTERAR_Click();
    void cCANCELA_Click();
    void cGRAVAR_Click();
    void cGRAVAALT_Click();
    void cEXCLUIR_Click();
    void lvClose_Click();

    // Searches and completion.
    void cNOME_ButtonClick();
    void lvBusca_Click();
    void cCPF_ButtonClick();
    void cbDEPTO_Change();

    // The register's rows read afresh on its connection: its query, bound to the company it was opened for.
    // The employee listing walks these, so the record the register shows stays its current record.
    dao::Recordset readRows() const;

    // The print menu.
    void lvRelats_Click();
    void MnuFICHA_Click();
    void MniLista_Click();

    // Leaving a box, and the admission picker.
    void cCPF_LostFocus();
    void dtRES_LostFocus();
    void cTEL_LostFocus();
    void cFAX_LostFocus();
    void cCEL_LostFocus();
    void dtADM_GotFocus();
    void dtADM_Change();
    void dtADM_KeyDown(int16_t& KeyCode, int16_t& Shift);

    CaptionBar* OsenXPForm1;
    PictureBox* Picture1; // the banner
    Button* lvBusca;
    Button* lvRelats;
    QLabel* lbREGS;       // the position, between "<" and ">"
    QComboBox* cbEMPRESA; // Empresa
    TextBox* Text15;      // Matricula
    TextBox* cNOME;       // Nome
    ComboBox* cbDEPTO;    // DEPTO
    ComboBox* cbCARGO;    // CARGO
    TextBox* cCTPS;
    TextBox* cPIS;
    TextBox* cCPF;
    TextBox* cRG;
    DatePicker* dtADM; // admissao
    TextBox* dtRES;    // rescisao
    TextBox* cTEL;     // TELEFONE
    TextBox* cFAX;     // fax
    TextBox* cCEL;     // movel
    TextBox* cEMAIL;
    MemoBox* cOBS;
    Button* cNOVO;
    Button* cGRAVAR;
    Button* cGRAVAALT;
    Button* cEXCLUIR;
    Button* cCANCELA;
    Button* cALTERAR;
    Button* lvClose;
    QMenu* Mnu;
    QAction* MnuFICHA;
    QAction* MniLista;

    // True while the window itself sets the department and role texts: the completion keeps out.
    bool Preenchendo = false;

private:
    int16_t m_company = 0; // the active company when the register was opened
    struct Labelled {
        QWidget* control;
        int16_t labelText; // number of the label's text in the string table
        QLabel* label;
    };

    // Each field shown in a text box, and how its box shows a stored text.
    struct TextField {
        const char* field;
        std::function<void(const QString&)> show;
    };
    std::vector<TextField> textFields();

    void buildWindow();
    QWidget* buildBanner();
    QLayout* buildFields();
    void connectHandlers();
    QLabel* labelOf(const QWidget* control) const;

    // The steps of "Cancelar" that both saves end with: view mode, "Alterar" back in place of the saves.
    void enterViewMode();
    // Shows the current record, or, without one, empty boxes and the position with nothing to change.
    void showCurrentOrNothing();
    void clearBoxes();
    // The checks both saves make, with their messages; true when the employee may be stored. `changing`: the
    // save of changes to the current record.
    bool employeeChecksPass(bool changing);
    // The dismissal box holds a real day or nothing; otherwise "Data inválida." and the focus goes back to it.
    bool dismissalAccepted();
    // The CPF box's check again as a save needs it: the box may have been left for "Cancelar" unchecked.
    bool cpfAccepted(bool changing);
    // Stores the new employee in one transaction with the check of its Matricula and of the next code; what to
    // say when one of them refuses it, and then nothing is stored.
    struct Refusal {
        QString text;
        int style = 0;
    };
    std::optional<Refusal> storeNewEmployee(int32_t company);
    // What the boxes hold, field by field from Nome to Empresa (the name without the blanks a save trims), and what
    // a save writes from them.
    register_edits::FieldValues employeeBoxes(int32_t company) const;
    register_edits::FieldValues employeeValues(int32_t company) const;
    void findByName();
    void replaceDateBefore1900();

    std::vector<Labelled> m_labelled; // the sixteen data boxes, in the order of the field table
    bool m_viewMode = true;           // set by TRAVA_CAMPOS
    register_edits::ShownRecord m_shown;
};
