#include "core/day_balance.h"

#include "core/string_table.h"
#include "platform/vb_error.h"

#include <cmath>
#include <limits>

namespace day_balance {

namespace {

constexpr int kCreditText = 188;
constexpr int kCreditAtText = 189;

// The factors of types 1 to 4 as the doubles nearest to them; type 5 doubles in integers.
constexpr double kFactors[] = {1.0, 1.5, 1.6, 1.7, 1.75};

bool factorApplies(int64_t balance, int entryType) {
    return balance > 0 && entryType >= kCredit50 && entryType <= kCredit100;
}

int32_t fitting(int64_t value) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw VbError(vb_errors::kOverflow, QStringLiteral("Overflow"));
    return static_cast<int32_t>(value);
}

} // namespace

QStringList entryTypeTexts() {
    const QString creditAt = modGENERAL::TextoRes(kCreditAtText);
    return {modGENERAL::TextoRes(kCreditText), creditAt + QStringLiteral(" 50%"), creditAt + QStringLiteral(" 60%"),
            creditAt + QStringLiteral(" 70%"), creditAt + QStringLiteral(" 75%"), creditAt + QStringLiteral(" 100%")};
}

int32_t minutesOf(const QTime& time) {
    return time.hour() * 60 + time.minute();
}

int32_t dayBalance(int32_t toWorkMinutes, int32_t workedMinutes, int entryType) {
    const int64_t balance = int64_t{workedMinutes} - toWorkMinutes;
    if (!factorApplies(balance, entryType)) return fitting(balance);
    if (entryType == kCredit100) return fitting(balance * 2);
    // The default rounding mode rounds an exact half to the even neighbour; for every balance a day can
    // reach the double product rounds as the exact one would (a test goes through them all).
    const double product = static_cast<double>(balance) * kFactors[entryType];
    if (!(std::fabs(product) < 9.2e18)) throw VbError(vb_errors::kOverflow, QStringLiteral("Overflow"));
    return fitting(static_cast<int64_t>(std::nearbyint(product)));
}

DayEntry SaldoDia(int32_t toWorkMinutes, int32_t workedMinutes, int entryType, const QString& remark) {
    DayEntry day{.ATrab = toWorkMinutes,
                 .Trab = workedMinutes,
                 .Saldo = dayBalance(toWorkMinutes, workedMinutes, entryType),
                 .Obs = remark};
    if (factorApplies(int64_t{workedMinutes} - toWorkMinutes, entryType) && remark.isEmpty())
        day.Obs = entryTypeTexts().at(entryType);
    return day;
}

int steppedEntryType(int current, int keyCode) {
    if (keyCode == kKeypadMinus) return kCredit;
    if (keyCode == kKeypadPlus && current >= kCredit && current < kCredit75) return current + 1;
    return current;
}

} // namespace day_balance
