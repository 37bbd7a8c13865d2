#pragma once

#include "document/fixed_metrics.h"
#include "document/page_values.h"
#include "document/paper_printer.h"
#include "document/units.h"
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

// Layout tests: lengths in twips, a printable width of ten characters of the printer's Arial 10, whose fixed
// metrics make every character 100 twips wide and every line 200 high.
class LayoutTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        pageValues().DocScaleMode = scale_mode::kTwips;
        pageValues().AvailWidthTwip = 1000;
        paper.setFont(FontSpec{QStringLiteral("Arial"), 10});
    }
};
