#include "reports/statement_window.h"

#include "controls/CTooltip.h"
#include "controls/button.h"
#include "controls/caption_bar.h"
#include "controls/date_picker.h"
#include "controls/text_box.h"
#include "core/config_file.h"
#include "core/database_connection.h"
#include "core/error_report.h"
#include "core/record_helpers.h"
#include "core/remembered_employee.h"
#include "core/string_table.h"
#include "entries/day_rows.h"
#include "grid/CellGrid.h"
#include "main/locOperador.h"
#include "platform/dao/database.h"
#include "platform/vb_error.h"
#include "reports/hours_statement.h"

#include <QComboBox>
#include <QLabel>

namespace {

const QString kNoBalance = QStringLiteral("00:00");
const QString kNoFinalBalance = QStringLiteral("000:00");

// String numbers of the texts the windows load.
constexpr int16_t kEmployeeLabel = 172;
constexpr int16_t kPreviousBalance = 165;
constexpr int16_t kPreviousBalanceHint1 = 166;
constexpr int16_t kPreviousBalanceHint2 = 167;
constexpr int16_t kEntriesTitle = 169;
constexpr int16_t kEntriesHint1 = 170;
constexpr int16_t kEntriesHint2 = 171;
constexpr int16_t kToWorkTotal = 175;
constexpr int16_t kWorkedTotal = 176;
constexpr int16_t kPreviewButton = 199;
constexpr int16_t kPrintButton = 123;
constexpr int16_t kCloseButton = 120;

QString twoLines(int16_t first, int16_t second) {
    return modGENERAL::TextoRes(first) + QStringLiteral("\r\n") + modGENERAL::TextoRes(second);
}

} // namespace

StatementWindow::~StatementWindow() {
    // The grid lets pending events run while it ends; it goes while the window around it is whole.
    delete ListView1;
    ListView1 = nullptr;
}

void StatementWindow::Form_Load() {
    OsenXPForm1->setTheme(1);
    OsenXPForm1->InitForm();
    Traduz();
    ListView1->setRedraw(false);
    day_rows::addColumns(*ListView1, day_rows::Layout::TypedHours);
    ListView1->ColForceFit();
    ListView1->setThemeColor(2);
    ListView1->setRedraw(true);
    Carregando = true;
    DTPicker1->setValue(readMesCorrente());
    MesAlterado = false;
    m_database = modGENERAL::OpendDB(); // reports its own failure
    createTips();
    modGENERAL::PopulaFuncs(*Combo1); // reports its own failures
    updateButtons();
    if (Combo1->count() == 0) {
        Carregando = false;
        return;
    }
    selectRememberedEmployee(*Combo1);
    Carregando = false;
    Combo1_Click();
}

void StatementWindow::Traduz() {
    Label1->setText(modGENERAL::TextoRes(kEmployeeLabel));
    Label3->setText(modGENERAL::TextoRes(kPreviousBalance));
    Label4->setText(modGENERAL::TextoRes(kToWorkTotal));
    Label5->setText(modGENERAL::TextoRes(kWorkedTotal));
    Command1->setText(modGENERAL::TextoRes(kPreviewButton));
    Command3->setText(modGENERAL::TextoRes(kPrintButton));
    Command2->setText(modGENERAL::TextoRes(kCloseButton));
}

void StatementWindow::createTips() {
    m_textTip = std::make_unique<CTooltip>();
    m_gridTip = std::make_unique<CTooltip>();
    const auto create = [](CTooltip& tip, QWidget* control, int16_t title, const QString& text) {
        tip.setStyle(CTooltip::kBalloonStyle);
        tip.setIcon(1);
        tip.setTitle(modGENERAL::TextoRes(title));
        tip.setTipText(text);
        tip.Create(control);
        tip.setDelayTime(5000); // for a later Create; the tip made above keeps its delay
    };
    create(*m_textTip, Text1, kPreviousBalance, twoLines(kPreviousBalanceHint1, kPreviousBalanceHint2));
    create(*m_gridTip, ListView1, kEntriesTitle, twoLines(kEntriesHint1, kEntriesHint2));
}

dao::Database& StatementWindow::database() {
    return requireDatabase(m_database);
}

std::optional<int32_t> StatementWindow::chosenEmployee() const {
    const int index = Combo1->currentIndex();
    if (index < 0) return std::nullopt;
    return Combo1->itemData(index).toInt();
}

void StatementWindow::startFilling() {
    ListView1->setRedraw(false);
    ListView1->Clear();
}

void StatementWindow::loadedNow(const Loaded& loaded) {
    m_loaded = loaded;
    updateButtons();
}

void StatementWindow::clearLoaded() {
    m_loaded.reset();
    ListView1->Clear();
    ListView1->setVisible(true);
    ListView1->setRedraw(true);
    Text1->setText(kNoBalance);
    lATRAB->setText(kNoBalance);
    lTRAB->setText(kNoBalance);
    lTOT->setText(kNoFinalBalance);
    updateButtons();
}

void StatementWindow::showError(const VbError& error, const QString& procedure) const {
    showPlainError(error, {procedure, error_area::form(m_design.formName)});
}

void StatementWindow::updateButtons() {
    Command1->setEnabled(m_loaded.has_value());
    Command3->setEnabled(m_loaded.has_value());
}

void StatementWindow::Combo1_Click() {
    if (Carregando) return;
    ShowC();
}

void StatementWindow::DTPicker1_Change() {
    MesAlterado = true;
}

void StatementWindow::DTPicker1_LostFocus() {
    if (!MesAlterado || Carregando) return;
    MesAlterado = false;
    ShowC();
}

void StatementWindow::Command4_Click() {
    locOperador::LocalizaFunc(*Combo1);
}

void StatementWindow::loadPendingChange() {
    DTPicker1_LostFocus();
}

std::optional<int32_t> StatementWindow::statementEmployee() const {
    if (!m_loaded) return std::nullopt;
    return m_loaded->employee;
}

QString StatementWindow::statementEmployeeText() const {
    return Combo1->currentText();
}

StatementSource::Period StatementWindow::statementPeriod() const {
    return {m_loaded ? m_loaded->date : DTPicker1->Value(), m_design.wholeYear};
}

StatementSource::Totals StatementWindow::statementTotals() const {
    return {modGENERAL::TextoRes(kToWorkTotal),
            lATRAB->text(),
            modGENERAL::TextoRes(kWorkedTotal),
            lTRAB->text(),
            Label6->text(),
            lTOT->text()};
}

void StatementWindow::Command1_Click() {
    MontaExtrato(*this, StatementOutput::Preview);
}

void StatementWindow::Command3_Click() {
    MontaExtrato(*this, StatementOutput::Print);
}

void StatementWindow::Command2_Click() {
    reject();
}

void StatementWindow::Form_Unload() {
    storeRememberedEmployee(*Combo1);
    writeMesCorrente(DTPicker1->Value());
}

void StatementWindow::done(int result) {
    if (!m_unloaded) {
        m_unloaded = true;
        Form_Unload();
    }
    QDialog::done(result);
}
