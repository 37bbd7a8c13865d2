/*
 * Decides whether a value read from a row can stand as a company's or an employee's code, and
 * which code comes next. The code readers pass through wholeNumber for the type and inRange for
 * the bounds, and narrow to 16 or 32 bits only afterwards, so their casts lose nothing. No state
 * is kept between calls, so they may come in any order.
 */
#include "core/row_limits.h"

#include "platform/vb_error.h"

#include <algorithm>
#include <cmath>

namespace row_limits {

namespace {

// The stored value as the error names it, cut short: a text of any length may stand where a code should.
QString shown(const QVariant& stored) {
    if (!stored.isValid()) return QStringLiteral("vazio");
    const QString text = stored.toString();
    // Twenty characters stand whole; a text of 21 loses its last to the ellipsis.
    return text.size() > 20 ? text.left(20) + QStringLiteral("…") : text;
}

std::optional<int64_t> inRange(const QVariant& stored, int64_t highest) {
    const std::optional<int64_t> whole = wholeNumber(stored);
    // Compared in 64 bits, before any narrowing: 32768 is refused as a company's code here, where
    // a cast to 16 bits would make it -32768.
    if (!whole || *whole < 1 || *whole > highest) return std::nullopt;
    return whole;
}

int64_t code(const QVariant& stored, int64_t highest, const QString& whose) {
    const std::optional<int64_t> whole = inRange(stored, highest);
    if (!whole)
        throw VbError(vb_errors::kOverflow, QStringLiteral("Estouro: o código %1 %2 está fora dos limites do Horalis "
                                                           "(de 1 a %3).")
                                                .arg(shown(stored), whose)
                                                .arg(highest));
    return *whole;
}

} // namespace

std::optional<int64_t> wholeNumber(const QVariant& stored) {
    // The stored type is asked, not a conversion: QVariant's own would turn the text "12" into 12
    // and a fraction into a whole number.
    switch (stored.typeId()) {
    case QMetaType::Int:
        return stored.value<int>();
    case QMetaType::LongLong:
        return stored.value<qlonglong>();
    default:
        return std::nullopt;
    }
}

int32_t employeeCode(const QVariant& stored) {
    return static_cast<int32_t>(code(stored, kHighestEmployeeCode, QStringLiteral("de funcionário")));
}

std::optional<int32_t> readableEmployeeCode(const QVariant& stored) {
    const std::optional<int64_t> whole = inRange(stored, kHighestEmployeeCode);
    if (!whole) return std::nullopt;
    return static_cast<int32_t>(*whole);
}

std::vector<int32_t> codesAFractionMayBe(const QVariant& stored) {
    if (stored.typeId() != QMetaType::Double) return {};
    const double code = stored.toDouble();
    if (!std::isfinite(code) || code == std::floor(code)) return {};
    std::vector<int32_t> codes;
    // Each neighbour is tested while still a double, since casting one outside 32 bits is
    // undefined: 2147483647.5 gives 2147483647 alone.
    for (const double whole : {std::floor(code), std::ceil(code)})
        if (whole >= 1 && whole <= static_cast<double>(kHighestEmployeeCode))
            codes.push_back(static_cast<int32_t>(whole));
    return codes;
}

int16_t companyCode(const QVariant& stored) {
    return static_cast<int16_t>(code(stored, kHighestCompanyCode, QStringLiteral("de empresa")));
}

int64_t nextCode(const QVariant& counter, const QVariant& highestCode) {
    constexpr int64_t kNone = std::numeric_limits<int64_t>::max();
    int64_t highest = 0;
    for (const QVariant& value : {counter, highestCode}) {
        if (!value.isValid()) continue;
        const std::optional<int64_t> whole = wholeNumber(value);
        // Returned before the addition below, which would overflow on the largest number.
        if (!whole || *whole == kNone) return kNone;
        highest = std::max(highest, *whole);
    }
    // Counter 7 and highest code 9 give 10; with both absent, 1.
    return highest + 1;
}

// Codes deleted are never given again, so a kind whose next code passes its highest has none left.
QString companyCodesUsedUp() {
    return QStringLiteral("O Horalis não pode cadastrar mais empresas: os códigos de empresa vão de 1 a %1, e todos "
                          "já foram usados.")
        .arg(kHighestCompanyCode);
}

QString employeeCodesUsedUp() {
    return QStringLiteral("O Horalis não pode cadastrar mais funcionários: os códigos de funcionário vão de 1 a %1, e "
                          "todos já foram usados.")
        .arg(kHighestEmployeeCode);
}

} // namespace row_limits
