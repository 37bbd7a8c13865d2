#include "platform/dao/connection.h"

#include "platform/dao/row_reader.h"

#include <QRegularExpression>
#include <sqlite3.h>

// The plans of a connection's queries: what a SELECT reads and whether its rows can be written back, made once for
// each query text and kept. A plan also says how the row reader is to read its rows, so the plans stand on the row
// reader, which stands on the connection's statements.

namespace dao::detail {
namespace {

const QString kRowIdColumn = QStringLiteral("__dao_rowid__");

// Jet's set operations give rows that belong to no single table row, so they are never written back.
bool combinesRows(const QString& select) {
    static const QRegularExpression literals(QStringLiteral("'(?:[^']|'')*'"));
    static const QRegularExpression keywords(QStringLiteral("\\b(DISTINCT|GROUP|UNION|INTERSECT|EXCEPT|HAVING)\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString withoutLiterals = select;
    withoutLiterals.replace(literals, QStringLiteral("''"));
    return withoutLiterals.contains(keywords);
}

} // namespace

std::shared_ptr<const QueryPlan> Connection::plan(const QString& select) {
    const std::string key = select.toStdString();
    if (auto known = m_plans.find(key); known != m_plans.end()) return known->second;
    std::shared_ptr<QueryPlan> made = makePlan(select);
    planRowHanding(*this, *made);
    m_plans.emplace(key, made);
    return made;
}

std::shared_ptr<QueryPlan> Connection::makePlan(const QString& select) {
    auto plan = std::make_shared<QueryPlan>();
    plan->sql = select;
    QString table;
    bool oneTable = true;
    {
        Statement probe = prepare(select);
        sqlite3_stmt* stmt = probe.get();
        const int count = sqlite3_column_count(stmt);
        for (int c = 0; c < count; ++c) {
            ColumnInfo column;
            column.name = textOrEmpty(sqlite3_column_name(stmt, c));
            column.originName = textOrEmpty(sqlite3_column_origin_name(stmt, c));
            column.type = fieldTypeFromDeclaration(textOrEmpty(sqlite3_column_decltype(stmt, c)), &column.textSize);
            const QString columnTable = textOrEmpty(sqlite3_column_table_name(stmt, c));
            if (columnTable.isEmpty() || (!table.isEmpty() && columnTable.compare(table, Qt::CaseInsensitive) != 0))
                oneTable = false;
            table = columnTable;
            plan->columns.push_back(column);
        }
        oneTable = oneTable && !plan->columns.empty();
    }
    for (int c = static_cast<int>(plan->columns.size()) - 1; c >= 0; --c) {
        plan->columnByName.insert(plan->columns[c].name.toCaseFolded(), c);
        plan->columnByName.insert(plan->columns[c].name, c);
    }

    static const QRegularExpression leadingSelect(QStringLiteral("^\\s*SELECT\\s"),
                                                  QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch start = leadingSelect.match(select);
    if (!oneTable || !start.hasMatch() || combinesRows(select)) return plan;

    const QString withRowId =
        QStringLiteral("SELECT %1.rowid AS %2, %3").arg(quoted(table), kRowIdColumn, select.mid(start.capturedEnd()));
    try {
        Statement check = prepare(withRowId);
    } catch (const DaoError&) {
        // An aliased or repeated table hides its row id; such rows are read, not written back.
        return plan;
    }
    QStringList origins;
    for (const ColumnInfo& column : plan->columns)
        origins << quoted(column.originName);
    plan->sql = withRowId;
    plan->table = table;
    plan->rereadSql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(origins.join(", "), quoted(table));
    return plan;
}

} // namespace dao::detail
