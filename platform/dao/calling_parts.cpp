/*
 * Finds the clauses of a CREATE TABLE statement that call the program's functions, and words them
 * in Portuguese for the user. callingPartsOf asks programFunctionsCalled about the whole statement
 * first, then about each column and each table constraint, and builds a part for what it finds.
 * Tokens carry offsets into the same SQL string, so the spans to remove hold for that exact text
 * alone. At the end the functions found are checked against those of the whole statement; if one
 * is unaccounted for, the parts are dropped and the table itself is named.
 */
#include "platform/dao/calling_parts.h"

#include "platform/dao/function_calls.h"
#include "platform/dao/schema_object.h"
#include "platform/dao/sql_definition.h"

#include <optional>

namespace dao {
namespace {

using sql_definition::Token;

bool is(const Token& token, const char* word) {
    return token.canonical == QLatin1String(word);
}

// A name as it reads without its quotes ("Tam", [Tam], `Tam`, Tam).
QString unquoted(const QString& shown) {
    // One character cannot hold both an opening and a closing quote, so it is kept as it is.
    if (shown.size() < 2) return shown;
    const QChar open = shown.front();
    if (open == u'[') return shown.mid(1, shown.size() - 2);
    if (open != u'"' && open != u'`') return shown;
    // Inside double quotes or backticks a doubled quote stands for one: "a""b" gives a"b. Brackets
    // have no such escape, so their content was returned untouched above.
    QString inner = shown.mid(1, shown.size() - 2);
    return inner.replace(QString(2, open), QString(open));
}

// The index of the parenthesis that closes the one at `open`; the last token when none does.
size_t closing(const std::vector<Token>& tokens, size_t open) {
    // For ( a ( b ) ) the depth runs 1, 1, 2, 2, 1, 0, and index 5 past `open` is returned. When
    // the token at `open` is no parenthesis, the depth is 0 at once and `open` itself is the
    // answer. The list must not be empty.
    int depth = 0;
    for (size_t i = open; i < tokens.size(); ++i) {
        depth += tokens[i].canonical == u"(" ? 1 : tokens[i].canonical == u")" ? -1 : 0;
        if (depth == 0) return i;
    }
    return tokens.size() - 1;
}

// The last token of the column clause that begins with the keyword at `at`: CHECK (…), DEFAULT (…) or a literal,
// [GENERATED ALWAYS] AS (…) [STORED | VIRTUAL]. None for another clause.
std::optional<size_t> clauseEnd(const std::vector<Token>& tokens, size_t at) {
    const auto after = [&](size_t i) { return i + 1 < tokens.size() ? std::optional<size_t>(i + 1) : std::nullopt; };
    const Token& keyword = tokens[at];
    if (is(keyword, "CHECK")) {
        const std::optional<size_t> open = after(at);
        return open ? std::optional<size_t>(closing(tokens, *open)) : std::nullopt;
    }
    if (is(keyword, "DEFAULT")) {
        const std::optional<size_t> value = after(at);
        if (!value) return std::nullopt;
        if (tokens[*value].canonical == u"(") return closing(tokens, *value);
        // A signed number is two tokens: in DEFAULT -1 the clause ends at the 1. A sign with
        // nothing after it ends the clause itself.
        const bool sign = tokens[*value].canonical == u"-" || tokens[*value].canonical == u"+";
        return sign && after(*value) ? after(*value) : value;
    }
    size_t as = at;
    if (is(keyword, "GENERATED")) {
        // GENERATED opens a clause here when ALWAYS and AS follow it directly; the size is tested
        // first so that both may be looked at.
        if (at + 2 >= tokens.size() || !is(tokens[at + 1], "ALWAYS") || !is(tokens[at + 2], "AS")) return std::nullopt;
        as = at + 2;
    } else if (!is(keyword, "AS")) {
        return std::nullopt;
    }
    const std::optional<size_t> open = after(as);
    if (!open) return std::nullopt;
    size_t end = closing(tokens, *open);
    // The storage word belongs to the clause, so it is taken into its text and the caller's scan
    // resumes after it.
    if (end + 1 < tokens.size() && (is(tokens[end + 1], "STORED") || is(tokens[end + 1], "VIRTUAL"))) ++end;
    return end;
}

// Called once clauseEnd has accepted the token, so what is neither CHECK nor DEFAULT is GENERATED
// or a bare AS.
CallingPart::Kind kindOf(const Token& keyword) {
    if (is(keyword, "CHECK")) return CallingPart::Kind::Check;
    if (is(keyword, "DEFAULT")) return CallingPart::Kind::Default;
    return CallingPart::Kind::GeneratedColumn;
}

// The text from the token `from` to the token `to`, both included, as the statement writes it.
QString textBetween(const QString& sql, const Token& from, const Token& to) {
    return sql.mid(from.begin, to.end - from.begin);
}

// The clauses of one column that call the program's functions. A generated column that calls one is named alone,
// since dropping it takes its other clauses with it.
std::vector<CallingPart> columnParts(const QString& sql, const sql_definition::TableDefinition::Column& column) {
    const std::vector<Token>& tokens = column.definition;
    std::vector<CallingPart> parts;
    // The CONSTRAINT that names the next clause: where it begins (-1: none), and the name.
    qsizetype namedFrom = -1;
    QString name;
    int depth = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const QString& text = tokens[i].canonical;
        // Parentheses met here belong to no clause read below, such as those of DECIMAL(10, 2).
        // Words inside them start no clause, and they leave a pending CONSTRAINT name as it is.
        if (depth > 0 || text == u"(" || text == u")") {
            depth += text == u"(" ? 1 : text == u")" ? -1 : 0;
            continue;
        }
        if (is(tokens[i], "CONSTRAINT") && i + 1 < tokens.size()) {
            namedFrom = tokens[i].begin;
            name = unquoted(tokens[i + 1].shown);
            ++i;
            continue;
        }
        const std::optional<size_t> end = clauseEnd(tokens, i);
        if (end) {
            const QString clause = textBetween(sql, tokens[i], tokens[*end]);
            const QStringList functions = programFunctionsCalled(clause);
            const CallingPart::Kind kind = kindOf(tokens[i]);
            // The parts gathered so far for this column are left out. The span stays 0 to 0, since
            // nothing is to be cut from the text.
            if (!functions.isEmpty() && kind == CallingPart::Kind::GeneratedColumn)
                return {{kind, unquoted(column.shownName), name, clause, 0, 0, functions}};
            if (!functions.isEmpty())
                parts.push_back({kind, unquoted(column.shownName), name, clause,
                                 namedFrom >= 0 ? namedFrom : tokens[i].begin, tokens[*end].end, functions});
            // Jumps over the clause's own tokens, so that a word inside it is not read as the
            // start of another.
            i = *end;
        }
        // A name serves the one clause right after it: in CONSTRAINT c NOT NULL CHECK (…), c goes
        // with NOT and the CHECK is left unnamed.
        namedFrom = -1;
        name.clear();
    }
    return parts;
}

// A table constraint that calls one: a CHECK, taken out with the comma before it.
CallingPart constraintPart(const QString& sql, const std::vector<Token>& statement,
                           const std::vector<Token>& constraint, const QStringList& functions) {
    // With a name, the constraint's keyword is its third token, after CONSTRAINT and the name.
    const bool named = is(constraint.front(), "CONSTRAINT") && constraint.size() > 2;
    const Token& keyword = named ? constraint[2] : constraint.front();
    if (!is(keyword, "CHECK"))
        return {CallingPart::Kind::Other, {}, {}, textBetween(sql, keyword, constraint.back()), 0, 0, functions};
    // The constraint's own tokens do not include the comma, so it is looked for in the whole
    // statement, by the offset where the constraint begins. From (a INT, CHECK (f(a) > 0)) this
    // leaves (a INT). With no comma before it, the span starts at the constraint.
    qsizetype from = constraint.front().begin;
    for (size_t i = 1; i < statement.size(); ++i)
        if (statement[i].begin == constraint.front().begin && statement[i - 1].canonical == u",")
            from = statement[i - 1].begin;
    return {CallingPart::Kind::Check,
            {},
            named ? unquoted(constraint[1].shown) : QString(),
            textBetween(sql, keyword, constraint.back()),
            from,
            constraint.back().end,
            functions};
}

} // namespace

std::vector<CallingPart> callingPartsOf(const QString& sql) {
    const QStringList called = programFunctionsCalled(sql);
    if (called.isEmpty()) return {};
    const std::optional<sql_definition::TableDefinition> table = sql_definition::readTable(sql);
    const CallingPart whole{CallingPart::Kind::Other, {}, {}, {}, 0, 0, called};
    if (!table) return {whole};
    const std::vector<Token> statement = sql_definition::tokensOf(sql);
    std::vector<CallingPart> parts;
    QStringList found;
    for (const auto& column : table->columns) {
        // A column may be a bare name with no definition, and then there is no first or last token
        // to take.
        const QString definition = column.definition.empty()
                                       ? QString()
                                       : textBetween(sql, column.definition.front(), column.definition.back());
        std::vector<CallingPart> own = columnParts(sql, column);
        const QStringList calledHere = programFunctionsCalled(definition);
        // The column calls a function, yet no clause of it was recognised as the caller: the
        // column is named with its whole definition.
        if (own.empty() && !calledHere.isEmpty())
            own.push_back({CallingPart::Kind::Other, unquoted(column.shownName), {}, definition, 0, 0, calledHere});
        for (const CallingPart& part : own)
            found += part.functions;
        parts.insert(parts.end(), own.begin(), own.end());
    }
    for (const auto& constraint : table->constraints) {
        const QStringList functions = programFunctionsCalled(textBetween(sql, constraint.front(), constraint.back()));
        if (functions.isEmpty()) continue;
        parts.push_back(constraintPart(sql, statement, constraint, functions));
        found += functions;
    }
    // A call read nowhere above (in the table's options, say) leaves the table itself named.
    for (const QString& function : called)
        if (!found.contains(function)) return {whole};
    return parts;
}

QString describedPart(const CallingPart& part, const QString& table) {
    const QString ofTable = QStringLiteral("da tabela '%1'").arg(shownFromFile(table));
    // Both values go in with one call: with two in a row, a column named %2 would have the table's
    // text put inside its name.
    const QString ofColumn = QStringLiteral("da coluna '%1' %2").arg(shownFromFile(part.column), ofTable);
    const QString owner = part.column.isEmpty() ? ofTable : ofColumn;
    switch (part.kind) {
    case CallingPart::Kind::Check:
        // An unnamed CHECK is shown by its text, without quotes, since it has no name to go by.
        return QStringLiteral("restrição %1 %2")
            .arg(part.constraint.isEmpty() ? shownFromFile(part.text)
                                           : QStringLiteral("'%1'").arg(shownFromFile(part.constraint)),
                 owner);
    // The column is already named in this phrase, so the table alone follows.
    case CallingPart::Kind::GeneratedColumn:
        return QStringLiteral("coluna gerada '%1' %2").arg(shownFromFile(part.column), ofTable);
    case CallingPart::Kind::Default:
        return QStringLiteral("valor padrão %1").arg(ofColumn);
    case CallingPart::Kind::Other:
        break;
    }
    return part.column.isEmpty() ? QStringLiteral("tabela '%1'").arg(shownFromFile(table))
                                 : QStringLiteral("coluna '%1' %2").arg(shownFromFile(part.column), ofTable);
}

} // namespace dao
