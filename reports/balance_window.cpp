/*
 * Builds and runs the dialog frame that concrete balance reports derive from. The constructor lays
 * out the controls a Design asks for, Form_Load then opens the connection and sets the starting
 * choices, and both report buttons end in runReport, which calls the derived class's ShowRelat.
 * Form_Load has to return true before a report can run, since it is what fills Banco. Whether a
 * click wants a preview or a printout reaches ShowRelat through the member Visualizar, not through
 * a parameter.
 */
#include "reports/balance_window.h"

#include "controls/button.h"
#include "controls/caption_bar.h"
#include "controls/date_picker.h"
#include "core/database_connection.h"
#include "core/department_list.h"
#include "core/string_table.h"
#include "forms/window_look.h"
#include "platform/clock.h"
#include "platform/error_report.h"
#include "platform/vb_error.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>

namespace {

constexpr int16_t kCloseText = 120;
constexpr int16_t kPrintText = 123;
constexpr int16_t kDepartmentText = 128;
constexpr int16_t kPreviewText = 199;

} // namespace

// Combo1 stays null when the design has no departments, so code that touches it must test it
// first, as the methods below do.
BalanceWindow::BalanceWindow(QWidget* parent, const Design& design)
    : QDialog(parent), OsenXPForm1(new CaptionBar(design.caption)),
      Combo1(design.departments ? new QComboBox : nullptr), DTPicker1(new DatePicker),
      Command1(window_look::commandButton(modGENERAL::TextoRes(kPreviewText))),
      Command3(window_look::commandButton(modGENERAL::TextoRes(kPrintText))),
      Command2(window_look::commandButton(modGENERAL::TextoRes(kCloseText))),
      m_holdPreview(design.holdPreviewWhileRunning), m_formName(design.formName) {
    setObjectName(design.formName);
    setWindowTitle(design.caption);
    DTPicker1->setCustomFormat(design.pickerFormat);
    buildContent(design);
    connect(Command1, &Button::clicked, this, &BalanceWindow::Command1_Click);
    connect(Command3, &Button::clicked, this, &BalanceWindow::Command3_Click);
    connect(Command2, &Button::clicked, this, &BalanceWindow::Command2_Click);
}

// Defined here because the header merely forward-declares dao::Database, and the unique_ptr in
// Banco needs the complete type to delete it.
BalanceWindow::~BalanceWindow() = default;

void BalanceWindow::buildContent(const Design& design) {
    window_look::paintBackground(*this);
    auto* choices = new QHBoxLayout;
    if (Combo1) {
        auto* department = new QVBoxLayout;
        department->addWidget(new QLabel(modGENERAL::TextoRes(kDepartmentText)));
        department->addWidget(Combo1);
        // Stretch 1 against the period column's default of 0 gives the department list the spare
        // width.
        choices->addLayout(department, 1);
    }
    auto* period = new QVBoxLayout;
    // Just the exact format "yyyy" gives the year caption; another format, such as "MM/yyyy",
    // gives the month one.
    period->addWidget(
        new QLabel(design.pickerFormat == QStringLiteral("yyyy") ? QStringLiteral("Ano") : QStringLiteral("Mes/Ano")));
    period->addWidget(DTPicker1);
    choices->addLayout(period);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command3);
    // The stretch separates the two report buttons on the left from Command2 at the right end.
    buttons->addStretch();
    buttons->addWidget(Command2);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    body->addLayout(choices);
    body->addStretch(); // the choices under the caption bar, the buttons along the bottom
    body->addLayout(buttons);
    window_look::frameWindow(*this, OsenXPForm1, body, design.widthTwips, design.heightTwips);
}

bool BalanceWindow::Form_Load() {
    OsenXPForm1->setTheme(1);
    OsenXPForm1->InitForm();
    Banco = modGENERAL::OpendDB(); // says why when it fails
    if (!Banco) return false;
    DTPicker1->setValue(appClock().now().date());
    if (Combo1) {
        try {
            PopulaCombo1();
        } catch (const VbError& error) {
            // The list keeps "Todos os Departamentos": the report still runs for the whole company.
            showPlainError(error, {QStringLiteral("PopulaCombo1"), error_area::form(m_formName)});
        }
    }
    return true;
}

void BalanceWindow::PopulaCombo1() {
    ::PopulaCombo1(*Combo1, *Banco);
}

// Relies on PopulaCombo1 keeping the whole-company entry at index 0. With no selection Qt gives
// index -1, and that returns an empty string instead of nullopt, so a missing choice does not
// widen the report to the whole company.
std::optional<QString> BalanceWindow::chosenDepartment() const {
    if (!Combo1 || Combo1->currentIndex() == 0) return std::nullopt;
    return Combo1->currentIndex() < 0 ? QString() : Combo1->currentText();
}

dao::Database& BalanceWindow::database() {
    return requireDatabase(Banco);
}

void BalanceWindow::runReport(bool preview) {
    // Typing the picker cannot accept ends the click here, before the button or Visualizar has
    // changed.
    if (!DTPicker1->commitTyping()) return;
    if (m_holdPreview) Command1->setEnabled(false);
    // Has to be set before ShowRelat, which takes no argument and reads the mode from here.
    Visualizar = preview;
    try {
        ShowRelat();
    } catch (const VbError& error) {
        showPlainError(error, {QStringLiteral("ShowRelat"), error_area::form(m_formName)});
    }
    // Placed after the catch, so a report that failed with a VbError also gives the button back.
    if (m_holdPreview) Command1->setEnabled(true);
}

void BalanceWindow::Command1_Click() {
    runReport(true);
}

void BalanceWindow::Command3_Click() {
    runReport(false);
}

void BalanceWindow::Command2_Click() {
    reject();
}
