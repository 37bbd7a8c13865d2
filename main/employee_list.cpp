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
#include "platform/dao/recordset.h"

#include <QList>
#include <QPair>
#include <limits>

namespace employee_list {
namespace {

QString sumPasses(const QString& name) {
    return QStringLiteral("o saldo de %1 (a soma dos meses passa dos limites do Horalis)")
        .arg(unreadable_values::shownName(name));
}

std::optional<int32_t> fitting(int64_t minutes) {
    if (minutes < std::numeric_limits<int32_t>::min() || minutes > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(minutes);
}

// The month rows under a code that is a fraction next to a listed employee's, each once however many employees it may
// belong to (Matricula, mesano), in the order met.
using FractionRows = QList<QPair<QVariant, QVariant>>;

// Each such row in words, naming the employees it may belong to (row_limits::codesAFractionMayBe).
QStringList fractionRowsNamed(dao::Database& database, const FractionRows& rows) {
    QStringList named;
    for (const auto& [matricula, key] : rows) {
        QStringList employees;
        for (const int32_t code : row_limits::codesAFractionMayBe(matricula))
            if (const std::optional<QString> name = employees::nameOf(database, code)) employees << *name;
        named << unreadable_values::fractionCodeRow(matricula, key, employees);
    }
    return named;
}

// The employee's bank balance: SQLite's sum where it is the program's, else each month row read by the program's rule
// and added up in 64 bits; none when one of them cannot be read (its balance, or its key, whose month nobody can
// tell), or the sum passes 32 bits, each named in `unreadable`, or when a row under a fraction next to his code may be
// one of his months, named once in `fractions`.
std::optional<int32_t> bankBalance(dao::Database& database, int32_t code, const QString& name, const QVariant& summed,
                                   QStringList& unreadable, FractionRows& fractions) {
    if (const std::optional<int64_t> whole = row_limits::wholeNumber(summed)) {
        const std::optional<int32_t> balance = fitting(*whole);
        if (!balance) unreadable << sumPasses(name);
        return balance;
    }
    int64_t sum = 0;
    bool readable = true;
    for (dao::Recordset rows = month_balances::finalBalancesOf(database, code); !rows.Eof(); rows.MoveNext()) {
        const QVariant matricula = rows.Fields(0).Value();
        const QVariant key = rows.Fields(1).Value();
        if (row_limits::wholeNumber(matricula) != code) {
            if (!fractions.contains({matricula, key})) fractions.append({matricula, key});
            readable = false;
            continue;
        }
        const QVariant stored = rows.Fields(2).Value();
        const std::optional<int32_t> balance = month_rows::readableMinutes(stored);
        if (!month_rows::isMonthKey(key))
            unreadable << unreadable_values::monthKey(name, key);
        else if (!balance)
            unreadable << unreadable_values::monthBalance(name, key.toString(), stored);
        readable = readable && balance && month_rows::isMonthKey(key);
        if (readable) sum += *balance; // 32-bit balances, fewer than 2^31 rows: never past 64 bits
    }
    if (!readable) return std::nullopt;
    const std::optional<int32_t> balance = fitting(sum);
    if (!balance) unreadable << sumPasses(name);
    return balance;
}

// The employees and month rows that no company's list would show, each once.
QStringList leftOutOfEveryList(dao::Database& database) {
    QStringList leftOut;
    for (dao::Recordset rows = employees::withUnreadableCompany(database); !rows.Eof(); rows.MoveNext())
        leftOut << unreadable_values::companyUnreadable(modGENERAL::SemNulo(rows("Nome")),
                                                        rows("Codigo").Value().toInt(), rows("Empresa").Value());
    for (dao::Recordset rows = month_balances::unownedRows(database); !rows.Eof(); rows.MoveNext())
        leftOut << unreadable_values::unownedMonth(rows("Matricula").Value(), rows("mesano").Value());
    return leftOut;
}

} // namespace

QString balanceText(std::optional<int32_t> minutes) {
    if (!minutes) return unreadable_values::kMark;
    return *minutes == 0 ? QString() : modGENERAL::MinutosHora(*minutes);
}

QString rowText(const Row& row) {
    return employee_grid::rowText({row.Matricula, row.Nome, row.Depto, row.Cargo, balanceText(row.balance)});
}

Listing read(dao::Database& database, int16_t empresa) {
    Listing listing;
    std::vector<Row>& rows = listing.rows;
    dao::Recordset rs = month_balances::bankBalances(database, empresa);
    rows.reserve(static_cast<size_t>(rs.RecordCount()));
    const int codigo = rs.FieldIndex("Codigo");
    const int matricula = rs.FieldIndex("Matricula");
    const int nome = rs.FieldIndex("Nome");
    const int depto = rs.FieldIndex("Depto");
    const int rescisao = rs.FieldIndex("rescisao");
    const int cargo = rs.FieldIndex("Cargo");
    const int saldo = rs.FieldIndex("TKS");
    FractionRows fractions;
    for (; !rs.Eof(); rs.MoveNext()) {
        Row row;
        const std::optional<int32_t> code = row_limits::readableEmployeeCode(rs.Fields(codigo).Value());
        row.Codigo = code.value_or(0);
        row.Matricula = modGENERAL::SemNulo(rs.Fields(matricula).Value());
        row.Nome = modGENERAL::SemNulo(rs.Fields(nome).Value());
        row.Depto = modGENERAL::SemNulo(rs.Fields(depto).Value());
        row.Cargo = modGENERAL::SemNulo(rs.Fields(cargo).Value());
        row.dismissed = employees::dismissedAfter1900(rs.Fields(rescisao).Value());
        if (code) {
            row.balance =
                bankBalance(database, *code, row.Nome, rs.Fields(saldo).Value(), listing.unreadable, fractions);
        } else {
            row.balance.reset();
            listing.unreadable << unreadable_values::employeeCode(row.Nome, rs.Fields(codigo).Value());
        }
        rows.push_back(std::move(row));
    }
    listing.leftOut = leftOutOfEveryList(database) + fractionRowsNamed(database, fractions);
    return listing;
}

} // namespace employee_list
