#pragma once

#include "platform/dao/row_store.h"

#include <QVariantList>
#include <cstdint>
#include <vector>

struct sqlite3;

namespace dao::detail {

class Connection;
struct QueryPlan;

// What a recordset reads when it opens: its rows and, when they can be written back, the row id of each.
struct ReadRows {
    RowStore rows;
    std::vector<int64_t> rowIds;
};

// Every row of the plan's query. Asking SQLite for each field of each row costs more than SQLite's reading of the
// row itself, so where the plan allows and the query has more than a few fields, SQLite hands the fields to a
// function of ours instead, all of them in one call per row (or per group of fields, as many as a function may
// take); otherwise they are read field by field.
ReadRows readRows(Connection& connection, const QueryPlan& plan, const QVariantList& params);
// The rows handed to the function whatever the number of fields, where the plan allows.
ReadRows readHandedRows(Connection& connection, const QueryPlan& plan, const QVariantList& params);
// The same, field by field: the general way, which the other must always agree with.
ReadRows readRowsByField(Connection& connection, const QueryPlan& plan, const QVariantList& params);

// Fills the plan's `handingSql` and `fieldsPerCall` when its query can be wrapped to hand its rows to the function;
// leaves them empty when it cannot (a statement that is no plain query, one ending in ";").
void planRowHanding(Connection& connection, QueryPlan& plan);

// Registers the function rows are handed to on a connection.
void registerRowHanding(sqlite3* handle);

} // namespace dao::detail
