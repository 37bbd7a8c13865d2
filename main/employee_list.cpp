#include "main/employee_list.h"

#include "core/employees.h"
#include "core/minutes.h"
#include "core/month_balances.h"
#include "core/month_rows.h"
#include "core/record_helpers.h"
#include "core/row_limits.h"
#include "core/unreadable_values.h"
#include "forms/employee_grid.h"
#include "platform/dao/database.h"

#include <limits>

namespace employee_list {
namespace {

std::optional<int32_t> fitting(int64_t minutes) {
    if (minutes < std::numeric_limits<int32_t>::min() || minutes > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(minutes);
}

// The employee's bank balance: SQLite's sum where it is the program's, else each month row under a month key read by
// the program's rule and added up in 64 bits; none when one of them cannot be read, or the sum passes 32 bits.
std::optional<int32_t> bankBalance(dao::Database& database, int32_t code, const QVariant& summed) {
    if (const std::optional<int64_t> whole = row_limits::wholeNumber(summed)) return fitting(*whole);
    int64_t sum = 0;
    for (dao::Recordset rows = month_balances::finalBalancesOf(database, code); !rows.Eof(); rows.MoveNext()) {
        if (!month_rows::isMonthKey(rows.Fields(0).Value())) continue;
        const std::optional<int32_t> balance = month_rows::readableMinutes(rows.Fields(1).Value());
        if (!balance) return std::nullopt;
        sum += *balance; // 32-bit balances, fewer than 2^31 rows: never past 64 bits
    }
    return fitting(sum);
}

// The employee's code, or none for one the program cannot hold.
std::optional<int32_t> employeeCode(const QVariant& stored) {
    try {
        return row_limits::employeeCode(stored);
    } catch (const VbError&) {
        return std::nullopt;
    }
}

} // namespace

QString balanceText(std::optional<int32_t> minutes) {
    if (!minutes) return unreadable_values::kMark;
    return *minutes == 0 ? QString() : modGENERAL::MinutosHora(*minutes);
}

QString rowText(const Row& row) {
    return employee_grid::rowText({row.Matricula, row.Nome, row.Depto, row.Cargo, balanceText(row.balance)});
}

std::vector<Row> read(dao::Database& database, int16_t empresa) {
    std::vector<Row> rows;
    dao::Recordset rs = month_balances::bankBalances(database, empresa);
    rows.reserve(static_cast<size_t>(rs.RecordCount()));
    const int codigo = rs.FieldIndex("Codigo");
    const int matricula = rs.FieldIndex("Matricula");
    const int nome = rs.FieldIndex("Nome");
    const int depto = rs.FieldIndex("Depto");
    const int rescisao = rs.FieldIndex("rescisao");
    const int cargo = rs.FieldIndex("Cargo");
    const int saldo = rs.FieldIndex("TKS");
    for (; !rs.Eof(); rs.MoveNext()) {
        Row row;
        const std::optional<int32_t> code = employeeCode(rs.Fields(codigo).Value());
        row.Codigo = code.value_or(0);
        row.Matricula = modGENERAL::SemNulo(rs.Fields(matricula).Value());
        row.Nome = modGENERAL::SemNulo(rs.Fields(nome).Value());
        row.Depto = modGENERAL::SemNulo(rs.Fields(depto).Value());
        row.Cargo = modGENERAL::SemNulo(rs.Fields(cargo).Value());
        row.dismissed = employees::dismissedAfter1900(rs.Fields(rescisao).Value());
        row.balance = code ? bankBalance(database, *code, rs.Fields(saldo).Value()) : std::nullopt;
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace employee_list
