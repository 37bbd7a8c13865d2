#pragma once

#include "document/fixed_metrics.h"
#include "document/page_values.h"
#include "document/paper_printer.h"
#include "tests/support/database_fixture.h" // vbErrorOf
#include "tests/support/ui_test.h"

#include <memory>

// Document tests start from the program's starting page values, on an A4 paper printer whose fonts
// measure by fixed widths, so every length comes out the same on every machine.
class DocumentTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        resetPageValues();
        setPrinter(&paper);
    }
    void TearDown() override {
        setPrinter(nullptr);
        resetPageValues();
        UiTest::TearDown();
    }

    PaperPrinter paper{std::make_shared<FixedMetrics>()};
};
