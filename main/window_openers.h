#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The windows that main/ opens but does not build: those of later folders (entries/, reports/), the
// printouts, and windows whose work has not landed yet. app/ registers an opener for each window it has;
// the main window and the registers open them by name, and disable an item or button whose window has
// no opener. The caller is handed on, so that a printout can read the window that asked for it.
using Opener = std::function<void(QWidget& caller)>;

// Registers (or, with an empty opener, removes) the opener of the window `name`.
void setOpener(const QString& name, Opener opener);
bool hasOpener(const QString& name);
// The names that have an opener, in name order.
QStringList openerNames();
// Opens the window `name` for `caller` and returns when it has closed; nothing when it has no opener.
void runOpener(const QString& name, QWidget& caller);
// Forgets every opener (tests start from an empty table).
void clearOpeners();

// The names the openers are registered under.
namespace opener_names {
inline const QString lManual = QStringLiteral("lManual");
inline const QString lAcalc = QStringLiteral("lAcalc");
inline const QString lAuto = QStringLiteral("lAuto");
inline const QString frmZerar = QStringLiteral("frmZerar");
inline const QString cadEmpresas = QStringLiteral("cadEmpresas");
inline const QString cadFuncionariosBasico = QStringLiteral("cadFuncionariosBasico");
inline const QString rlt_Manual = QStringLiteral("rlt_Manual");
inline const QString rlt_Manual2 = QStringLiteral("rlt_Manual2");
inline const QString rlt_espelho = QStringLiteral("rlt_espelho");
inline const QString rlt_ExtratoAno = QStringLiteral("rlt_ExtratoAno");
inline const QString rlt_SaldoFunc = QStringLiteral("rlt_SaldoFunc");
inline const QString rlt_SaldoDepto = QStringLiteral("rlt_SaldoDepto");
inline const QString MontaExtrato = QStringLiteral("MontaExtrato");
inline const QString ListaComSaldos = QStringLiteral("ListaComSaldos");
inline const QString FichaEmpresa = QStringLiteral("FichaEmpresa");
inline const QString FichaFuncionario = QStringLiteral("FichaFuncionario");
inline const QString ListagemFuncionarios = QStringLiteral("ListagemFuncionarios");
} // namespace opener_names
