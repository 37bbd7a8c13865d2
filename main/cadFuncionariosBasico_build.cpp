/*
 * Builds the employee register window: the constructor creates the controls, pairs each data box
 * with a label, lays out banner, fields and command row, and connects the signals. The table of
 * labels must be complete before the layout starts, since every field placed looks up its label
 * there. The labels carry no text yet: Traduz sets it from the number stored beside each control
 * when Form_Load runs. The window is left in the state of view mode, with the saves and "Cancelar"
 * hidden, and Form_Load and the mode methods take over from there.
 */
#include "main/cadFuncionariosBasico.h"

#include "controls/button.h"
#include "controls/caption_bar.h"
#include "controls/collapsible_frame.h"
#include "controls/combo_box.h"
#include "controls/date_picker.h"
#include "controls/focus_events.h"
#include "controls/memo_box.h"
#include "controls/picture_box.h"
#include "controls/text_box.h"
#include "controls/twips.h"
#include "forms/window_look.h"
#include "main/main_pictures.h"
#include "main/register_formats.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace {

using twips::toPixels;
using window_look::commandButton;
using window_look::textBox;

// At 96 dpi a pixel is 15 twips: the window comes to 593 by 457 pixels, the banner to 38 and the
// date picker to 108.
constexpr int kWindowWidth = 8895; // twips
constexpr int kWindowHeight = 6855;
constexpr int kBannerHeight = 570;
constexpr int kDatePickerWidth = 1620;
constexpr int kListLength = 50; // the DEPTO and CARGO fields
// &H00FFE3C6, the banner behind the title and its buttons.
const QColor kBannerColor(0xC6, 0xE3, 0xFF);

// The limit set here is a starting value: once a record is shown or the boxes are cleared,
// textFields gives each list the declared size of its field.
ComboBox* list() {
    auto* combo = new ComboBox;
    combo->setMaxLength(kListLength);
    return combo;
}

// Works on a copy of the control's present font, so it has to run after useRegisterFont to keep
// that font.
void useBold(QWidget& control) {
    QFont bold = control.font();
    bold.setBold(true);
    control.setFont(bold);
}

} // namespace

// Members are initialised in the order the header declares them, not in the order of this list.
// MnuFICHA is created through Mnu, so Mnu must stay declared before it. lbREGS is the base class's
// position label under another name.
cadFuncionariosBasico::cadFuncionariosBasico(QWidget* parent)
    : RegisterWindow(parent, window_look::positionLabel(), QStringLiteral("cadFuncionariosBasico")),
      OsenXPForm1(new CaptionBar(QStringLiteral("Cadastro de Funcionários"))), Picture1(new PictureBox),
      lvBusca(commandButton(QStringLiteral("Localizar"))), lvRelats(new Button), lbREGS(m_positionLabel),
      cbEMPRESA(new QComboBox), Text15(textBox(8)), cNOME(textBox(50)), cbDEPTO(list()), cbCARGO(list()),
      cCTPS(textBox(50)), cPIS(textBox(50)), cCPF(textBox(20)), cRG(textBox(20)), dtADM(new DatePicker),
      dtRES(textBox(10)), cTEL(textBox(16)), cFAX(textBox(16)), cCEL(textBox(16)), cEMAIL(textBox(50)),
      cOBS(new MemoBox), cNOVO(commandButton(QStringLiteral("&Novo"))),
      cGRAVAR(commandButton(QStringLiteral("&Gravar"))), cGRAVAALT(commandButton(QStringLiteral("&Gravar"))),
      cEXCLUIR(commandButton(QStringLiteral("&Excluir"))), cCANCELA(commandButton(QStringLiteral("&Cancelar"))),
      cALTERAR(commandButton(QStringLiteral("&Alterar"))), lvClose(commandButton(QStringLiteral("&Fechar"))),
      Mnu(new QMenu(this)), MnuFICHA(Mnu->addAction(QStringLiteral("Ficha do funcionário atual..."))),
      MniLista(nullptr) {
    // A menu appends its entries in call order. MniLista is therefore left null in the list above
    // and created only after the separator, which puts the line between the two entries.
    Mnu->addSeparator();
    MniLista = Mnu->addAction(QStringLiteral("Listagem de funcionários..."));
    m_labelled = {
        {cbEMPRESA, 164, nullptr}, {Text15, 126, nullptr}, {cNOME, 125, nullptr},  {cbDEPTO, 128, nullptr},
        {cbCARGO, 133, nullptr},   {cCTPS, 129, nullptr},  {cPIS, 134, nullptr},   {cCPF, 130, nullptr},
        {cRG, 135, nullptr},       {dtADM, 143, nullptr},  {dtRES, 144, nullptr},  {cTEL, 113, nullptr},
        {cFAX, 114, nullptr},      {cCEL, 115, nullptr},   {cEMAIL, 111, nullptr}, {cOBS, 132, nullptr},
    };
    for (Labelled& labelled : m_labelled)
        labelled.label = window_look::fieldLabel();
    // Building comes before connecting, so changes made to the department list or the date picker
    // here do not run their Change handlers.
    buildWindow();
    connectHandlers();
}

// Compares pointers and returns null for a control that is not in the table. Each control
// buildFields places has an entry, and a new one needs its own.
QLabel* cadFuncionariosBasico::labelOf(const QWidget* control) const {
    for (const Labelled& labelled : m_labelled)
        if (labelled.control == control) return labelled.label;
    return nullptr;
}

void cadFuncionariosBasico::buildWindow() {
    setWindowTitle(OsenXPForm1->caption());
    window_look::paintBackground(*this);
    window_look::useRegisterFont(*this);

    // The company list in the colours of a tooltip, as it stood out in the design.
    QPalette tooltip = cbEMPRESA->palette();
    // Without a colour group, setColor changes the active, inactive and disabled colours alike, so
    // the list looks the same in each state.
    tooltip.setColor(QPalette::Button, tooltip.color(QPalette::ToolTipBase));
    tooltip.setColor(QPalette::ButtonText, tooltip.color(QPalette::ToolTipText));
    cbEMPRESA->setPalette(tooltip);
    cbEMPRESA->setEditable(false);
    Text15->setAlignment(Qt::AlignCenter);
    Text15->setDigitsOnly(true);
    // TRAVA_CAMPOS does not touch this box, so it has to start disabled. cNOVO_Click opens it for
    // a new employee and enterViewMode closes it again.
    Text15->setEnabled(false);
    useBold(*Text15);
    useBold(*cNOME);
    cNOME->addInnerButton(QStringLiteral("Localizar funcionário por nome"));
    cCPF->addInnerButton(QStringLiteral("Busca rápida"));
    dtADM->setCustomFormat(QStringLiteral("dd/MM/yyyy"));
    dtADM->setMinimumWidth(toPixels(kDatePickerWidth));
    // A masked text box rather than a picker, because an employee who has not left has no date:
    // dismissalAccepted lets it stand empty.
    dtRES->setEditMask(register_formats::kDismissalMask);
    cOBS->setMaxLength(254);
    lvRelats->setPicture(main_pictures::printer());
    // In a dialog, Enter pressed in a box can click an autoDefault button; this one would then
    // bring up the print menu.
    lvRelats->setAutoDefault(false);
    // Form_Load ends in TRAVA_CAMPOS(true), which hides cCANCELA but neither save button, so both
    // saves must be hidden from the start.
    cGRAVAR->hide();
    cGRAVAALT->hide();
    cCANCELA->hide();

    auto* body = new QVBoxLayout;
    // No side margins here, so that the banner reaches both edges; the fields below get theirs
    // from the content layout.
    body->setContentsMargins(0, 0, 0, 8);
    body->addWidget(buildBanner());
    auto* content = new QVBoxLayout;
    content->setContentsMargins(8, 4, 8, 0);
    content->addLayout(buildFields());
    content->addStretch();
    // "Novo" and both "Gravar" share a place, as "Cancelar" does with "Excluir".
    window_look::addCommandRow(*content, {{cNOVO, cGRAVAR, cGRAVAALT}, {cEXCLUIR, cCANCELA}, {cALTERAR}}, lvClose);
    // The content takes all the spare height, and the stretch inside it keeps the fields at the
    // top and the command row at the bottom.
    body->addLayout(content, 1);
    window_look::frameWindow(*this, OsenXPForm1, body, kWindowWidth, kWindowHeight);
}

QWidget* cadFuncionariosBasico::buildBanner() {
    // A child widget does not paint its palette's Window colour unless it fills its own
    // background.
    Picture1->setAutoFillBackground(true);
    QPalette banner = Picture1->palette();
    // The design's colour is written blue, green, red and QColor takes red, green, blue: FF E3 C6
    // becomes C6, E3, FF.
    banner.setColor(QPalette::Window, kBannerColor);
    Picture1->setPalette(banner);
    Picture1->setFixedHeight(toPixels(kBannerHeight));
    auto* title = new QLabel(QStringLiteral("Funcionários"));
    QFont large = title->font();
    large.setBold(true);
    large.setPointSize(14);
    title->setFont(large);
    // Given Picture1 as parent, the layout is installed on it, and the widgets added become its
    // children.
    auto* row = new QHBoxLayout(Picture1);
    row->setContentsMargins(8, 2, 8, 2);
    row->setSpacing(2);
    row->addWidget(title);
    row->addStretch();
    // The element type is spelled out because buttons and a label are different pointer types,
    // from which a bare braced list could not be deduced.
    for (QWidget* control : std::initializer_list<QWidget*>{lvBusca, lvRelats, MF, MP, lbREGS, MN, ML})
        row->addWidget(control);
    return Picture1;
}

// Returns a layout without a parent; buildWindow must add it to another layout, which takes it
// over.
QLayout* cadFuncionariosBasico::buildFields() {
    // Twelve columns; each field's label stands above its box.
    auto* fields = new QGridLayout;
    fields->setVerticalSpacing(1);
    // The grid is a parameter because three grids are filled; row and column count from the corner
    // of the one given.
    const auto place = [&](QGridLayout& grid, QWidget* control, int row, int column, int span) {
        window_look::addField(grid, labelOf(control), control, row, column, span);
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
    // Measured only once the four fields are in place, as the size hint of an empty grid would be
    // too small. The header's height is added because the hint covers the body alone.
    contact->setExpandedHeight(contactFields->sizeHint().height() + CollapsibleFrame::kHeaderHeight);
    contact->setFixedHeight(contact->expandedHeight());
    // Rows 8 to 11 of the left half, columns 0 to 5; the dates and remarks take the same rows in
    // columns 6 to 11.
    fields->addWidget(contact, 8, 0, 4, 6);

    auto* dates = new QGridLayout;
    dates->setVerticalSpacing(1);
    place(*dates, dtADM, 0, 0, 1);
    place(*dates, dtRES, 0, 1, 1);
    place(*dates, cOBS, 1, 0, 2);
    // 49 pixels at 96 dpi.
    cOBS->setFixedHeight(toPixels(735));
    fields->addLayout(dates, 8, 6, 4, 6);
    for (int column = 0; column < 12; ++column)
        fields->setColumnStretch(column, 1);
    return fields;
}

// The first table holds buttons and the second the boxes checked or reformatted when left; a new
// one needs only another row.
void cadFuncionariosBasico::connectHandlers() {
    const std::pair<Button*, void (cadFuncionariosBasico::*)()> buttons[] = {
        {cNOVO, &cadFuncionariosBasico::cNOVO_Click},         {cALTERAR, &cadFuncionariosBasico::cALTERAR_Click},
        {cCANCELA, &cadFuncionariosBasico::cCANCELA_Click},   {cGRAVAR, &cadFuncionariosBasico::cGRAVAR_Click},
        {cGRAVAALT, &cadFuncionariosBasico::cGRAVAALT_Click}, {cEXCLUIR, &cadFuncionariosBasico::cEXCLUIR_Click},
        {lvClose, &cadFuncionariosBasico::lvClose_Click},     {lvBusca, &cadFuncionariosBasico::lvBusca_Click},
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
    // A box left for these is being abandoned: its check must not hold the user back. The saves check again.
    for (Button* wayOut : {cCANCELA, lvClose})
        focus_events::markAsWayOut(*wayOut);
    connect(cNOME, &TextBox::buttonClicked, this, &cadFuncionariosBasico::cNOME_ButtonClick);
    connect(cCPF, &TextBox::buttonClicked, this, &cadFuncionariosBasico::cCPF_ButtonClick);
    // Also emitted when the window itself sets the text, which is why ShowP, clearBoxes and
    // PopulaCombos raise Preenchendo around their changes.
    connect(cbDEPTO, &ComboBox::Change, this, &cadFuncionariosBasico::cbDEPTO_Change);
    connect(dtADM, &DatePicker::GotFocus, this, &cadFuncionariosBasico::dtADM_GotFocus);
    // The handler may set the picker's value itself. It sets today, which is not before 1900, so a
    // further Change would leave it alone.
    connect(dtADM, &DatePicker::Change, this, &cadFuncionariosBasico::dtADM_Change);
    // The handler sets KeyCode to 0 through its reference to swallow a key. The connection must
    // stay direct, as a queued call could not pass that back to the picker.
    connect(dtADM, &DatePicker::KeyDown, this, &cadFuncionariosBasico::dtADM_KeyDown);
    connect(MnuFICHA, &QAction::triggered, this, &cadFuncionariosBasico::MnuFICHA_Click);
    connect(MniLista, &QAction::triggered, this, &cadFuncionariosBasico::MniLista_Click);
}
