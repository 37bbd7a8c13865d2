#pragma once

#include "tests/main/main_window_fixture.h"

#include "core/app_state.h"
#include "core/config_file.h"
#include "entries/day_preset.h"
#include "forms/locOperador.h"

#include <functional>
#include <vector>

// A company with two employees in a fresh database, an empty openers table, and helpers to write and read days.
class MonthWindowTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        company = makeCompany(db(), "Empresa Modelo");
        appState().EmpresaAtiva = static_cast<int16_t>(company);
        bruno = makeEmployee(db(), {.Nome = "Bruno", .Empresa = company, .CARGO = "Torneiro"});
        ana = makeEmployee(db(), {.Nome = "Ana", .Empresa = company, .CARGO = "Gerente"});
    }

    // A month row of `employee` with no day filled in.
    void emptyMonth(int32_t employee, const QString& key, QVariant saldoFinal = 0) {
        db().Execute("INSERT INTO HORAS (Empresa, Matricula, mesano, SaldoFinal) VALUES (?, ?, ?, ?)",
                     {company, employee, key, saldoFinal});
    }
    // Writes one day as stored values, leaving the month's totals as they were.
    void setDay(int32_t employee, const QString& key, int day, const QVariant& toWork, const QVariant& worked,
                const QVariant& balance, const QString& remark = QString(), const QString& punches = QString()) {
        db().Execute(QStringLiteral("UPDATE HORAS SET ATrab_%1 = ?, Trab_%1 = ?, Saldo_%1 = ?, Obs_%1 = ?, "
                                    "Batidas_%1 = ? WHERE Matricula = ? AND mesano = ?")
                         .arg(day),
                     {toWork, worked, balance, remark, punches, employee, key});
    }
    QVariant stored(int32_t employee, const QString& key, const char* field) {
        dao::Recordset row =
            db().OpenRecordset("SELECT * FROM HORAS WHERE Matricula = ? AND mesano = ?", {employee, key});
        return row.Eof() ? QVariant() : row(field).Value();
    }
    int monthRows(int32_t employee, const QString& key) {
        return db()
            .OpenRecordset("SELECT * FROM HORAS WHERE Matricula = ? AND mesano = ?", {employee, key})
            .RecordCount();
    }

    int allMonthRows() { return db().OpenRecordset("SELECT * FROM HORAS").RecordCount(); }
    // HORAS as another tool may leave it, its month key taking Null: the table rebuilt without NOT NULL, its rows and
    // indexes kept.
    void letMonthKeysBeNull() {
        const auto definitions = [this](const QString& sql) {
            QStringList found;
            for (dao::Recordset rs = db().OpenRecordset(sql); !rs.Eof(); rs.MoveNext())
                found << rs.Fields(0).Value().toString();
            return found;
        };
        const QString table =
            definitions("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'HORAS'").value(0);
        const QStringList indexes =
            definitions("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'HORAS' AND sql NOT NULL");
        ASSERT_TRUE(table.contains("mesano TEXT(7) NOT NULL"));
        dao::Transaction rebuilding(db());
        db().Execute("ALTER TABLE HORAS RENAME TO HORAS_antes");
        db().Execute(QString(table).replace("mesano TEXT(7) NOT NULL", "mesano TEXT(7)"));
        db().Execute("INSERT INTO HORAS SELECT * FROM HORAS_antes");
        db().Execute("DROP TABLE HORAS_antes");
        for (const QString& index : indexes)
            db().Execute(index);
        rebuilding.commit();
    }

    // The employee search, when it opens, picks `employee` and closes as its button does.
    void searchPicks(int32_t employee) {
        host.onModal("locOperador", [employee](QDialog& dialog) {
            auto& picker = dynamic_cast<locOperador&>(dialog);
            for (int row = 0; row < picker.ListView1->Rows(); ++row)
                if (picker.ListView1->RowData(row) == employee) picker.ListView1->setRow(row);
            picker.lvButtons_H1_Click();
            return picker.result();
        });
    }

    static QStringList rowCells(const CellGrid& grid, int row) {
        QStringList texts;
        for (int col = 0; col < grid.Cols(); ++col)
            texts << grid.CellText(row, col);
        return texts;
    }

    int32_t company = 0;
    int32_t bruno = 0; // listed second: the list is in name order
    int32_t ana = 0;
};

// A month window whose one-day dialog only records the preset it was given and runs `dialog`.
template <class Window> class RecordingWindow : public Window {
public:
    std::vector<DayPreset> presets;
    std::function<void(const DayPreset&)> dialog;

protected:
    void showDayDialog(const DayPreset& preset) override {
        presets.push_back(preset);
        if (dialog) dialog(preset);
    }
};
