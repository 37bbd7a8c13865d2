#pragma once

#include "tests/entries/month_window_fixture.h"

#include "document/fixed_metrics.h"
#include "document/page_values.h"
#include "document/paper_printer.h"

#include <memory>

// The statement windows' tests: the month windows' company with Ana and Bruno, and an A4 paper printer whose
// fonts measure by fixed widths, so the statements they build lay out alike everywhere.
class StatementWindowTest : public MonthWindowTest {
protected:
    void SetUp() override {
        MonthWindowTest::SetUp();
        resetPageValues();
        setPrinter(&paper);
    }
    void TearDown() override {
        setPrinter(nullptr);
        resetPageValues();
        MonthWindowTest::TearDown();
    }

    int monthRowsOf(int32_t employee) {
        return db().OpenRecordset("SELECT * FROM HORAS WHERE Matricula = ?", {employee}).RecordCount();
    }

    PaperPrinter paper{std::make_shared<FixedMetrics>()};
};
