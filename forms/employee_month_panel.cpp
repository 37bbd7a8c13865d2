#include "forms/employee_month_panel.h"

#include "controls/CTooltip.h"
#include "controls/button.h"
#include "controls/date_picker.h"
#include "controls/focus_events.h"
#include "controls/text_box.h"
#include "core/config_file.h"
#include "core/database_connection.h"
#include "core/minutes.h"
#include "core/record_helpers.h"
#include "core/remembered_employee.h"
#include "core/string_table.h"
#include "forms/locOperador.h"
#include "forms/month_window_look.h"
#include "forms/search_picture.h"
#include "grid/CellGrid.h"
#include "grid/property_bag.h"
#include "platform/dao/database.h"

#include <QComboBox>
#include <QLabel>

using namespace month_window_look;

namespace {

const QString kNoBalance = QStringLiteral("00:00");
const QString kNoFinalBalance = QStringLiteral("000:00");

// String numbers of the panel's captions.
constexpr int16_t kEmployeeLabel = 172;
constexpr int16_t kMonthLabel = 173;
constexpr int16_t kPreviousBalance = 165;
constexpr int16_t kToWorkTotal = 175;
constexpr int16_t kWorkedTotal = 176;
constexpr int16_t kFinalBalance = 177;

} // namespace

EmployeeMonthPanel::EmployeeMonthPanel(QWidget& window, const Design& design)
    : Picture1(new QFrame), Label1(whiteLabel()), Combo1(new QComboBox), Command4(new Button), Label2(whiteLabel()),
      DTPicker1(new DatePicker), Label3(whiteLabel()), Text1(new TextBox), ListView1(new CellGrid), Frame1(new QFrame),
      Label4(new QLabel), Label5(new QLabel), Label6(new QLabel), lATRAB(totalLabel(kNoBalance, kToWorkTotalColor)),
      lTRAB(totalLabel(kNoBalance, kWorkedTotalColor)), lTOT(totalLabel(kNoFinalBalance, kFinalBalanceColor)) {
    if (design.grid)
        employee_grid::load(*ListView1, *design.grid);
    else
        ListView1->UserControl_ReadProperties(PropertyBag(), true);
    paintBackground(window, kWindowColor);
    paintBackground(*Picture1, kHeaderBandColor);
    Command4->setPicture(searchPicture());
    // Enter in the list or the picker must not run the search through a default button.
    Command4->setAutoDefault(false);
    DTPicker1->setCustomFormat(design.pickerFormat);
    Text1->setLocked(true);
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setText(kNoBalance);
    Frame1->setFrameShape(QFrame::StyledPanel);
}

EmployeeMonthPanel::~EmployeeMonthPanel() = default;

void EmployeeMonthPanel::connectPanel(QWidget& window, std::initializer_list<Button*> buttons, Button& closeButton) {
    QObject::connect(Combo1, &QComboBox::currentIndexChanged, &window, [this] { Combo1_Click(); });
    QObject::connect(DTPicker1, &DatePicker::Change, &window, [this] { DTPicker1_Change(); });
    QObject::connect(DTPicker1, &DatePicker::LostFocus, &window, [this] { DTPicker1_LostFocus(); });
    QObject::connect(Command4, &Button::clicked, &window, [this] { Command4_Click(); });
    for (Button* button : buttons)
        button->setAutoDefault(false);
    focus_events::markAsWayOut(closeButton);
}

void EmployeeMonthPanel::loadPanel(const std::function<void(CellGrid&)>& addColumns) {
    runLoadStep([&] {
        ListView1->setRedraw(false);
        addColumns(*ListView1);
        ListView1->ColForceFit();
        ListView1->setThemeColor(2);
        ListView1->setRedraw(true);
    });
    runLoadStep([this] { Traduz(); });
    Carregando = true;
    DTPicker1->setValue(readMesCorrente());
    MesAlterado = false;
    m_database = modGENERAL::OpendDB(); // reports its own failure
    runLoadStep([this] { createTips(); });
}

void EmployeeMonthPanel::runLoadStep(const std::function<void()>& step) {
    step();
}

void EmployeeMonthPanel::createTips() {
    m_textTip = std::make_unique<CTooltip>();
    m_gridTip = std::make_unique<CTooltip>();
    createDayTips(*m_textTip, Text1, *m_gridTip, ListView1);
}

void EmployeeMonthPanel::listEmployees() {
    modGENERAL::PopulaFuncs(*Combo1); // reports its own failures
    if (Combo1->count() == 0) {
        Carregando = false;
        return;
    }
    selectRememberedEmployee(*Combo1);
    Carregando = false;
    Combo1_Click();
}

void EmployeeMonthPanel::translatePanel() {
    Label1->setText(modGENERAL::TextoRes(kEmployeeLabel));
    Label3->setText(modGENERAL::TextoRes(kPreviousBalance));
    Label4->setText(modGENERAL::TextoRes(kToWorkTotal));
    Label5->setText(modGENERAL::TextoRes(kWorkedTotal));
}

void EmployeeMonthPanel::translateMonthCaptions() {
    Label2->setText(modGENERAL::TextoRes(kMonthLabel));
    Label6->setText(monthFinalCaption());
}

void EmployeeMonthPanel::showTotals(const month_rows::MonthTotals& totals) {
    lATRAB->setText(modGENERAL::MinutosHora(totals.Total_ATrab));
    lTRAB->setText(modGENERAL::MinutosHora(totals.Total_Trab));
    lTOT->setText(modGENERAL::MinutosHora(totals.finalBalance()));
}

StatementSource::Totals EmployeeMonthPanel::totalsForStatement(const QString& finalCaption) const {
    return {modGENERAL::TextoRes(kToWorkTotal),
            lATRAB->text(),
            modGENERAL::TextoRes(kWorkedTotal),
            lTRAB->text(),
            finalCaption,
            lTOT->text()};
}

QString EmployeeMonthPanel::monthFinalCaption() {
    return modGENERAL::TextoRes(kFinalBalance);
}

void EmployeeMonthPanel::clearDaysAndTotals() {
    ListView1->Clear();
    ListView1->setVisible(true);
    ListView1->setRedraw(true);
    Text1->setText(kNoBalance);
    lATRAB->setText(kNoBalance);
    lTRAB->setText(kNoBalance);
    lTOT->setText(kNoFinalBalance);
}

void EmployeeMonthPanel::unloadOnce() {
    if (m_unloaded) return;
    m_unloaded = true;
    Form_Unload();
}

void EmployeeMonthPanel::Combo1_Click() {
    if (Carregando) return;
    ShowC();
}

void EmployeeMonthPanel::DTPicker1_Change() {
    MesAlterado = true;
}

void EmployeeMonthPanel::DTPicker1_LostFocus() {
    if (!MesAlterado || Carregando) return;
    MesAlterado = false;
    ShowC();
}

void EmployeeMonthPanel::Command4_Click() {
    locOperador::LocalizaFunc(*Combo1);
}

void StatementPanel::loadPendingChange() {
    DTPicker1_LostFocus();
}

QString StatementPanel::statementEmployeeText() const {
    return Combo1->currentText();
}

CellGrid& StatementPanel::statementDays() {
    return *ListView1;
}

dao::Database* StatementPanel::statementDatabase() {
    return m_database.get();
}
