#include "reports/statement_window.h"

#include "controls/CTooltip.h"
#include "controls/button.h"
#include "controls/caption_bar.h"
#include "controls/date_picker.h"
#include "controls/text_box.h"
#include "core/config_file.h"
#include "core/database_connection.h"
#include "core/error_report.h"
#include "core/first_failure.h"
#include "core/record_helpers.h"
#include "core/remembered_employee.h"
#include "core/string_table.h"
#include "forms/day_rows.h"
#include "forms/locOperador.h"
#include "forms/month_window_look.h"
#include "grid/CellGrid.h"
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
constexpr int16_t kToWorkTotal = 175;
constexpr int16_t kWorkedTotal = 176;
constexpr int16_t kPreviewButton = 199;
constexpr int16_t kPrintButton = 123;
constexpr int16_t kCloseButton = 120;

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
    month_window_look::createDayTips(*m_textTip, Text1, *m_gridTip, ListView1);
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

std::optional<month_rows::MonthTotals>
StatementWindow::rewriteAndList(dao::Recordset& row, FirstFailure& failures,
                                const std::function<void(int day, const month_rows::DayValues& values)>& addDay) {
    std::optional<month_rows::MonthTotals> totals;
    failures.attempt([&] { totals = month_rows::Recalc(database(), row); });
    ListView1->setVisible(false);
    ListView1->setRedraw(false);
    // A day that cannot be read is left out; the rest of the month is listed.
    for (int day = 1; day <= month_rows::kDaysInRow; ++day)
        failures.attempt([&] { addDay(day, month_rows::dayValues(row, day)); });
    ListView1->setRedraw(true);
    ListView1->setVisible(true);
    // Totals that could not be rewritten are taken as they are stored.
    failures.attempt([&] {
        if (!totals) totals = month_rows::storedTotals(row);
    });
    return totals;
}

void StatementWindow::endCalcula(const FirstFailure& failures) {
    if (failures.failure()) showError(*failures.failure(), QStringLiteral("Calcula"));
    // While the window loads it is not shown yet and keeps the focus it opens with.
    if (isVisible()) ListView1->setFocus();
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
    if (!DTPicker1->commitTyping()) return;
    MontaExtrato(*this, StatementOutput::Preview);
}

void StatementWindow::Command3_Click() {
    if (!DTPicker1->commitTyping()) return;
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
