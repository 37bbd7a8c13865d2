#include "core/month_rows.h"

#include "core/app_state.h"
#include "core/minutes.h"
#include "core/row_limits.h"
#include "core/text_columns.h"
#include "core/unreadable_values.h"
#include "platform/vb_error.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <tuple>

namespace month_rows {

namespace {

const QString kSelectRow = QStringLiteral("SELECT * FROM HORAS WHERE Matricula = ? AND mesano = ?");
// The whole condition of the index of the rows SQLite does not sum stands as a term, so SQLite reads that index; the
// rows under a fraction next to the code come from the table's index on Matricula.
const QString kUnreadableKeys =
    QStringLiteral("SELECT mesano, NULL AS Codigo, rowid AS Ordem FROM HORAS WHERE Matricula = ?1 AND %1 AND NOT %2 "
                   "UNION ALL SELECT mesano, Matricula, rowid FROM HORAS WHERE %3 ORDER BY Ordem");
const QString kSelectPreviousBalance =
    QStringLiteral("SELECT SaldoFinal FROM HORAS WHERE Matricula = ? AND mesano = ?");
// A second computer may add the same month between our look and our insert; the unique key on
// (Matricula, mesano) then keeps its row and ours is dropped.
const QString kWriteTotals = QStringLiteral(
    "UPDATE HORAS SET Total_ATrab = ?, Total_Trab = ?, SaldoFinal = ? WHERE Matricula = ? AND mesano = ?");
const QString kCreateRow = QStringLiteral("INSERT OR IGNORE INTO HORAS (Empresa, Matricula, mesano) VALUES (?, ?, ?)");
const QString kDeleteCompanyMonth = QStringLiteral("DELETE FROM HORAS WHERE Empresa = ? AND mesano = ?");
const QString kDeleteEmployeeMonth =
    QStringLiteral("DELETE FROM HORAS WHERE Empresa = ? AND Matricula = ? AND mesano = ?");

// The day fields' names, built once from the day numbers.
struct DayFieldNames {
    QString ATrab, Trab, Saldo, Obs, Batidas;
};

const std::array<DayFieldNames, kDaysInRow>& dayFields() {
    static const std::array<DayFieldNames, kDaysInRow> names = [] {
        std::array<DayFieldNames, kDaysInRow> all;
        for (int day = 1; day <= kDaysInRow; ++day)
            all[day - 1] = {QStringLiteral("ATrab_%1").arg(day), QStringLiteral("Trab_%1").arg(day),
                            QStringLiteral("Saldo_%1").arg(day), QStringLiteral("Obs_%1").arg(day),
                            QStringLiteral("Batidas_%1").arg(day)};
        return all;
    }();
    return names;
}

const DayFieldNames& fieldsOf(int day) {
    if (day < 1 || day > kDaysInRow)
        throw VbError(vb_errors::kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return dayFields()[day - 1];
}

// A month row that could be neither found nor made (a refused insert): the caller must not try again.
dao::DaoError monthNotMade(const QString& key) {
    return dao::DaoError(dao::errors::kNoCurrentRecord,
                         QStringLiteral("Nenhum registro atual: o mês %1 não pôde ser criado.").arg(key));
}

VbError overflow() {
    return VbError(vb_errors::kOverflow, QStringLiteral("Estouro"));
}

int32_t fitting(int64_t value) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) throw overflow();
    return static_cast<int32_t>(value);
}

// A value read as minutes shown in the error, cut short: a text of any length may stand in a minutes column.
QString shownValue(const QVariant& value) {
    const QString text = value.toString();
    return text.size() > 20 ? text.left(20) + QStringLiteral("…") : text;
}

// An amount of a day in words, as the boxes name it: "o saldo do dia 5 ('xyz')".
QString amountWords(const char* what, int day, const QVariant& value) {
    return QStringLiteral("%1 do dia %2 (%3)")
        .arg(QString::fromUtf8(what))
        .arg(day)
        .arg(unreadable_values::stored(value));
}

// The words of a total whose figures add up past the 32 bits the windows show.
QString pastLimits(const char* total) {
    return QStringLiteral("%1 (a soma passa dos limites do Horalis)").arg(QString::fromUtf8(total));
}

// A day's three amounts and the month's three totals, in the order the month's days are read, summed and named.
constexpr int kAmounts = 3;
constexpr int kToWork = 0, kWorked = 1, kBalance = 2;
constexpr const char* kAmountWords[kAmounts] = {"as horas a trabalhar", "as horas trabalhadas", "o saldo"};
constexpr const char* kTotalWords[kAmounts] = {"o total a trabalhar", "o total trabalhado", "o saldo do mês"};

} // namespace

bool isMonthKey(const QString& key) {
    // A QString keeps every character read, a NUL too, and \z ends the match at the text's very end.
    static const QRegularExpression form(QStringLiteral("\\A(0[1-9]|1[0-2])/([0-9]{4})\\z"));
    const QRegularExpressionMatch match = form.match(key);
    return match.hasMatch() && match.captured(2) != QLatin1String("0000");
}

bool isMonthKey(const QVariant& stored) {
    return stored.typeId() == QMetaType::QString && isMonthKey(stored.toString());
}

std::optional<QString> spelledMonth(const QVariant& stored) {
    QString text;
    if (stored.typeId() == QMetaType::QByteArray)
        text = QString::fromUtf8(stored.toByteArray());
    else if (stored.typeId() == QMetaType::QString)
        text = stored.toString();
    else
        return std::nullopt;
    text.remove(QChar(0));
    text = text.simplified().remove(u' ');
    // A year of fewer digits ("12/25") may mean any century, 2025 as well as 0025: it spells no month.
    static const QRegularExpression form(QStringLiteral("\\A([0-9]{1,2})/([0-9]{4})\\z"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const int month = match.captured(1).toInt();
    const int year = match.captured(2).toInt();
    if (month < 1 || month > 12 || year < 1) return std::nullopt;
    return monthKey(QDate(year, month, 1));
}

bool mayBeMonth(const QVariant& stored, const QString& key) {
    const std::optional<QString> spelled = spelledMonth(stored);
    return !spelled || *spelled == key;
}

QString fractionBesideCondition(const QString& column, const QString& code) {
    return QStringLiteral("((%1 > %2 - 1 AND %1 < %2) OR (%1 > %2 AND %1 < %2 + 1))").arg(column, code);
}

UnreadableKeys::UnreadableKeys(dao::Database& database, int32_t employee) {
    static const QString sql =
        kUnreadableKeys.arg(unsummableCondition(), monthKeyCondition(QStringLiteral("mesano")),
                            fractionBesideCondition(QStringLiteral("Matricula"), QStringLiteral("?1")));
    for (dao::Recordset rows = database.OpenRecordset(sql, {employee}); !rows.Eof(); rows.MoveNext())
        m_rows.push_back({rows.Fields(0).Value(), rows.Fields(1).Value()});
}

UnreadableKeys::UnreadableKeys(std::vector<OtherRow> rows) : m_rows(std::move(rows)) {}

QStringList UnreadableKeys::mayBe(const QString& key, const QString& employee) const {
    QStringList words;
    for (const OtherRow& row : m_rows) {
        if (!mayBeMonth(row.key, key)) continue;
        words << (row.code.isValid() ? unreadable_values::fractionCodeMonth(employee, row.key, row.code)
                                     : unreadable_values::monthKey(employee, row.key));
    }
    return words;
}

namespace {

QString refusal(const QString& key, const QStringList& otherRows, bool creating) {
    return QStringLiteral(
               "O Horalis não %1 o mês %2 deste funcionário, porque ele tem %3, que o Horalis não pode ler e "
               "que %4 ser este mesmo mês. Nada foi gravado.")
        .arg(creating ? QStringLiteral("criou") : QStringLiteral("gravou"), key, otherRows.join(QStringLiteral(" e ")),
             otherRows.size() == 1 ? QStringLiteral("pode") : QStringLiteral("podem"));
}

// Nothing is written into a month, nor a row of it made, beside a row under a key that may be that month.
void refuseBesideUnreadableKeys(dao::Database& database, int32_t employee, const QDate& month, bool creating) {
    const QString key = monthKey(month);
    const QStringList otherRows = UnreadableKeys(database, employee).mayBe(key);
    if (!otherRows.isEmpty()) throw RefusedBesideUnreadableKey(key, otherRows, creating);
}

} // namespace

RefusedBesideUnreadableKey::RefusedBesideUnreadableKey(const QString& key, const QStringList& otherRows, bool creating)
    : dao::DaoError(dao::errors::kNoCurrentRecord, refusal(key, otherRows, creating)), key(key), otherRows(otherRows) {}

QString unsummableCondition() {
    return QStringLiteral("(NOT %1 OR SaldoFinal NOT BETWEEN -2147483648 AND 2147483647)")
        .arg(monthKeyCondition(QStringLiteral("mesano")));
}

QString emptyRowCondition(const QString& row) {
    QStringList terms;
    for (const DayFieldNames& day : dayFields())
        terms << QStringLiteral("coalesce(%1.%2, 0) = 0 AND coalesce(%1.%3, 0) = 0 AND coalesce(%1.%4, 0) = 0 AND "
                                "coalesce(%1.%5, '') = '' AND coalesce(%1.%6, '') = ''")
                     .arg(row, day.ATrab, day.Trab, day.Saldo, day.Obs, day.Batidas);
    // Without affinity, coalesce compares as stored: a text is never 0, a blob never ''.
    terms << QStringLiteral("coalesce(%1.Total_ATrab, 0) = 0 AND coalesce(%1.Total_Trab, 0) = 0 AND "
                            "coalesce(%1.SaldoFinal, 0) = 0 AND coalesce(%1.Saldo_Ant, 0) = 0")
                 .arg(row);
    return u'(' + terms.join(QStringLiteral(" AND ")) + u')';
}

QString monthKeyCondition(const QString& column) {
    // GLOB and substr read a text up to its first NUL; instr finds one anywhere in it.
    return QStringLiteral("(%1 GLOB '[01][0-9]/[0-9][0-9][0-9][0-9]' AND substr(%1, 1, 2) BETWEEN '01' AND '12' "
                          "AND substr(%1, 4) <> '0000' AND typeof(%1) = 'text' AND instr(%1, char(0)) = 0)")
        .arg(column);
}

int32_t narrowMinutes(int64_t minutes) {
    return fitting(minutes);
}

std::optional<int32_t> readableMinutes(const QVariant& value) {
    try {
        return fitting(wholeMinutes(value));
    } catch (const VbError&) {
        return std::nullopt;
    }
}

std::optional<int32_t> sumOfDays(const DayAmounts& days) {
    int32_t sum = 0;
    for (const std::optional<int32_t>& minutes : days)
        if (!minutes || __builtin_add_overflow(sum, *minutes, &sum)) return std::nullopt;
    return sum;
}

int64_t wholeMinutes(const QVariant& value) {
    bool ok = false;
    double number = 0;
    switch (value.typeId()) {
    case QMetaType::UnknownType: // an empty field
        return 0;
    case QMetaType::Int:
        return value.value<int>();
    case QMetaType::LongLong:
        return value.value<qlonglong>();
    case QMetaType::Bool:
        return value.value<bool>() ? -1 : 0;
    case QMetaType::QByteArray: // a blob is no number, whatever its bytes spell
        break;
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        if (text.isEmpty()) return 0;
        const int64_t whole = text.toLongLong(&ok);
        if (ok) return whole;
        number = QLocale().toDouble(text, &ok);
        if (!ok) number = text.toDouble(&ok);
        break;
    }
    default:
        number = value.toDouble(&ok);
    }
    if (!ok)
        throw VbError(
            vb_errors::kTypeMismatch,
            QStringLiteral("Tipos incompatíveis: '%1', gravado como minutos, não é um número.").arg(shownValue(value)));
    if (!(std::fabs(number) < 9.2e18)) throw overflow();
    return static_cast<int64_t>(std::nearbyint(number));
}

namespace {

int32_t minutesField(dao::Recordset& row, const QString& name) {
    return fitting(wholeMinutes(row.Fields(name).Value()));
}

QString textField(dao::Recordset& row, const QString& name) {
    const QVariant value = row.Fields(name).Value();
    return value.isValid() ? value.toString() : QString();
}

// The positions of the fields Recalc reads, found once for a row rather than at every read.
struct SummedColumns {
    std::array<int, kDaysInRow> toWork{}, worked{}, balance{};
    int totalToWork = 0, totalWorked = 0, finalBalance = 0;

    explicit SummedColumns(dao::Recordset& row) {
        for (int day = 0; day < kDaysInRow; ++day) {
            toWork[day] = row.FieldIndex(dayFields()[day].ATrab);
            worked[day] = row.FieldIndex(dayFields()[day].Trab);
            balance[day] = row.FieldIndex(dayFields()[day].Saldo);
        }
        totalToWork = row.FieldIndex("Total_ATrab");
        totalWorked = row.FieldIndex("Total_Trab");
        finalBalance = row.FieldIndex("SaldoFinal");
    }
};

// The three totals summed from the row's days, raising before anything is written for a value that cannot be read and
// a sum past 32 bits.
MonthTotals summedTotals(dao::Recordset& row, const SummedColumns& columns) {
    DayAmounts toWork, worked, balance;
    for (int day = 0; day < kDaysInRow; ++day) {
        worked[day] = fitting(wholeMinutes(row.Fields(columns.worked[day]).Value()));
        toWork[day] = fitting(wholeMinutes(row.Fields(columns.toWork[day]).Value()));
        balance[day] = fitting(wholeMinutes(row.Fields(columns.balance[day]).Value()));
    }
    const auto total = [](const DayAmounts& days) {
        if (const std::optional<int32_t> sum = sumOfDays(days)) return *sum;
        throw overflow();
    };
    return {.Total_ATrab = total(toWork), .Total_Trab = total(worked), .SaldoFinal = total(balance)};
}

// Equal when every stored total is the sum; an empty stored total differs from every sum, 0 included.
bool storesTotals(dao::Recordset& row, const SummedColumns& columns, const MonthTotals& sums) {
    // A stored total that cannot be read differs from every sum, and is written over with it.
    const auto stores = [&row](int field, int32_t sum) {
        const QVariant value = row.Fields(field).Value();
        return value.isValid() && readableMinutes(value) == sum;
    };
    return stores(columns.totalToWork, sums.Total_ATrab) && stores(columns.totalWorked, sums.Total_Trab) &&
           stores(columns.finalBalance, sums.SaldoFinal);
}

// Written by the row's identity, as one statement, rather than through the recordset, which would read
// the whole row back afterwards.
void writeTotals(dao::Database& database, dao::Recordset& row, const MonthTotals& sums) {
    database.Execute(kWriteTotals, {sums.Total_ATrab, sums.Total_Trab, sums.SaldoFinal, row.Fields("Matricula").Value(),
                                    row.Fields("mesano").Value()});
}

// The caller's transaction when one is open, else one of our own.
class TransactionUnlessOpen {
public:
    explicit TransactionUnlessOpen(dao::Database& database) {
        if (!database.InTransaction()) m_own.emplace(database);
    }
    void commit() {
        if (m_own) m_own->commit();
    }

private:
    std::optional<dao::Transaction> m_own;
};

// The three amounts of each day as the row stores them (to-work, worked, balance), as a write sums the month's
// totals from them once its days are put in.
using MonthAmounts = std::array<std::array<QVariant, kAmounts>, kDaysInRow>;

// Only the day amounts: a write needs nothing else of the row, and reads it inside its transaction, under the
// write lock, so it sums the month as it stands.
const QString& selectAmounts() {
    static const QString sql = [] {
        QStringList columns;
        for (const DayFieldNames& fields : dayFields())
            columns << fields.ATrab << fields.Trab << fields.Saldo;
        return QStringLiteral("SELECT %1 FROM HORAS WHERE Matricula = ? AND mesano = ?").arg(columns.join(", "));
    }();
    return sql;
}

std::optional<MonthAmounts> readAmounts(dao::Database& database, int32_t employee, const QString& key) {
    dao::Recordset row = database.OpenRecordset(selectAmounts(), {employee, key});
    if (row.Eof()) return std::nullopt;
    MonthAmounts amounts;
    for (int day = 0; day < kDaysInRow; ++day)
        for (int amount = 0; amount < kAmounts; ++amount)
            amounts[day][amount] = row.Fields(day * kAmounts + amount).Value();
    return amounts;
}

// The values that cannot be read in days the month does not have (from `daysInMonth` + 1 to 31), as (day, amount),
// each put to 0 in `amounts` and named in `found`.
using ClearedAmounts = std::vector<std::pair<int, int>>;
ClearedAmounts clearAbsentDays(MonthAmounts& amounts, int daysInMonth, unreadable_values::WriteFindings& found) {
    ClearedAmounts cleared;
    for (int day = daysInMonth + 1; day <= kDaysInRow; ++day) {
        for (int amount = 0; amount < kAmounts; ++amount) {
            QVariant& value = amounts[day - 1][amount];
            if (readableMinutes(value)) continue;
            found.cleared << amountWords(kAmountWords[amount], day, value);
            value = 0;
            cleared.emplace_back(day, amount);
        }
    }
    return cleared;
}

// The month's totals summed from its amounts (sumOfDays); none, and what kept them so in `found`, where an amount
// cannot be read or a sum passes 32 bits. For such a sum, the values beyond a day's limits are named with their days:
// a month of days within them never passes 32 bits, so saving those days again mends it.
std::optional<MonthTotals> totalsOf(const MonthAmounts& amounts, int daysInMonth,
                                    unreadable_values::WriteFindings& found) {
    std::array<DayAmounts, kAmounts> minutes{};
    std::array<bool, kAmounts> read{true, true, true};
    std::set<int> daysToMend;
    for (int day = 0; day < kDaysInRow; ++day) {
        for (int amount = 0; amount < kAmounts; ++amount) {
            minutes[amount][day] = readableMinutes(amounts[day][amount]);
            if (minutes[amount][day]) continue;
            read[amount] = false;
            found.unreadable << amountWords(kAmountWords[amount], day + 1, amounts[day][amount]);
            daysToMend.insert(day + 1);
        }
    }
    std::array<int32_t, kAmounts> sums{};
    for (int amount = 0; amount < kAmounts; ++amount) {
        if (!read[amount]) continue;
        if (const std::optional<int32_t> sum = sumOfDays(minutes[amount])) {
            sums[amount] = *sum;
            continue;
        }
        found.sumsPastLimits << pastLimits(kTotalWords[amount]);
        for (int day = 0; day < kDaysInRow; ++day) {
            if (std::abs(int64_t{*minutes[amount][day]}) <= row_limits::kDayMinutes) continue;
            found.beyondDayLimits << amountWords(kAmountWords[amount], day + 1, amounts[day][amount]);
            daysToMend.insert(day + 1);
        }
    }
    for (const int day : daysToMend)
        (day <= daysInMonth ? found.daysToMend : found.absentDaysToMend).push_back(day);
    if (found.totalsKept()) return std::nullopt;
    return MonthTotals{.Total_ATrab = sums[0], .Total_Trab = sums[1], .SaldoFinal = sums[2]};
}

// Where each day written takes its values from: its number, the first of its parameters (to-work, worked, balance,
// remark and, when written, punches, in that order) and whether its punches are written.
struct DayParameters {
    int day = 0;
    int first = 0;
    bool punches = false;
    auto operator<=>(const DayParameters&) const = default;
};

// The statement's parameters: the totals, the row's identity, then each distinct day's values.
constexpr int kTotalsParameter = 1;
constexpr int kIdentityParameter = 4;
constexpr int kFirstDayParameter = 6;

// "UPDATE HORAS SET ATrab_d = ?n, … WHERE …" for the days written, the amounts cleared and, with `totals`, the
// month's totals, made from numbers alone, and kept, since a run writes the same days into month after month.
const QString& updateStatement(const std::vector<DayParameters>& days, const ClearedAmounts& cleared, bool totals) {
    static std::map<std::tuple<std::vector<DayParameters>, ClearedAmounts, bool>, QString> statements;
    QString& sql = statements[{days, cleared, totals}];
    if (!sql.isEmpty()) return sql;
    QStringList assignments;
    const auto assign = [&assignments](const QString& field, int parameter) {
        assignments << field + QStringLiteral(" = ?") + QString::number(parameter);
    };
    for (const DayParameters& day : days) {
        const DayFieldNames& fields = fieldsOf(day.day);
        assign(fields.ATrab, day.first);
        assign(fields.Trab, day.first + 1);
        assign(fields.Saldo, day.first + 2);
        assign(fields.Obs, day.first + 3);
        if (day.punches) assign(fields.Batidas, day.first + 4);
    }
    for (const auto& [day, amount] : cleared) {
        const DayFieldNames& fields = fieldsOf(day);
        const QString* const names[kAmounts] = {&fields.ATrab, &fields.Trab, &fields.Saldo};
        assignments << *names[amount] + QStringLiteral(" = 0");
    }
    if (totals) {
        assign(QStringLiteral("Total_ATrab"), kTotalsParameter);
        assign(QStringLiteral("Total_Trab"), kTotalsParameter + 1);
        assign(QStringLiteral("SaldoFinal"), kTotalsParameter + 2);
    }
    sql = QStringLiteral("UPDATE HORAS SET %1 WHERE Matricula = ?%2 AND mesano = ?%3")
              .arg(assignments.join(QStringLiteral(", ")))
              .arg(kIdentityParameter)
              .arg(kIdentityParameter + 1);
    return sql;
}

// The declared sizes of the day's text fields, alike for every day. SQLite keeps a text of any length, so the write,
// which does not go through a recordset, refuses a longer one as the recordset does.
int remarkSize() {
    static const int size = text_columns::sizeOf(QStringLiteral("HORAS"), QStringLiteral("Obs_1"));
    return size;
}

int punchesSize() {
    static const int size = text_columns::sizeOf(QStringLiteral("HORAS"), QStringLiteral("Batidas_1"));
    return size;
}

const QString& fitted(const QString& field, const QString& text, int size) {
    if (size > 0 && text.size() > size) throw dao::fieldTooSmall(field, size);
    return text;
}

// The days and the month's totals summed over the row with those days in it, in one statement; the days alone where
// the totals cannot be summed (totalsOf). Days that write the same values share their parameters, so a run of equal
// days binds them once.
WrittenDays writeInto(dao::Database& database, int32_t employee, const QDate& month, MonthAmounts amounts,
                      const std::vector<DayWrite>& days) {
    std::vector<DayParameters> parameters;
    parameters.reserve(days.size());
    std::vector<std::pair<const DayWrite*, int>> distinct; // each distinct day's values and their first parameter
    QVariantList dayValues;
    int next = kFirstDayParameter;
    for (const DayWrite& day : days) {
        const DayFieldNames& fields = fieldsOf(day.day); // a day out of range raises before anything is written
        // What is typed takes the place of whatever the day held, a value that could not be read too.
        amounts[day.day - 1] = {day.entry.ATrab, day.entry.Trab, day.entry.Saldo};
        const auto same = std::find_if(distinct.begin(), distinct.end(), [&day](const auto& other) {
            return other.first->entry == day.entry && other.first->punches == day.punches;
        });
        if (same != distinct.end()) {
            parameters.push_back({day.day, same->second, day.punches.has_value()});
            continue;
        }
        parameters.push_back({day.day, next, day.punches.has_value()});
        distinct.emplace_back(&day, next);
        dayValues << day.entry.ATrab << day.entry.Trab << day.entry.Saldo
                  << fitted(fields.Obs, day.entry.Obs, remarkSize());
        next += 4;
        if (day.punches) {
            dayValues << fitted(fields.Batidas, *day.punches, punchesSize());
            ++next;
        }
    }
    WrittenDays written;
    const ClearedAmounts cleared = clearAbsentDays(amounts, month.daysInMonth(), written.found);
    const std::optional<MonthTotals> totals = totalsOf(amounts, month.daysInMonth(), written.found);
    QVariantList values;
    if (totals)
        values << totals->Total_ATrab << totals->Total_Trab << totals->SaldoFinal;
    else
        values << QVariant() << QVariant() << QVariant(); // bound, and assigned to nothing
    values << employee << monthKey(month) << dayValues;
    database.Execute(updateStatement(parameters, cleared, totals.has_value()), values);
    return written;
}

// The month's row made, with the active company.
void createRow(dao::Database& database, int32_t employee, const QDate& month) {
    database.Execute(kCreateRow, {appState().EmpresaAtiva, employee, monthKey(month)});
}

} // namespace

int32_t MonthTotals::finalBalance() const {
    return fitting(int64_t{SaldoFinal} + Saldo_Ant);
}

QString monthKey(const QDate& month) {
    return QStringLiteral("%1/%2")
        .arg(month.month(), 2, 10, QLatin1Char('0'))
        .arg(month.year(), 4, 10, QLatin1Char('0'));
}

std::optional<dao::Recordset> findMonthRow(dao::Database& database, int32_t employee, const QDate& month) {
    dao::Recordset row = database.OpenRecordset(kSelectRow, {employee, monthKey(month)});
    if (row.Eof()) return std::nullopt;
    return row;
}

dao::Recordset AbreMes(dao::Database& database, int32_t employee, const QDate& month) {
    if (std::optional<dao::Recordset> row = findMonthRow(database, employee, month)) return std::move(*row);
    refuseBesideUnreadableKeys(database, employee, month, true);
    createRow(database, employee, month);
    if (std::optional<dao::Recordset> row = findMonthRow(database, employee, month)) return std::move(*row);
    throw monthNotMade(monthKey(month));
}

DayValues dayValues(dao::Recordset& row, int day) {
    const DayFieldNames& fields = fieldsOf(day);
    return {.toWork = minutesField(row, fields.ATrab),
            .worked = minutesField(row, fields.Trab),
            .balance = minutesField(row, fields.Saldo),
            .remark = textField(row, fields.Obs),
            .punches = textField(row, fields.Batidas)};
}

MonthTotals storedTotals(dao::Recordset& row) {
    return {.Total_ATrab = minutesField(row, QStringLiteral("Total_ATrab")),
            .Total_Trab = minutesField(row, QStringLiteral("Total_Trab")),
            .SaldoFinal = minutesField(row, QStringLiteral("SaldoFinal")),
            .Saldo_Ant = minutesField(row, QStringLiteral("Saldo_Ant"))};
}

namespace {

// `sum` + `minutes` while both are figures that fit 32 bits together; none from then on.
std::optional<int32_t> addedShown(std::optional<int32_t> sum, std::optional<int32_t> minutes) {
    if (!sum || !minutes) return std::nullopt;
    const int64_t total = int64_t{*sum} + *minutes;
    if (total < std::numeric_limits<int32_t>::min() || total > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(total);
}

} // namespace

ShownTotals shownTotals(const MonthTotals& totals) {
    return {totals.Total_ATrab, totals.Total_Trab, totals.SaldoFinal, addedShown(totals.SaldoFinal, totals.Saldo_Ant)};
}

namespace {

// The days of the row's month; all 31 for a row under no month key, which no window reads.
int daysOfMonth(dao::Recordset& row) {
    const QVariant key = row.Fields(QStringLiteral("mesano")).Value();
    if (!isMonthKey(key)) return kDaysInRow;
    const QString text = key.toString();
    return QDate(text.mid(3).toInt(), text.left(2).toInt(), 1).daysInMonth();
}

} // namespace

MonthReading readMonth(dao::Recordset& row) {
    MonthReading reading;
    const int daysInMonth = daysOfMonth(row);
    std::array<DayAmounts, kAmounts> minutes{};
    std::array<bool, kAmounts> read{true, true, true}; // every day's value of the amount
    for (int day = 1; day <= kDaysInRow; ++day) {
        const DayFieldNames& fields = fieldsOf(day);
        DayReading& shown = reading.days[day - 1];
        const std::array<const QString*, kAmounts> names = {&fields.ATrab, &fields.Trab, &fields.Saldo};
        const std::array<int32_t*, kAmounts> into = {&shown.values.toWork, &shown.values.worked, &shown.values.balance};
        const std::array<bool*, kAmounts> readable = {&shown.toWorkRead, &shown.workedRead, &shown.balanceRead};
        for (int amount = 0; amount < kAmounts; ++amount) {
            const QVariant value = row.Fields(*names[amount]).Value();
            const std::optional<int32_t> amountRead = readableMinutes(value);
            minutes[amount][day - 1] = amountRead;
            *into[amount] = amountRead.value_or(0);
            *readable[amount] = amountRead.has_value();
            if (amountRead) continue;
            read[amount] = false;
            reading.unreadable << amountWords(kAmountWords[amount], day, value);
            if (amount == kBalance) reading.balanceUnreadable << reading.unreadable.back();
            if (day > daysInMonth) reading.inAbsentDays << reading.unreadable.back();
        }
        shown.values.remark = textField(row, fields.Obs);
        shown.values.punches = textField(row, fields.Batidas);
    }
    const QVariant carried = row.Fields(QStringLiteral("Saldo_Ant")).Value();
    const std::optional<int32_t> carriedIn = readableMinutes(carried);
    if (!carriedIn)
        reading.unreadable << QStringLiteral("o saldo anterior (%1)").arg(unreadable_values::stored(carried));
    std::array<std::optional<int32_t>, kAmounts> sums{};
    for (int amount = 0; amount < kAmounts; ++amount) {
        sums[amount] = sumOfDays(minutes[amount]);
        // A total of figures that passes 32 bits is no figure either; the box says which.
        if (sums[amount] || !read[amount]) continue;
        reading.unreadable << pastLimits(kTotalWords[amount]);
        if (amount == kBalance) reading.balanceUnreadable << reading.unreadable.back();
    }
    const std::optional<int32_t>& balance = sums[kBalance];
    reading.totals = {sums[kToWork], sums[kWorked], balance, addedShown(balance, carriedIn)};
    if (balance && carriedIn && !reading.totals.finalBalance) reading.unreadable << pastLimits("o saldo final");
    const std::pair<const char*, UnreadableTotal::Which> storedTotals[] = {
        {"Total_ATrab", UnreadableTotal::Which::ToWork},
        {"Total_Trab", UnreadableTotal::Which::Worked},
        {"SaldoFinal", UnreadableTotal::Which::Balance}};
    for (const auto& [field, which] : storedTotals) {
        const QVariant value = row.Fields(QLatin1String(field)).Value();
        if (!readableMinutes(value)) reading.unreadableTotals.push_back({which, value});
    }
    return reading;
}

namespace {

// The stored totals a recount wrote over, each with what it now holds.
std::vector<UnreadableTotal> recountedOver(std::vector<UnreadableTotal> totals, const MonthTotals& sums) {
    for (UnreadableTotal& total : totals) {
        switch (total.which) {
        case UnreadableTotal::Which::ToWork:
            total.recounted = sums.Total_ATrab;
            break;
        case UnreadableTotal::Which::Worked:
            total.recounted = sums.Total_Trab;
            break;
        case UnreadableTotal::Which::Balance:
            total.recounted = sums.SaldoFinal;
            break;
        }
    }
    return totals;
}

// A stored total left as it was, which nobody can read, is named, and the total shown for it is no figure: the days'
// sum the window would show instead is what the row does not hold.
void keepUnreadableTotals(MonthReading& reading) {
    for (const UnreadableTotal& total : reading.unreadableTotals) {
        reading.unreadable << total.words();
        switch (total.which) {
        case UnreadableTotal::Which::ToWork:
            reading.totals.toWork.reset();
            break;
        case UnreadableTotal::Which::Worked:
            reading.totals.worked.reset();
            break;
        case UnreadableTotal::Which::Balance:
            reading.balanceUnreadable << total.words();
            reading.totals.balance.reset();
            reading.totals.finalBalance.reset();
            break;
        }
    }
}

const char* totalName(UnreadableTotal::Which which) {
    switch (which) {
    case UnreadableTotal::Which::ToWork:
        return "o total a trabalhar";
    case UnreadableTotal::Which::Worked:
        return "o total trabalhado";
    case UnreadableTotal::Which::Balance:
        break;
    }
    return "o saldo";
}

QString recountedWords(const std::optional<int32_t>& recounted) {
    return recounted ? QStringLiteral(", agora ") + modGENERAL::MinutosHora(*recounted) : QString();
}

} // namespace

QString UnreadableTotal::words() const {
    const QString what = QString::fromUtf8(totalName(which));
    const QString value = unreadable_values::stored(stored);
    if (recounted) {
        const QString ofTheMonth = which == Which::Balance ? QStringLiteral(" do mês") : QString();
        return QStringLiteral("%1%2 (%3)").arg(what, ofTheMonth, value) + recountedWords(recounted);
    }
    if (which == Which::Balance) return QStringLiteral("o saldo gravado do mês (%1)").arg(value);
    return QStringLiteral("%1 gravado (%2)").arg(what, value);
}

QString UnreadableTotal::words(const QString& employee, const QString& key) const {
    return QStringLiteral("%1 de %2 em %3 (%4)")
               .arg(QString::fromUtf8(totalName(which)), unreadable_values::shownName(employee), key,
                    unreadable_values::stored(stored)) +
           recountedWords(recounted);
}

ShownMonth showMonth(dao::Database& database, dao::Recordset* row, const QString& key, const UnreadableKeys& keys,
                     Recount recount) {
    ShownMonth shown;
    if (row) shown.reading = readMonth(*row);
    shown.reading.otherRows = keys.mayBe(key);
    if (!shown.reading.otherRows.isEmpty()) {
        shown.reading.totals = {};
    } else if (row && recount == Recount::Yes && shown.reading.unreadable.isEmpty()) {
        try {
            // Without the caller's transaction, Recalc reads the row again under the write lock when its totals
            // differ: the days shown are then those it summed, and the stored totals those it wrote over.
            const bool readAgain = !database.InTransaction();
            const MonthTotals totals = Recalc(database, *row);
            if (readAgain) shown.reading = readMonth(*row);
            shown.reading.totals = shownTotals(totals);
            shown.recomputed = recountedOver(std::move(shown.reading.unreadableTotals), totals);
            shown.reading.unreadableTotals.clear();
            return shown;
        } catch (const VbError& failure) {
            shown.recountFailure = failure;
        }
    }
    keepUnreadableTotals(shown.reading);
    return shown;
}

std::optional<dao::Recordset> openUnlessBeside(dao::Database& database, int32_t employee, const QDate& month,
                                               const UnreadableKeys& keys) {
    if (!keys.mayBe(monthKey(month)).isEmpty()) return findMonthRow(database, employee, month);
    return AbreMes(database, employee, month);
}

StoredBalance storedBalance(const QVariant& stored, const QString& key, const UnreadableKeys& keys,
                            const QString& employee) {
    if (QStringList otherRows = keys.mayBe(key, employee); !otherRows.isEmpty()) return {std::nullopt, otherRows};
    const std::optional<int32_t> minutes = readableMinutes(stored);
    if (!minutes) return {std::nullopt, {unreadable_values::monthBalance(employee, key, stored)}};
    return {minutes};
}

MonthTotals Recalc(dao::Database& database, dao::Recordset& row) {
    const SummedColumns columns(row);
    MonthTotals sums = summedTotals(row, columns);
    if (!storesTotals(row, columns, sums)) {
        if (database.InTransaction()) {
            writeTotals(database, row, sums);
        } else {
            // Read the row again under the write lock, so that days another computer saved since it was
            // opened are summed too and its totals are never written over with older ones.
            dao::Transaction transaction(database);
            row.Edit();
            row.CancelUpdate();
            sums = summedTotals(row, columns);
            if (!storesTotals(row, columns, sums)) writeTotals(database, row, sums);
            transaction.commit();
        }
    }
    sums.Saldo_Ant = minutesField(row, QStringLiteral("Saldo_Ant"));
    return sums;
}

QString PreSaldo(dao::Database& database, int32_t employee, const QDate& month) {
    return previousBalance(database, employee, month).shown;
}

PreviousBalance previousBalance(dao::Database& database, int32_t employee, const QDate& month) {
    const QString key = monthKey(month.addMonths(-1));
    const UnreadableKeys keys(database, employee);
    dao::Recordset previous = database.OpenRecordset(kSelectPreviousBalance, {employee, key});
    // A row under a key that may be the month before may hold its balance, with or without a row of its own.
    const QVariant stored = previous.Eof() ? QVariant() : previous.Fields(QStringLiteral("SaldoFinal")).Value();
    const StoredBalance balance = storedBalance(stored, key, keys, QString());
    if (balance.minutes) return {previous.Eof() ? QStringLiteral("00:00") : modGENERAL::MinutosHora(*balance.minutes)};
    if (QStringList otherRows = keys.mayBe(key); !otherRows.isEmpty()) return {unreadable_values::kMark, otherRows};
    return {unreadable_values::kMark,
            {QStringLiteral("o pré-saldo, saldo gravado de %1 (%2)").arg(key, unreadable_values::stored(stored))},
            unreadable_values::previousBalanceMending(key)};
}

WrittenDays writeDays(dao::Database& database, int32_t employee, const QDate& month,
                      const std::vector<DayWrite>& days) {
    TransactionUnlessOpen transaction(database);
    refuseBesideUnreadableKeys(database, employee, month, false);
    const QString key = monthKey(month);
    const std::optional<MonthAmounts> amounts = readAmounts(database, employee, key);
    if (!amounts) return {.rowFound = false};
    WrittenDays written = writeInto(database, employee, month, *amounts, days);
    transaction.commit();
    return written;
}

WrittenDays writeDaysOpeningMonth(dao::Database& database, int32_t employee, const QDate& month,
                                  const std::vector<DayWrite>& days) {
    TransactionUnlessOpen transaction(database);
    refuseBesideUnreadableKeys(database, employee, month, false);
    const QString key = monthKey(month);
    std::optional<MonthAmounts> amounts = readAmounts(database, employee, key);
    if (!amounts) {
        createRow(database, employee, month);
        amounts = readAmounts(database, employee, key);
    }
    if (!amounts) throw monthNotMade(key);
    WrittenDays written = writeInto(database, employee, month, *amounts, days);
    transaction.commit();
    return written;
}

void deleteCompanyMonth(dao::Database& database, int16_t company, const QString& key) {
    database.Execute(kDeleteCompanyMonth, {company, key});
}

void deleteEmployeeMonth(dao::Database& database, int16_t company, int32_t employee, const QString& key) {
    database.Execute(kDeleteEmployeeMonth, {company, employee, key});
}

void deleteAll(dao::Database& database) {
    database.Execute(QStringLiteral("DELETE FROM HORAS"));
}

} // namespace month_rows
