#include "core/month_rows.h"

#include "core/app_state.h"
#include "core/minutes.h"
#include "platform/vb_error.h"

#include <QLocale>
#include <array>
#include <cmath>
#include <limits>

namespace month_rows {

namespace {

const QString kSelectRow = QStringLiteral("SELECT * FROM HORAS WHERE Matricula = ? AND mesano = ?");
const QString kSelectPreviousBalance =
    QStringLiteral("SELECT SaldoFinal FROM HORAS WHERE Matricula = ? AND mesano = ?");
// A second computer may add the same month between our look and our insert; the unique key on
// (Matricula, mesano) then keeps its row and ours is dropped.
const QString kWriteTotals = QStringLiteral(
    "UPDATE HORAS SET Total_ATrab = ?, Total_Trab = ?, SaldoFinal = ? WHERE Matricula = ? AND mesano = ?");
const QString kCreateRow = QStringLiteral("INSERT OR IGNORE INTO HORAS (Empresa, Matricula, mesano) VALUES (?, ?, ?)");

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

VbError overflow() {
    return VbError(vb_errors::kOverflow, QStringLiteral("Overflow"));
}

int32_t fitting(int64_t value) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) throw overflow();
    return static_cast<int32_t>(value);
}

// A stored amount as a whole number of minutes: empty is 0, a fraction goes to the nearest (a half to the
// even neighbour), a text counts when it reads as a number.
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
    if (!ok) throw VbError(vb_errors::kTypeMismatch, QStringLiteral("Type mismatch"));
    if (!(std::fabs(number) < 9.2e18)) throw overflow();
    return static_cast<int64_t>(std::nearbyint(number));
}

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

// The three totals summed from the row's days, in 64 bits, checked to fit before anything is written.
MonthTotals summedTotals(dao::Recordset& row, const SummedColumns& columns) {
    int64_t toWork = 0, worked = 0, balance = 0;
    for (int day = 0; day < kDaysInRow; ++day) {
        worked += wholeMinutes(row.Fields(columns.worked[day]).Value());
        toWork += wholeMinutes(row.Fields(columns.toWork[day]).Value());
        balance += wholeMinutes(row.Fields(columns.balance[day]).Value());
    }
    return {.Total_ATrab = fitting(toWork), .Total_Trab = fitting(worked), .SaldoFinal = fitting(balance)};
}

// Equal when every stored total is the sum; an empty stored total differs from every sum, 0 included.
bool storesTotals(dao::Recordset& row, const SummedColumns& columns, const MonthTotals& sums) {
    const auto stores = [&row](int field, int32_t sum) {
        const QVariant value = row.Fields(field).Value();
        return value.isValid() && wholeMinutes(value) == sum;
    };
    return stores(columns.totalToWork, sums.Total_ATrab) && stores(columns.totalWorked, sums.Total_Trab) &&
           stores(columns.finalBalance, sums.SaldoFinal);
}

void setTotals(dao::Recordset& row, const MonthTotals& sums) {
    row.Fields("Total_ATrab") = sums.Total_ATrab;
    row.Fields("Total_Trab") = sums.Total_Trab;
    row.Fields("SaldoFinal") = sums.SaldoFinal;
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

// The days into the row's current record, and the month's totals with them, in one update.
void writeInto(dao::Recordset& row, const std::vector<DayWrite>& days) {
    row.Edit();
    for (const DayWrite& day : days) {
        const DayFieldNames& fields = fieldsOf(day.day);
        row.Fields(fields.ATrab) = day.entry.ATrab;
        row.Fields(fields.Trab) = day.entry.Trab;
        row.Fields(fields.Saldo) = day.entry.Saldo;
        row.Fields(fields.Obs) = day.entry.Obs;
        if (day.punches) row.Fields(fields.Batidas) = *day.punches;
    }
    // The edit buffer holds the new days over the row as just read, so the sums are the month as it will be.
    setTotals(row, summedTotals(row, SummedColumns(row)));
    row.Update();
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
    database.Execute(kCreateRow, {appState().EmpresaAtiva, employee, monthKey(month)});
    if (std::optional<dao::Recordset> row = findMonthRow(database, employee, month)) return std::move(*row);
    throw dao::DaoError(dao::errors::kNoCurrentRecord,
                        QStringLiteral("Nenhum registro atual: o mês %1 não pôde ser criado.").arg(monthKey(month)));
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
    dao::Recordset previous = database.OpenRecordset(kSelectPreviousBalance, {employee, monthKey(month.addMonths(-1))});
    if (previous.Eof()) return QStringLiteral("00:00");
    return modGENERAL::MinutosHora(minutesField(previous, QStringLiteral("SaldoFinal")));
}

bool writeDays(dao::Database& database, int32_t employee, const QDate& month, const std::vector<DayWrite>& days) {
    TransactionUnlessOpen transaction(database);
    std::optional<dao::Recordset> row = findMonthRow(database, employee, month);
    if (!row) return false;
    writeInto(*row, days);
    transaction.commit();
    return true;
}

void writeDaysOpeningMonth(dao::Database& database, int32_t employee, const QDate& month,
                           const std::vector<DayWrite>& days) {
    TransactionUnlessOpen transaction(database);
    dao::Recordset row = AbreMes(database, employee, month);
    writeInto(row, days);
    transaction.commit();
}

} // namespace month_rows
