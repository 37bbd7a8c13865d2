#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The windows the main window and the registers open by name: the registers, and the hour-entry windows
// (entries/) and the report windows and printouts (reports/), which main/ may not include. app/ registers an
// opener for every name below before the main window loads; an item or button whose window has no opener (in a
// test that registers only some) is disabled. The caller is handed on, so that a printout can read the window
// that asked for it.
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
