#pragma once

#include "tests/entries/month_window_fixture.h"

#include <QString>

// Ana's February 2024 whose stored balance (HORAS.SaldoFinal) another program left where the program cannot read it,
// beside Bruno's February, which is as the program writes it. Ana's days add up to 16:00 to work, 20:00 worked and a
// balance of 04:00; Bruno's to 08:00, 09:00 and 01:00, his totals stored so.
struct BadStoredBalance {
    const char* name;
    const char* sql; // SaldoFinal as SQLite stores it from this literal
    const char* type;
    QString named; // as the boxes name it
};

inline const BadStoredBalance kBadStoredBalances[] = {
    {"a word", "'abc'", "text", "'abc'"},
    {"a number beyond 32 bits", "1099511627776", "integer", "1099511627776"},
    {"a blob", "x'0102'", "blob", "dados binários"},
};

inline const QString kAnasFebruary = QStringLiteral("02/2024");

// A fixture of the month windows' company (`Base`, a MonthWindowTest) with those months, the windows opening on
// February 2024 with Ana chosen.
template <class Base> class BadStoredBalanceTest : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        writeMesCorrente(QDate(2024, 2, 10));
    }

    // The two months; with `unreadableDay`, Ana's worked time of the 4th is a word too, so her month cannot be
    // recounted.
    void storeMonths(const BadStoredBalance& bad, bool unreadableDay = false) {
        this->db().Execute("DELETE FROM HORAS");
        this->db().Execute("INSERT INTO HORAS (Empresa, Matricula, mesano, Total_ATrab, Total_Trab, SaldoFinal) "
                           "VALUES (?, ?, ?, 960, 1200, 0)",
                           {this->company, this->ana, kAnasFebruary});
        this->setDay(this->ana, kAnasFebruary, 5, 480, 720, 240);
        this->setDay(this->ana, kAnasFebruary, 6, 480, 480, 0);
        this->db().Execute(QStringLiteral("UPDATE HORAS SET SaldoFinal = %1 WHERE Matricula = ?").arg(bad.sql),
                           {this->ana});
        if (unreadableDay) this->db().Execute("UPDATE HORAS SET Trab_4 = 'oito' WHERE Matricula = ?", {this->ana});
        this->db().Execute("INSERT INTO HORAS (Empresa, Matricula, mesano, Total_ATrab, Total_Trab, SaldoFinal) "
                           "VALUES (?, ?, ?, 480, 540, 60)",
                           {this->company, this->bruno, kAnasFebruary});
        this->setDay(this->bruno, kAnasFebruary, 5, 480, 540, 60);
    }

    // Ana's stored balance as SQLite keeps it: its type and its text.
    QString anasBalance() {
        dao::Recordset row = this->db().OpenRecordset(
            "SELECT typeof(SaldoFinal) || ' ' || quote(SaldoFinal) FROM HORAS WHERE Matricula = ? AND mesano = ?",
            {this->ana, kAnasFebruary});
        return row.Fields(0).Value().toString();
    }
    static QString stored(const BadStoredBalance& bad) {
        return QStringLiteral("%1 %2").arg(QLatin1String(bad.type), bad.type == QLatin1String("blob")
                                                                        ? QStringLiteral("X'0102'")
                                                                        : QLatin1String(bad.sql));
    }
    // Bruno's month as it was stored, whatever was shown of Ana's.
    void expectBrunosMonthUntouched() {
        dao::Recordset row = this->db().OpenRecordset(
            "SELECT Total_ATrab, Total_Trab, SaldoFinal, Trab_5 FROM HORAS WHERE Matricula = ? AND mesano = ?",
            {this->bruno, kAnasFebruary});
        EXPECT_EQ(QStringList({row.Fields(0).Value().toString(), row.Fields(1).Value().toString(),
                               row.Fields(2).Value().toString(), row.Fields(3).Value().toString()}),
                  QStringList({"480", "540", "60", "540"}));
    }

    // The box of a window that recounted Ana's month: the stored balance named, with what was written over it.
    static QString recomputedBox(const BadStoredBalance& bad, const QString& of = QStringLiteral("de Ana em 02/2024"),
                                 const QString& item = QStringLiteral("o saldo do mês (%1), agora 04:00")) {
        return QStringLiteral("O Horalis não pode ler este total gravado %1: %2.\r\n\r\nEle o recalculou a partir dos "
                              "dias do mês e gravou no lugar dele o que os dias somam.")
            .arg(of, item.arg(bad.named));
    }
    // The box of a window that could not recount it: the day's value and the stored balance named, both "ilegível".
    static QString unreadableBox(const BadStoredBalance& bad) {
        return QStringLiteral("O Horalis não pode ler estes valores de Ana em 02/2024: as horas trabalhadas do dia 4 "
                              "('oito'); o saldo gravado do mês (%1).\r\n\r\nEles aparecem como \"ilegível\", e também "
                              "os totais que os incluem.")
            .arg(bad.named);
    }
};
