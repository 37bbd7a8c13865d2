#pragma once

#include "reports/mirror_months.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

class CellGrid;
struct CompanyBlock;
class qcDocument;
class qcPrinter;

namespace dao {
class Database;
}

// The timesheet mirror "Espelho de Ponto": per employee a section on the standard page (whose footer counts
// the pages of the whole mirror), the company, the employee and the month, the day table, and the month totals
// over the line on which the employee signs; between two sections a separator that breaks the page.
namespace timesheet_mirror {

inline const QString kTitle = QStringLiteral("Espelho de Ponto");

// The totals as the window shows them: the captions of its labels and the amounts of its totals labels.
struct Totals {
    std::array<QString, 3> captions{};
    std::array<QString, 3> values{};
};

// Appends the section of `month`'s employee: the standard page set up again, the company block, the employee
// block (its name line without a key, as every section has one), a spacer, `days` as a table keyed by "x" and the
// employee's code (so that codes 1 and 12 never share a template), a spacer and the totals block with the
// employee's name alone under the signature line. False, having told the user, when the employee has no row: the
// mirror is abandoned. Database failures reach the caller.
[[nodiscard]] bool appendSection(qcPrinter& printer, dao::Database& database, const CompanyBlock& company,
                                 const mirror_months::EmployeeMonth& month, const CellGrid& days, const Totals& totals);

// The separator after the section of the employee at `position` in the window's list: a blank line keyed
// "xdxd" and the position, after which the page breaks.
void appendSeparator(qcDocument& document, int position);

} // namespace timesheet_mirror
