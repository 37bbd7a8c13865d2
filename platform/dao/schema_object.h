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

// An object's kind as the messages name it: "gatilho", "visão", "tabela", "índice".
QString kindName(const QString& type);

// A text from a file made fit to show in a message: control and format characters become spaces, and a long
// text is cut with "…".
QString shownFromFile(const QString& text);

} // namespace dao
