#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// Where in a table's statement the program's SQL functions are called: a CHECK constraint, a generated column or a
// column's default. Each is named to the user as what it is, and each is taken out with no data lost: a CHECK or a
// default is only text of the table's statement, and a generated column holds only what it computes from the others.
namespace dao {

struct CallingPart {
    enum class Kind {
        Check,           // a CHECK constraint, of the table or of a column
        GeneratedColumn, // a column GENERATED ALWAYS AS (…), virtual or stored
        Default,         // a column's DEFAULT (…)
        Other,           // anything else that calls one, or a statement not read as a table with its columns
    };
    Kind kind = Kind::Other;
    QString column;     // as the statement writes it, unquoted; empty for a table constraint
    QString constraint; // the name given with CONSTRAINT, unquoted; empty for none
    QString text;       // the clause as the statement writes it: "CHECK (utf16_length(Contatos) < 99)"
    // What taking the clause out of the statement removes, in UTF-16 units of the statement: the clause, and for a
    // table constraint the comma before it. Empty for a generated column, which ALTER TABLE … DROP COLUMN removes.
    qsizetype removeFrom = 0;
    qsizetype removeTo = 0;
    QStringList functions;
};

// The parts of the CREATE TABLE statement `sql` that call the program's functions (dao::programFunctionsCalled), in
// the order written; one part of the kind Other when the statement calls one and cannot be read as a table.
std::vector<CallingPart> callingPartsOf(const QString& sql);

// "restrição CHECK (utf16_length(Contatos) < 99) da coluna 'Contatos' da tabela 'EMPRESAS'", "coluna gerada 'Tam' da
// tabela 'FUNCS'", "valor padrão da coluna 'x' da tabela 'T'", "tabela 'T'"; names and texts as a message shows what
// it read from a file.
QString describedPart(const CallingPart& part, const QString& table);

} // namespace dao
