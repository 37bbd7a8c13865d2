#include "main/cadEmpresas.h"

#include "controls/button.h"
#include "controls/caption_bar.h"
#include "controls/dialog_frame.h"
#include "controls/text_box.h"
#include "main/main_layout.h"
#include "main/register_look.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {

using main_layout::toPixels;

constexpr int kWindowWidth = 8670; // twips
constexpr int kWindowHeight = 6465;
constexpr int kCommandWidth = 1215;
const QString kCommandTip = QStringLiteral("Adiciona um novo registro");

TextBox* box(int maxLength) {
    auto* textBox = new TextBox;
    textBox->setMaxLength(maxLength);
    return textBox;
}

Button* command(const QString& caption) {
    auto* button = new Button(caption);
    button->setFixedWidth(toPixels(kCommandWidth));
    button->setAutoDefault(false);
    return button;
}

} // namespace

cadEmpresas::cadEmpresas(QWidget* parent)
    : QDialog(parent), OsenXPForm1(new CaptionBar(QStringLiteral("Cadastro de empresas"))), cRAZAO(box(50)),
      Text2(box(50)), Text3(box(100)), Text4(box(50)), Text5(box(50)), Text6(box(10)), Text7(box(2)), cCNPJ(box(20)),
      Text9(box(20)), cEMAIL(box(50)), cSITE(box(50)), Text12(box(16)), Text13(box(16)), Text14(box(16)),
      Text15(box(50)), MF(register_look::moveButton(QStringLiteral("<<"))),
      MP(register_look::moveButton(QStringLiteral("<"))), Label16(register_look::positionLabel()),
      MN(register_look::moveButton(QStringLiteral(">"))), ML(register_look::moveButton(QStringLiteral(">>"))),
      cNovo(command(QStringLiteral("&Novo"))), cGrava(command(QStringLiteral("&Gravar"))),
      cGravaAlt(command(QStringLiteral("&Gravar"))), cAlterar(command(QStringLiteral("Alterar"))),
      cExclui(command(QStringLiteral("&Excluir"))), cCancela(command(QStringLiteral("&Cancelar"))),
      cIMPRIME(command(QStringLiteral("&Imprimir"))), cFECHAR(command(QStringLiteral("&Fechar"))),
      m_browser({MF, MP, MN, ML}, Label16, QStringLiteral("cadEmpresas")) {
    setObjectName(QStringLiteral("cadEmpresas"));
    m_fields = {
        {"Nome", cRAZAO, 102, nullptr},  {"fantasia", Text2, 103, nullptr}, {"endereco", Text3, 104, nullptr},
        {"bairro", Text4, 105, nullptr}, {"cidade", Text5, 106, nullptr},   {"CEP", Text6, 107, nullptr},
        {"UF", Text7, 108, nullptr},     {"CNPJ_CPF", cCNPJ, 109, nullptr}, {"IE_RG", Text9, 110, nullptr},
        {"email", cEMAIL, 111, nullptr}, {"site", cSITE, 112, nullptr},     {"TELEFONE", Text12, 113, nullptr},
        {"fax", Text13, 114, nullptr},   {"movel", Text14, 115, nullptr},   {"Contatos", Text15, 116, nullptr},
    };
    for (FieldBox& field : m_fields)
        field.label = register_look::fieldLabel();
    buildWindow();
    connectHandlers();
}

void cadEmpresas::buildWindow() {
    register_look::paintBackground(*this);
    register_look::useRegisterFont(*this);
    QFont bold = cRAZAO->font();
    bold.setBold(true);
    cRAZAO->setFont(bold);
    Text6->setDigitsOnly(true);
    Text7->setUpperCase(true);
    cCNPJ->setDigitsOnly(true);
    cCNPJ->addInnerButton(QStringLiteral("Busca rápida"));
    for (Button* button : {cNovo, cGrava, cGravaAlt, cAlterar, cCancela, cExclui, cFECHAR})
        button->setToolTip(kCommandTip);
    cGravaAlt->hide();

    // Twelve columns; each field's label stands above its box.
    auto* fields = new QGridLayout;
    fields->setVerticalSpacing(1);
    const auto place = [&](TextBox* textBox, int row, int column, int span) {
        for (const FieldBox& field : m_fields)
            if (field.box == textBox) register_look::addField(*fields, field.label, textBox, row, column, span);
    };
    place(cRAZAO, 0, 0, 12);
    place(Text2, 1, 0, 12);
    place(Text3, 2, 0, 12);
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
    moves->addStretch();
    for (QWidget* control : std::initializer_list<QWidget*>{MF, MP, Label16, MN, ML})
        moves->addWidget(control);
    fields->addLayout(moves, 15, 7, 1, 5);
    for (int column = 0; column < 12; ++column)
        fields->setColumnStretch(column, 1);

    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    // "Novo" and both "Gravar" share a place, as "Cancelar" lies over "Excluir".
    auto* commands = new QGridLayout;
    commands->addWidget(cNovo, 0, 0);
    commands->addWidget(cGrava, 0, 0);
    commands->addWidget(cGravaAlt, 0, 0);
    commands->addWidget(cExclui, 0, 1);
    commands->addWidget(cCancela, 0, 1);
    commands->addWidget(cAlterar, 0, 2);
    commands->addWidget(cIMPRIME, 0, 3);
    commands->setColumnStretch(4, 1);
    commands->addWidget(cFECHAR, 0, 5);
    for (int column : {0, 1, 2})
        commands->setColumnMinimumWidth(column, toPixels(kCommandWidth));

    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 4, 8, 8);
    body->addLayout(fields);
    body->addStretch();
    body->addWidget(line);
    body->addLayout(commands);
    layOutUnderCaptionBar(*this, OsenXPForm1, body, toPixels(kWindowWidth));
    setFixedSize(toPixels(kWindowWidth), toPixels(kWindowHeight));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void cadEmpresas::connectHandlers() {
    const std::pair<Button*, void (cadEmpresas::*)()> buttons[] = {
        {MF, &cadEmpresas::MF_Click},
        {MP, &cadEmpresas::MP_Click},
        {MN, &cadEmpresas::MN_Click},
        {ML, &cadEmpresas::ML_Click},
        {cNovo, &cadEmpresas::cNovo_Click},
        {cAlterar, &cadEmpresas::cAlterar_Click},
        {cGrava, &cadEmpresas::cGrava_Click},
        {cGravaAlt, &cadEmpresas::cGravaAlt_Click},
        {cCancela, &cadEmpresas::cCancela_Click},
        {cExclui, &cadEmpresas::cExclui_Click},
        {cFECHAR, &cadEmpresas::cFECHAR_Click},
        {cIMPRIME, &cadEmpresas::cIMPRIME_Click},
    };
    for (const auto& [button, handler] : buttons)
        connect(button, &Button::clicked, this, handler);

    const std::pair<TextBox*, void (cadEmpresas::*)()> leaving[] = {
        {cCNPJ, &cadEmpresas::cCNPJ_LostFocus},   {Text12, &cadEmpresas::Text12_LostFocus},
        {Text13, &cadEmpresas::Text13_LostFocus}, {Text14, &cadEmpresas::Text14_LostFocus},
        {Text6, &cadEmpresas::Text6_LostFocus},   {Text7, &cadEmpresas::Text7_LostFocus},
    };
    for (const auto& [textBox, handler] : leaving)
        connect(textBox, &TextBox::LostFocus, this, handler);
    connect(cCNPJ, &TextBox::buttonClicked, this, &cadEmpresas::cCNPJ_ButtonClick);
}
