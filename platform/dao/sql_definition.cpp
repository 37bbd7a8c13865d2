/*
 * Reads SQL text by its tokens, so that definitions can be compared and shown without regard to
 * layout. tokensOf drops spaces and comments and gives each token a canonical form to compare, the
 * form as written to show, and its place in the text. canonicalText and shownText join those forms
 * again, while readTable sorts the tokens of a CREATE TABLE into columns, constraints and options.
 * Texts that differ only in spacing, comments, ASCII case outside strings or needless quotes end
 * up with the same canonical text.
 */
#include "platform/dao/sql_definition.h"

#include <algorithm>
#include <sqlite3.h>

namespace dao::sql_definition {
namespace {

bool isSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v';
}

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// SQLite takes every character beyond ASCII as a letter of a name.
bool startsWord(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || c.unicode() >= 0x80;
}

bool continuesWord(QChar c) {
    return startsWord(c) || isAsciiDigit(c) || c == u'$';
}

bool isKeyword(const QString& word) {
    const QByteArray utf8 = word.toUtf8();
    return sqlite3_keyword_check(utf8.constData(), static_cast<int>(utf8.size())) != 0;
}

// A quoted name that SQLite would read the same without its quotes compares as the bare name.
QString canonicalQuotedName(const QString& name) {
    const bool plain =
        !name.isEmpty() && startsWord(name.front()) && name.front().unicode() < 0x80 &&
        std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80 && continuesWord(c); });
    // A keyword keeps its quotes: "order" becomes "ORDER" with them, while "Nome" becomes plain
    // NOME. A column whose quoted name is "check" is thus never taken for the start of a CHECK
    // constraint.
    if (plain && !isKeyword(name)) return foldedName(name);
    QString escaped = foldedName(name);
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

// Reads on from `start` (just past the opening `quote`) to the closing one; a doubled closing quote stands for
// one, except in [names], which have no escape. The position after the closing quote, and the content.
std::pair<qsizetype, QString> quotedRun(const QString& sql, qsizetype start, QChar close, bool doubles) {
    QString content;
    qsizetype i = start;
    while (i < sql.size()) {
        if (sql[i] == close) {
            if (doubles && i + 1 < sql.size() && sql[i + 1] == close) {
                content += close;
                i += 2;
                continue;
            }
            return {i + 1, content};
        }
        content += sql[i++];
    }
    return {i, content}; // unclosed: SQLite would not have kept it
}

// A number runs on through letters and digits (hexadecimal, suffixes SQLite refuses anyway), a point, and the
// sign of an exponent.
qsizetype numberEnd(const QString& sql, qsizetype start) {
    // In 1e+5 the sign belongs to the number, but in 0x1e+5 the e is a digit, so the number ends
    // there and the plus is an operator.
    const bool hexadecimal = QStringView(sql).mid(start, 2).compare(QLatin1String("0x"), Qt::CaseInsensitive) == 0;
    qsizetype i = start + 1;
    while (i < sql.size()) {
        const QChar c = sql[i];
        const bool exponentSign =
            !hexadecimal && (c == u'+' || c == u'-') && (sql[i - 1] == u'e' || sql[i - 1] == u'E');
        if (!continuesWord(c) && c != u'.' && !exponentSign) break;
        ++i;
    }
    return i;
}

qsizetype operatorLength(const QString& sql, qsizetype i) {
    // The first match wins, so "->>" must come before "->"; otherwise it would be read as "->" and
    // ">".
    static const char* const kLong[] = {"->>", "||", "<=", ">=", "==", "!=", "<>", "<<", ">>", "->"};
    for (const char* op : kLong) {
        const QLatin1String text(op);
        if (QStringView(sql).mid(i).startsWith(text)) return text.size();
    }
    return 1;
}

bool bare(const Token& token, const char* keyword) {
    // The keyword must be given in capitals, since canonical words are folded to them.
    return token.canonical == QLatin1String(keyword);
}

bool opensConstraint(const Token& token) {
    for (const char* keyword : {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"})
        if (bare(token, keyword)) return true;
    return false;
}

} // namespace

QString foldedName(const QString& name) {
    QString folded = name;
    // ASCII letters alone change, as in SQLite's own comparison of names: "ação" becomes "AçãO",
    // and é and É stay different.
    for (QChar& c : folded)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - (u'a' - u'A'));
    return folded;
}

std::vector<Token> tokensOf(const QString& sql) {
    std::vector<Token> tokens;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        const qsizetype start = i;
        if (isSpace(c)) {
            ++i;
        } else if (c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            i = end < 0 ? sql.size() : end + 1;
        } else if (c == u'/' && i + 1 < sql.size() && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? sql.size() : end + 2;
        } else if (c == u'\'') {
            i = quotedRun(sql, i + 1, u'\'', true).first;
            // A string is a value, so its canonical form keeps case and quotes: 'Sim' and 'sim'
            // differ.
            tokens.push_back({sql.mid(start, i - start), sql.mid(start, i - start), start, i});
        } else if (c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? u']' : c;
            const auto [end, name] = quotedRun(sql, i + 1, close, c != u'[');
            i = end;
            // The quotes may vanish from the canonical form, but the shown form keeps them:
            // [Nome], `Nome` and Nome all compare as NOME.
            tokens.push_back({canonicalQuotedName(name), sql.mid(start, i - start), start, i});
        } else if ((c == u'x' || c == u'X') && i + 1 < sql.size() && sql[i + 1] == u'\'') {
            // Tested before words, or the x would become a name followed by a string. The case of
            // hexadecimal digits does not matter, so the whole literal is folded.
            i = quotedRun(sql, i + 2, u'\'', false).first;
            tokens.push_back({foldedName(sql.mid(start, i - start)), sql.mid(start, i - start), start, i});
        } else if (isAsciiDigit(c) || (c == u'.' && i + 1 < sql.size() && isAsciiDigit(sql[i + 1]))) {
            i = numberEnd(sql, start);
            tokens.push_back({foldedName(sql.mid(start, i - start)), sql.mid(start, i - start), start, i});
        } else if (startsWord(c)) {
            while (i < sql.size() && continuesWord(sql[i]))
                ++i;
            tokens.push_back({foldedName(sql.mid(start, i - start)), sql.mid(start, i - start), start, i});
        } else {
            i += operatorLength(sql, i);
            tokens.push_back({sql.mid(start, i - start), sql.mid(start, i - start), start, i});
        }
    }
    return tokens;
}

QString canonicalText(const std::vector<Token>& tokens) {
    QString text;
    for (const Token& token : tokens) {
        // The space keeps neighbouring tokens apart: "a b" must not compare equal to "ab".
        if (!text.isEmpty()) text += u' ';
        text += token.canonical;
    }
    return text;
}

QString shownText(const std::vector<Token>& tokens) {
    QString text;
    for (const Token& token : tokens) {
        // No space goes after an opening parenthesis or before a closing one or a comma: "decimal(
        // 10 ,2 )" is shown as "decimal (10, 2)".
        const bool joined = text.isEmpty() || text.endsWith(u'(') || token.shown == QLatin1String(")") ||
                            token.shown == QLatin1String(",");
        if (!joined) text += u' ';
        text += token.shown;
    }
    return text;
}

std::optional<TableDefinition> readTable(const QString& sql) {
    const std::vector<Token> tokens = tokensOf(sql);
    // The name must be one token with the parenthesis right after it; a schema prefix, IF NOT
    // EXISTS or AS SELECT gives no definition.
    if (tokens.size() < 5 || !bare(tokens[0], "CREATE") || !bare(tokens[1], "TABLE") || tokens[3].canonical != u"(")
        return std::nullopt;
    TableDefinition table;
    table.name = tokens[2].canonical;
    std::vector<Token> part;
    int depth = 0;
    size_t i = 4;
    for (; i < tokens.size(); ++i) {
        const QString& text = tokens[i].canonical;
        // Only a comma outside inner parentheses ends a part, so DECIMAL(10,2) stays whole. The
        // list's own opening parenthesis was skipped, hence depth 0 here means directly inside it.
        if (depth == 0 && (text == u"," || text == u")")) {
            // An empty list, a doubled comma or one just before the closing parenthesis is
            // refused.
            if (part.empty()) return std::nullopt;
            if (opensConstraint(part.front())) {
                table.constraints.push_back(part);
            } else {
                table.columns.push_back(
                    {part.front().canonical, part.front().shown, std::vector<Token>(part.begin() + 1, part.end())});
            }
            part.clear();
            if (text == u")") break;
            continue;
        }
        depth += text == u"(" ? 1 : text == u")" ? -1 : 0;
        part.push_back(tokens[i]);
    }
    if (i == tokens.size()) return std::nullopt; // the column list never closed
    // The loop stopped on the closing parenthesis, so the options are whatever follows it, such as
    // WITHOUT ROWID, or nothing.
    table.options.assign(tokens.begin() + static_cast<std::ptrdiff_t>(i) + 1, tokens.end());
    return table;
}

} // namespace dao::sql_definition
