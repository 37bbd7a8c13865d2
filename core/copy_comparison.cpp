#include "core/copy_comparison.h"

#include "core/database_connection.h"
#include "core/month_rows.h"
#include "core/unreadable_values.h"
#include "platform/dao/database.h"
#include "platform/dao/schema_object.h"
#include "platform/failure_texts.h"
#include "platform/sort_keys.h"

#include <QCollator>
#include <algorithm>
#include <functional>
#include <future>
#include <limits>
#include <map>

namespace copy_comparison {
namespace {

const QString kMain = QStringLiteral("main");
// The name the copy is attached under while it is compared.
const QString kCopySchema = QStringLiteral("copia");

// How many employees the question names of each kind of months, how many months on one employee's line, and how many
// names of each kind of register rows.
constexpr size_t kEmployeesNamed = 4;
constexpr size_t kMonthsNamed = 6;
constexpr size_t kNamesNamed = 4;

QString quoted(const QString& identifier) {
    return u'"' + QString(identifier).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// The columns compared: the program's own (so every name in the statements is one the program wrote) that both
// tables have.
QStringList sharedColumns(dao::Database& database, const QString& table) {
    const auto columnsIn = [&](const QString& schema) {
        QStringList names;
        for (dao::Recordset rows = database.OpenRecordset(
                 QStringLiteral("SELECT name FROM pragma_table_info(?, ?) ORDER BY cid"), {table, schema});
             !rows.Eof(); rows.MoveNext())
            names << rows.Fields(0).Value().toString();
        return names;
    };
    const QStringList inUse = columnsIn(kMain);
    const QStringList inCopy = columnsIn(kCopySchema);
    QStringList shared;
    for (const dao::TableFields& programTable : dao::tablesOfSchema(programSchema()))
        if (programTable.table.compare(table, Qt::CaseInsensitive) == 0)
            for (const QString& field : programTable.fields)
                if (inUse.contains(field, Qt::CaseInsensitive) && inCopy.contains(field, Qt::CaseInsensitive))
                    shared << field;
    return shared;
}

// A table whose rows are compared under their unique key: `key` its columns, `shown` the columns read of each side's
// row for the question, `counts` the condition on a row (by its alias) that makes it count at all.
struct KeyedTable {
    QString table;
    QStringList key;
    QStringList shown{};
    std::function<QString(const QString& alias)> counts = [](const QString&) { return QStringLiteral("1"); };
};

// The rows of one table by what installing does to them. Each row is its key's values, then the `shown` values of
// the database's row and of the copy's (onlyInCopy: the copy's alone).
struct TableDifferences {
    std::vector<QVariantList> onlyInDatabase;
    std::vector<QVariantList> differing;
    std::vector<QVariantList> onlyInCopy;
};

QStringList columnsOf(const QString& alias, const QStringList& columns) {
    QStringList named;
    for (const QString& column : columns)
        named << alias + u'.' + quoted(column);
    return named;
}

// `c.k = d.k AND …`: the row of the other database under the same key. The key is unique in each (HORAS's
// UNIQUE, the registers' codes), so it names one row, through the index.
QString sameKey(const QStringList& keyColumns) {
    QStringList terms;
    for (const QString& key : keyColumns)
        terms << QStringLiteral("c.%1 = d.%1").arg(quoted(key));
    return terms.join(QStringLiteral(" AND "));
}

// Every value alike, exactly: IS, so that Null equals only Null, and BINARY over the names' case-blind PTBR.
QString sameValues(const QStringList& columns) {
    QStringList terms;
    for (const QString& column : columns)
        terms << QStringLiteral("d.%1 IS c.%1 COLLATE BINARY").arg(quoted(column));
    return terms.isEmpty() ? QStringLiteral("1") : terms.join(QStringLiteral(" AND "));
}

QVariantList valuesOf(dao::Recordset& row, int count) {
    QVariantList values;
    for (int i = 0; i < count; ++i)
        values << row.Fields(i).Value();
    return values;
}

// A row that does not count is as good as none: it is matched by no row of the other side, and matches none.
TableDifferences differences(dao::Database& database, const KeyedTable& keyed) {
    const QString table = quoted(keyed.table);
    const QString copy = quoted(kCopySchema);
    const QString inDatabase =
        QStringLiteral("SELECT %1, c.rowid IS NULL FROM main.%2 AS d LEFT JOIN %3.%2 AS c ON %4 AND %5 WHERE %6 AND "
                       "(c.rowid IS NULL OR NOT (%7))")
            .arg((columnsOf(QStringLiteral("d"), keyed.key + keyed.shown) + columnsOf(QStringLiteral("c"), keyed.shown))
                     .join(QStringLiteral(", ")),
                 table, copy, sameKey(keyed.key), keyed.counts(QStringLiteral("c")), keyed.counts(QStringLiteral("d")),
                 sameValues(sharedColumns(database, keyed.table)));
    const QString onlyInCopy =
        QStringLiteral("SELECT %1 FROM %3.%2 AS c WHERE %4 AND NOT EXISTS (SELECT 1 FROM main.%2 AS d WHERE %5 AND %6)")
            .arg(columnsOf(QStringLiteral("c"), keyed.key + keyed.shown).join(QStringLiteral(", ")), table, copy,
                 keyed.counts(QStringLiteral("c")), sameKey(keyed.key), keyed.counts(QStringLiteral("d")));
    const int read = static_cast<int>(keyed.key.size() + 2 * keyed.shown.size());

    TableDifferences found;
    for (dao::Recordset rows = database.OpenRecordset(inDatabase); !rows.Eof(); rows.MoveNext())
        (rows.Fields(read).Value().toBool() ? found.onlyInDatabase : found.differing).push_back(valuesOf(rows, read));
    for (dao::Recordset rows = database.OpenRecordset(onlyInCopy); !rows.Eof(); rows.MoveNext())
        found.onlyInCopy.push_back(valuesOf(rows, static_cast<int>(keyed.key.size() + keyed.shown.size())));
    return found;
}

void sortByName(std::vector<QString>& names) {
    const QCollator collator = sort_keys::textCollator();
    std::stable_sort(names.begin(), names.end(),
                     [&](const QString& one, const QString& other) { return collator.compare(one, other) < 0; });
}

// Each row by its name (the code, then the name in the database's row and in the copy's): one that the copy names
// otherwise with that name after it, "Bruno Costa (na cópia, Davi Souza)", unless the two read alike as shown.
RegisterChanges registerChanges(dao::Database& database, const QString& table) {
    const TableDifferences found = differences(database, {table, {QStringLiteral("Codigo")}, {QStringLiteral("Nome")}});
    const auto name = [](const QVariant& stored) { return unreadable_values::shownName(stored.toString()); };
    RegisterChanges changes;
    for (const QVariantList& row : found.onlyInDatabase)
        changes.onlyInDatabase.push_back(name(row.at(1)));
    for (const QVariantList& row : found.differing)
        changes.differing.push_back(name(row.at(1)) == name(row.at(2))
                                        ? name(row.at(1))
                                        : QStringLiteral("%1 (na cópia, %2)").arg(name(row.at(1)), name(row.at(2))));
    for (const QVariantList& row : found.onlyInCopy)
        changes.onlyInCopy.push_back(name(row.at(1)));
    for (std::vector<QString>* names : {&changes.onlyInDatabase, &changes.differing, &changes.onlyInCopy})
        sortByName(*names);
    return changes;
}

std::vector<Company> companiesIn(dao::Database& database, const QString& schema) {
    std::vector<Company> companies;
    for (dao::Recordset rows = database.OpenRecordset(
             QStringLiteral("SELECT Nome, CNPJ_CPF FROM %1.EMPRESAS ORDER BY Codigo").arg(quoted(schema)));
         !rows.Eof(); rows.MoveNext())
        companies.push_back({rows.Fields(0).Value().toString(), rows.Fields(1).Value().toString()});
    return companies;
}

QString digitsOf(const QString& text) {
    QString digits;
    for (const QChar c : text)
        if (c.isDigit()) digits += c;
    return digits;
}

// One company in both. The CNPJ (or CPF) is a company's identity where both have one: a company renamed after one of
// the two was made is still itself, and one of the same name with another number is another. Without a number on
// either side, the name tells, case aside, and blanks as a reader sees them: none at either end, one between words
// however many were typed; a blank name tells nothing.
bool sameCompany(const Company& one, const Company& other) {
    const QString taxId = digitsOf(one.taxId);
    const QString otherTaxId = digitsOf(other.taxId);
    if (!taxId.isEmpty() && !otherTaxId.isEmpty()) return taxId == otherTaxId;
    const QString name = one.name.simplified();
    return !name.isEmpty() && name.compare(other.name.simplified(), Qt::CaseInsensitive) == 0;
}

// Both sides' companies, where the copy has none of the database's.
void findOtherCompany(dao::Database& database, Comparison& comparison) {
    std::vector<Company> inCopy = companiesIn(database, kCopySchema);
    std::vector<Company> inUse = companiesIn(database, kMain);
    if (inCopy.empty() || inUse.empty()) return;
    for (const Company& company : inCopy)
        for (const Company& used : inUse)
            if (sameCompany(company, used)) return;
    comparison.copyCompanies = std::move(inCopy);
    comparison.databaseCompanies = std::move(inUse);
}

// The access password as the start reads it: the first row's, empty for none.
QString passwordIn(dao::Database& database, const QString& schema) {
    dao::Recordset config =
        database.OpenRecordset(QStringLiteral("SELECT cf1 FROM %1.Config ORDER BY rowid LIMIT 1").arg(quoted(schema)));
    return config.Eof() ? QString() : config.Fields(0).Value().toString();
}

PasswordChange passwordChange(dao::Database& database) {
    const QString inUse = passwordIn(database, kMain);
    const QString inCopy = passwordIn(database, kCopySchema);
    if (inUse == inCopy) return PasswordChange::None;
    if (inCopy.isEmpty()) return PasswordChange::Set;
    if (inUse.isEmpty()) return PasswordChange::Removed;
    return PasswordChange::Changed;
}

// Only a whole number can be an employee's code.
bool isCode(const QVariant& value) {
    return value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int;
}

// The employee as the question names him: his name in the database in use, else in the copy, else his code.
struct Named {
    QString name;
    bool found = false;
};

Named nameOf(dao::Database& database, const QVariant& employee) {
    if (isCode(employee))
        for (const QString& schema : {kMain, kCopySchema}) {
            dao::Recordset row = database.OpenRecordset(
                QStringLiteral("SELECT Nome FROM %1.FUNCS WHERE Codigo = ?").arg(quoted(schema)), {employee});
            if (!row.Eof()) return {unreadable_values::shownName(row.Fields(0).Value().toString()), true};
        }
    return {QStringLiteral("funcionário de código %1").arg(unreadable_values::stored(employee)), false};
}

// Newest first: a month key by its year and month, any other key after every month.
int64_t monthOrder(const QVariant& key) {
    if (!month_rows::isMonthKey(key)) return std::numeric_limits<int64_t>::min();
    const QString text = key.toString();
    return text.mid(3, 4).toLongLong() * 12 + text.left(2).toLongLong();
}

// One kind of month rows, by employee: each employee's months newest first, the employees by name (those found
// under no name after, by code).
std::vector<EmployeeMonths> byEmployee(dao::Database& database, const std::vector<QVariantList>& rows,
                                       std::map<QString, Named>& names) {
    std::vector<EmployeeMonths> employees;
    std::map<QString, size_t> indexOf; // by the code as stored, its type included
    for (const QVariantList& row : rows) {
        const QVariant& month = row.at(0);
        const QVariant& employee = row.at(1);
        const QString key = QString::number(employee.typeId()) + u':' + employee.toString();
        auto [at, added] = indexOf.try_emplace(key, employees.size());
        if (added) {
            auto name = names.find(key);
            if (name == names.end()) name = names.emplace(key, nameOf(database, employee)).first;
            employees.push_back({employee, name->second.name, {}});
        }
        employees[at->second].months.push_back(month);
    }
    for (EmployeeMonths& employee : employees)
        std::stable_sort(
            employee.months.begin(), employee.months.end(),
            [](const QVariant& one, const QVariant& other) { return monthOrder(one) > monthOrder(other); });
    const QCollator collator = sort_keys::textCollator();
    const auto found = [&](const EmployeeMonths& employee) {
        return names.at(QString::number(employee.employee.typeId()) + u':' + employee.employee.toString()).found;
    };
    std::stable_sort(employees.begin(), employees.end(), [&](const EmployeeMonths& one, const EmployeeMonths& other) {
        if (found(one) != found(other)) return found(one);
        if (!found(one)) return one.employee.toLongLong() < other.employee.toLongLong();
        return collator.compare(one.name, other.name) < 0;
    });
    return employees;
}

// A month row that holds nothing is as good as none (month_rows::emptyRowCondition): a window that only showed the
// month wrote it.
QString holdsAnything(const QString& row) {
    return QStringLiteral("NOT ") + month_rows::emptyRowCondition(row);
}

Comparison compared(dao::Database& database, const std::function<void()>& stillWorking) {
    Comparison comparison;
    findOtherCompany(database, comparison);
    // The hours' key in the order the grouping reads it: month, then employee.
    const TableDifferences hours = differences(
        database,
        {QStringLiteral("HORAS"), {QStringLiteral("mesano"), QStringLiteral("Matricula")}, {}, holdsAnything});
    stillWorking();
    std::map<QString, Named> names;
    comparison.lost = byEmployee(database, hours.onlyInDatabase, names);
    comparison.putBack = byEmployee(database, hours.differing, names);
    comparison.broughtBack = byEmployee(database, hours.onlyInCopy, names);
    comparison.employees = registerChanges(database, QStringLiteral("FUNCS"));
    comparison.companies = registerChanges(database, QStringLiteral("EMPRESAS"));
    stillWorking();
    comparison.password = passwordChange(database);
    comparison.databaseRestore = restore_log::lastIn(database, kMain);
    comparison.copyRestore = restore_log::lastIn(database, kCopySchema);
    return comparison;
}

// SQLite's first finding in the database in use; empty where it found nothing. The whole file is checked, every index
// held to its table (`integrity_check`), before anything is compared: the comparison finds rows through the unique
// keys, and an index that no longer matches its table would list as missing months that are there, or hide some that
// are not. Damage anywhere is told as damage, never described through what it spoils.
QString damageIn(dao::Database& database) {
    const QString found =
        database.OpenRecordset(QStringLiteral("PRAGMA main.integrity_check(1)")).Fields(0).Value().toString();
    if (found == QLatin1String("ok")) return QString();
    // The database it names is always the one in use.
    static const QString kWhichDatabase = QStringLiteral("*** in database main ***");
    return found.startsWith(kWhichDatabase) ? found.mid(kWhichDatabase.size()).trimmed() : found;
}

// The copy attached for as long as this lives.
class AttachedCopy {
public:
    AttachedCopy(dao::Database& inUse, const QString& copyPath) : m_database(inUse) {
        m_database.attachUnchanging(copyPath, kCopySchema);
    }
    ~AttachedCopy() {
        try {
            m_database.detach(kCopySchema);
        } catch (const dao::DaoError&) {
            // Left attached, read-only, until the connection closes, which the start's does right after.
        }
    }
    AttachedCopy(const AttachedCopy&) = delete;
    AttachedCopy& operator=(const AttachedCopy&) = delete;

private:
    dao::Database& m_database;
};

QString encodingOf(dao::Database& database) {
    return database.OpenRecordset(QStringLiteral("PRAGMA main.encoding")).Fields(0).Value().toString();
}

// SQLite attaches no database that keeps its texts in another encoding than the one it is attached to, and says so
// in words the user cannot act on.
QString whyNotAttached(dao::Database& inUse, const QString& copyPath, const dao::DaoError& error) {
    try {
        dao::Database copy = dao::Database::openReadOnly(copyPath);
        const QString inCopy = encodingOf(copy);
        const QString inDatabase = encodingOf(inUse);
        if (inCopy != inDatabase)
            return QStringLiteral("a cópia guarda os textos em %1, e o banco de dados atual em %2")
                .arg(inCopy, inDatabase);
    } catch (const dao::DaoError&) {
        // A copy that does not even open is told by the attach's own failure.
    }
    return afterColon(error.description());
}

// "1 mês", "5 meses"
QString counted(qsizetype count, const QString& one, const QString& many) {
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : many);
}

QString monthShown(const QVariant& key) {
    return month_rows::isMonthKey(key) ? key.toString() : unreadable_values::monthKey(QString(), key);
}

// "Bruno Costa: 04/2024, 03/2024", the months past the first few counted.
QString employeeLine(const EmployeeMonths& employee) {
    QStringList months;
    for (size_t i = 0; i < employee.months.size() && i < kMonthsNamed; ++i)
        months << monthShown(employee.months[i]);
    QString line = employee.name + QStringLiteral(": ") + months.join(QStringLiteral(", "));
    if (employee.months.size() > kMonthsNamed)
        line += QStringLiteral(" e mais ") + counted(qsizetype(employee.months.size() - kMonthsNamed),
                                                     QStringLiteral("mês"), QStringLiteral("meses"));
    return line;
}

// A kind of months under its heading: the first few employees a line each, then how many more months of how many more.
QString monthsParagraph(const QString& heading, const std::vector<EmployeeMonths>& employees) {
    QStringList lines{heading};
    size_t moreMonths = 0;
    for (size_t i = 0; i < employees.size(); ++i) {
        if (i < kEmployeesNamed)
            lines << employeeLine(employees[i]);
        else
            moreMonths += employees[i].months.size();
    }
    if (employees.size() > kEmployeesNamed)
        lines << QStringLiteral("e mais %1 de %2")
                     .arg(counted(qsizetype(moreMonths), QStringLiteral("mês"), QStringLiteral("meses")),
                          counted(qsizetype(employees.size() - kEmployeesNamed), QStringLiteral("funcionário"),
                                  QStringLiteral("funcionários")));
    return lines.join(u'\n');
}

// "a", "a e b", "a, b e c"
QString listed(const QStringList& items) {
    if (items.size() < 2) return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + items.last();
}

// "a, b, c, d e mais 3": the first few, then how many more.
QString someListed(const QStringList& items) {
    if (static_cast<size_t>(items.size()) <= kNamesNamed) return listed(items);
    return items.mid(0, kNamesNamed).join(QStringLiteral(", ")) +
           QStringLiteral(" e mais %1").arg(items.size() - static_cast<qsizetype>(kNamesNamed));
}

// "Padaria Silva (CNPJ 11.444.777/0001-61)"; a number of eleven digits is a person's, a CPF.
QString companyNamed(const Company& company) {
    const QString name = unreadable_values::shownName(company.name);
    if (company.taxId.trimmed().isEmpty()) return name;
    const QString kind = digitsOf(company.taxId).size() == 11 ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
    return QStringLiteral("%1 (%2 %3)").arg(name, kind, unreadable_values::shownName(company.taxId.trimmed()));
}

QStringList companiesNamed(const std::vector<Company>& companies) {
    QStringList named;
    for (const Company& company : companies)
        named << companyNamed(company);
    return named;
}

QString otherCompanyParagraph(const Comparison& comparison) {
    const std::vector<Company>& inCopy = comparison.copyCompanies;
    const std::vector<Company>& inUse = comparison.databaseCompanies;
    if (inCopy.empty()) return QString();
    const QString copy = inCopy.size() == 1 ? QStringLiteral("A cópia é de outra empresa: %1.")
                                            : QStringLiteral("A cópia é de outras empresas: %1.");
    const QString database = inUse.size() == 1 ? QStringLiteral("O banco de dados atual é da %1.")
                                               : QStringLiteral("O banco de dados atual é das empresas %1.");
    return copy.arg(someListed(companiesNamed(inCopy))) + u' ' + database.arg(someListed(companiesNamed(inUse)));
}

// A register's rows by what installing does to them, a line each: the first few names, then how many more.
struct RegisterHeadings {
    QString onlyInDatabase, differing, onlyInCopy;
};

QStringList registerLines(const RegisterChanges& changes, const RegisterHeadings& headings) {
    QStringList lines;
    const auto add = [&](const QString& heading, const std::vector<QString>& names) {
        if (!names.empty())
            lines << heading + QStringLiteral(": ") + someListed(QStringList(names.begin(), names.end()));
    };
    add(headings.onlyInDatabase, changes.onlyInDatabase);
    add(headings.differing, changes.differing);
    add(headings.onlyInCopy, changes.onlyInCopy);
    return lines;
}

QString registersParagraph(const Comparison& comparison) {
    static const RegisterHeadings employees{
        QStringLiteral("Funcionários que só existem no banco de dados atual e serão excluídos"),
        QStringLiteral("Funcionários que a cópia tem com outros dados e ficarão como estão nela"),
        QStringLiteral("Funcionários que só existem na cópia e serão incluídos")};
    static const RegisterHeadings companies{
        QStringLiteral("Empresas que só existem no banco de dados atual e serão excluídas"),
        QStringLiteral("Empresas que a cópia tem com outros dados e ficarão como estão nela"),
        QStringLiteral("Empresas que só existem na cópia e serão incluídas")};
    return (registerLines(comparison.employees, employees) + registerLines(comparison.companies, companies))
        .join(u'\n');
}

QString passwordParagraph(PasswordChange change) {
    switch (change) {
    case PasswordChange::Set:
        return QStringLiteral("O banco de dados atual tem senha de acesso e a cópia não tem: com a cópia instalada, o "
                              "Horalis deixa de pedir senha.");
    case PasswordChange::Changed:
        return QStringLiteral("O banco de dados atual tem uma senha de acesso e a cópia tem outra, ou a mesma gravada "
                              "de outro modo: com a cópia instalada, vale a senha que a cópia tem.");
    case PasswordChange::Removed:
        return QStringLiteral("O banco de dados atual não tem senha de acesso e a cópia tem: com a cópia instalada, o "
                              "Horalis passa a pedir a senha que a cópia tem.");
    case PasswordChange::None:
        break;
    }
    return QString();
}

// "17/12/2026 às 10:15:00"
QString when(const restore_log::Entry& restore) {
    return restore.at ? restore_log::shown(*restore.at) : QStringLiteral("data não registrada");
}

QString restoresParagraph(const Comparison& comparison) {
    const std::optional<restore_log::Entry>& inUse = comparison.databaseRestore;
    const std::optional<restore_log::Entry>& inCopy = comparison.copyRestore;
    if (!inUse && !inCopy)
        return QStringLiteral("Nenhuma restauração foi registrada no banco de dados atual nem na cópia.");
    if (!inUse)
        return QStringLiteral("Nenhuma restauração foi registrada no banco de dados atual; na cópia, a última foi "
                              "feita em %1.")
            .arg(when(*inCopy));
    if (inUse == inCopy)
        return QStringLiteral("A última restauração registrada no banco de dados atual e na cópia é a mesma, feita em "
                              "%1.")
            .arg(when(*inUse));
    return QStringLiteral("A última restauração registrada no banco de dados atual foi feita em %1; na cópia, %2.")
        .arg(when(*inUse), inCopy ? QStringLiteral("em ") + when(*inCopy) : QStringLiteral("nenhuma"));
}

// What "Sim" does, whichever of the two holds the later data.
const QString kReplaced = QStringLiteral("Instalar a cópia substitui todos os dados atuais, neste e nos outros "
                                         "computadores, pelos da cópia.");

// Why nothing was compared, and what installing does all the same.
QString notCompared(const Comparison& comparison) {
    QString why;
    switch (comparison.state) {
    case Comparison::State::DatabaseUnreadable:
        why = QStringLiteral("Não foi possível comparar a cópia com o banco de dados atual, que não pôde ser lido: "
                             "%1.")
                  .arg(afterColon(comparison.why));
        break;
    case Comparison::State::DatabaseDamaged:
        why = QStringLiteral("O banco de dados atual está danificado, e a cópia não foi comparada com ele: a "
                             "verificação de integridade do SQLite encontrou erros (%1).")
                  .arg(comparison.why);
        break;
    case Comparison::State::CopyNotCompared:
        why = QStringLiteral("Não foi possível comparar a cópia com o banco de dados atual: %1.").arg(comparison.why);
        break;
    case Comparison::State::Compared:
    case Comparison::State::NoDatabase:
        break;
    }
    return why + QStringLiteral("\n\n") + kReplaced;
}

} // namespace

bool Comparison::equal() const {
    return lost.empty() && putBack.empty() && broughtBack.empty() && !employees.any() && !companies.any() &&
           password == PasswordChange::None;
}

Comparison noDatabase() {
    return {.state = Comparison::State::NoDatabase};
}

Comparison unreadableDatabase(const QString& why) {
    return {.state = Comparison::State::DatabaseUnreadable, .why = why};
}

Comparison compare(dao::Database& database, const QString& copyPath, const std::function<void()>& stillWorking) {
    std::optional<AttachedCopy> copy;
    try {
        copy.emplace(database, copyPath);
    } catch (const dao::DaoError& error) {
        return {.state = Comparison::State::CopyNotCompared, .why = whyNotAttached(database, copyPath, error)};
    }
    // SQLite's check runs on a worker beside the comparison, through a connection of its own (or at the join, where no
    // thread can be had): nobody writes the file, and what the comparison finds counts only where the check finds
    // nothing. The worker is joined before this returns, whatever is thrown.
    std::future<QString> checking = std::async(std::launch::async | std::launch::deferred, [path = database.Name()] {
        dao::Database checked = dao::Database::openReadOnly(path);
        return damageIn(checked);
    });
    // A failure to read is the database's: the copy was checked whole before.
    const std::function<void()> working = stillWorking ? stillWorking : [] {};
    std::optional<Comparison> comparison;
    QString failure;
    try {
        comparison = compared(database, working);
    } catch (const dao::DaoError& error) {
        failure = error.description();
    }
    try {
        if (const QString damage = checking.get(); !damage.isEmpty())
            return {.state = Comparison::State::DatabaseDamaged, .why = dao::shownFromFile(damage)};
    } catch (const dao::DaoError& error) {
        return unreadableDatabase(error.description());
    }
    return comparison ? *comparison : unreadableDatabase(failure);
}

QString questionText(const Comparison& comparison) {
    if (comparison.state == Comparison::State::NoDatabase)
        return QStringLiteral("Não há banco de dados atual: a cópia passará a ser o banco de dados.");
    if (comparison.state != Comparison::State::Compared) return notCompared(comparison);
    QStringList paragraphs;
    if (comparison.equal()) {
        paragraphs << QStringLiteral("A cópia tem os mesmos dados do banco de dados atual: instalá-la não muda nenhum "
                                     "mês de horas, funcionário, empresa nem a senha de acesso.");
    } else {
        paragraphs << otherCompanyParagraph(comparison);
        if (!comparison.lost.empty())
            paragraphs << monthsParagraph(
                QStringLiteral("Meses que só existem no banco de dados atual e serão apagados:"), comparison.lost);
        if (!comparison.putBack.empty())
            paragraphs << monthsParagraph(
                QStringLiteral("Meses que a cópia tem com outros dados e ficarão como estão nela:"),
                comparison.putBack);
        if (!comparison.broughtBack.empty())
            paragraphs << monthsParagraph(QStringLiteral("Meses que só existem na cópia e serão incluídos:"),
                                          comparison.broughtBack);
        paragraphs << registersParagraph(comparison) << passwordParagraph(comparison.password);
    }
    paragraphs << restoresParagraph(comparison);
    if (!comparison.equal()) paragraphs << kReplaced;
    paragraphs.removeAll(QString());
    return paragraphs.join(QStringLiteral("\n\n"));
}

} // namespace copy_comparison
