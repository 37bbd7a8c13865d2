#pragma once

#include "main/register_edits.h"
#include "main/register_window.h"

#include <cstdint>
#include <vector>

class CaptionBar;
class TextBox;

// The company register: the rows of EMPRESAS one at a time, in name order as they stood when the window
// opened, added, changed and deleted in view and edit modes (register_browser.h has the moves). Opened
// modally by the main window and by the employee register, which read the companies again afterwards.
//
// The boxes stay public: the printed company sheet reads what they show, saved or not.
class cadEmpresas : public RegisterWindow {
    Q_OBJECT
public:
    explicit cadEmpresas(QWidget* parent = nullptr);
    ~cadEmpresas() override;

    // False when the database or the companies could not be read; the window is then not to be shown.
    bool Form_Load();
    void Traduz();
    // True: view mode (boxes locked, moves on); false: edit mode.
    void TRAVA_CAMPOS(bool locked);
    void ShowP() override;

    void cNovo_Click();
    void cAlterar_Click();
    void cGrava_Click();
    void cGravaAlt_Click();
    void cCancela_Click();
    void cExclui_Click();
    void cFECHAR_Click();
    void cIMPRIME_Click();

    // Leaving a box: the CNPJ/CPF check (while the box is open for typing), the telephone, postal-code and
    // state formats. The button inside cCNPJ: the quick search, offered in view mode only.
    void cCNPJ_LostFocus();
    void cCNPJ_ButtonClick();
    void Text12_LostFocus();
    void Text13_LostFocus();
    void Text14_LostFocus();
    void Text6_LostFocus();
    void Text7_LostFocus();

    CaptionBar* OsenXPForm1;
    TextBox* cRAZAO; // Nome
    TextBox* Text2;  // fantasia
    TextBox* Text3;  // endereco
    TextBox* Text4;  // bairro
    TextBox* Text5;  // cidade
    TextBox* Text6;  // CEP
    TextBox* Text7;  // UF
    TextBox* cCNPJ;  // CNPJ_CPF
    TextBox* Text9;  // IE_RG
    TextBox* cEMAIL; // email
    TextBox* cSITE;  // site
    TextBox* Text12; // TELEFONE
    TextBox* Text13; // fax
    TextBox* Text14; // movel
    TextBox* Text15; // Contatos
    QLabel* Label16; // the position, between "<" and ">"
    Button* cNovo;
    Button* cGrava;
    Button* cGravaAlt;
    Button* cAlterar;
    Button* cExclui;
    Button* cCancela;
    Button* cIMPRIME;
    Button* cFECHAR;

private:
    struct FieldBox {
        const char* field;
        TextBox* box;
        int16_t labelText; // number of the label's text in the string table
        QLabel* label;
    };

    void buildWindow();
    void connectHandlers();
    // What the boxes hold, field by field, and what a save writes from them: email and site in lower case.
    register_edits::FieldValues boxTexts() const;
    register_edits::FieldValues boxValues() const;
    bool requiredFieldsTyped();
    // Stores the boxes as a new company in one transaction with the look at the next code; false, storing nothing,
    // when that code would pass the highest a company can have.
    bool storeNewCompany();
    // Shows the current record, or, without one, empty boxes and "0 de 0" with nothing to change.
    void showCurrentOrNothing();
    void clearBoxes();

    std::vector<FieldBox> m_fields; // in the order of the field table
    bool m_viewMode = true;         // set by TRAVA_CAMPOS
    register_edits::ShownRecord m_shown;
};
