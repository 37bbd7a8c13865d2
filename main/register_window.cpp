/*
 * Runs a register dialog from opening its records to closing it. openRecords fills the database
 * and the set, the browser then works on that set through a pointer, and Form_Unload takes
 * everything down in reverse. The four move handlers share one pattern: SaveP, the move, then
 * ShowP if the set moved.
 */
#include "main/register_window.h"

#include "controls/button.h"
#include "core/database_connection.h"
#include "forms/window_look.h"
#include "platform/error_report.h"

#include <QLabel>

RegisterWindow::RegisterWindow(QWidget* parent, QLabel* positionLabel, const QString& formName)
    : QDialog(parent), MF(window_look::moveButton(QStringLiteral("<<"))),
      MP(window_look::moveButton(QStringLiteral("<"))), MN(window_look::moveButton(QStringLiteral(">"))),
      ML(window_look::moveButton(QStringLiteral(">>"))), m_positionLabel(positionLabel),
      m_browser({MF, MP, MN, ML}, positionLabel, formName), m_formName(formName) {
    setObjectName(formName);
    connect(MF, &Button::clicked, this, &RegisterWindow::MF_Click);
    connect(MP, &Button::clicked, this, &RegisterWindow::MP_Click);
    connect(MN, &Button::clicked, this, &RegisterWindow::MN_Click);
    connect(ML, &Button::clicked, this, &RegisterWindow::ML_Click);
}

RegisterWindow::~RegisterWindow() = default;

bool RegisterWindow::openRecords(const std::function<dao::Recordset(dao::Database&)>& open) {
    m_database = modGENERAL::OpendDB(); // reports its own failure
    if (!m_database) return false;
    try {
        Registros.emplace(open(*m_database));
    } catch (const VbError& error) {
        reportFailure(error, QStringLiteral("Form_Load"));
        return false;
    }
    // The browser keeps this pointer, so it is set only once the set exists.
    m_browser.setRecords(&*Registros);
    return true;
}

void RegisterWindow::reportFailure(const VbError& error, const QString& procedure) const {
    showPlainError(error, {procedure, error_area::form(m_formName)});
}

void RegisterWindow::done(int result) {
    // Runs before the dialog finishes, while the window is still open.
    Form_Unload();
    QDialog::done(result);
}

void RegisterWindow::Form_Unload() {
    if (m_unloaded) return;
    // Set before SaveP, so a second call to done, even from within it, does not unload twice.
    m_unloaded = true;
    SaveP();
    // The browser lets go of the set before it is destroyed, and the set goes before its database.
    m_browser.setRecords(nullptr);
    Registros.reset();
    m_database.reset();
}

void RegisterWindow::MF_Click() {
    SaveP();
    // Also true when the move ran past an end and came back, so the same record is then shown
    // again.
    if (m_browser.move(RegisterBrowser::Move::First)) ShowP();
}

void RegisterWindow::MP_Click() {
    SaveP();
    if (m_browser.move(RegisterBrowser::Move::Previous)) ShowP();
}

void RegisterWindow::MN_Click() {
    SaveP();
    if (m_browser.move(RegisterBrowser::Move::Next)) ShowP();
}

void RegisterWindow::ML_Click() {
    SaveP();
    if (m_browser.move(RegisterBrowser::Move::Last)) ShowP();
}
