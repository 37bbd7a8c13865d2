/*
 * Reads, adds and deletes rows of the employee table FUNCS through SQL. Lists of employees come
 * back as open recordsets for the caller to walk, while single answers pass through the
 * first-field helpers, which turn an absent row into nullopt. The lists by company and department
 * share one column list and one ordering. Adding an employee first asks nextCode whether the range
 * of codes still has room. The date functions at the end work on field values alone and need no
 * database.
 */
#include "core/employees.h"

#include "core/field_text.h"
#include "core/row_limits.h"
#include "platform/dao/recordset.h"

#include <QDateTime>
#include <limits>

namespace employees {

namespace {

// Ends inside the WHERE clause, so callers can append further AND conditions before kByName; the
// company stays the first parameter.
const QString kOfCompany =
    QStringLiteral("SELECT Codigo, Nome, CARGO, admissao, rescisao FROM FUNCS WHERE Empresa = ?");
// Codigo settles ties, so employees with the same name keep a fixed order.
const QString kByName = QStringLiteral(" ORDER BY Nome, Codigo");
// Null, empty and blank departments are one department, as the department lists leave them out.
const QString kWithoutDepartment = QStringLiteral(" AND TRIM(COALESCE(DEPTO, '')) = ''");

// DISTINCT compares by the column's collation, so "vendas" and "Vendas" come back once.
const QString kDepartments = QStringLiteral("SELECT DISTINCT DEPTO FROM FUNCS WHERE Empresa = ? AND DEPTO IS NOT NULL "
                                            "AND TRIM(DEPTO) <> '' ORDER BY DEPTO");

// Typing 123 finds the CPF 12345678901. Unlike with LIKE, a typed % or _ has no special meaning.
// An empty text matches every CPF that is not Null, so the first such employee by name is found.
const QString kCpfPrefix =
    QStringLiteral("SELECT Codigo FROM FUNCS WHERE substr(CPF, 1, length(?1)) = ?1 COLLATE PTBR ORDER BY Nome, Codigo");

const QString kInsert =
    QStringLiteral("INSERT INTO FUNCS (Matricula, Nome, CTPS, DEPTO, Empresa) VALUES (?, ?, ?, ?, ?)");

QStringList firstFieldTexts(dao::Recordset rows) {
    QStringList texts;
    for (; !rows.Eof(); rows.MoveNext())
        texts << modGENERAL::SemNulo(rows.Fields(0).Value());
    return texts;
}

// Keeps "no such row" (nullopt) apart from a row whose field is empty.
std::optional<QString> firstFieldText(dao::Recordset rows) {
    if (rows.Eof()) return std::nullopt;
    return modGENERAL::SemNulo(rows.Fields(0).Value());
}

// A code read whole: one beyond 32 bits is no employee's or company's, never one cut to fit.
std::optional<int32_t> firstFieldNumber(dao::Recordset rows) {
    if (rows.Eof()) return std::nullopt;
    const std::optional<int64_t> code = row_limits::wholeNumber(rows.Fields(0).Value());
    if (!code || *code < std::numeric_limits<int32_t>::min() || *code > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(*code);
}

} // namespace

dao::Recordset ofCompany(dao::Database& database, int32_t company) {
    return database.OpenRecordset(kOfCompany + kByName, {company});
}

// The comparison follows the column's collation, as DISTINCT does in kDepartments, so the one
// spelling listed there also fetches rows stored as "vendas" or "Vendas". Null never equals a
// parameter; those rows come from withoutDepartment.
dao::Recordset ofDepartment(dao::Database& database, int32_t company, const QString& department) {
    return database.OpenRecordset(kOfCompany + QStringLiteral(" AND DEPTO = ?") + kByName, {company, department});
}

dao::Recordset withoutDepartment(dao::Database& database, int32_t company) {
    return database.OpenRecordset(kOfCompany + kWithoutDepartment + kByName, {company});
}

bool anyWithoutDepartment(dao::Database& database, int32_t company) {
    return !database
                .OpenRecordset(QStringLiteral("SELECT Codigo FROM FUNCS WHERE Empresa = ?") + kWithoutDepartment +
                                   QStringLiteral(" LIMIT 1"),
                               {company})
                .Eof();
}

// A schema name cannot be bound as a parameter, so it is quoted into the text.
std::map<qint64, QString> namesByCode(dao::Database& database, const QString& schema) {
    std::map<qint64, QString> names;
    for (dao::Recordset rows =
             database.OpenRecordset(QStringLiteral("SELECT Codigo, Nome FROM %1.FUNCS").arg(dao::quoted(schema)));
         !rows.Eof(); rows.MoveNext())
        names.emplace(rows.Fields(0).Value().toLongLong(), rows.Fields(1).Value().toString());
    return names;
}

QStringList departmentsOf(dao::Database& database, int16_t company) {
    QStringList departments;
    for (dao::Recordset rows = database.OpenRecordset(kDepartments, {company}); !rows.Eof(); rows.MoveNext())
        departments << rows.Fields(0).Value().toString();
    return departments;
}

// Finds employees that a query by a valid company code would miss, such as those holding Null, 0
// or a text.
dao::Recordset withUnreadableCompany(dao::Database& database) {
    // Texts and blobs sort after every number: both ends of the index on Empresa, and its Nulls, sorted apart ("+"),
    // since read in the order of codes the whole table would be.
    return database.OpenRecordset(
        QStringLiteral("SELECT Codigo, Nome, Empresa FROM FUNCS WHERE Empresa IS NULL OR Empresa < 1 OR Empresa > %1 "
                       "ORDER BY +Codigo")
            .arg(row_limits::kHighestCompanyCode));
}

dao::Recordset pickerList(dao::Database& database) {
    return database.OpenRecordset(QStringLiteral("SELECT CODIGO, Matricula, NOME, CARGO FROM FUNCS ORDER BY NOME"));
}

dao::Recordset registerSet(dao::Database& database, int32_t company) {
    return database.OpenRecordset(QStringLiteral("SELECT * FROM FUNCS WHERE Empresa = ? ORDER BY Nome"), {company});
}

void deleteCurrent(dao::Recordset& registered) {
    registered.Delete();
}

dao::Recordset byCode(dao::Database& database, int32_t code) {
    return database.OpenRecordset(QStringLiteral("SELECT * FROM FUNCS WHERE CODIGO = ?"), {code});
}

std::optional<QString> nameOf(dao::Database& database, int32_t code) {
    return firstFieldText(database.OpenRecordset(QStringLiteral("SELECT Nome FROM FUNCS WHERE Codigo = ?"), {code}));
}

std::optional<int32_t> companyOf(dao::Database& database, int32_t code) {
    return firstFieldNumber(
        database.OpenRecordset(QStringLiteral("SELECT Empresa FROM FUNCS WHERE Codigo = ?"), {code}));
}

// Looks within one company only: the same number held in another company is not reported.
std::optional<QString> matriculaHolder(dao::Database& database, int32_t company, int32_t matricula) {
    return firstFieldText(database.OpenRecordset(
        QStringLiteral("SELECT Nome FROM FUNCS WHERE Empresa = ? AND Matricula = ?"), {company, matricula}));
}

// Covers all companies and gives one row even for an empty table, with a count of 0 and a Null
// maximum.
dao::Recordset matriculaCountAndHighest(dao::Database& database) {
    return database.OpenRecordset(QStringLiteral("SELECT COUNT(*), MAX(Matricula) FROM FUNCS"));
}

// Spans all companies and, unlike departmentsOf, keeps an entry for Null or blank values;
// allDepartments does the same.
QStringList allRoles(dao::Database& database) {
    return firstFieldTexts(database.OpenRecordset(QStringLiteral("SELECT DISTINCT CARGO FROM FUNCS ORDER BY CARGO")));
}

QStringList allDepartments(dao::Database& database) {
    return firstFieldTexts(database.OpenRecordset(QStringLiteral("SELECT DISTINCT DEPTO FROM FUNCS ORDER BY DEPTO")));
}

std::optional<int32_t> firstWithCpfPrefix(dao::Database& database, const QString& text) {
    return firstFieldNumber(database.OpenRecordset(kCpfPrefix, {text}));
}

// The insert names no Codigo, because SQLite assigns it, so the limit has to be checked
// beforehand. A next code equal to the limit is still accepted.
void add(dao::Database& database, const NewEmployee& employee) {
    if (nextCode(database) > row_limits::kHighestEmployeeCode)
        throw VbError(vb_errors::kOverflow, row_limits::employeeCodesUsedUp());
    database.Execute(kInsert,
                     {employee.matricula, employee.name, employee.workCard, employee.department, employee.company});
}

// SQLite's sequence remembers the highest code given even after its row is deleted. A SELECT
// without FROM yields exactly one row, with Null for a missing part, so the fields can be read
// without testing Eof.
int64_t nextCode(dao::Database& database) {
    dao::Recordset codes = database.OpenRecordset(QStringLiteral(
        "SELECT (SELECT seq FROM sqlite_sequence WHERE name = 'FUNCS'), (SELECT max(Codigo) FROM FUNCS)"));
    return row_limits::nextCode(codes.Fields(0).Value(), codes.Fields(1).Value());
}

// The sequence entry survives this, so new employees continue after the old codes instead of
// starting again at 1.
void deleteAll(dao::Database& database) {
    database.Execute(QStringLiteral("DELETE FROM FUNCS"));
}

// Only date variants count; Null or a date held as text gives nullopt. The day returned may still
// be invalid, which is why both callers test isValid.
std::optional<QDate> dayHeld(const QVariant& field) {
    if (field.typeId() == QMetaType::QDate) return field.toDate();
    if (field.typeId() == QMetaType::QDateTime) return field.toDateTime().date();
    return std::nullopt;
}

// 31/12/1900 itself gives false, 01/01/1901 gives true.
bool dismissedAfter1900(const QVariant& rescisao) {
    const std::optional<QDate> day = dayHeld(rescisao);
    return day && day->isValid() && *day > QDate(1900, 12, 31);
}

// Wider than dismissedAfter1900: a valid date before 1901 also counts, unless it is kNoDate.
bool holdsDismissalDate(const QVariant& rescisao) {
    const std::optional<QDate> day = dayHeld(rescisao);
    return day && day->isValid() && *day != kNoDate;
}

} // namespace employees
