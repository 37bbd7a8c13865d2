/*
 * Keeps the keys as one string and searches it as text; the stars on both sides stop "A" from
 * being found inside "*AB*".
 */
#include "printing/engine/placed_forms.h"

namespace {

QString listEntry(const QString& formKey) {
    return QLatin1Char('*') + formKey + QLatin1Char('*');
}

} // namespace

bool PlacedForms::placed(const QString& formKey) const {
    return m_keyList.contains(listEntry(formKey));
}

void PlacedForms::recordPlacing(const QString& formKey, const QString& storedList) {
    if (!placed(formKey)) m_keyList += listEntry(formKey);
    m_excludeLists.insert(formKey, storedList);
}

void PlacedForms::clear() {
    m_keyList.clear();
    m_excludeLists.clear();
}
