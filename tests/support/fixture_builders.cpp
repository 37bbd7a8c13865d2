/*
 * Builds databases by running SQL with bound values, in the order the keys need: a company, then
 * its employees, then the month rows that carry an employee's code. fillHourBank does all of this
 * on a new file, with values worked out from the employee and month numbers, so two runs give the
 * same rows.
 */
#include "tests/support/fixture_builders.h"

#include "core/database_connection.h"

#include <QDate>
#include <QFile>
#include <QStringList>

void makeDatabase(const QString& path, const QString& password) {
    dao::createDatabaseFile(path, programSchema(), password);
}

int32_t makeCompany(dao::Database& database, const QString& nome, std::optional<int32_t> code) {
    if (code) {
        database.Execute(QStringLiteral("INSERT INTO EMPRESAS (Codigo, Nome) VALUES (?, ?)"), {*code, nome});
        return *code;
    }
    database.Execute(QStringLiteral("INSERT INTO EMPRESAS (Nome) VALUES (?)"), {nome});
    return static_cast<int32_t>(database.LastInsertedRowId());
}

int32_t makeEmployee(dao::Database& database, const EmployeeSpec& spec) {
    database.Execute(QStringLiteral("INSERT INTO FUNCS (Nome, Empresa, DEPTO, CARGO, rescisao, admissao) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                     {spec.Nome, spec.Empresa, spec.DEPTO, spec.CARGO, spec.rescisao, QDate(2020, 1, 2)});
    const auto code = static_cast<int32_t>(database.LastInsertedRowId());
    // Matricula falls back on the code, which is known only once the row is in, so it takes a
    // second statement.
    database.Execute(QStringLiteral("UPDATE FUNCS SET Matricula = ? WHERE Codigo = ?"),
                     {spec.Matricula.value_or(code), code});
    return code;
}

namespace {

// Built once, on the first call: 5 columns plus 31 × 4 day columns, 129 in all. monthRow must
// append its values in this same order, as the placeholders are matched by position.
const QString& monthRowInsert() {
    static const QString insert = [] {
        QStringList names = {"Empresa", "Matricula", "mesano", "SaldoFinal", "Saldo_Ant"};
        for (int day = 1; day <= 31; ++day)
            names << QStringLiteral("ATrab_%1").arg(day) << QStringLiteral("Trab_%1").arg(day)
                  << QStringLiteral("Saldo_%1").arg(day) << QStringLiteral("Batidas_%1").arg(day);
        return QStringLiteral("INSERT INTO HORAS (%1) VALUES (%2)")
            .arg(names.join(", "), QStringList(names.size(), "?").join(", "));
    }();
    return insert;
}

} // namespace

void monthRow(dao::Database& database, const MonthRowSpec& spec) {
    QVariantList values = {spec.Empresa, spec.Matricula, spec.mesano, spec.SaldoFinal, spec.Saldo_Ant};
    for (int day = 1; day <= 31; ++day) {
        // Days 6, 7, 13, 14, 20, 21, 27 and 28 are off: zeros and no punches. On the others Saldo
        // is Trab minus ATrab: on day 15, 485 - 480 = 5.
        const bool working = day % 7 != 0 && day % 7 != 6;
        values << (working ? 480 : 0) << (working ? 470 + day % 20 : 0) << (working ? day % 20 - 10 : 0)
               << (working ? QVariant(QStringLiteral("08:0012:0013:0017:10          ")) : QVariant());
    }
    database.Execute(monthRowInsert(), values);
}

QString monthOf(int index) {
    // Index 13 gives month 13 % 12 + 1 = 2 and year 2015 + 1, so "02/2016". The index must not be
    // negative: -1 would give "00/2015".
    return QStringLiteral("%1/%2").arg(index % 12 + 1, 2, 10, QChar('0')).arg(2015 + index / 12);
}

void fillHourBank(const QString& path, int employees, int months) {
    makeDatabase(path);
    // The password here must match makeDatabase's default.
    dao::Database database = dao::Database::open(path, QStringLiteral(";pwd=358024"));
    static const QStringList kFirstNames = {"Ana", "Álvaro", "beatriz", "Caio", "Élida", "Fábio", "Gustavo", "Íris"};
    static const QStringList kDepartments = {"Vendas", "Produção", "Administração", "Logística"};
    dao::Transaction transaction(database);
    makeCompany(database, QStringLiteral("Empresa Modelo"));
    for (int employee = 1; employee <= employees; ++employee) {
        // Names out of code order, so the list's name order has work to do.
        const int scrambled = (employee * 7919) % 10007;
        const bool dismissed = employee % 10 == 0;
        // Employee 1 becomes "Íris 07919" and employee 2 "Íris 05831". As 10007 is prime, no
        // number comes twice among the first 10007 employees.
        makeEmployee(database, {.Nome = QStringLiteral("%1 %2")
                                            .arg(kFirstNames[scrambled % kFirstNames.size()])
                                            .arg(scrambled, 5, 10, QChar('0')),
                                .DEPTO = kDepartments[employee % kDepartments.size()],
                                .CARGO = QStringLiteral("Cargo %1").arg(employee % 13),
                                .rescisao = dismissed ? QVariant(QDate(2020, 1, 1).addDays(employee)) : QVariant()});
        // The loop number serves as the employee's code, which holds because the table started
        // empty. Balances stay within -300 to 300: employee 1 in month 0 gets 7 - 300 = -293.
        for (int month = 0; month < months; ++month)
            monthRow(database, {.Matricula = employee,
                                .mesano = monthOf(month),
                                .SaldoFinal = (employee * 7 + month * 13) % 601 - 300});
    }
    transaction.commit();
}
