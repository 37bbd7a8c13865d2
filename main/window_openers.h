#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The windows the main window and the registers open by name: the registers, and the hour-entry windows
// (entries/) and the report windows and printouts (reports/), which main/ may not include. app/ registers an
// opener for every name below before the main window loads (app/window_registry.cpp); an item or button whose window
// has no opener (in a test that registers only some) is disabled. The caller is handed on, so that a printout can
// read the window that asked for it.
using Opener = std::function<void(QWidget& caller)>;

// The name of a window, or of a printout, that main/ opens: the window's class name, which is also the objectName
// its form shows under. Only the constants of opener_names are names: the main window's menu table, the windows that
// open a printout and app/'s registry all take a window's name from there, so an item and the opener registered for
// it are tied by the compiler, never by a text written twice.
class WindowName {
public:
    explicit constexpr WindowName(const char* name) : m_name(name) {}
    QString text() const { return QLatin1String(m_name); }
    operator QString() const { return text(); }

private:
    const char* m_name;
};

// Registers (or, with an empty opener, removes) the opener of the window `name`.
void setOpener(const WindowName& name, Opener opener);
bool hasOpener(const WindowName& name);
// The names that have an opener, in name order.
QStringList openerNames();
// Opens the window `name` for `caller` and returns when it has closed; nothing when it has no opener.
void runOpener(const WindowName& name, QWidget& caller);
// Forgets every opener (tests start from an empty table).
void clearOpeners();

namespace opener_names {
inline constexpr WindowName lManual{"lManual"};
inline constexpr WindowName lAcalc{"lAcalc"};
inline constexpr WindowName lAuto{"lAuto"};
inline constexpr WindowName frmZerar{"frmZerar"};
inline constexpr WindowName cadEmpresas{"cadEmpresas"};
inline constexpr WindowName cadFuncionariosBasico{"cadFuncionariosBasico"};
inline constexpr WindowName rlt_Manual{"rlt_Manual"};
inline constexpr WindowName rlt_Manual2{"rlt_Manual2"};
inline constexpr WindowName rlt_espelho{"rlt_espelho"};
inline constexpr WindowName rlt_ExtratoAno{"rlt_ExtratoAno"};
inline constexpr WindowName rlt_SaldoFunc{"rlt_SaldoFunc"};
inline constexpr WindowName rlt_SaldoDepto{"rlt_SaldoDepto"};
inline constexpr WindowName MontaExtrato{"MontaExtrato"};
inline constexpr WindowName ListaComSaldos{"ListaComSaldos"};
inline constexpr WindowName FichaEmpresa{"FichaEmpresa"};
inline constexpr WindowName FichaFuncionario{"FichaFuncionario"};
inline constexpr WindowName ListagemFuncionarios{"ListagemFuncionarios"};
} // namespace opener_names
