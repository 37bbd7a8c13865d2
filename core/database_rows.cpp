#include "core/database_rows.h"

#include "core/access_password.h"
#include "core/month_rows.h"
#include "core/program_schema.h"
#include "core/row_limits.h"
#include "core/text_columns.h"
#include "platform/dao/database.h"
#include "platform/dao/program_functions.h"

#include <algorithm>
#include <functional>
#include <future>
#include <limits>
#include <map>
#include <optional>
#include <thread>
#include <vector>

namespace {

enum class Kind {
    Code,      // the table's own code: 1 to the highest of its kind
    Reference, // a code of a company or an employee held in another table: the same range, or empty
    Number,    // a 32-bit number, or empty
    Minutes,   // whole minutes within ± the bound, or empty
    MonthKey,  // "MM/yyyy"
    Date,      // a date as the program writes one, or empty
    Text,      // a text of at most `high` UTF-16 units, or empty
};

struct ColumnRule {
    QString column;
    Kind kind;
    int64_t low = 0;
    int64_t high = 0;
    QString rangeName{}; // "de empresa", "de funcionário": whose codes a Code or Reference holds
};

ColumnRule code(const QString& column, int64_t highest, const QString& whose) {
    return {column, Kind::Code, 1, highest, whose};
}
ColumnRule reference(const QString& column, int64_t highest, const QString& whose) {
    return {column, Kind::Reference, 1, highest, whose};
}
ColumnRule minutes(const QString& column, int64_t bound) {
    return {column, Kind::Minutes, -bound, bound};
}

// One table's rules and how a message names one of its rows.
struct TableRules {
    QString table;
    QStringList keyColumns;
    // "do funcionário de código 7", naming the row by its keys but the one offending (empty when no key is left).
    std::function<QString(const QVariantList& keys, const QString& offending)> rowNamed;
    std::vector<ColumnRule> rules;
};

QString shownKey(const QVariant& key) {
    return key.isValid() ? shownFromFile(key.toString()) : QStringLiteral("vazio");
}

// A row named by its code, which is not named again when it is the code that offends.
auto byCode(const QString& phrase) {
    return [phrase](const QVariantList& keys, const QString& offending) {
        return offending == QLatin1String("Codigo") ? QString() : phrase.arg(shownKey(keys.value(0)));
    };
}

// SQL that is true when the column's value offends the rule; Null passes every rule but the month key's, whose
// column takes none.
QString offends(const ColumnRule& rule) {
    switch (rule.kind) {
    case Kind::Text:
        // Blobs sort after every text (a cheaper test than typeof, on the dozens of texts of every month row). A text
        // is never longer in UTF-16 units than in bytes, so only one long in bytes is counted.
        return QStringLiteral("%1 >= x'' OR length(CAST(%1 AS BLOB)) > %2 AND utf16_length(%1) > %2")
            .arg(rule.column)
            .arg(rule.high);
    case Kind::Date:
        // "yyyy-MM-dd", or "yyyy-MM-dd HH:mm:ss" for a time of day other than midnight: what a recordset writes and
        // reads back as a date. SQLite's date() gives the same text only for a real day once a modifier has moved
        // 30/02 on to March, and year 0 is no date of the program's.
        return QStringLiteral("NOT (%1 IS NULL OR typeof(%1) = 'text' AND substr(%1, 1, 4) <> '0000' AND "
                              "(date(%1, '+0 days') IS %1 OR length(%1) = 19 AND datetime(%1, '+0 days') IS %1))")
            .arg(rule.column);
    case Kind::MonthKey:
        return QStringLiteral("NOT %1").arg(month_rows::monthKeyCondition(rule.column));
    default:
        return QStringLiteral("NOT (%1 IS NULL OR typeof(%1) = 'integer' AND %1 BETWEEN %2 AND %3)")
            .arg(rule.column)
            .arg(rule.low)
            .arg(rule.high);
    }
}

// SQLite lets a function take at most 127 values (SQLITE_LIMIT_FUNCTION_ARG): a call takes its bounds and at most
// this many columns.
constexpr qsizetype kColumnsPerCall = 100;

// `function(first, columns...)`, as many calls as the columns need, joined by OR.
QStringList calls(const QString& function, const QString& first, const QStringList& columns) {
    QStringList found;
    for (qsizetype from = 0; from < columns.size(); from += kColumnsPerCall)
        found << QStringLiteral("%1(%2, %3)").arg(function, first, columns.mid(from, kColumnsPerCall).join(u", "));
    return found;
}

// What the scan of a table looks for: the same as `offends` for every rule, in a form that costs less per row, since
// most of the work of a large back-up's or restore's check is here. The columns held to the same bounds, or texts to
// the same size, go to one call of integers_outside or texts_longer (platform/dao/value_checks.cpp), which reads each
// value once and tells what `offends` tells of it; written rule by rule, SQLite would take each of a month row's
// hundred and sixty columns out of the row again for every expression on it. Month keys and dates are tested as
// `offends` writes them.
QString scanned(const std::vector<ColumnRule>& rules) {
    std::map<std::pair<int64_t, int64_t>, QStringList> integersWithin; // by their bounds
    std::map<int64_t, QStringList> textsUpTo;                          // by their size
    QStringList conditions;
    for (const ColumnRule& rule : rules) {
        switch (rule.kind) {
        case Kind::Text:
            textsUpTo[rule.high] << rule.column;
            break;
        case Kind::Date:
        case Kind::MonthKey:
            conditions << offends(rule);
            break;
        default:
            integersWithin[{rule.low, rule.high}] << rule.column;
        }
    }
    for (const auto& [bounds, columns] : integersWithin)
        conditions << calls(QLatin1String(dao::kIntegersOutsideFunction),
                            QStringLiteral("%1, %2").arg(bounds.first).arg(bounds.second), columns);
    for (const auto& [size, columns] : textsUpTo)
        conditions << calls(QLatin1String(dao::kTextsLongerFunction), QString::number(size), columns);
    return conditions.join(QStringLiteral(" OR "));
}

bool hasControlCharacter(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// The stored value as the message shows it. It shows a NUL or a line break as a space, and a text that differs from a
// month or a date only there would read as one: it says so.
QString shownValue(const QVariant& value, const QString& type) {
    if (type == QLatin1String("text"))
        return QStringLiteral("'%1'%2").arg(
            shownFromFile(value.toString()),
            hasControlCharacter(value.toString()) ? QStringLiteral(" com caracteres de controle") : QString());
    if (type == QLatin1String("blob")) return QStringLiteral("dados binários");
    return value.toString();
}

QString whatOffends(const ColumnRule& rule, const QVariant& value, const QString& type, qint64 length) {
    const QString shown = shownValue(value, type);
    if (rule.kind == Kind::Text && type != QLatin1String("text"))
        return QStringLiteral("tem %1, e o Horalis guarda ali um texto").arg(shown);
    if (rule.kind == Kind::Text)
        return QStringLiteral("tem %1 caracteres; o Horalis grava no máximo %2").arg(length).arg(rule.high);
    if (rule.kind == Kind::Date) return QStringLiteral("tem %1, que não é uma data na forma AAAA-MM-DD").arg(shown);
    if (rule.kind == Kind::MonthKey)
        return QStringLiteral("tem %1, que não é um mês na forma MM/AAAA (de 01 a 12)").arg(shown);
    if (type != QLatin1String("integer"))
        return QStringLiteral("tem %1, que não é um número inteiro%2")
            .arg(shown, rule.kind == Kind::Minutes ? QStringLiteral(" de minutos") : QString());
    switch (rule.kind) {
    case Kind::Code:
        return QStringLiteral("tem o código %1; os códigos %2 do Horalis vão de 1 a %3")
            .arg(shown, rule.rangeName)
            .arg(rule.high);
    case Kind::Reference:
        return QStringLiteral("tem %1; os códigos %2 do Horalis vão de 1 a %3")
            .arg(shown, rule.rangeName)
            .arg(rule.high);
    case Kind::Minutes:
        return QStringLiteral("tem %1 minutos; o Horalis guarda de %2 a %3").arg(shown).arg(rule.low).arg(rule.high);
    default:
        return QStringLiteral("tem %1; o Horalis guarda de %2 a %3").arg(shown).arg(rule.low).arg(rule.high);
    }
}

// The rowids a table's rows lie between; none for an empty table.
struct RowidRange {
    qint64 first = 0;
    qint64 last = 0;

    // The first rowid of part `k` of `parts` of equal spans, exact whatever rowids a file holds.
    qint64 partStart(int k, int parts) const { return static_cast<qint64>(first + wideSpan() * k / parts); }
    qint64 partEnd(int k, int parts) const { return k + 1 == parts ? last : partStart(k + 1, parts) - 1; }
    // The number of rowids between, at most the largest qint64: a rough count of the rows.
    qint64 span() const {
        return static_cast<qint64>(std::min<__int128>(wideSpan(), std::numeric_limits<qint64>::max()));
    }

private:
    // Rowids from one end of SQLite's range to the other number one more than a qint64 holds.
    __int128 wideSpan() const { return static_cast<__int128>(last) - first + 1; }
};

std::optional<RowidRange> rowidRange(dao::Database& database, const QString& table) {
    dao::Recordset range = database.OpenRecordset(QStringLiteral("SELECT min(rowid), max(rowid) FROM %1").arg(table));
    if (range.Fields(0).IsNull()) return std::nullopt;
    return RowidRange{range.Fields(0).Value().toLongLong(), range.Fields(1).Value().toLongLong()};
}

// The rowid of the first row from `from` to `to` that satisfies `condition`; none when no row there does.
std::optional<qint64> firstRowBetween(dao::Database& database, const QString& table, const QString& condition,
                                      qint64 from, qint64 to) {
    dao::Recordset found = database.OpenRecordset(
        QStringLiteral("SELECT rowid FROM %1 WHERE rowid BETWEEN ? AND ? AND (%2) ORDER BY rowid LIMIT 1")
            .arg(table, condition),
        {from, to});
    if (found.Eof()) return std::nullopt;
    return found.Fields(0).Value().toLongLong();
}

// The rowid of the first row (in the table's own order) that offends a rule; none when every row passes. The
// rows are read in `parts` parts of their rowids at once, each but the first through a connection of its own to
// the same file, so a large table takes a fraction of the time where processors are free. The earliest part that
// finds a row names it; what a later part found, or failed with, is then passed over, as a reading row after row
// would never have reached it.
std::optional<qint64> firstOffendingRow(dao::Database& database, const TableRules& table,
                                        const std::function<int(const RowidRange&)>& partsOf) {
    const std::optional<RowidRange> range = rowidRange(database, table.table);
    if (!range) return std::nullopt;
    const QString condition = scanned(table.rules);
    const int parts = std::max(1, partsOf(*range));
    std::vector<std::future<std::optional<qint64>>> reads;
    for (int k = 1; k < parts; ++k)
        reads.push_back(std::async(std::launch::async | std::launch::deferred,
                                   [path = database.Name(), table = table.table, condition,
                                    from = range->partStart(k, parts), to = range->partEnd(k, parts)] {
                                       dao::Database own = dao::Database::openReadOnly(path);
                                       return firstRowBetween(own, table, condition, from, to);
                                   }));
    // The futures' destructors wait for the parts running, whatever is thrown; a part left to run at the join, where
    // no thread could be had, runs only when no earlier part found a row.
    std::optional<qint64> found =
        firstRowBetween(database, table.table, condition, range->partStart(0, parts), range->partEnd(0, parts));
    for (std::future<std::optional<qint64>>& read : reads)
        if (!found) found = read.get();
    return found;
}

// The first rule the row offends, and what it holds there, in words.
QString describedRow(dao::Database& database, const TableRules& table, qint64 rowid) {
    QStringList conditions;
    for (const ColumnRule& rule : table.rules)
        conditions << offends(rule);
    dao::Recordset flags = database.OpenRecordset(
        QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(conditions.join(QStringLiteral(", ")), table.table),
        {rowid});
    size_t first = 0;
    while (first + 1 < table.rules.size() && flags.Fields(static_cast<int>(first)).Value().toInt() != 1)
        ++first;
    const ColumnRule& rule = table.rules[first];

    QStringList read = table.keyColumns;
    // A date column's text as stored, not as a recordset reads a date out of it.
    read << (rule.kind == Kind::Date ? QStringLiteral("CAST(%1 AS TEXT)").arg(rule.column) : rule.column)
         << QStringLiteral("typeof(%1)").arg(rule.column) << QStringLiteral("utf16_length(%1)").arg(rule.column);
    dao::Recordset row = database.OpenRecordset(
        QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(read.join(QStringLiteral(", ")), table.table), {rowid});
    QVariantList keys;
    for (int i = 0; i < table.keyColumns.size(); ++i)
        keys << row.Fields(i).Value();
    const int valueAt = static_cast<int>(table.keyColumns.size());
    const QString rowNamed = table.rowNamed(keys, rule.column);
    return QStringLiteral("a tabela %1, coluna %2%3, %4")
        .arg(table.table, rule.column, rowNamed.isEmpty() ? QString() : QStringLiteral(", ") + rowNamed,
             whatOffends(rule, row.Fields(valueAt).Value(), row.Fields(valueAt + 1).Value().toString(),
                         row.Fields(valueAt + 2).Value().toLongLong()));
}

// A rule for each text column at its declared size, which the recordsets of every window refuse to pass (and the
// import and the month rows' writes check as well). A column of any length must still hold a text.
std::vector<ColumnRule> textRules(const QString& table) {
    std::vector<ColumnRule> rules;
    for (const text_columns::TextColumn& column : text_columns::ofTable(table))
        rules.push_back({column.name, Kind::Text, 0, column.size > 0 ? column.size : std::numeric_limits<int>::max()});
    return rules;
}

std::vector<TableRules> programTables() {
    using row_limits::kHighestCompanyCode;
    using row_limits::kHighestEmployeeCode;
    const QString ofCompany = QStringLiteral("de empresa");
    const QString ofEmployee = QStringLiteral("de funcionário");

    TableRules companies{QStringLiteral("EMPRESAS"),
                         {QStringLiteral("Codigo")},
                         byCode(QStringLiteral("da empresa de código %1")),
                         {code(QStringLiteral("Codigo"), kHighestCompanyCode, ofCompany)}};

    TableRules employees{
        QStringLiteral("FUNCS"),
        {QStringLiteral("Codigo")},
        byCode(QStringLiteral("do funcionário de código %1")),
        {code(QStringLiteral("Codigo"), kHighestEmployeeCode, ofEmployee),
         reference(QStringLiteral("Empresa"), kHighestCompanyCode, ofCompany),
         // The register and the import keep the Matricula in 32 bits, and the next one is read as a number.
         {QStringLiteral("Matricula"), Kind::Number, std::numeric_limits<int32_t>::min(),
          std::numeric_limits<int32_t>::max()},
         {QStringLiteral("admissao"), Kind::Date},
         {QStringLiteral("rescisao"), Kind::Date}}};

    TableRules months{QStringLiteral("HORAS"),
                      {QStringLiteral("mesano"), QStringLiteral("Matricula")},
                      [](const QVariantList& keys, const QString& offending) {
                          const QString month = QStringLiteral("do mês %1").arg(shownKey(keys.value(0)));
                          const QString employee =
                              QStringLiteral("do funcionário de código %1").arg(shownKey(keys.value(1)));
                          if (offending == QLatin1String("mesano")) return employee;
                          if (offending == QLatin1String("Matricula")) return month;
                          return month + u' ' + employee;
                      },
                      {reference(QStringLiteral("Matricula"), kHighestEmployeeCode, ofEmployee),
                       {QStringLiteral("mesano"), Kind::MonthKey},
                       reference(QStringLiteral("Empresa"), kHighestCompanyCode, ofCompany)}};
    for (const char* prefix : {"ATrab_%1", "Trab_%1", "Saldo_%1"})
        for (int day = 1; day <= month_rows::kDaysInRow; ++day)
            months.rules.push_back(minutes(QString::fromLatin1(prefix).arg(day), row_limits::kDayMinutes));
    for (const char* total : {"Total_ATrab", "Total_Trab", "SaldoFinal", "Saldo_Ant"})
        months.rules.push_back(minutes(QString::fromLatin1(total), row_limits::kMonthMinutes));

    TableRules config{QStringLiteral("Config"), {}, [](const QVariantList&, const QString&) { return QString(); }, {}};

    std::vector<TableRules> tables{companies, employees, months, config};
    for (TableRules& table : tables) {
        const std::vector<ColumnRule> texts = textRules(table.table);
        table.rules.insert(table.rules.end(), texts.begin(), texts.end());
    }
    return tables;
}

// The access password is read from the table's first row, as the start reads it.
QString uncheckablePassword(dao::Database& database) {
    dao::Recordset config = database.OpenRecordset(QStringLiteral("SELECT cf1 FROM Config LIMIT 1"));
    if (config.Eof()) return QString();
    const QVariant stored = config.Fields(0).Value();
    if (access_password::isCheckable(stored.isValid() ? stored.toString() : QString())) return QString();
    return QStringLiteral("a tabela Config, coluna cf1, não tem uma senha de acesso que o Horalis possa conferir "
                          "(ninguém conseguiria entrar no programa)");
}

QString firstUnfitRowIn(dao::Database& database, const std::function<int(const RowidRange&)>& partsOf) {
    for (const TableRules& table : programTables()) {
        if (table.rules.empty()) continue;
        if (const std::optional<qint64> rowid = firstOffendingRow(database, table, partsOf))
            return describedRow(database, table, *rowid);
    }
    return uncheckablePassword(database);
}

// Below this many rows a table is read whole: another connection and thread would cost more than they save.
constexpr qint64 kRowsReadInParts = 20000;
// Parts of a large table: half the processors, leaving the others to the compression a back-up runs meanwhile.
constexpr int kMostParts = 4;

int partsForProcessors(const RowidRange& range) {
    if (range.span() < kRowsReadInParts) return 1;
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency() / 2), 1, kMostParts);
}

} // namespace

QString firstUnfitRow(dao::Database& database) {
    return firstUnfitRowIn(database, partsForProcessors);
}

QString firstUnfitRow(dao::Database& database, int parts) {
    return firstUnfitRowIn(database, [parts](const RowidRange&) { return parts; });
}
