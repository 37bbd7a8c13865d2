/*
 * Finds the first fitting department and builds the box's new text and selection from it, without
 * touching the box itself.
 */
#include "main/department_completion.h"

namespace department_completion {

std::optional<Typed> complete(const QStringList& departments, const Typed& typed) {
    if (typed.text.isEmpty()) return std::nullopt;
    const int caret = typed.selStart;
    const QString beforeCaret = typed.text.left(caret);
    for (const QString& department : departments) {
        if (!department.startsWith(beforeCaret, Qt::CaseInsensitive)) continue;
        // Skipping the exact match lets a fully typed "Vendas" go on to "Vendas Externas".
        if (department.compare(typed.text, Qt::CaseInsensitive) == 0) continue;
        // The completed part takes the selection's place; what follows the selection stays after it.
        QString completed = typed.text.left(caret) + department.mid(caret) + typed.text.mid(caret + typed.selLength);
        // Typing "ve" before "Vendas" gives "vendas": 6 characters less caret 2 selects 4.
        const int selected = static_cast<int>(completed.size()) - caret;
        return Typed{std::move(completed), caret, selected};
    }
    return std::nullopt;
}

} // namespace department_completion
