/*
 * Picks the fields a save has to write by comparing the boxes now with what they held when the
 * record was shown, then assigns them to the record.
 */
#include "main/register_edits.h"

#include "platform/dao/recordset.h"

#include <cstring>

namespace register_edits {

FieldValues ShownRecord::changed(const FieldValues& boxes, const FieldValues& written) const {
    const auto valueOf = [](const FieldValues& values, const char* field) -> const QVariant* {
        // Names are compared by content, since equal names may be different pointers.
        const auto found = std::find_if(values.begin(), values.end(),
                                        [field](const auto& value) { return !std::strcmp(value.first, field); });
        return found == values.end() ? nullptr : &found->second;
    };
    FieldValues changed;
    for (const auto& [field, value] : written) {
        const QVariant* shown = valueOf(m_shown, field);
        const QVariant* box = valueOf(boxes, field);
        // The box is compared, not the value to be written: an untouched "rh" is left out even
        // when the save would write "RH".
        if (!shown || !box || shown->typeId() != box->typeId() || *shown != *box) changed.emplace_back(field, value);
    }
    return changed;
}

void write(dao::Recordset& record, const FieldValues& values) {
    for (const auto& [field, value] : values)
        record.Fields(field) = value;
}

} // namespace register_edits
