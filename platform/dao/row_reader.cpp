#include "platform/dao/row_reader.h"

#include "platform/dao/connection.h"
#include "platform/dao/program_functions.h"

#include <QStringList>
#include <algorithm>
#include <new>
#include <sqlite3.h>

namespace dao::detail {

namespace {

// The function, and the type of the pointer it is handed: SQL cannot make such a pointer, so the function
// only ever writes where the layer told it to.
constexpr const char* kFunction = kTakeRowFunction;
constexpr char kSinkType[] = "dao_row_sink";
const QString kSinkParameter = QStringLiteral(":dao_row_sink");

// Most recordsets are one employee's months or one month's employees: a few hundred rows at most.
constexpr int kRowsReservedAtOpen = 128;

// Handing a row over costs SQLite a function call and the layer a result to read back: for this few fields,
// asking for each field is cheaper.
constexpr size_t kMostFieldsAskedFor = 6;

// Where the function puts what it is handed. Each call of group `g` (the fields from g * fieldsPerCall on) fills
// the next row of that group and answers its number plus one (0, or Null, is no row), so the output rows say where
// their fields went even when SQLite calls the function in another order than it hands the rows back (a sort that
// needs its own pass).
struct RowSink {
    RowStore rows;
    int fieldsPerCall = 1;
    std::vector<int> rowsFilled; // per group
    bool outOfMemory = false;
};

// dao_take_row(sink, first field, values...): the values of fields first.. of one row.
void takeRowFields(sqlite3_context* context, int argc, sqlite3_value** argv) {
    auto* sink = argc >= 2 ? static_cast<RowSink*>(sqlite3_value_pointer(argv[0], kSinkType)) : nullptr;
    const int column = argc >= 2 ? sqlite3_value_int(argv[1]) : -1;
    const int count = argc - 2;
    // Named by some other query, without the layer's pointer or with fields it does not have: nothing is kept.
    if (!sink || column < 0 || column % sink->fieldsPerCall != 0 || column + count > sink->rows.columnCount()) {
        sqlite3_result_null(context);
        return;
    }
    try {
        // A row is read only once every call of it has filled its fields (the output rows say which calls did),
        // so the rows are added unfilled.
        const int row = sink->rowsFilled[column / sink->fieldsPerCall]++;
        while (sink->rows.rowCount() <= row)
            sink->rows.appendUnfilledRow();
        sink->rows.setValues(row, column, count, argv + 2);
        sqlite3_result_int(context, row + 1);
    } catch (const std::bad_alloc&) {
        // No exception may cross SQLite's frames; the reader raises it again once SQLite has stopped.
        sink->outOfMemory = true;
        sqlite3_result_error_nomem(context);
    }
}

int firstFieldColumn(const QueryPlan& plan) {
    return plan.updatable() ? 1 : 0; // the row id comes first
}

int callsPerRow(const QueryPlan& plan) {
    const int fields = static_cast<int>(plan.columns.size());
    return (fields + plan.fieldsPerCall - 1) / plan.fieldsPerCall;
}

// WITH "dao rows"(c0, c1, ...) AS (<query>) SELECT [c0,] dao_take_row(:sink, 0, c1, ...), ... FROM "dao rows".
// The query stays as it was inside, with its parameters first and in their places; the closing parenthesis goes
// on a line of its own, after any comment the query ends with.
QString handingQuery(const QueryPlan& plan, int fieldsPerCall) {
    const int first = firstFieldColumn(plan);
    const int fields = static_cast<int>(plan.columns.size());
    QStringList names;
    for (int c = 0; c < first + fields; ++c)
        names << QStringLiteral("c%1").arg(c);
    QStringList outputs = names.mid(0, first);
    for (int field = 0; field < fields; field += fieldsPerCall) {
        const QStringList values = names.mid(first + field, std::min(fieldsPerCall, fields - field));
        outputs << QStringLiteral("%1(%2, %3, %4)")
                       .arg(QLatin1String(kFunction), kSinkParameter, QString::number(field), values.join(", "));
    }
    return QStringLiteral("WITH \"dao rows\"(%1) AS (\n%2\n)\nSELECT %3 FROM \"dao rows\"")
        .arg(names.join(", "), plan.sql, outputs.join(", "));
}

// The output rows named the rows of the sink out of order, or more rows were filled than handed back (a sort
// that keeps only the first few): the fields are put together in the order of the output.
RowStore inOutputOrder(const RowSink& sink, const QueryPlan& plan, const std::vector<int>& filledRows) {
    const int calls = callsPerRow(plan);
    const int fields = sink.rows.columnCount();
    RowStore ordered(fields);
    ordered.reserveRows(static_cast<int>(filledRows.size()) / std::max(calls, 1));
    for (size_t i = 0; i < filledRows.size(); i += calls) {
        const int row = ordered.appendRow();
        for (int call = 0; call < calls; ++call) {
            const int field = call * plan.fieldsPerCall;
            ordered.copyValues(row, sink.rows, filledRows[i + call], field,
                               std::min(plan.fieldsPerCall, fields - field));
        }
    }
    return ordered;
}

} // namespace

ReadRows readRowsByField(Connection& connection, const QueryPlan& plan, const QVariantList& params) {
    const int first = firstFieldColumn(plan);
    ReadRows read{connection.spareRows(static_cast<int>(plan.columns.size())), {}};
    read.rows.reserveRows(kRowsReservedAtOpen);
    if (first) read.rowIds.reserve(kRowsReservedAtOpen);
    Statement statement = connection.prepare(plan.sql);
    statement.bind(params);
    sqlite3_stmt* stmt = statement.get();
    // A table changed by another program since the query was planned may hand back fewer columns.
    const int fields = std::clamp(sqlite3_column_count(stmt) - first, 0, read.rows.columnCount());
    while (statement.step()) {
        if (first) read.rowIds.push_back(sqlite3_column_int64(stmt, 0));
        read.rows.appendColumns(stmt, first, fields);
    }
    return read;
}

ReadRows readRows(Connection& connection, const QueryPlan& plan, const QVariantList& params) {
    if (plan.columns.size() <= kMostFieldsAskedFor) return readRowsByField(connection, plan, params);
    return readHandedRows(connection, plan, params);
}

ReadRows readHandedRows(Connection& connection, const QueryPlan& plan, const QVariantList& params) {
    if (plan.handingSql.isEmpty()) return readRowsByField(connection, plan, params);
    const int first = firstFieldColumn(plan);
    const int calls = callsPerRow(plan);
    RowSink sink{connection.spareRows(static_cast<int>(plan.columns.size())), plan.fieldsPerCall,
                 std::vector<int>(calls, 0)};
    sink.rows.reserveRows(kRowsReservedAtOpen);
    ReadRows read;
    if (first) read.rowIds.reserve(kRowsReservedAtOpen);
    std::vector<int> filledRows; // per output row, the sink's row each call filled
    filledRows.reserve(static_cast<size_t>(kRowsReservedAtOpen) * calls);
    bool inPlace = true;
    {
        Statement statement = connection.prepare(plan.handingSql);
        statement.bind(params, 1);
        sqlite3_stmt* stmt = statement.get();
        sqlite3_bind_pointer(stmt, sqlite3_bind_parameter_count(stmt), &sink, kSinkType, nullptr);
        try {
            for (int output = 0; statement.step(); ++output) {
                if (first) read.rowIds.push_back(sqlite3_column_int64(stmt, 0));
                for (int call = 0; call < calls; ++call) {
                    const int row = sqlite3_column_int(stmt, first + call) - 1;
                    filledRows.push_back(row);
                    inPlace = inPlace && row == output;
                }
            }
        } catch (const DaoError&) {
            if (sink.outOfMemory) throw std::bad_alloc();
            throw;
        }
    }
    const auto outputRows = static_cast<int>(filledRows.size()) / std::max(calls, 1);
    if (inPlace && sink.rows.rowCount() == outputRows) {
        read.rows = std::move(sink.rows);
        return read;
    }
    for (const int row : filledRows) {
        // Never seen; should SQLite ever answer so, the fields are asked for one by one instead.
        if (row < 0 || row >= sink.rows.rowCount()) return readRowsByField(connection, plan, params);
    }
    read.rows = inOutputOrder(sink, plan, filledRows);
    return read;
}

void planRowHanding(Connection& connection, QueryPlan& plan) {
    const int fieldsPerCall = sqlite3_limit(connection.handle(), SQLITE_LIMIT_FUNCTION_ARG, -1) - 2;
    if (fieldsPerCall < 1 || plan.columns.empty()) return;
    const QString sql = handingQuery(plan, fieldsPerCall);
    try {
        const int queryParameters = sqlite3_bind_parameter_count(connection.prepare(plan.sql).get());
        const Statement handing = connection.prepare(sql);
        sqlite3_stmt* stmt = handing.get();
        const int parameters = sqlite3_bind_parameter_count(stmt);
        // The sink must be the one parameter added, after the query's own.
        if (parameters != queryParameters + 1 ||
            sqlite3_bind_parameter_index(stmt, kSinkParameter.toUtf8().constData()) != parameters)
            return;
    } catch (const DaoError&) {
        return; // the query is read field by field
    }
    plan.handingSql = sql;
    plan.fieldsPerCall = fieldsPerCall;
}

void registerRowHanding(sqlite3* handle) {
    // Direct only: no view or trigger of a database file can call it.
    sqlite3_create_function_v2(handle, kFunction, -1, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, takeRowFields, nullptr,
                               nullptr, nullptr);
}

} // namespace dao::detail
