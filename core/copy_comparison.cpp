#include "core/copy_comparison.h"

#include "core/database_connection.h"
#include "core/employees.h"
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

// Each of `columns`, quoted, in `pattern` (%1), joined by `separator`: "d.a, d.b", "c.k = d.k AND …".
QString each(const QStringList& columns, const QString& pattern, const QString& separator) {
    QStringList terms;
    for (const QString& column : columns)
        terms << pattern.arg(dao::quoted(column));
    return terms.join(separator);
}

// The columns compared: the program's own (so every name in the statements is one the program wrote) that both
// tables have.
QStringList sharedColumns(dao::Database& database, const QString& table) {
    const QStringList inUse = database.FieldNames(table, kMain);
    const QStringList inCopy = database.FieldNames(table, kCopySchema);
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

// A row that does not count matches none of the other side. The row of the other side is the one under the same key,
// unique in each (HORAS's UNIQUE, the registers' codes), found through the index; its values are alike when every one
// is, exactly: IS, so that Null equals only Null, and BINARY over the names' case-blind PTBR.
TableDifferences differences(dao::Database& database, const KeyedTable& keyed) {
    const QString table = dao::quoted(keyed.table);
    const QString copy = dao::quoted(kCopySchema);
    const QString sameKey = each(keyed.key, QStringLiteral("c.%1 = d.%1"), QStringLiteral(" AND "));
    const QStringList compared = sharedColumns(database, keyed.table);
    const QString sameValues =
        compared.isEmpty() ? QStringLiteral("1")
                           : each(compared, QStringLiteral("d.%1 IS c.%1 COLLATE BINARY"), QStringLiteral(" AND "));
    QStringList read{each(keyed.key + keyed.shown, QStringLiteral("d.%1"), QStringLiteral(", "))};
    if (!keyed.shown.isEmpty()) read << each(keyed.shown, QStringLiteral("c.%1"), QStringLiteral(", "));
    const QString inDatabase =
        QStringLiteral("SELECT %1, c.rowid IS NULL FROM main.%2 AS d LEFT JOIN %3.%2 AS c ON %4 AND %5 WHERE %6 AND "
                       "(c.rowid IS NULL OR NOT (%7))")
            .arg(read.join(QStringLiteral(", ")), table, copy, sameKey, keyed.counts(QStringLiteral("c")),
                 keyed.counts(QStringLiteral("d")), sameValues);
    const QString onlyInCopy =
        QStringLiteral("SELECT %1 FROM %3.%2 AS c WHERE %4 AND NOT EXISTS (SELECT 1 FROM main.%2 AS d WHERE %5 AND %6)")
            .arg(each(keyed.key + keyed.shown, QStringLiteral("c.%1"), QStringLiteral(", ")), table, copy,
                 keyed.counts(QStringLiteral("c")), sameKey, keyed.counts(QStringLiteral("d")));
    const auto valuesOf = [](dao::Recordset& row, qsizetype count) {
        QVariantList values;
        for (int i = 0; i < count; ++i)
            values << row.Fields(i).Value();
        return values;
    };
    const qsizetype inBoth = keyed.key.size() + 2 * keyed.shown.size();
    TableDifferences found;
    for (dao::Recordset rows = database.OpenRecordset(inDatabase); !rows.Eof(); rows.MoveNext())
        (rows.Fields(int(inBoth)).Value().toBool() ? found.onlyInDatabase : found.differing)
            .push_back(valuesOf(rows, inBoth));
    for (dao::Recordset rows = database.OpenRecordset(onlyInCopy); !rows.Eof(); rows.MoveNext())
        found.onlyInCopy.push_back(valuesOf(rows, keyed.key.size() + keyed.shown.size()));
    return found;
}

// Each row by its name, in name order: one the copy names otherwise with that name after it, "Bruno Costa (na cópia,
// Davi Souza)", unless the two read alike as shown.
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
    const QCollator collator = sort_keys::textCollator();
    for (std::vector<QString>* names : {&changes.onlyInDatabase, &changes.differing, &changes.onlyInCopy})
        std::stable_sort(names->begin(), names->end(),
                         [&](const QString& one, const QString& other) { return collator.compare(one, other) < 0; });
    return changes;
}

// Both sides' companies, where the copy has none of the database's.
void findOtherCompany(dao::Database& database, Comparison& comparison) {
    std::vector<companies::Listed> inCopy = companies::inCodeOrder(database, kCopySchema);
    std::vector<companies::Listed> inUse = companies::inCodeOrder(database, kMain);
    if (inCopy.empty() || inUse.empty()) return;
    for (const companies::Listed& company : inCopy)
        for (const companies::Listed& used : inUse)
            if (companies::sameCompany(company, used)) return;
    comparison.copyCompanies = std::move(inCopy);
    comparison.databaseCompanies = std::move(inUse);
}

// The access password as the start reads it, of each side: the first row's, empty for none.
PasswordChange passwordChange(dao::Database& database) {
    const auto passwordIn = [&](const QString& schema) {
        dao::Recordset config = database.OpenRecordset(
            QStringLiteral("SELECT cf1 FROM %1.Config ORDER BY rowid LIMIT 1").arg(dao::quoted(schema)));
        return config.Eof() ? QString() : config.Fields(0).Value().toString();
    };
    const QString inUse = passwordIn(kMain);
    const QString inCopy = passwordIn(kCopySchema);
    if (inUse == inCopy) return PasswordChange::None;
    if (inCopy.isEmpty()) return PasswordChange::Set;
    if (inUse.isEmpty()) return PasswordChange::Removed;
    return PasswordChange::Changed;
}

// Newest first: a month key by its year and month, any other key after every month.
int64_t monthOrder(const QVariant& key) {
    if (!month_rows::isMonthKey(key)) return std::numeric_limits<int64_t>::min();
    const QString text = key.toString();
    return text.mid(3, 4).toLongLong() * 12 + text.left(2).toLongLong();
}

// One kind of month rows, by employee: each employee's months newest first, the employees by name, those under no
// name after, by code; only a whole number can be an employee's code.
std::vector<EmployeeMonths> byEmployee(const std::vector<QVariantList>& rows, const std::map<qint64, QString>& names) {
    std::vector<EmployeeMonths> employees;
    std::map<QString, size_t> indexOf; // by the code as stored, its type included
    for (const QVariantList& row : rows) {
        const QVariant& code = row.at(1);
        const auto [at, added] =
            indexOf.try_emplace(QString::number(code.typeId()) + u':' + code.toString(), employees.size());
        if (added) {
            const bool whole = code.typeId() == QMetaType::LongLong || code.typeId() == QMetaType::Int;
            const auto name = whole ? names.find(code.toLongLong()) : names.end();
            employees.push_back({code,
                                 name != names.end()
                                     ? name->second
                                     : QStringLiteral("funcionário de código %1").arg(unreadable_values::stored(code)),
                                 {},
                                 name != names.end()});
        }
        employees[at->second].months.push_back(row.at(0));
    }
    for (EmployeeMonths& employee : employees)
        std::stable_sort(
            employee.months.begin(), employee.months.end(),
            [](const QVariant& one, const QVariant& other) { return monthOrder(one) > monthOrder(other); });
    const QCollator collator = sort_keys::textCollator();
    std::stable_sort(employees.begin(), employees.end(), [&](const EmployeeMonths& one, const EmployeeMonths& other) {
        if (one.named != other.named) return one.named;
        if (!one.named) return one.employee.toLongLong() < other.employee.toLongLong();
        return collator.compare(one.name, other.name) < 0;
    });
    return employees;
}

Comparison compared(dao::Database& database, const std::function<void()>& stillWorking) {
    Comparison comparison;
    findOtherCompany(database, comparison);
    // The hours' key in the order the grouping reads it: month, then employee. A month row that holds nothing is as
    // good as none (month_rows::emptyRowCondition): a window that only showed the month wrote it.
    const TableDifferences hours = differences(
        database, {QStringLiteral("HORAS"), {QStringLiteral("mesano"), QStringLiteral("Matricula")}, {}, [](auto& row) {
                       return QStringLiteral("NOT ") + month_rows::emptyRowCondition(row);
                   }});
    stillWorking();
    // Each employee as named in the database in use, else in the copy.
    std::map<qint64, QString> names = employees::namesByCode(database, kMain);
    names.merge(employees::namesByCode(database, kCopySchema));
    comparison.lost = byEmployee(hours.onlyInDatabase, names);
    comparison.putBack = byEmployee(hours.differing, names);
    comparison.broughtBack = byEmployee(hours.onlyInCopy, names);
    comparison.employees = registerChanges(database, QStringLiteral("FUNCS"));
    comparison.companies = registerChanges(database, QStringLiteral("EMPRESAS"));
    stillWorking();
    comparison.password = passwordChange(database);
    comparison.databaseRestore = restore_log::lastIn(database, kMain);
    comparison.copyRestore = restore_log::lastIn(database, kCopySchema);
    return comparison;
}

// SQLite's first finding in the database in use; empty where it found nothing. Damage is never described through what
// it spoils: an index out of step with its table would list as missing months that are there, or hide some.
QString damageIn(dao::Database& database) {
    const QString found =
        database.OpenRecordset(QStringLiteral("PRAGMA main.integrity_check(1)")).Fields(0).Value().toString();
    if (found == QLatin1String("ok")) return QString();
    // The database it names is always the one in use.
    static const QString kWhichDatabase = QStringLiteral("*** in database main ***");
    return found.startsWith(kWhichDatabase) ? found.mid(kWhichDatabase.size()).trimmed() : found;
}

// SQLite attaches no database whose texts are in another encoding, and says so in words the user cannot act on.
QString whyNotAttached(dao::Database& inUse, const QString& copyPath, const dao::DaoError& error) {
    const auto encodingOf = [](dao::Database& database) {
        return database.OpenRecordset(QStringLiteral("PRAGMA main.encoding")).Fields(0).Value().toString();
    };
    try {
        dao::Database copy = dao::Database::openReadOnly(copyPath);
        if (const QString inCopy = encodingOf(copy), inDatabase = encodingOf(inUse); inCopy != inDatabase)
            return QStringLiteral("a cópia guarda os textos em %1, e o banco de dados atual em %2")
                .arg(inCopy, inDatabase);
    } catch (const dao::DaoError&) {
        // A copy that does not even open is told by the attach's own failure.
    }
    return afterColon(error.description());
}

// "1 mês", "5 meses"
QString counted(size_t count, const QString& one, const QString& many) {
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : many);
}

// A kind of months under its heading: the first few employees a line each, "Bruno Costa: 04/2024, 03/2024" and how
// many more months, then how many more months of how many more employees.
QString monthsParagraph(const QString& heading, const std::vector<EmployeeMonths>& employees) {
    const QString month = QStringLiteral("mês");
    const QString months = QStringLiteral("meses");
    QStringList lines{heading};
    size_t moreMonths = 0;
    for (size_t i = 0; i < employees.size(); ++i) {
        const std::vector<QVariant>& keys = employees[i].months;
        if (i >= kEmployeesNamed) {
            moreMonths += keys.size();
            continue;
        }
        QStringList shown;
        for (size_t m = 0; m < keys.size() && m < kMonthsNamed; ++m)
            shown << (month_rows::isMonthKey(keys[m]) ? keys[m].toString()
                                                      : unreadable_values::monthKey(QString(), keys[m]));
        lines << employees[i].name + QStringLiteral(": ") + shown.join(QStringLiteral(", ")) +
                     (keys.size() > kMonthsNamed
                          ? QStringLiteral(" e mais ") + counted(keys.size() - kMonthsNamed, month, months)
                          : QString());
    }
    if (employees.size() > kEmployeesNamed)
        lines << QStringLiteral("e mais %1 de %2")
                     .arg(counted(moreMonths, month, months),
                          counted(employees.size() - kEmployeesNamed, QStringLiteral("funcionário"),
                                  QStringLiteral("funcionários")));
    return lines.join(u'\n');
}

// "a", "a e b", "a, b e c"; past the first few, "a, b, c, d e mais 3".
QString someListed(const QStringList& items) {
    if (static_cast<size_t>(items.size()) > kNamesNamed)
        return items.mid(0, kNamesNamed).join(QStringLiteral(", ")) +
               QStringLiteral(" e mais %1").arg(items.size() - static_cast<qsizetype>(kNamesNamed));
    if (items.size() < 2) return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + items.last();
}

// "A cópia é de outra empresa: Padaria Silva (CNPJ 11.444.777/0001-61)." and the database's.
QString otherCompanyParagraph(const Comparison& comparison) {
    const auto named = [](const std::vector<companies::Listed>& companies) {
        QStringList names;
        for (const companies::Listed& company : companies)
            names << companies::namedWithTaxId(company);
        return someListed(names);
    };
    const std::vector<companies::Listed>& inCopy = comparison.copyCompanies;
    const std::vector<companies::Listed>& inUse = comparison.databaseCompanies;
    if (inCopy.empty()) return QString();
    const QString copy = inCopy.size() == 1 ? QStringLiteral("A cópia é de outra empresa: %1.")
                                            : QStringLiteral("A cópia é de outras empresas: %1.");
    const QString database = inUse.size() == 1 ? QStringLiteral("O banco de dados atual é da %1.")
                                               : QStringLiteral("O banco de dados atual é das empresas %1.");
    return copy.arg(named(inCopy)) + u' ' + database.arg(named(inUse));
}

// A register's rows by what installing does to them, a line each: the first few names, then how many more. `rows`
// names them, `ending` agrees with it ("os", "as").
QStringList registerLines(const RegisterChanges& changes, const QString& rows, const QString& ending) {
    const std::pair<QString, const std::vector<QString>*> kinds[] = {
        {QStringLiteral("%1 que só existem no banco de dados atual e serão excluíd%2"), &changes.onlyInDatabase},
        {QStringLiteral("%1 que a cópia tem com outros dados e ficarão como estão nela"), &changes.differing},
        {QStringLiteral("%1 que só existem na cópia e serão incluíd%2"), &changes.onlyInCopy}};
    QStringList lines;
    for (const auto& [heading, names] : kinds)
        if (!names->empty())
            lines << QString(heading).replace(QStringLiteral("%1"), rows).replace(QStringLiteral("%2"), ending) +
                         QStringLiteral(": ") + someListed(QStringList(names->begin(), names->end()));
    return lines;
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

QString restoresParagraph(const Comparison& comparison) {
    const auto when = [](const restore_log::Entry& restore) {
        return restore.at ? restore_log::shown(*restore.at) : QStringLiteral("data não registrada");
    };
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
    if (comparison.state == Comparison::State::DatabaseDamaged)
        return QStringLiteral("O banco de dados atual está danificado, e a cópia não foi comparada com ele: a "
                              "verificação de integridade do SQLite encontrou erros (%1).\n\n%2")
            .arg(comparison.why, kReplaced);
    const bool unreadable = comparison.state == Comparison::State::DatabaseUnreadable;
    return QStringLiteral("Não foi possível comparar a cópia com o banco de dados atual%1: %2.\n\n%3")
        .arg(unreadable ? QStringLiteral(", que não pôde ser lido") : QString(),
             unreadable ? afterColon(comparison.why) : comparison.why, kReplaced);
}

} // namespace

bool Comparison::equal() const {
    return lost.empty() && putBack.empty() && broughtBack.empty() && !employees.any() && !companies.any() &&
           password == PasswordChange::None;
}

Comparison compare(dao::Database& database, const QString& copyPath, const std::function<void()>& stillWorking) {
    // Where it cannot be detached, it stays attached, read-only, until the start closes the connection right after.
    std::optional<dao::Attached> copy;
    try {
        copy.emplace(database, copyPath, kCopySchema);
    } catch (const dao::DaoError& error) {
        return {.state = Comparison::State::CopyNotCompared, .why = whyNotAttached(database, copyPath, error)};
    }
    // SQLite's check runs beside the comparison on a connection of its own (at the join, where no thread can be had),
    // joined before this returns whatever is thrown; what the comparison finds counts only where the check finds none.
    std::future<QString> checking = std::async(std::launch::async | std::launch::deferred, [path = database.Name()] {
        dao::Database checked = dao::Database::openReadOnly(path);
        return damageIn(checked);
    });
    // A failure to read is the database's: the copy was checked whole before.
    std::optional<Comparison> comparison;
    QString failure;
    try {
        comparison = compared(
            database, stillWorking ? stillWorking : [] {});
    } catch (const dao::DaoError& error) {
        failure = error.description();
    }
    try {
        if (const QString damage = checking.get(); !damage.isEmpty())
            return {.state = Comparison::State::DatabaseDamaged, .why = dao::shownFromFile(damage)};
    } catch (const dao::DaoError& error) {
        failure = error.description();
        comparison.reset();
    }
    if (comparison) return *comparison;
    return {.state = Comparison::State::DatabaseUnreadable, .why = failure};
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
        const std::pair<QString, const std::vector<EmployeeMonths>*> months[] = {
            {QStringLiteral("Meses que só existem no banco de dados atual e serão apagados:"), &comparison.lost},
            {QStringLiteral("Meses que a cópia tem com outros dados e ficarão como estão nela:"), &comparison.putBack},
            {QStringLiteral("Meses que só existem na cópia e serão incluídos:"), &comparison.broughtBack}};
        for (const auto& [heading, employees] : months)
            if (!employees->empty()) paragraphs << monthsParagraph(heading, *employees);
        paragraphs << (registerLines(comparison.employees, QStringLiteral("Funcionários"), QStringLiteral("os")) +
                       registerLines(comparison.companies, QStringLiteral("Empresas"), QStringLiteral("as")))
                          .join(u'\n')
                   << passwordParagraph(comparison.password);
    }
    paragraphs << restoresParagraph(comparison);
    if (!comparison.equal()) paragraphs << kReplaced;
    paragraphs.removeAll(QString());
    return paragraphs.join(QStringLiteral("\n\n"));
}

} // namespace copy_comparison
