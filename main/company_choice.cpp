/*
 * Chooses a list index by trying the sources in turn, each checked against the list before it
 * counts, so a result other than -1 can be used as an index directly.
 */
#include "main/company_choice.h"

#include <optional>

namespace {

std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

int rememberedCompanyIndex(const QList<int32_t>& codes, int16_t activeCompany, const QString& storedCode,
                           const QString& storedPosition) {
    if (codes.isEmpty()) return -1;
    if (activeCompany != 0 && codes.contains(activeCompany)) return static_cast<int>(codes.indexOf(activeCompany));
    // With codes 3, 7, 9, no active company and "7" stored, the result is 1.
    if (const auto code = wholeNumber(storedCode); code && codes.contains(*code))
        return static_cast<int>(codes.indexOf(*code));
    if (const auto position = wholeNumber(storedPosition); position && *position >= 0 && *position < codes.size())
        return *position;
    return 0;
}
