/*
 * Reads employees from an earlier database through a LegacySource and puts them in place of the
 * present ones. readEmployees takes both old tables, turns department codes into names and checks
 * each employee, raising LegacyReadError at the first value that does not fit. replaceEmployees
 * takes the finished list and writes it in one transaction, so an unreadable source is discovered
 * before anything is deleted.
 */
#include "main/legacy_import.h"

#include "core/companies.h"
#include "core/employees.h"
#include "core/month_rows.h"
#include "core/record_helpers.h"
#include "core/unreadable_values.h"
#include "platform/dao/database.h"
#include "platform/dao/schema_object.h"
#include "platform/legacy_reader_process.h"
#include "platform/vb_error.h"

#include <QCoreApplication>
#include <limits>
#include <optional>

namespace legacy_import {
namespace {

// The earlier version kept these in fields of 50 characters, as this one does.
constexpr qsizetype kLongestText = 50;

// " 7 " and "007" both give 7; an empty text, a fraction or a number beyond 64 bits gives none.
std::optional<qlonglong> wholeNumber(const QString& text) {
    bool ok = false;
    const qlonglong number = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qlonglong>(number) : std::nullopt;
}

// How a message names an employee: by his name, cut short as every box cuts one (a name too long for its field is
// one of the reasons told), or by his row when he has none.
QString employeeNamed(const QString& name, size_t row) {
    // Rows are counted from 0 in the code and from 1 in the message.
    return name.trimmed().isEmpty() ? QStringLiteral("da linha %1 da tabela FUNCS").arg(row + 1)
                                    : unreadable_values::shownName(name);
}

// The code is read in 64 bits and narrowed only after the range test, so "3000000000" is refused
// instead of wrapping to another employee's code. Zero and negative codes pass.
int32_t checkedCode(const QString& text, const QString& who) {
    if (text.trimmed().isEmpty()) throw LegacyReadError(QStringLiteral("o funcionário %1 não tem código").arg(who));
    const std::optional<qlonglong> code = wholeNumber(text);
    if (!code || *code < std::numeric_limits<int32_t>::min() || *code > std::numeric_limits<int32_t>::max())
        throw LegacyReadError(QStringLiteral("o código do funcionário %1 (\"%2\") não é um número inteiro válido")
                                  .arg(who, dao::shownFromFile(text)));
    return static_cast<int32_t>(*code);
}

// A text of exactly 50 characters passes; a longer one stops the import instead of being cut.
void checkLength(const QString& text, const QString& whatOf, const QString& who) {
    if (text.size() > kLongestText)
        throw LegacyReadError(
            QStringLiteral("%1 do funcionário %2 tem mais de %3 caracteres").arg(whatOf, who).arg(kLongestText));
}

} // namespace

QString fileFilter() {
    return QStringLiteral("VuruvEd.MDB (VuruvEd.mdb)");
}

std::unique_ptr<LegacySource> openInChildProcess(const QString& file) {
    return std::make_unique<ChildProcessLegacySource>(QCoreApplication::applicationFilePath(), file);
}

// Codes that are whole numbers are kept by value and the others by case-folded text, so an
// employee's "1" finds a department stored as "01", and "adm" finds "ADM". Rows without a code are
// left out.
DepartmentNames::DepartmentNames(const std::vector<LegacyRow>& rows) {
    for (const LegacyRow& row : rows) {
        const QString code = modGENERAL::SemNulo(row.at(0)).trimmed();
        const QString name = modGENERAL::SemNulo(row.at(1));
        if (code.isEmpty()) continue;
        // The first department with a code is the one a lookup finds.
        if (const std::optional<qlonglong> number = wholeNumber(code)) {
            // insert would overwrite an earlier entry, hence the test before it.
            if (!m_byNumber.contains(*number)) m_byNumber.insert(*number, name);
        } else if (const QString key = code.toCaseFolded(); !m_byText.contains(key)) {
            m_byText.insert(key, name);
        }
    }
}

// Has to trim, convert and fold exactly as the constructor does, or stored keys would be missed.
// An unknown code gives an empty name, not an error.
QString DepartmentNames::nameOf(const QString& code) const {
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty()) return {};
    if (const std::optional<qlonglong> number = wholeNumber(trimmed)) return m_byNumber.value(*number);
    return m_byText.value(trimmed.toCaseFolded());
}

DepartmentNames readDepartments(LegacySource& source) {
    return DepartmentNames(
        source.readTable(QStringLiteral("DEPTOS"), {QStringLiteral("CODIGO"), QStringLiteral("NOME")}));
}

std::vector<Employee> readEmployees(LegacySource& source) {
    // The order of these columns is what the row.at positions below rely on.
    const std::vector<LegacyRow> rows =
        source.readTable(QStringLiteral("FUNCS"), {QStringLiteral("codigo"), QStringLiteral("Nome"),
                                                   QStringLiteral("CTPS"), QStringLiteral("DEPTO")});
    const DepartmentNames departments = readDepartments(source);

    std::vector<Employee> employees;
    employees.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const LegacyRow& row = rows[i];
        Employee employee;
        employee.Nome = modGENERAL::SemNulo(row.at(1));
        // Settled before the code is checked, because the messages about a bad code already name
        // the employee.
        const QString who = employeeNamed(employee.Nome, i);
        employee.codigo = checkedCode(modGENERAL::SemNulo(row.at(0)), who);
        employee.CTPS = modGENERAL::SemNulo(row.at(2));
        // The length check below applies to the department's name, not to the code it was found
        // by.
        employee.DEPTO = departments.nameOf(modGENERAL::SemNulo(row.at(3)));
        checkLength(employee.Nome, QStringLiteral("o nome"), who);
        checkLength(employee.CTPS, QStringLiteral("a CTPS"), who);
        checkLength(employee.DEPTO, QStringLiteral("o departamento"), who);
        employees.push_back(std::move(employee));
    }
    return employees;
}

// The company that receives the imported employees: the one with the lowest code, or 1 when there
// is none. A code such as 40000 raises an overflow error, as it would not survive the cast to 16
// bits.
int16_t targetCompany(dao::Database& database) {
    const std::optional<qlonglong> lowest = companies::lowestCode(database);
    if (!lowest) return 1;
    const qlonglong value = *lowest;
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        throw VbError(
            vb_errors::kOverflow,
            QStringLiteral("o código %1 da primeira empresa não cabe no campo Empresa dos funcionários").arg(value));
    return static_cast<int16_t>(value);
}

// The commit is reached only once every employee has been added. showName runs inside the
// transaction, before each one is stored, so it should return quickly.
void replaceEmployees(dao::Database& database, const std::vector<Employee>& imported,
                      const std::function<void(const QString& name)>& showName) {
    dao::Transaction transaction(database);
    const int16_t company = targetCompany(database);
    employees::deleteAll(database);
    // Month rows are tied to employees by code, so rows left here would show up under imported
    // employees who happen to have the same codes.
    month_rows::deleteAll(database);
    for (const Employee& employee : imported) {
        showName(employee.Nome);
        employees::add(database, {employee.codigo, employee.Nome, employee.CTPS, employee.DEPTO, company});
    }
    transaction.commit();
}

} // namespace legacy_import
