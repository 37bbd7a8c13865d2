#pragma once

#include "document/fixed_metrics.h"
#include "document/page_values.h"
#include "document/paper_printer.h"
#include "document/qcDocument.h"
#include "document/qcFormatBlock.h"
#include "document/qcolDocItems.h"
#include "tests/support/database_fixture.h"

#include <memory>

// Report block tests: a fresh database, the program's starting page values and an A4 paper printer whose fonts
// measure by fixed widths, so blocks measured when added come out the same on every machine.
class ReportDatabaseTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        resetPageValues();
        setPrinter(&paper);
        database = std::make_unique<dao::Database>(openDatabase());
    }
    void TearDown() override {
        database.reset();
        setPrinter(nullptr);
        resetPageValues();
        DatabaseTest::TearDown();
    }

    std::shared_ptr<qcFormatBlock> blockAt(qcDocument& document, int32_t position) {
        return asFormatBlock(document.DocumentItems().Item(position));
    }

    PaperPrinter paper{std::make_shared<FixedMetrics>()};
    std::unique_ptr<dao::Database> database;
};
