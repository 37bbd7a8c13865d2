#pragma once

#include <QString>
#include <optional>

namespace dao {

// An object of a database's schema as SQLite lists it: its type ("table", "index", "view", "trigger"), name and
// the statement that creates it (none for SQLite's own indexes behind UNIQUE and PRIMARY KEY).
struct SchemaObject {
    QString type;
    QString name;
    std::optional<QString> sql;
};

} // namespace dao
