#pragma once

#include "tests/support/database_fixture.h"

#include "grid/CellGrid.h"
#include "main/FrmMain.h"
#include "main/window_openers.h"

#include <QStringList>
#include <memory>

// A database the main window opens, an empty openers table, and helpers to read the employee grid.
class MainWindowTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        clearOpeners();
        database = std::make_unique<dao::Database>(openDatabase());
    }
    void TearDown() override {
        clearOpeners();
        database.reset();
        DatabaseTest::TearDown();
    }

    dao::Database& db() { return *database; }

    // An opener that only counts how often its window was opened and runs `work` meanwhile.
    void standIn(const WindowName& name, std::function<void()> work = {}) {
        setOpener(name, [this, name, work](QWidget&) {
            opened << name;
            if (work) work();
        });
    }

    static QStringList column(const CellGrid& grid, int col) {
        QStringList texts;
        for (int row = 0; row < grid.Rows(); ++row)
            texts << grid.CellText(row, col);
        return texts;
    }

    std::unique_ptr<dao::Database> database;
    QStringList opened; // windows opened through stand-in openers, in order
};
