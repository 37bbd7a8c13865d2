#include "platform/dao/function_calls.h"

#include "platform/dao/sql_definition.h"

#include <algorithm>
#include <sqlite3.h>

namespace dao {
namespace {

const char* const kProgramFunctions[] = {kUtf16LengthFunction, kIntegersOutsideFunction, kTextsLongerFunction,
                                         kTakeRowFunction};

bool isKeyword(const QString& word) {
    const QByteArray utf8 = word.toUtf8();
    return sqlite3_keyword_check(utf8.constData(), static_cast<int>(utf8.size())) != 0;
}

// Whether the name at `at`, followed by "(", is where SQL names a table or a type rather than calls a function: a
// table made, referred to or written into (CREATE TABLE utf16_length (…), REFERENCES texts_longer (…), INSERT INTO
// …), the table of an index, or a column's type (a name before it that is no keyword: "x utf16_length(5)").
bool namesATableOrType(const std::vector<sql_definition::Token>& tokens, size_t at) {
    if (at == 0) return true;
    const QString& before = tokens[at - 1].canonical;
    for (const char* word : {"TABLE", "EXISTS", "REFERENCES", "INTO", "VIEW", "FROM", "JOIN", "."})
        if (before == QLatin1String(word)) return true;
    // CREATE [UNIQUE] INDEX … ON table (…): the first ON of an index's statement; a later one is a join's.
    if (before == QLatin1String("ON")) {
        const bool index =
            tokens.size() > 2 && tokens[0].canonical == QLatin1String("CREATE") &&
            (tokens[1].canonical == QLatin1String("INDEX") || tokens[2].canonical == QLatin1String("INDEX"));
        const bool firstOn = std::none_of(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(at) - 1,
                                          [](const auto& token) { return token.canonical == QLatin1String("ON"); });
        return index && firstOn;
    }
    const QChar first = before.isEmpty() ? QChar() : before.front();
    const bool name = first.isLetter() || first == u'_';
    return name && !isKeyword(before);
}

} // namespace

QStringList programFunctionsCalled(const QString& sql) {
    namespace definition = sql_definition;
    const std::vector<definition::Token> tokens = definition::tokensOf(sql);
    QStringList called;
    for (size_t i = 0; i + 1 < tokens.size(); ++i) {
        if (tokens[i + 1].canonical != QLatin1String("(") || namesATableOrType(tokens, i)) continue;
        for (const char* function : kProgramFunctions) {
            const QString name = QString::fromLatin1(function);
            if (tokens[i].canonical == definition::foldedName(name) && !called.contains(name)) called << name;
        }
    }
    return called;
}

} // namespace dao
