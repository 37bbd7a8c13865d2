/*
 * Gives tests a fresh database with one active company and writes employees and month rows to it
 * directly in SQL. An employee comes first, then a month row for their code, then single days,
 * because setDay only updates a row that emptyMonth has inserted. The window openers are cleared
 * before and after each test, so none carries over to the next.
 */
#pragma once

#include "core/app_state.h"
#include "main/window_openers.h"
#include "tests/reports/report_database_test.h"

#include <QString>
#include <QVariant>

// The timesheet mirror's tests: a company chosen as the active one in a fresh database, with helpers to add its
// employees and to write and read month rows.
class MirrorTest : public ReportDatabaseTest {
protected:
    void SetUp() override {
        ReportDatabaseTest::SetUp();
        clearOpeners();
        company = makeCompany(*database, QStringLiteral("Empresa Modelo"));
        appState().EmpresaAtiva = static_cast<int16_t>(company);
    }
    void TearDown() override {
        clearOpeners();
        ReportDatabaseTest::TearDown();
    }

    // An `ofCompany` of 0 means the fixture's own company.
    int32_t employee(const QString& name, const QVariant& department = QVariant(), int32_t ofCompany = 0) {
        const int32_t code =
            makeEmployee(*database, {.Nome = name, .Empresa = ofCompany ? ofCompany : company, .CARGO = "Operador"});
        database->Execute(QStringLiteral("UPDATE FUNCS SET DEPTO = ? WHERE Codigo = ?"), {department, code});
        return code;
    }

    // A month row of `code` with no day filled in and the totals given.
    void emptyMonth(int32_t code, const QString& key, int32_t storedTotals = 0) {
        database->Execute(QStringLiteral("INSERT INTO HORAS (Empresa, Matricula, mesano, Total_ATrab, Total_Trab, "
                                         "SaldoFinal) VALUES (?, ?, ?, ?, ?, ?)"),
                          {company, code, key, storedTotals, storedTotals, storedTotals});
    }
    // The day number completes all five column names. Without a row for this employee and month
    // the update touches nothing and reports nothing.
    void setDay(int32_t code, const QString& key, int day, const QVariant& toWork, const QVariant& worked,
                const QVariant& balance, const QString& remark = QString(), const QString& punches = QString()) {
        database->Execute(QStringLiteral("UPDATE HORAS SET ATrab_%1 = ?, Trab_%1 = ?, Saldo_%1 = ?, Obs_%1 = ?, "
                                         "Batidas_%1 = ? WHERE Matricula = ? AND mesano = ?")
                              .arg(day),
                          {toWork, worked, balance, remark, punches, code, key});
    }
    // A missing row gives an invalid QVariant.
    QVariant stored(int32_t code, const QString& key, const char* field) {
        dao::Recordset row = database->OpenRecordset(
            QStringLiteral("SELECT * FROM HORAS WHERE Matricula = ? AND mesano = ?"), {code, key});
        return row.Eof() ? QVariant() : row(field).Value();
    }
    int monthRows(int32_t code) {
        return database->OpenRecordset(QStringLiteral("SELECT * FROM HORAS WHERE Matricula = ?"), {code}).RecordCount();
    }

    int32_t company = 0;
};
