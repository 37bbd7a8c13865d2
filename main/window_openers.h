#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <string_view>
#include <utility>

class QWidget;

// The windows the main window and the registers open by name: the registers, and the hour-entry windows
// (entries/) and the report windows and printouts (reports/), which main/ may not include. app/ registers an
// opener for every name below before the main window loads (app/window_registry.cpp); an item or button whose window
// has no opener (in a test that registers only some) is disabled. The caller is handed on, so that a printout can
// read the window that asked for it.
using Opener = std::function<void(QWidget& caller)>;

// The name of a window, or of a printout, that main/ opens: the window's class name, which is also the objectName
// its form shows under. Only the names of opener_names::kListed are names (below): the main window's menu table, the
// windows that open a printout and app/'s registry all take a window's name from there.
class WindowName {
public:
    QString text() const { return QLatin1String(m_name); }
    operator QString() const { return text(); }
    friend constexpr bool operator==(const WindowName& a, const WindowName& b) {
        return std::string_view(a.m_name) == b.m_name;
    }

private:
    explicit constexpr WindowName(const char* name) : m_name(name) {}
    friend consteval WindowName listedName(std::string_view name);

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

// Every window and printout that main/ opens by name, once: the one list of them. app/ registers an opener for each
// (a test fails for one without), and the tests open each from it. A name is made only from this list, at compile
// time: a name missing here does not compile. One name a line, however the list grows (clang-format would re-pack it).
// clang-format off
inline constexpr const char* kListed[] = {
    "lManual",
    "lAcalc",
    "lAuto",
    "frmZerar",
    "cadEmpresas",
    "cadFuncionariosBasico",
    "rlt_Manual",
    "rlt_Manual2",
    "rlt_espelho",
    "rlt_ExtratoAno",
    "rlt_SaldoFunc",
    "rlt_SaldoDepto",
    "MontaExtrato",
    "ListaComSaldos",
    "FichaEmpresa",
    "FichaFuncionario",
    "ListagemFuncionarios",
};
// clang-format on

} // namespace opener_names

// The name `name` of opener_names::kListed; anything else is no constant expression, and the build stops there.
consteval WindowName listedName(std::string_view name) {
    for (const char* listed : opener_names::kListed)
        if (name == listed) return WindowName(listed);
    throw "not a name of opener_names::kListed";
}

namespace opener_names {

inline constexpr WindowName lManual = listedName("lManual");
inline constexpr WindowName lAcalc = listedName("lAcalc");
inline constexpr WindowName lAuto = listedName("lAuto");
inline constexpr WindowName frmZerar = listedName("frmZerar");
inline constexpr WindowName cadEmpresas = listedName("cadEmpresas");
inline constexpr WindowName cadFuncionariosBasico = listedName("cadFuncionariosBasico");
inline constexpr WindowName rlt_Manual = listedName("rlt_Manual");
inline constexpr WindowName rlt_Manual2 = listedName("rlt_Manual2");
inline constexpr WindowName rlt_espelho = listedName("rlt_espelho");
inline constexpr WindowName rlt_ExtratoAno = listedName("rlt_ExtratoAno");
inline constexpr WindowName rlt_SaldoFunc = listedName("rlt_SaldoFunc");
inline constexpr WindowName rlt_SaldoDepto = listedName("rlt_SaldoDepto");
inline constexpr WindowName MontaExtrato = listedName("MontaExtrato");
inline constexpr WindowName ListaComSaldos = listedName("ListaComSaldos");
inline constexpr WindowName FichaEmpresa = listedName("FichaEmpresa");
inline constexpr WindowName FichaFuncionario = listedName("FichaFuncionario");
inline constexpr WindowName ListagemFuncionarios = listedName("ListagemFuncionarios");

template <size_t... I> consteval std::array<WindowName, sizeof...(I)> listedNames(std::index_sequence<I...>) {
    return {listedName(kListed[I])...};
}
// Every name of kListed, in its order.
inline constexpr auto kAll = listedNames(std::make_index_sequence<std::size(kListed)>());

} // namespace opener_names
