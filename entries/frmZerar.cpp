/*
 * Asks for a month and for either one employee or the whole active company, then deletes the hours
 * stored for that choice. Form_Load runs before the window is shown: it opens the connection the
 * later steps share and has PopFuncs fill the employee list, whose item data carry the employee
 * codes. Command1_Click settles the month and the choice, asks for confirmation and hands
 * deleteRows a function holding the deletion. deleteRows turns a VbError into an error box and a
 * false result, so the success message follows only a deletion that ended normally.
 */
#include "entries/frmZerar.h"

#include "controls/button.h"
#include "controls/caption_bar.h"
#include "controls/check_buttons.h"
#include "controls/date_picker.h"
#include "core/app_state.h"
#include "core/database_connection.h"
#include "core/employees.h"
#include "core/month_rows.h"
#include "core/record_helpers.h"
#include "core/unreadable_values.h"
#include "forms/locOperador.h"
#include "forms/search_picture.h"
#include "forms/window_look.h"
#include "platform/clock.h"
#include "platform/dao/database.h"
#include "platform/error_report.h"
#include "platform/ui_host.h"
#include "platform/vb_error.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>

namespace {

const QString kFormName = QStringLiteral("frmZerar");
// In twips, 15 to the pixel: 5490 by 2760 is 366 by 184 pixels.
constexpr int kWidthTwips = 5490;
constexpr int kHeightTwips = 2760;

// The whole company's month goes with one click: the question names what is lost.
QString companyQuestion(const QString& monthKey) {
    return QString::fromUtf8("Deseja mesmo excluir as horas lançadas de todos os funcionários desta empresa no mês ") +
           monthKey + QStringLiteral("?\r\n\r\nConfirma?");
}

QString employeeQuestion(const QString& name) {
    return QString::fromUtf8("Deseja mesmo excluir todas as horas lançadas para o funcionário\r\n") +
           unreadable_values::shownName(name) + QStringLiteral("\r\n\r\nConfirma?");
}

} // namespace

frmZerar::frmZerar(QWidget* parent)
    : QDialog(parent), xpFORM(new CaptionBar(QStringLiteral("Zerar horas"))),
      Option1(new OptionButton(QString::fromUtf8("Zerar tudo (ATENÇÃO)"))),
      Option2(new OptionButton(QStringLiteral("Zerar apenas o funcionário abaixo"))), Combo1(new QComboBox),
      OsenXPButton1(new Button), DT1(new DatePicker), Command1(window_look::commandButton(QStringLiteral("&Zerar"))),
      Command2(window_look::commandButton(QStringLiteral("&Cancelar"))) {
    setObjectName(kFormName);
    setWindowTitle(xpFORM->caption());
    Option1->setToolTip(QStringLiteral("Remove todos os lançamentos de todos os funcionários"));
    Option2->setToolTip(QString::fromUtf8("Remove os lançamentos apenas do funcionário escolhido"));
    // The window starts on the narrower choice, one employee. This is set before the handlers are
    // connected, so no handler runs for it; Combo1 is enabled from its creation, which already
    // agrees with this choice.
    Option2->setValue(1);
    OsenXPButton1->setPicture(searchPicture());
    // Keeps Enter from pressing the search button in this dialog.
    OsenXPButton1->setAutoDefault(false);
    DT1->setCustomFormat(QStringLiteral("MM/yyyy"));
    DT1->setToolTip(QString::fromUtf8("Escolha o período a ser apagado."));
    buildContent();
    connect(Option1, &OptionButton::Click, this, &frmZerar::Option1_Click);
    connect(Option2, &OptionButton::Click, this, &frmZerar::Option2_Click);
    connect(OsenXPButton1, &Button::clicked, this, &frmZerar::OsenXPButton1_Click);
    connect(Command1, &Button::clicked, this, &frmZerar::Command1_Click);
    connect(Command2, &Button::clicked, this, &frmZerar::Command2_Click);
}

// Defined here because the unique_ptr member needs the complete dao::Database to delete it, and
// the header only declares that class.
frmZerar::~frmZerar() = default;

void frmZerar::buildContent() {
    window_look::paintBackground(*this);
    auto* employee = new QHBoxLayout;
    employee->addSpacing(20);
    employee->addWidget(Combo1, 1);
    employee->addWidget(OsenXPButton1);
    auto* month = new QHBoxLayout;
    month->addWidget(new QLabel(QStringLiteral("Mes/Ano")));
    month->addWidget(DT1);
    month->addStretch();
    month->addWidget(Command1);
    month->addWidget(Command2);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 8, 10, 8);
    body->addWidget(Option1);
    body->addWidget(Option2);
    body->addLayout(employee);
    body->addStretch();
    body->addLayout(month);
    window_look::frameWindow(*this, xpFORM, body, kWidthTwips, kHeightTwips);
}

bool frmZerar::Form_Load() {
    xpFORM->setTheme(1);
    xpFORM->InitForm();
    DT1->setValue(appClock().now().date());
    // Must come before PopFuncs, which reads the employees through this connection.
    m_database = modGENERAL::OpendDB(); // reports its own failure
    return PopFuncs();
}

bool frmZerar::PopFuncs() {
    try {
        dao::Recordset rows = employees::ofCompany(requireDatabase(m_database), appState().EmpresaAtiva);
        Combo1->clear();
        // Rows for which codeOf gives no code are skipped, and tell() speaks once after the loop.
        // It comes before the empty check, so a company whose rows were all skipped also ends with
        // kNoEmployees.
        unreadable_values::LeftOutEmployees leftOut;
        for (; !rows.Eof(); rows.MoveNext())
            if (const std::optional<int32_t> code = leftOut.codeOf(rows("Codigo").Value(), rows("Nome").Value()))
                Combo1->addItem(modGENERAL::SemNulo(rows("Nome")), *code);
        leftOut.tell();
        if (Combo1->count() == 0) {
            msgBox(kNoEmployees, vb::vbInformation);
            reject();
            return false;
        }
        Combo1->setCurrentIndex(0);
        return true;
    } catch (const VbError& error) {
        showPlainError(error, {QStringLiteral("PopFuncs"), error_area::form(kFormName)});
        reject();
        return false;
    }
}

void frmZerar::Option1_Click() {
    // Reads the state of Option1 rather than which button was clicked, so both handlers can share
    // the same line and leave the list enabled exactly when one employee is to be chosen.
    Combo1->setEnabled(!Option1->isChecked());
}

void frmZerar::Option2_Click() {
    Combo1->setEnabled(!Option1->isChecked());
}

void frmZerar::OsenXPButton1_Click() {
    locOperador::LocalizaFunc(*Combo1);
}

void frmZerar::Command1_Click() {
    // Text still being typed in the picker has to be taken in before Value() is read; when it
    // cannot be, nothing is asked or deleted.
    if (!DT1->commitTyping()) return;
    const QString monthKey = month_rows::monthKey(DT1->Value());
    const int16_t company = appState().EmpresaAtiva;
    if (Option1->isChecked()) {
        // The second button, No, is the default, so a stray Enter deletes nothing.
        if (msgBox(companyQuestion(monthKey), vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2) != vb::vbYes)
            return;
        // The lambda captures locals by reference, which holds because deleteRows calls it before
        // returning and does not keep it.
        if (!deleteRows([&](dao::Database& database) { month_rows::deleteCompanyMonth(database, company, monthKey); }))
            return;
    } else {
        if (msgBox(employeeQuestion(Combo1->currentText()), vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2) !=
            vb::vbYes)
            return;
        const int32_t employee = Combo1->currentData().toInt();
        if (!deleteRows([&](dao::Database& database) {
                month_rows::deleteEmployeeMonth(database, company, employee, monthKey);
            }))
            return;
    }
    // Reached from both branches after a deletion without error. The window stays open, so another
    // month or employee can follow.
    msgBox(kHoursDeleted, vb::vbInformation);
}

bool frmZerar::deleteRows(const std::function<void(dao::Database&)>& deletion) {
    try {
        // The connection is asked for inside the try, so a VbError raised there is reported in the
        // same way as one from the deletion.
        deletion(requireDatabase(m_database));
        return true;
    } catch (const VbError& error) {
        showPlainError(error, {QStringLiteral("Command1_Click"), error_area::form(kFormName)});
        return false;
    }
}

void frmZerar::Command2_Click() {
    reject();
}
