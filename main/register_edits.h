#pragma once

#include <QString>
#include <QVariant>
#include <algorithm>
#include <utility>
#include <vector>

namespace dao {
class Recordset;
}

// What both registers keep of the record they show, so that saving it changes only what the user changed.
namespace register_edits {

// Fields with a value each: what a box holds for the field, or what a save writes into it (after the save's own
// rules: a department capitalised, an e-mail in lower case).
using FieldValues = std::vector<std::pair<const char*, QVariant>>;

// What the boxes held when the record was shown. A save of changes writes only the fields whose box the user
// changed, so a field the user did not touch keeps every byte it stored: a date or a text the boxes cannot show as
// stored, a name in another case, a text that another program wrote longer than its box.
class ShownRecord {
public:
    void remember(FieldValues boxes) { m_shown = std::move(boxes); }
    // Of `written`, the fields whose value in `boxes` differs from the one remembered (every field never
    // remembered). A value differs in its type too: a date from a text.
    FieldValues changed(const FieldValues& boxes, const FieldValues& written) const;

private:
    FieldValues m_shown;
};

// Assigns the values to the record being added or changed.
void write(dao::Recordset& record, const FieldValues& values);

// Shows a stored text whole in its box, one longer than the field's declared `size` too (another program may have
// written it): the box then takes that length while it shows it, so that it never cuts the text, and a save of a
// change is refused whole by the record rather than cut to fit. Any other text takes `size`.
template <class Box> void showStoredText(Box& box, const QString& text, int size) {
    box.setMaxLength(std::max(size, static_cast<int>(text.size())));
    box.setText(text);
}

} // namespace register_edits
