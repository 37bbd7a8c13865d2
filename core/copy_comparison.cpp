#include "core/copy_comparison.h"

#include "core/database_connection.h"
#include "core/month_rows.h"
#include "core/unreadable_values.h"
#include "platform/dao/database.h"
#include "platform/failure_texts.h"
#include "platform/sort_keys.h"

#include <QCollator>
#include <algorithm>
#include <limits>
#include <map>

namespace copy_comparison {
namespace {

const QString kMain = QStringLiteral("main");

// How many employees the question names of each kind of months, and how many months on one employee's line.
constexpr size_t kEmployeesNamed = 4;
constexpr size_t kMonthsNamed = 6;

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

// The rows of one table keyed alike in both, by what installing does to them; each row by its key's values.
struct TableDifferences {
    std::vector<QVariantList> onlyInDatabase;
    std::vector<QVariantList> differing;
    std::vector<QVariantList> onlyInCopy;
};

QStringList keysOf(const QString& alias, const QStringList& keyColumns) {
    QStringList keys;
    for (const QString& key : keyColumns)
        keys << alias + u'.' + quoted(key);
    return keys;
}

// `d.k = c.k AND …`: the row of the other database under the same key. The key is unique in each (HORAS's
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

// Compares the table's rows. Only the rows the files do not show stored alike are read value by value
// (dao::Database::rowsStoredApart), in runs of their rowids; where the files cannot tell, every row is.
TableDifferences differences(dao::Database& database, const QString& table, const QStringList& keyColumns) {
    const QStringList columns = sharedColumns(database, table);
    const std::optional<dao::RowsApart> apart = database.rowsStoredApart(table, kMain, kCopySchema);
    const std::vector<dao::RowidRun> everyRow{{std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()}};
    const QString inDatabase =
        QStringLiteral("SELECT %1, c.rowid IS NULL FROM main.%2 AS d LEFT JOIN %3.%2 AS c ON %4 WHERE d.rowid "
                       "BETWEEN ? AND ? AND (c.rowid IS NULL OR NOT (%5))")
            .arg(keysOf(QStringLiteral("d"), keyColumns).join(QStringLiteral(", ")), quoted(table), quoted(kCopySchema),
                 sameKey(keyColumns), sameValues(columns));
    const QString onlyInCopy =
        QStringLiteral("SELECT %1 FROM %3.%2 AS c WHERE c.rowid BETWEEN ? AND ? AND NOT EXISTS (SELECT 1 FROM "
                       "main.%2 AS d WHERE %4)")
            .arg(keysOf(QStringLiteral("c"), keyColumns).join(QStringLiteral(", ")), quoted(table), quoted(kCopySchema),
                 sameKey(keyColumns));
    const auto keyOf = [&](dao::Recordset& rows) {
        QVariantList key;
        for (int i = 0; i < keyColumns.size(); ++i)
            key << rows.Fields(i).Value();
        return key;
    };

    TableDifferences found;
    for (const dao::RowidRun& run : apart ? apart->inFirst : everyRow)
        for (dao::Recordset rows = database.OpenRecordset(inDatabase, {run.first, run.last}); !rows.Eof();
             rows.MoveNext())
            (rows.Fields(static_cast<int>(keyColumns.size())).Value().toBool() ? found.onlyInDatabase : found.differing)
                .push_back(keyOf(rows));
    for (const dao::RowidRun& run : apart ? apart->inSecond : everyRow)
        for (dao::Recordset rows = database.OpenRecordset(onlyInCopy, {run.first, run.last}); !rows.Eof();
             rows.MoveNext())
            found.onlyInCopy.push_back(keyOf(rows));
    return found;
}

RegisterChanges registerChanges(dao::Database& database, const QString& table) {
    const TableDifferences found = differences(database, table, {QStringLiteral("Codigo")});
    return {static_cast<int>(found.onlyInDatabase.size()), static_cast<int>(found.differing.size()),
            static_cast<int>(found.onlyInCopy.size())};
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

// Each table compared inside the transaction the caller holds, or one of this function's.
Comparison compared(dao::Database& database) {
    Comparison comparison;
    // The hours' key in the order the grouping reads it: month, then employee.
    const TableDifferences hours =
        differences(database, QStringLiteral("HORAS"), {QStringLiteral("mesano"), QStringLiteral("Matricula")});
    std::map<QString, Named> names;
    comparison.lost = byEmployee(database, hours.onlyInDatabase, names);
    comparison.putBack = byEmployee(database, hours.differing, names);
    comparison.broughtBack = byEmployee(database, hours.onlyInCopy, names);
    comparison.employees = registerChanges(database, QStringLiteral("FUNCS"));
    comparison.companies = registerChanges(database, QStringLiteral("EMPRESAS"));
    comparison.password = passwordChange(database);
    comparison.databaseRestore = restore_log::lastIn(database, kMain);
    comparison.copyRestore = restore_log::lastIn(database, kCopySchema);
    return comparison;
}

// A read transaction of the comparison's own, where the caller holds none; ended however the comparison ends.
class ReadTransaction {
public:
    explicit ReadTransaction(dao::Database& database) : m_database(database), m_own(!database.InTransaction()) {
        if (m_own) m_database.Execute(QStringLiteral("BEGIN"));
    }
    ~ReadTransaction() {
        if (!m_own || !m_database.InTransaction()) return;
        try {
            m_database.Execute(QStringLiteral("COMMIT"));
        } catch (const dao::DaoError&) {
            // Nothing was written: a transaction left open ends with the connection, which keeps no lock then.
        }
    }
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    dao::Database& m_database;
    bool m_own;
};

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

// A noun and its participles in the singular and the plural, the noun's gender already in them.
struct RegisterWords {
    QString one, many;
    QString addedOne, addedMany, changedOne, changedMany, removedOne, removedMany;
};

// "2 funcionários incluídos, 1 alterado e 1 excluído": the noun with the first count only.
QString registerCounts(const RegisterChanges& changes, const RegisterWords& words) {
    QStringList items;
    const auto add = [&](int count, const QString& one, const QString& many) {
        if (count == 0) return;
        const QString noun = items.isEmpty() ? u' ' + (count == 1 ? words.one : words.many) : QString();
        items << QStringLiteral("%1%2 %3").arg(count).arg(noun, count == 1 ? one : many);
    };
    add(changes.added, words.addedOne, words.addedMany);
    add(changes.changed, words.changedOne, words.changedMany);
    add(changes.removed, words.removedOne, words.removedMany);
    return listed(items);
}

QString registersParagraph(const Comparison& comparison) {
    static const RegisterWords employees{QStringLiteral("funcionário"), QStringLiteral("funcionários"),
                                         QStringLiteral("incluído"),    QStringLiteral("incluídos"),
                                         QStringLiteral("alterado"),    QStringLiteral("alterados"),
                                         QStringLiteral("excluído"),    QStringLiteral("excluídos")};
    static const RegisterWords companies{QStringLiteral("empresa"),  QStringLiteral("empresas"),
                                         QStringLiteral("incluída"), QStringLiteral("incluídas"),
                                         QStringLiteral("alterada"), QStringLiteral("alteradas"),
                                         QStringLiteral("excluída"), QStringLiteral("excluídas")};
    QStringList parts;
    if (comparison.employees.any()) parts << registerCounts(comparison.employees, employees);
    if (comparison.companies.any()) parts << registerCounts(comparison.companies, companies);
    if (parts.isEmpty()) return QString();
    return QStringLiteral("Cadastros mudados depois da cópia: %1.").arg(parts.join(QStringLiteral("; ")));
}

QString passwordParagraph(PasswordChange change) {
    switch (change) {
    case PasswordChange::Set:
        return QStringLiteral("A senha de acesso foi criada depois da cópia: com a cópia instalada, o Horalis deixa de "
                              "pedir senha.");
    case PasswordChange::Changed:
        return QStringLiteral("A senha de acesso foi gravada outra vez depois da cópia: com a cópia instalada, vale a "
                              "senha que a cópia tem.");
    case PasswordChange::Removed:
        return QStringLiteral("A senha de acesso foi retirada depois da cópia: com a cópia instalada, o Horalis volta "
                              "a pedir a senha que a cópia tem.");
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

const QString kLost = QStringLiteral("Tudo o que foi digitado depois que a cópia foi feita, neste e nos outros "
                                     "computadores, será perdido.");

} // namespace

bool Comparison::equal() const {
    return lost.empty() && putBack.empty() && broughtBack.empty() && !employees.any() && !companies.any() &&
           password == PasswordChange::None;
}

Comparison noDatabase() {
    return {.state = Comparison::State::NoDatabase};
}

Comparison unreadableDatabase(const QString& why) {
    return {.state = Comparison::State::DatabaseUnreadable, .unreadable = why};
}

AttachedCopy::AttachedCopy(dao::Database& inUse, const QString& copyPath) : m_database(inUse) {
    m_database.attachUnchanging(copyPath, kCopySchema);
}

AttachedCopy::~AttachedCopy() {
    try {
        m_database.detach(kCopySchema);
    } catch (const dao::DaoError&) {
        // A transaction that read it is still open: it stays attached, read-only, until the connection closes.
    }
}

Comparison AttachedCopy::compare() {
    try {
        const ReadTransaction reading(m_database);
        return compared(m_database);
    } catch (const dao::DaoError& error) {
        return unreadableDatabase(error.description());
    }
}

Comparison compare(dao::Database& inUse, const QString& copyPath) {
    AttachedCopy copy(inUse, copyPath);
    return copy.compare();
}

QString questionText(const Comparison& comparison) {
    switch (comparison.state) {
    case Comparison::State::NoDatabase:
        return QStringLiteral("Não há banco de dados atual: a cópia passará a ser o banco de dados.");
    case Comparison::State::DatabaseUnreadable:
        return QStringLiteral("Não foi possível comparar a cópia com o banco de dados atual, que não pôde ser lido: "
                              "%1.\n\nInstalar a cópia substitui todos os dados atuais pelos dela. %2")
            .arg(afterColon(comparison.unreadable), kLost);
    case Comparison::State::Compared:
        break;
    }
    QStringList paragraphs;
    if (comparison.equal()) {
        paragraphs << QStringLiteral("A cópia tem os mesmos dados do banco de dados atual: instalá-la não muda nenhum "
                                     "mês de horas, funcionário, empresa nem a senha de acesso.");
    } else {
        if (!comparison.lost.empty())
            paragraphs << monthsParagraph(
                QStringLiteral("Meses que só existem no banco de dados atual e serão perdidos:"), comparison.lost);
        if (!comparison.putBack.empty())
            paragraphs << monthsParagraph(
                QStringLiteral("Meses que mudaram depois da cópia e voltarão a ser como estão nela:"),
                comparison.putBack);
        if (!comparison.broughtBack.empty())
            paragraphs << monthsParagraph(QStringLiteral("Meses que só existem na cópia e voltarão ao banco de dados:"),
                                          comparison.broughtBack);
        paragraphs << registersParagraph(comparison) << passwordParagraph(comparison.password);
    }
    paragraphs << restoresParagraph(comparison);
    if (!comparison.equal()) paragraphs << kLost;
    paragraphs.removeAll(QString());
    return paragraphs.join(QStringLiteral("\n\n"));
}

} // namespace copy_comparison
