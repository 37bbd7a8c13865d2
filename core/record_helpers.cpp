/*
 * Serves the employee records: fills a combo box, finds an entry by its code, works out the next
 * number and sets the letter case of names. The code kept as item data links the first two, since
 * PopulaFuncs stores it and IndiceItemData searches for it. PopulaFuncs reports errors from its
 * query and from single rows itself, while ProximoCodigo lets them reach its caller.
 */
#include "core/record_helpers.h"

#include "core/app_state.h"
#include "core/database_connection.h"
#include "core/employees.h"
#include "core/row_limits.h"
#include "core/settings_keys.h"
#include "core/unreadable_values.h"
#include "platform/error_report.h"

#include <QComboBox>
#include <QListWidget>
#include <limits>
#include <optional>

namespace modGENERAL {
namespace {

// The result is 0 both for a match on the first item and for no match or an empty list, so callers
// cannot tell these apart. The isValid test matters for code 0, because toInt gives 0 for an item
// without data.
template <typename ItemData> int16_t firstIndexOf(int count, int32_t code, ItemData itemData) {
    for (int i = 0; i < count; ++i)
        if (itemData(i).isValid() && itemData(i).toInt() == code) return static_cast<int16_t>(i);
    return 0;
}

} // namespace

int16_t IndiceItemData(const QComboBox& list, int32_t code) {
    return firstIndexOf(list.count(), code, [&](int i) { return list.itemData(i); });
}

int16_t IndiceItemData(const QListWidget& list, int32_t code) {
    return firstIndexOf(list.count(), code, [&](int i) { return list.item(i)->data(Qt::UserRole); });
}

void PopulaFuncs(QComboBox& list) {
    const auto report = [](const VbError& error, int line) {
        modHoralis::MostraErro(error.number(), problemText(error.description(), line), QStringLiteral("PopulaFuncs"),
                               error_area::module(QStringLiteral("modGENERAL")));
    };
    std::unique_ptr<dao::Database> database = OpendDB(); // reports its own failure
    std::optional<dao::Recordset> rows;
    try {
        rows.emplace(employees::ofCompany(requireDatabase(database), appState().EmpresaAtiva));
    } catch (const VbError& error) {
        report(error, 20);
    }
    // The list is emptied even when the query failed, so that entries from an earlier filling do
    // not remain.
    list.clear();
    if (!rows) return;
    unreadable_values::LeftOutEmployees leftOut;
    for (; !rows->Eof(); rows->MoveNext()) {
        // Catching inside the loop costs only the row that failed; the rows after it are still
        // added.
        try {
            const std::optional<int32_t> code = leftOut.codeOf((*rows)("Codigo").Value(), (*rows)("Nome").Value());
            if (!code) continue;
            list.addItem(SemNulo((*rows)("Nome")) + QStringLiteral(" - Cargo: ") + SemNulo((*rows)("CARGO")), *code);
        } catch (const VbError& error) {
            report(error, 50);
        }
    }
    leftOut.tell();
}

int32_t ProximoCodigo(const QString& table, const QString& field) {
    struct Numbering {
        QString table;
        QString field;
        dao::Recordset (*countAndHighest)(dao::Database&);
    };
    // Only pairs listed here can be numbered, in any letter case; another pair raises an error
    // before the database is opened.
    static const Numbering kNumberings[] = {
        {QStringLiteral("FUNCS"), QStringLiteral("Matricula"), &employees::matriculaCountAndHighest},
    };
    const Numbering* numbering = nullptr;
    for (const Numbering& known : kNumberings)
        if (known.table.compare(table, Qt::CaseInsensitive) == 0 &&
            known.field.compare(field, Qt::CaseInsensitive) == 0)
            numbering = &known;
    if (!numbering)
        throw VbError(vb_errors::kInvalidProcedureCall,
                      QStringLiteral("Chamada de procedimento ou argumento inválido (%1.%2)").arg(table, field));

    const std::unique_ptr<dao::Database> database = OpendDB();
    dao::Recordset counted = numbering->countAndHighest(requireDatabase(database));
    if (counted.Fields(0).Value().toInt() == 0) return 1;
    // An empty number sorts before every real one, so MAX is empty only when every number is.
    const QVariant highest = counted.Fields(1).Value();
    if (!highest.isValid()) throw VbError(vb_errors::kInvalidUseOfNull, QStringLiteral("Uso inválido de Null"));
    // The test comes before the addition: 41 gives 42, but 2147483647 has no successor in 32 bits
    // and raises the overflow error.
    if (highest.toLongLong() >= std::numeric_limits<int32_t>::max())
        throw VbError(vb_errors::kOverflow, QStringLiteral("Estouro"));
    return static_cast<int32_t>(highest.toLongLong() + 1);
}

QString CapitalizaNome(const QString& text) {
    if (readSettingNumber(settings_keys::kLastsFonte) == 1) return text.toUpper();
    QString proper = text.toLower();
    // Only a space starts a new word: "ANA-MARIA DA SILVA" becomes "Ana-maria Da Silva".
    for (qsizetype i = 0; i < proper.size(); ++i)
        if (i == 0 || proper[i - 1] == ' ') proper[i] = proper[i].toUpper();
    return proper;
}

} // namespace modGENERAL
