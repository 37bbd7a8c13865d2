/*
 * Lets tests act on the program's windows as a user would, by calling the handler or clicking the
 * button behind each action. The opener list decides which form a test should wait for, since a
 * printout shows the preview instead of a window of its own name. Month and statement windows are
 * cast with a check that throws on a wrong window; the preview and print dialogs are cast without
 * one, so the caller must pass the right form.
 */
#include "tests/app/window_openings.h"

#include "controls/button.h"
#include "entries/month_window.h"
#include "grid/CellGrid.h"
#include "main/FrmMain.h"
#include "printing/dialogs/frmPreview.h"
#include "printing/dialogs/frmPrint.h"
#include "printing/dialogs/frmPrinting.h"
#include "reports/statement_window.h"

#include <QApplication>

std::unique_ptr<FrmMain> shownMainWindow() {
    auto window = std::make_unique<FrmMain>();
    window->show();
    QApplication::setActiveWindow(window.get());
    return window;
}

const QStringList& printoutOpeners() {
    static const QStringList printouts = {opener_names::MontaExtrato, opener_names::ListaComSaldos,
                                          opener_names::FichaEmpresa, opener_names::FichaFuncionario,
                                          opener_names::ListagemFuncionarios};
    return printouts;
}

QString formOpenedBy(const WindowName& name) {
    return printoutOpeners().contains(name) ? QStringLiteral("frmPreview") : name.text();
}

void openDay(QDialog& monthWindow, int day) {
    auto& month = dynamic_cast<MonthWindow&>(monthWindow);
    // Rows count from 0 and days from 1, so day 3 is row 2. The double-click handler takes no day,
    // hence the row is set first.
    month.ListView1->setRow(day - 1);
    month.ListView1_DblClick();
}

void previewStatement(QDialog& statementWindow) {
    dynamic_cast<StatementWindow&>(statementWindow).Command1_Click();
}

void printStatement(QDialog& statementWindow) {
    dynamic_cast<StatementWindow&>(statementWindow).Command3_Click();
}

void printOnOptions(QDialog& printOptions) {
    static_cast<frmPrint&>(printOptions).cmdPrint->click();
}

void activatePreview(QWidget& preview) {
    static_cast<frmPreview&>(preview).Form_Activate();
}

void activateProgress(QWidget& progress) {
    static_cast<frmPrinting&>(progress).Form_Activate();
}

QWidget* shownWindow(const QString& form) {
    // A hidden window of the same name is passed over; null means none is visible.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == form && window->isVisible()) return window;
    return nullptr;
}
