/*
 * Builds the company register window: it creates the boxes and buttons, ties each box to a record
 * field and a label, arranges them in a grid and connects their signals to the handlers. The
 * constructor runs these steps in a fixed order. The field table is filled first and then given
 * its labels, because the layout step looks up each box's label there. The signals are connected
 * last, so whatever the controls emit while being set up reaches no handler connected here.
 */
#include "main/cadEmpresas.h"

#include "controls/button.h"
#include "controls/caption_bar.h"
#include "controls/focus_events.h"
#include "controls/text_box.h"
#include "forms/window_look.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using window_look::commandButton;
using window_look::textBox;

// At 96 dpi a pixel is 15 twips, so 8670 by 6465 twips come to 578 by 431 pixels.
constexpr int kWindowWidth = 8670; // twips
constexpr int kWindowHeight = 6465;
const QString kCommandTip = QStringLiteral("Adiciona um novo registro");

} // namespace

// Label16 is a second name for the base class's position label, not a new label. The base is built
// before the members, so m_positionLabel can be read here.
cadEmpresas::cadEmpresas(QWidget* parent)
    : RegisterWindow(parent, window_look::positionLabel(), QStringLiteral("cadEmpresas")),
      OsenXPForm1(new CaptionBar(QStringLiteral("Cadastro de empresas"))), cRAZAO(textBox(50)), Text2(textBox(50)),
      Text3(textBox(100)), Text4(textBox(50)), Text5(textBox(50)), Text6(textBox(10)), Text7(textBox(2)),
      cCNPJ(textBox(20)), Text9(textBox(20)), cEMAIL(textBox(50)), cSITE(textBox(50)), Text12(textBox(16)),
      Text13(textBox(16)), Text14(textBox(16)), Text15(textBox(50)), Label16(m_positionLabel),
      cNovo(commandButton(QStringLiteral("&Novo"))), cGrava(commandButton(QStringLiteral("&Gravar"))),
      cGravaAlt(commandButton(QStringLiteral("&Gravar"))), cAlterar(commandButton(QStringLiteral("Alterar"))),
      cExclui(commandButton(QStringLiteral("&Excluir"))), cCancela(commandButton(QStringLiteral("&Cancelar"))),
      cIMPRIME(commandButton(QStringLiteral("&Imprimir"))), cFECHAR(commandButton(QStringLiteral("&Fechar"))) {
    m_fields = {
        {"Nome", cRAZAO, 102, nullptr},  {"fantasia", Text2, 103, nullptr}, {"endereco", Text3, 104, nullptr},
        {"bairro", Text4, 105, nullptr}, {"cidade", Text5, 106, nullptr},   {"CEP", Text6, 107, nullptr},
        {"UF", Text7, 108, nullptr},     {"CNPJ_CPF", cCNPJ, 109, nullptr}, {"IE_RG", Text9, 110, nullptr},
        {"email", cEMAIL, 111, nullptr}, {"site", cSITE, 112, nullptr},     {"TELEFONE", Text12, 113, nullptr},
        {"fax", Text13, 114, nullptr},   {"movel", Text14, 115, nullptr},   {"Contatos", Text15, 116, nullptr},
    };
    for (FieldBox& field : m_fields)
        field.label = window_look::fieldLabel();
    buildWindow();
    connectHandlers();
}

void cadEmpresas::buildWindow() {
    window_look::paintBackground(*this);
    window_look::useRegisterFont(*this);
    // The font is copied after useRegisterFont has run, so the box keeps the font it has by then
    // and only gains weight.
    QFont bold = cRAZAO->font();
    bold.setBold(true);
    cRAZAO->setFont(bold);
    Text6->setDigitsOnly(true);
    Text7->setUpperCase(true);
    cCNPJ->setDigitsOnly(true);
    cCNPJ->addInnerButton(QStringLiteral("Busca rápida"));
    for (Button* button : {cNovo, cGrava, cGravaAlt, cAlterar, cCancela, cExclui, cFECHAR})
        button->setToolTip(kCommandTip);
    // It shares a place with cNovo and cGrava, so it must not start out visible beside them.
    cGravaAlt->hide();

    // Twelve columns; each field's label stands above its box.
    auto* fields = new QGridLayout;
    fields->setVerticalSpacing(1);
    // Finds the label by comparing box pointers in m_fields. A box without an entry there is
    // silently left out of the grid, so a new box needs both a row in the table and a call here.
    const auto place = [&](TextBox* textBox, int row, int column, int span) {
        for (const FieldBox& field : m_fields)
            if (field.box == textBox) window_look::addField(*fields, field.label, textBox, row, column, span);
    };
    place(cRAZAO, 0, 0, 12);
    place(Text2, 1, 0, 12);
    place(Text3, 2, 0, 12);
    // The spans of a full row add up to twelve: here 4 + 4 + 3 + 1, on columns 0, 4, 8 and 11.
    place(Text4, 3, 0, 4);
    place(Text5, 3, 4, 4);
    place(Text6, 3, 8, 3);
    place(Text7, 3, 11, 1);
    place(cCNPJ, 4, 0, 6);
    place(Text9, 4, 6, 6);
    place(cEMAIL, 5, 0, 6);
    place(cSITE, 5, 6, 6);
    place(Text12, 6, 0, 4);
    place(Text13, 6, 4, 4);
    place(Text14, 6, 8, 4);
    place(Text15, 7, 0, 7);
    auto* moves = new QHBoxLayout;
    moves->setSpacing(1);
    // The stretch comes before the controls, which pushes them to the right end of their cell.
    moves->addStretch();
    for (QWidget* control : std::initializer_list<QWidget*>{MF, MP, Label16, MN, ML})
        moves->addWidget(control);
    // Columns 7 to 11, to the right of Text15, which ends at column 6. Row 15 is a row of the grid
    // itself, whereas the rows given to place pass through addField.
    fields->addLayout(moves, 15, 7, 1, 5);
    // Equal stretch keeps the columns alike; otherwise their widths would follow the contents and
    // the spans would lose their proportions.
    for (int column = 0; column < 12; ++column)
        fields->setColumnStretch(column, 1);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 4, 8, 8);
    body->addLayout(fields);
    // Takes up the spare height, so the command row added next sits at the bottom.
    body->addStretch();
    // "Novo" and both "Gravar" share a place, as "Cancelar" lies over "Excluir".
    window_look::addCommandRow(*body, {{cNovo, cGrava, cGravaAlt}, {cExclui, cCancela}, {cAlterar}, {cIMPRIME}},
                               cFECHAR);
    window_look::frameWindow(*this, OsenXPForm1, body, kWindowWidth, kWindowHeight);
}

// Each table pairs a control with a member function without arguments, so a new button or check
// needs only another row.
void cadEmpresas::connectHandlers() {
    const std::pair<Button*, void (cadEmpresas::*)()> buttons[] = {
        {cNovo, &cadEmpresas::cNovo_Click},       {cAlterar, &cadEmpresas::cAlterar_Click},
        {cGrava, &cadEmpresas::cGrava_Click},     {cGravaAlt, &cadEmpresas::cGravaAlt_Click},
        {cCancela, &cadEmpresas::cCancela_Click}, {cExclui, &cadEmpresas::cExclui_Click},
        {cFECHAR, &cadEmpresas::cFECHAR_Click},   {cIMPRIME, &cadEmpresas::cIMPRIME_Click},
    };
    for (const auto& [button, handler] : buttons)
        connect(button, &Button::clicked, this, handler);

    // Only these boxes do something when left; the others have no handler for it.
    const std::pair<TextBox*, void (cadEmpresas::*)()> leaving[] = {
        {cCNPJ, &cadEmpresas::cCNPJ_LostFocus},   {Text12, &cadEmpresas::Text12_LostFocus},
        {Text13, &cadEmpresas::Text13_LostFocus}, {Text14, &cadEmpresas::Text14_LostFocus},
        {Text6, &cadEmpresas::Text6_LostFocus},   {Text7, &cadEmpresas::Text7_LostFocus},
    };
    for (const auto& [textBox, handler] : leaving)
        connect(textBox, &TextBox::LostFocus, this, handler);
    // A box left for these is being abandoned: its check must not hold the user back. The saves check again.
    for (Button* wayOut : {cCancela, cFECHAR})
        focus_events::markAsWayOut(*wayOut);
    // The signal of the inner button that buildWindow adds to this box.
    connect(cCNPJ, &TextBox::buttonClicked, this, &cadEmpresas::cCNPJ_ButtonClick);
}
