#include "main/cadFuncionariosBasico.h"

#include "controls/button.h"
#include "controls/caption_bar.h"
#include "controls/collapsible_frame.h"
#include "controls/combo_box.h"
#include "controls/date_picker.h"
#include "controls/dialog_frame.h"
#include "controls/memo_box.h"
#include "controls/picture_box.h"
#include "controls/text_box.h"
#include "main/main_layout.h"
#include "main/main_pictures.h"
#include "main/register_formats.h"
#include "main/register_look.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QVBoxLayout>

namespace {

using main_layout::toPixels;

constexpr int kWindowWidth = 8895; // twips
constexpr int kWindowHeight = 6855;
constexpr int kCommandWidth = 1215;
constexpr int kBannerHeight = 570;
constexpr int kDatePickerWidth = 1620;
constexpr int kListLength = 50; // the DEPTO and CARGO fields
// &H00FFE3C6, the banner behind the title and its buttons.
const QColor kBannerColor(0xC6, 0xE3, 0xFF);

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

ComboBox* list() {
    auto* combo = new ComboBox;
    combo->setMaxLength(kListLength);
    return combo;
}

void useBold(QWidget& control) {
    QFont bold = control.font();
    bold.setBold(true);
    control.setFont(bold);
}

} // namespace

cadFuncionariosBasico::cadFuncionariosBasico(QWidget* parent)
    : QDialog(parent), OsenXPForm1(new CaptionBar(QStringLiteral("Cadastro de Funcionários"))),
      Picture1(new PictureBox), lvBusca(command(QStringLiteral("Localizar"))), lvRelats(new Button),
      MF(register_look::moveButton(QStringLiteral("<<"))), MP(register_look::moveButton(QStringLiteral("<"))),
      lbREGS(register_look::positionLabel()), MN(register_look::moveButton(QStringLiteral(">"))),
      ML(register_look::moveButton(QStringLiteral(">>"))), cbEMPRESA(new QComboBox), Text15(box(8)), cNOME(box(50)),
      cbDEPTO(list()), cbCARGO(list()), cCTPS(box(50)), cPIS(box(50)), cCPF(box(20)), cRG(box(20)),
      dtADM(new DatePicker), dtRES(box(10)), cTEL(box(16)), cFAX(box(16)), cCEL(box(16)), cEMAIL(box(50)),
      cOBS(new MemoBox), cNOVO(command(QStringLiteral("&Novo"))), cGRAVAR(command(QStringLiteral("&Gravar"))),
      cGRAVAALT(command(QStringLiteral("&Gravar"))), cEXCLUIR(command(QStringLiteral("&Excluir"))),
      cCANCELA(command(QStringLiteral("&Cancelar"))), cALTERAR(command(QStringLiteral("&Alterar"))),
      lvClose(command(QStringLiteral("&Fechar"))), Mnu(new QMenu(this)),
      MnuFICHA(Mnu->addAction(QStringLiteral("Ficha do funcionário atual..."))), MniLista(nullptr),
      m_browser({MF, MP, MN, ML}, lbREGS, QStringLiteral("cadFuncionariosBasico")) {
    setObjectName(QStringLiteral("cadFuncionariosBasico"));
    Mnu->addSeparator();
    MniLista = Mnu->addAction(QStringLiteral("Listagem de funcionários..."));
    m_labelled = {
        {cbEMPRESA, 164, nullptr}, {Text15, 126, nullptr}, {cNOME, 125, nullptr},  {cbDEPTO, 128, nullptr},
        {cbCARGO, 133, nullptr},   {cCTPS, 129, nullptr},  {cPIS, 134, nullptr},   {cCPF, 130, nullptr},
        {cRG, 135, nullptr},       {dtADM, 143, nullptr},  {dtRES, 144, nullptr},  {cTEL, 113, nullptr},
        {cFAX, 114, nullptr},      {cCEL, 115, nullptr},   {cEMAIL, 111, nullptr}, {cOBS, 132, nullptr},
    };
    for (Labelled& labelled : m_labelled)
        labelled.label = register_look::fieldLabel();
    buildWindow();
    connectHandlers();
}

QLabel* cadFuncionariosBasico::labelOf(const QWidget* control) const {
    for (const Labelled& labelled : m_labelled)
        if (labelled.control == control) return labelled.label;
    return nullptr;
}

void cadFuncionariosBasico::buildWindow() {
    setWindowTitle(OsenXPForm1->caption());
    register_look::paintBackground(*this);
    register_look::useRegisterFont(*this);

    // The company list in the colours of a tooltip, as it stood out in the design.
    QPalette tooltip = cbEMPRESA->palette();
    tooltip.setColor(QPalette::Button, tooltip.color(QPalette::ToolTipBase));
    tooltip.setColor(QPalette::ButtonText, tooltip.color(QPalette::ToolTipText));
    cbEMPRESA->setPalette(tooltip);
    cbEMPRESA->setEditable(false);
    Text15->setAlignment(Qt::AlignCenter);
    Text15->setDigitsOnly(true);
    Text15->setEnabled(false);
    useBold(*Text15);
    useBold(*cNOME);
    cNOME->addInnerButton(QStringLiteral("Localizar funcionário por nome"));
    cCPF->addInnerButton(QStringLiteral("Busca rápida"));
    dtADM->setCustomFormat(QStringLiteral("dd/MM/yyyy"));
    dtADM->setMinimumWidth(toPixels(kDatePickerWidth));
    dtRES->setEditMask(register_formats::kDismissalMask);
    cOBS->setMaxLength(254);
    lvRelats->setPicture(main_pictures::printer());
    lvRelats->setAutoDefault(false);
    cGRAVAR->hide();
    cGRAVAALT->hide();
    cCANCELA->hide();

    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(0, 0, 0, 8);
    body->addWidget(buildBanner());
    auto* content = new QVBoxLayout;
    content->setContentsMargins(8, 4, 8, 0);
    content->addLayout(buildFields());
    content->addStretch();
    content->addWidget(line);
    content->addLayout(buildCommands());
    body->addLayout(content, 1);
    layOutUnderCaptionBar(*this, OsenXPForm1, body, toPixels(kWindowWidth));
    setFixedSize(toPixels(kWindowWidth), toPixels(kWindowHeight));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QWidget* cadFuncionariosBasico::buildBanner() {
    Picture1->setAutoFillBackground(true);
    QPalette banner = Picture1->palette();
    banner.setColor(QPalette::Window, kBannerColor);
    Picture1->setPalette(banner);
    Picture1->setFixedHeight(toPixels(kBannerHeight));
    auto* title = new QLabel(QStringLiteral("Funcionários"));
    QFont large = title->font();
    large.setBold(true);
    large.setPointSize(14);
    title->setFont(large);
    auto* row = new QHBoxLayout(Picture1);
    row->setContentsMargins(8, 2, 8, 2);
    row->setSpacing(2);
    row->addWidget(title);
    row->addStretch();
    for (QWidget* control : std::initializer_list<QWidget*>{lvBusca, lvRelats, MF, MP, lbREGS, MN, ML})
        row->addWidget(control);
    return Picture1;
}

QLayout* cadFuncionariosBasico::buildFields() {
    // Twelve columns; each field's label stands above its box.
    auto* fields = new QGridLayout;
    fields->setVerticalSpacing(1);
    const auto place = [&](QGridLayout& grid, QWidget* control, int row, int column, int span) {
        register_look::addField(grid, labelOf(control), control, row, column, span);
    };
    place(*fields, cbEMPRESA, 0, 0, 9);
    place(*fields, Text15, 0, 9, 3);
    place(*fields, cNOME, 1, 0, 12);
    place(*fields, cbDEPTO, 2, 0, 6);
    place(*fields, cbCARGO, 2, 6, 6);
    place(*fields, cCTPS, 3, 0, 3);
    place(*fields, cPIS, 3, 3, 3);
    place(*fields, cCPF, 3, 6, 3);
    place(*fields, cRG, 3, 9, 3);

    auto* contact = new CollapsibleFrame(QStringLiteral("Formas de contato"), false);
    auto* contactFields = new QGridLayout(contact->body());
    contactFields->setContentsMargins(4, 2, 4, 4);
    contactFields->setVerticalSpacing(1);
    place(*contactFields, cTEL, 0, 0, 1);
    place(*contactFields, cFAX, 0, 1, 1);
    place(*contactFields, cCEL, 0, 2, 1);
    place(*contactFields, cEMAIL, 1, 0, 3);
    contact->setExpandedHeight(contactFields->sizeHint().height() + CollapsibleFrame::kHeaderHeight);
    contact->setFixedHeight(contact->expandedHeight());
    fields->addWidget(contact, 8, 0, 4, 6);

    auto* dates = new QGridLayout;
    dates->setVerticalSpacing(1);
    place(*dates, dtADM, 0, 0, 1);
    place(*dates, dtRES, 0, 1, 1);
    place(*dates, cOBS, 1, 0, 2);
    cOBS->setFixedHeight(toPixels(735));
    fields->addLayout(dates, 8, 6, 4, 6);
    for (int column = 0; column < 12; ++column)
        fields->setColumnStretch(column, 1);
    return fields;
}

QLayout* cadFuncionariosBasico::buildCommands() {
    // "Novo" and both "Gravar" share a place, as "Cancelar" does with "Excluir".
    auto* commands = new QGridLayout;
    commands->addWidget(cNOVO, 0, 0);
    commands->addWidget(cGRAVAR, 0, 0);
    commands->addWidget(cGRAVAALT, 0, 0);
    commands->addWidget(cEXCLUIR, 0, 1);
    commands->addWidget(cCANCELA, 0, 1);
    commands->addWidget(cALTERAR, 0, 2);
    commands->setColumnStretch(3, 1);
    commands->addWidget(lvClose, 0, 4);
    for (int column : {0, 1, 2})
        commands->setColumnMinimumWidth(column, toPixels(kCommandWidth));
    return commands;
}

void cadFuncionariosBasico::connectHandlers() {
    const std::pair<Button*, void (cadFuncionariosBasico::*)()> buttons[] = {
        {MF, &cadFuncionariosBasico::MF_Click},
        {MP, &cadFuncionariosBasico::MP_Click},
        {MN, &cadFuncionariosBasico::MN_Click},
        {ML, &cadFuncionariosBasico::ML_Click},
        {cNOVO, &cadFuncionariosBasico::cNOVO_Click},
        {cALTERAR, &cadFuncionariosBasico::cALTERAR_Click},
        {cCANCELA, &cadFuncionariosBasico::cCANCELA_Click},
        {cGRAVAR, &cadFuncionariosBasico::cGRAVAR_Click},
        {cGRAVAALT, &cadFuncionariosBasico::cGRAVAALT_Click},
        {cEXCLUIR, &cadFuncionariosBasico::cEXCLUIR_Click},
        {lvClose, &cadFuncionariosBasico::lvClose_Click},
        {lvBusca, &cadFuncionariosBasico::lvBusca_Click},
        {lvRelats, &cadFuncionariosBasico::lvRelats_Click},
    };
    for (const auto& [button, handler] : buttons)
        connect(button, &Button::clicked, this, handler);

    const std::pair<TextBox*, void (cadFuncionariosBasico::*)()> leaving[] = {
        {cCPF, &cadFuncionariosBasico::cCPF_LostFocus}, {dtRES, &cadFuncionariosBasico::dtRES_LostFocus},
        {cTEL, &cadFuncionariosBasico::cTEL_LostFocus}, {cFAX, &cadFuncionariosBasico::cFAX_LostFocus},
        {cCEL, &cadFuncionariosBasico::cCEL_LostFocus},
    };
    for (const auto& [textBox, handler] : leaving)
        connect(textBox, &TextBox::LostFocus, this, handler);
    connect(cNOME, &TextBox::buttonClicked, this, &cadFuncionariosBasico::cNOME_ButtonClick);
    connect(cCPF, &TextBox::buttonClicked, this, &cadFuncionariosBasico::cCPF_ButtonClick);
    connect(cbDEPTO, &ComboBox::Change, this, &cadFuncionariosBasico::cbDEPTO_Change);
    connect(dtADM, &DatePicker::GotFocus, this, &cadFuncionariosBasico::dtADM_GotFocus);
    connect(dtADM, &DatePicker::Change, this, &cadFuncionariosBasico::dtADM_Change);
    connect(dtADM, &DatePicker::KeyDown, this, &cadFuncionariosBasico::dtADM_KeyDown);
    connect(MnuFICHA, &QAction::triggered, this, &cadFuncionariosBasico::MnuFICHA_Click);
    connect(MniLista, &QAction::triggered, this, &cadFuncionariosBasico::MniLista_Click);
}
