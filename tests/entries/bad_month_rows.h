#pragma once

#include "tests/entries/month_window_fixture.h"

#include <QByteArray>
#include <QVariant>

// Ana's only row for February 2024 as another program left it, which the windows that show her month must show as
// unreadable and write nothing beside: its key no month key, or its employee code a fraction between Bruno's and hers.
// It holds a balance of 04:00.
struct BadMonthRow {
    const char* name;
    bool fractionCode;  // under 1.5, between Bruno's code and Ana's, not under hers
    QVariant key;       // its mesano
    QString named;      // as the boxes name it
    QString januaryBox; // Pré-saldo, January's balance, which a key that spells no month may be too
};

inline const QString kFebruary2024 = QStringLiteral("02/2024");

inline const BadMonthRow kBadMonthRows[] = {
    {"a blob spelling the month", false, QByteArray("02/2024"), "um mês gravado como dados binários ('02/2024')",
     "00:00"},
    {"a thirteenth month", false, QStringLiteral("13/2025"), "um mês gravado como '13/2025'", "ilegível"},
    {"a year of three digits", false, QStringLiteral("12/999"), "um mês gravado como '12/999'", "ilegível"},
    {"no key", false, QVariant(), "um mês gravado como vazio", "ilegível"},
    {"a fraction for its employee code", true, kFebruary2024,
     "um mês gravado como '02/2024' com o código de funcionário 1.5", "00:00"},
};

// A fixture of the month windows' company (`Base`, a MonthWindowTest) whose HORAS takes a Null key, the windows opening
// on February 2024.
template <class Base> class BadMonthRowTest : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        ASSERT_EQ(this->bruno, 1);
        ASSERT_EQ(this->ana, 2);
        this->letMonthKeysBeNull();
        writeMesCorrente(QDate(2024, 2, 10));
    }

    void storeBadRow(const BadMonthRow& row) {
        this->db().Execute("DELETE FROM HORAS");
        this->db().Execute("INSERT INTO HORAS (Empresa, Matricula, mesano, SaldoFinal) VALUES (?, ?, ?, 240)",
                           {this->company, row.fractionCode ? QVariant(1.5) : QVariant(this->ana), row.key});
    }
    // The bad row as it was stored, and nothing beside it.
    void expectOnlyTheBadRow(const BadMonthRow& row) {
        EXPECT_EQ(this->allMonthRows(), 1);
        EXPECT_EQ(this->monthRows(this->ana, kFebruary2024), 0);
        dao::Recordset stored = this->db().OpenRecordset("SELECT SaldoFinal, Trab_10, typeof(Matricula) FROM HORAS");
        EXPECT_EQ(stored.Fields(0).Value().toInt(), 240);
        EXPECT_EQ(stored.Fields(1).Value().toInt(), 0);
        EXPECT_EQ(stored.Fields(2).Value().toString(), row.fractionCode ? "real" : "integer");
    }
    // The one box the windows show of it.
    static QString unreadableBox(const BadMonthRow& row) {
        return QStringLiteral("O Horalis não pode ler este valor de Ana em 02/2024: %1.").arg(row.named);
    }
};
