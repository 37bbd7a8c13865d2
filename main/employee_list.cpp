#include "main/employee_list.h"

#include "core/employees.h"
#include "core/minutes.h"
#include "core/month_balances.h"
#include "core/record_helpers.h"
#include "forms/employee_grid.h"
#include "platform/dao/database.h"
#include "platform/vb_error.h"

#include <limits>

namespace employee_list {
namespace {

int32_t balanceOf(const QVariant& sum) {
    const qlonglong minutes = sum.toLongLong(); // Null (no month row) is 0
    if (minutes < std::numeric_limits<int32_t>::min() || minutes > std::numeric_limits<int32_t>::max())
        throw VbError(vb_errors::kOverflow, QStringLiteral("Estouro"));
    return static_cast<int32_t>(minutes);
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
        row.Codigo = rs.Fields(codigo).Value().toInt();
        row.Matricula = modGENERAL::SemNulo(rs.Fields(matricula).Value());
        row.Nome = modGENERAL::SemNulo(rs.Fields(nome).Value());
        row.Depto = modGENERAL::SemNulo(rs.Fields(depto).Value());
        row.Cargo = modGENERAL::SemNulo(rs.Fields(cargo).Value());
        row.dismissed = employees::dismissedAfter1900(rs.Fields(rescisao).Value());
        row.balance = balanceOf(rs.Fields(saldo).Value());
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace employee_list
