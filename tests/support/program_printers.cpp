// The program's small value types, printed field by field when a comparison of two of them fails:
// {toWork: 480, worked: 470, balance: -10, remark: "", punches: ""}.
#include "tests/support/value_printers.h"

#include "core/day_balance.h"
#include "core/month_rows.h"
#include "document/draw_target.h"
#include "entries/automatic_entry.h"
#include "entries/punch_rules.h"
#include "forms/day_rows.h"
#include "grid/cell_format_table.h"
#include "grid/draw_primitives.h"
#include "grid/grid_font.h"
#include "main/main_layout.h"
#include "reports/balance_figures.h"
#include "reports/mirror_lists.h"
#include "reports/year_balances.h"

#include <ostream>
#include <type_traits>

namespace {

// An enum goes out as its number, since a scoped enum has no operator<< of its own. Every other
// value goes through GoogleTest's PrintToString, which quotes text and finds a PrintTo overload
// for a type that has one, so a value inside another value is printed field by field too.
template <class T> void printField(std::ostream* out, const char* name, const T& value) {
    *out << name << ": ";
    // The choice is made at compile time, so the cast is never compiled for a type that cannot be
    // turned into a number. A bool is not an enum and stays true or false.
    if constexpr (std::is_enum_v<T>)
        *out << static_cast<long long>(value);
    else
        *out << ::testing::PrintToString(value);
}

// Takes one name and one value off the front and calls itself with what is left. For ("code", 7,
// "balance", -10) the first call writes `code: 7` and passes on ("balance", -10), which the second
// writes as `, balance: -10`. Names and values must come in pairs: a name without its value does
// not compile.
template <class T, class... Rest>
void printFrom(std::ostream* out, bool first, const char* name, const T& value, const Rest&... rest) {
    // The comma goes before each field but the first, so none is left hanging before the closing
    // brace.
    if (!first) *out << ", ";
    printField(out, name, value);
    // This must be `if constexpr`: with nothing left, a call without a name and a value would
    // match no function and break the build.
    if constexpr (sizeof...(Rest) > 0) printFrom(out, false, rest...);
}

// Prints {name: value, ...} from the names and values given in turn.
template <class... Fields> void printFields(std::ostream* out, const Fields&... fields) {
    *out << '{';
    // At least one pair is needed, as printFrom has no form for an empty list.
    printFrom(out, true, fields...);
    *out << '}';
}

} // namespace

// GoogleTest finds a PrintTo by looking in the namespace of the value's own type. This type is
// global, so its printer is too; the printers further down sit in the namespaces of theirs. One
// put elsewhere would be passed over silently, and the failure message would fall back on
// GoogleTest's general output.
void PrintTo(const CellLook& look, std::ostream* out) {
    printFields(out, "BackColor", look.BackColor, "ForeColor", look.ForeColor, "FontName", look.FontName, "HandPointer",
                look.HandPointer, "ImageIndex", look.ImageIndex);
}

// Names are plain strings that nothing ties to the members beside them: after renaming a member,
// change its string too.
void PrintTo(const FontSpec& font, std::ostream* out) {
    printFields(out, "name", font.name, "size", font.size, "bold", font.bold, "italic", font.italic, "underline",
                font.underline);
}

void PrintTo(const GridFont& font, std::ostream* out) {
    printFields(out, "Name", font.Name, "Size", font.Size, "Bold", font.Bold, "Italic", font.Italic, "Underline",
                font.Underline);
}

namespace grid {
// Edges, not a size: a rectangle from 10 to 30 across prints left: 10 and right: 30.
void PrintTo(const PixelRect& rect, std::ostream* out) {
    printFields(out, "left", rect.left, "top", rect.top, "right", rect.right, "bottom", rect.bottom);
}
} // namespace grid

namespace day_balance {
void PrintTo(const DayEntry& entry, std::ostream* out) {
    printFields(out, "ATrab", entry.ATrab, "Trab", entry.Trab, "Saldo", entry.Saldo, "Obs", entry.Obs);
}
} // namespace day_balance

namespace month_rows {
void PrintTo(const DayValues& day, std::ostream* out) {
    printFields(out, "toWork", day.toWork, "worked", day.worked, "balance", day.balance, "remark", day.remark,
                "punches", day.punches);
}

void PrintTo(const MonthTotals& totals, std::ostream* out) {
    printFields(out, "Total_ATrab", totals.Total_ATrab, "Total_Trab", totals.Total_Trab, "SaldoFinal",
                totals.SaldoFinal, "Saldo_Ant", totals.Saldo_Ant);
}

// The findings are a struct within the struct; their fields are printed on the same level as
// rowFound, so the message is one flat list and WriteFindings needs no printer of its own.
void PrintTo(const WrittenDays& written, std::ostream* out) {
    const unreadable_values::WriteFindings& found = written.found;
    printFields(out, "rowFound", written.rowFound, "unreadable", found.unreadable, "sumsPastLimits",
                found.sumsPastLimits, "beyondDayLimits", found.beyondDayLimits, "daysToMend", found.daysToMend,
                "absentDaysToMend", found.absentDaysToMend, "cleared", found.cleared);
}
} // namespace month_rows

namespace day_rows {
void PrintTo(const DayRow& row, std::ostream* out) {
    printFields(out, "day", row.day, "cells", row.cells, "tag", row.tag, "rowBackColor", row.rowBackColor,
                "cellBackColors", row.cellBackColors);
}
} // namespace day_rows

namespace main_layout {
// Unlike grid::PixelRect, this one holds a width and a height rather than right and bottom edges.
void PrintTo(const Rect& rect, std::ostream* out) {
    printFields(out, "left", rect.left, "top", rect.top, "width", rect.width, "height", rect.height);
}

void PrintTo(const PanelStack& stack, std::ostream* out) {
    printFields(out, "cadastroTop", stack.cadastroTop, "lancamentoTop", stack.lancamentoTop, "relatorioTop",
                stack.relatorioTop, "relatorioHeight", stack.relatorioHeight);
}
} // namespace main_layout

namespace punch_rules {
void PrintTo(const NormalisedPunch& punch, std::ostream* out) {
    printFields(out, "text", punch.text, "outcome", punch.outcome);
}

void PrintTo(const EnterOutcome& outcome, std::ostream* out) {
    printFields(out, "action", outcome.action, "text", outcome.text);
}

void PrintTo(const PunchDay& day, std::ostream* out) {
    printFields(out, "workedMinutes", day.workedMinutes, "anyPunch", day.anyPunch, "exitMissing", day.exitMissing);
}
} // namespace punch_rules

namespace automatic_entry {
void PrintTo(const MonthDays& month, std::ostream* out) {
    printFields(out, "month", month.month, "days", month.days);
}
} // namespace automatic_entry

namespace balance_figures {
void PrintTo(const EmployeeBalance& balance, std::ostream* out) {
    printFields(out, "name", balance.name, "department", balance.department, "balance", balance.balance, "unreadable",
                balance.unreadable);
}

void PrintTo(const DepartmentBalance& balance, std::ostream* out) {
    printFields(out, "department", balance.department, "employees", balance.employees, "sum", balance.sum, "unreadable",
                balance.unreadable);
}
} // namespace balance_figures

namespace year_balances {
void PrintTo(const EmployeeYear& year, std::ostream* out) {
    printFields(out, "name", year.name, "months", year.months, "total", year.total, "unreadable", year.unreadable);
}
} // namespace year_balances

namespace mirror_lists {
// A list of employees that differs is printed element by element through this same overload.
void PrintTo(const Employee& employee, std::ostream* out) {
    printFields(out, "code", employee.code, "name", employee.name);
}
} // namespace mirror_lists
