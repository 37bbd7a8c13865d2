#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The CREATE statements SQLite keeps in a file's schema, read so that two of them compare by what they say.
// Spaces, comments and the case of words do not count, nor the quotes around a name that needs none; a quoted
// keyword stays apart from the keyword itself ("NOT" is a name, NOT is not).
namespace dao::sql_definition {

struct Token {
    QString canonical;   // what compares: words and names in upper case, names unquoted where SQLite reads them so
    QString shown;       // as the statement writes it
    qsizetype begin = 0; // where in the statement it stands, in UTF-16 units: `shown` is sql.mid(begin, end - begin)
    qsizetype end = 0;
};

std::vector<Token> tokensOf(const QString& sql);

// Tokens as one text to compare, and as one to show (spaced as SQL is usually written).
QString canonicalText(const std::vector<Token>& tokens);
QString shownText(const std::vector<Token>& tokens);

// A name as SQLite compares it: ASCII letters without regard to case, every other character as it is.
QString foldedName(const QString& name);

// CREATE TABLE name ( part, part, ... ) options: each part a column (its name first) or a table constraint.
struct TableDefinition {
    struct Column {
        QString name; // folded
        QString shownName;
        std::vector<Token> definition; // what follows the name: type and column constraints
    };
    QString name; // folded
    std::vector<Column> columns;
    std::vector<std::vector<Token>> constraints;
    std::vector<Token> options; // after the closing parenthesis: WITHOUT ROWID, STRICT
};

// Nothing when `sql` is not a CREATE TABLE statement with a column list.
std::optional<TableDefinition> readTable(const QString& sql);

} // namespace dao::sql_definition
