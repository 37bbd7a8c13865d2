#include "main/employee_list.h"

#include "core/employees.h"
#include "core/minutes.h"
#include "core/month_balances.h"
#include "core/month_rows.h"
#include "core/record_helpers.h"
#include "core/row_limits.h"
#include "forms/employee_grid.h"
#include "platform/dao/database.h"

namespace employee_list {
namespace {

// The employee's bank balance: SQLite's sum where it is the program's, else each month row under a month key read by
// the program's rule, added up in 64 bits; an overflow of 32 bits, or a value that is no number, raises.
int32_t bankBalance(dao::Database& database, int32_t code, const QVariant& summed) {
    if (const std::optional<int64_t> whole = row_limits::wholeNumber(summed)) return month_rows::narrowMinutes(*whole);
    int64_t sum = 0;
    for (dao::Recordset rows = month_balances::finalBalancesOf(database, code); !rows.Eof(); rows.MoveNext())
        if (month_rows::isMonthKey(rows.Fields(0).Value()))
            sum = month_rows::addedMinutes(sum, month_rows::wholeMinutes(rows.Fields(1).Value()));
    return month_rows::narrowMinutes(sum);
}

} // namespace

QString balanceText(int32_t minutes) {
    return minutes == 0 ? QString() : modGENERAL::MinutosHora(minutes);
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
        row.Codigo = row_limits::employeeCode(rs.Fields(codigo).Value());
        row.Matricula = modGENERAL::SemNulo(rs.Fields(matricula).Value());
        row.Nome = modGENERAL::SemNulo(rs.Fields(nome).Value());
        row.Depto = modGENERAL::SemNulo(rs.Fields(depto).Value());
        row.Cargo = modGENERAL::SemNulo(rs.Fields(cargo).Value());
        row.dismissed = employees::dismissedAfter1900(rs.Fields(rescisao).Value());
        row.balance = bankBalance(database, row.Codigo, rs.Fields(saldo).Value());
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace employee_list
