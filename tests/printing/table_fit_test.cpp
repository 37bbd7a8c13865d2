/*
 * Checks how a table is fitted to the printable width: rows of cells go into a document,
 * Table_BestFit runs, and the left and width of the cells are compared in twips. Item numbers
 * follow the order of adding and start at 1. The row at the given item sets the number of columns;
 * a column that cannot wrap keeps its width, and the others share what remains after the gaps by
 * one ratio. Further tests measure a single cell and step from one row to the next.
 */
#include "printing/dialogs/qcPrinter.h"
#include "printing/engine/table_fit.h"
#include "tests/printing/printing_test.h"

#include <QImage>

namespace {

constexpr float kPaperWidth = 11899.2f; // A4 in twips, as the paper printer gives it
constexpr float kTolerance = 0.05f;

// Tables on a printable width of 10,000 twips. Cells are format blocks in Arial 10 without an inner margin, so a
// cell's one-line width is 100 twips a character and its frame 0.
class TableFitTest : public PrintingTest {
protected:
    void SetUp() override {
        PrintingTest::SetUp();
        // The right margin becomes 11899.2 - 567 - 10000 = 1332.2 twips, so that 10,000 remain
        // once 567 are taken off at the left. CalcPrintArea follows the setter to bring the
        // available width up to date.
        doc->setMarginRight(kPaperWidth - 567 - 10000);
        doc->CalcPrintArea();
        ASSERT_NEAR(pageValues().AvailWidthTwip, 10000, 0.01);
    }

    // A text of `twips` / 100 characters that can wrap (a blank in the middle), and one that cannot.
    static QString wrapping(int twips) {
        const int characters = twips / 100;
        // For 2500 twips this gives 12 letters, the blank and 12 letters: the blank counts as one
        // of the 25 characters.
        return QString(characters / 2, QLatin1Char('a')) + QLatin1Char(' ') +
               QString(characters - characters / 2 - 1, QLatin1Char('b'));
    }
    static QString word(int twips) { return QString(twips / 100, QLatin1Char('w')); }

    // `besideNext` leaves the row open for the cell added next; false ends it. The block is
    // fetched straight after adding, before another can become the recent one.
    std::shared_ptr<qcFormatBlock> addCell(const QString& text, bool besideNext, int32_t columnSpan = 1) {
        doc->AddFormatBlock(text, QStringLiteral("Arial"), 10, false, false, false, 0, 0, 0, 0, 0, besideNext);
        const std::shared_ptr<qcFormatBlock> block = doc->DocumentItems().RecentFormatBlock();
        block->setBorderMargin(0);
        block->setColumnSpan(columnSpan);
        return block;
    }
    // A row of cells side by side; the last one ends the row.
    std::vector<std::shared_ptr<qcFormatBlock>> addRow(const QStringList& texts) {
        std::vector<std::shared_ptr<qcFormatBlock>> row;
        for (qsizetype i = 0; i < texts.size(); ++i)
            row.push_back(addCell(texts[i], i + 1 < texts.size()));
        return row;
    }

    // Table_BestFit takes the gap by reference and may overwrite it with the converted value, so
    // it gets a copy.
    int16_t fit(int32_t first = 1, float gap = 100) {
        float gapArgument = gap;
        return table_fit::Table_BestFit(*doc, first, gapArgument);
    }

    static void expectColumn(const std::shared_ptr<qcFormatBlock>& block, float left, float width) {
        EXPECT_NEAR(block->IndentLeftTwip(), left, kTolerance) << block->Text();
        EXPECT_NEAR(block->WidthTwip(), width, kTolerance) << block->Text();
    }
};

TEST_F(TableFitTest, WrappingColumnsShareTheWidthInProportionToTheirWidestCells) {
    // The widest cells, 2000 and 3000, are both in the first row, and the second row must get the
    // same columns. The right one starts at 2000 × 1.98 + 100 = 4060.
    const auto first = addRow({wrapping(2000), wrapping(3000)});
    const auto second = addRow({wrapping(1200), wrapping(2500)});
    ASSERT_EQ(fit(), table_fit::kFitted);
    // Ratio (10000 - 100) / 5000 = 1.98.
    for (const auto& row : {first, second}) {
        expectColumn(row[0], 0, 3960);
        expectColumn(row[1], 4060, 5940);
    }
}

TEST_F(TableFitTest, AColumnOfSingleWordsKeepsItsWidthAndTheOthersTakeTheRest) {
    // The wider word, 1500, sets the first column for both rows; the other gets 10000 - 1500 - 100
    // = 8400.
    const auto first = addRow({word(1500), wrapping(3000)});
    const auto second = addRow({word(900), wrapping(2000)});
    ASSERT_EQ(fit(), table_fit::kFitted);
    for (const auto& row : {first, second}) {
        expectColumn(row[0], 0, 1500);
        expectColumn(row[1], 1600, 8400);
    }
}

TEST_F(TableFitTest, EmptyColumnsShareTheWidthAlike) {
    // Both preferred widths are 0, which gives no proportion to scale by; each column takes (10000
    // - 100) / 2 = 4950.
    const auto row = addRow({QString(), QString()});
    ASSERT_EQ(fit(), table_fit::kFitted);
    expectColumn(row[0], 0, 4950);
    expectColumn(row[1], 5050, 4950);
}

TEST_F(TableFitTest, TheLastColumnStaysFlexibleEvenOfSingleWords) {
    // With both columns fixed the row would end at 1500 + 100 + 2000 = 3600; the last is stretched
    // to the edge at 10000 instead.
    const auto row = addRow({word(1500), word(2000)});
    ASSERT_EQ(fit(), table_fit::kFitted);
    expectColumn(row[0], 0, 1500);
    expectColumn(row[1], 1600, 8400);
}

TEST_F(TableFitTest, RefusalsChangeNothing) {
    // In millimetres a conversion would show, as a gap of 2 would come back as 113.4. A left of 0
    // and a width of 10000 are what a cell has before a fit.
    doc->setScaleMode(scale_mode::kMillimetres);
    const auto row = addRow({wrapping(2000), wrapping(3000)});
    struct Case {
        const char* what;
        int32_t first;
        int16_t result;
    };
    for (const Case& refused :
         {Case{"before the first item", 0, table_fit::kNoSuchItem},
          Case{"after the last item", 3, table_fit::kNoSuchItem}, Case{"inside a row", 2, table_fit::kNotARowStart}}) {
        float gap = 2;
        EXPECT_EQ(table_fit::Table_BestFit(*doc, refused.first, gap), refused.result) << refused.what;
        EXPECT_EQ(gap, 2) << refused.what << ": the gap stays in the caller's unit";
        EXPECT_EQ(row[0]->IndentLeftTwip(), 0) << refused.what;
        EXPECT_NEAR(row[1]->WidthTwip(), 10000, kTolerance) << refused.what;
    }
}

TEST_F(TableFitTest, WhatCannotWrapWiderThanThePageIsRefusedAfterTheGapIsConverted) {
    doc->setScaleMode(scale_mode::kMillimetres);
    struct Case {
        const char* what;
        int firstColumn;
    };
    // 10,500 twips of one word; then 9,900, which fits alone but not with the gap of 113.4.
    for (const Case& tooWide : {Case{"wider than the page", 10500}, Case{"wider with the gap", 9900}}) {
        // Without this, item 1 would still be the first pass's word of 10,500 twips.
        doc->DocumentItems().Clear();
        const auto row = addRow({word(tooWide.firstColumn), wrapping(2000)});
        float gap = 2;
        EXPECT_EQ(table_fit::Table_BestFit(*doc, 1, gap), table_fit::kFixedTooWide) << tooWide.what;
        // The caller's gap stays converted although the fit is refused, so it has to be set afresh
        // before another call, as each pass does.
        EXPECT_NEAR(gap, 113.4f, 0.001) << tooWide.what;
        EXPECT_EQ(row[1]->IndentLeftTwip(), 0) << tooWide.what;
        EXPECT_NEAR(row[1]->WidthTwip(), 10000, kTolerance) << tooWide.what;
    }
}

TEST_F(TableFitTest, RowsOfAnotherColumnCountKeepTheirLayout) {
    // This row sets three columns. Texts of 9000 in the unmatched rows would change the ratio if
    // they were measured, so the widths expected below also show that those rows are left out.
    const auto first = addRow({wrapping(2000), wrapping(2000), wrapping(4000)});
    const auto shorter = addRow({wrapping(9000), wrapping(9000)});
    const auto longer = addRow({wrapping(9000), wrapping(9000), wrapping(9000), wrapping(9000)});
    // Three cells, but their spans add up to 1 + 1 + 2 = 4 columns, one more than the table has.
    std::vector<std::shared_ptr<qcFormatBlock>> spanningPast{
        addCell(wrapping(9000), true), addCell(wrapping(9000), true), addCell(wrapping(9000), false, 2)};
    const auto last = addRow({wrapping(1000), wrapping(1000), wrapping(1000)});
    ASSERT_EQ(fit(), table_fit::kFitted);
    // Ratio (10000 - 200) / 8000 = 1.225.
    for (const auto& row : {first, last}) {
        expectColumn(row[0], 0, 2450);
        expectColumn(row[1], 2550, 2450);
        expectColumn(row[2], 5100, 4900);
    }
    for (const auto& untouched : {shorter, longer, spanningPast})
        for (const auto& block : untouched)
            expectColumn(block, 0, 10000);
}

TEST_F(TableFitTest, ASpanningCellTakesItsColumnsWithoutTheGapBetween) {
    const auto first = addRow({wrapping(2000), wrapping(2000), wrapping(4000)});
    // The span of 2 makes this a row of three columns, which matches the first. The cell ends at
    // 4900 and its neighbour starts at 5100, so 200 twips lie between them.
    const auto across = addCell(wrapping(1000), true, 2);
    const auto beside = addCell(wrapping(1000), false);
    ASSERT_EQ(fit(), table_fit::kFitted);
    expectColumn(across, 0, 2450 + 2450);
    expectColumn(beside, 5100, 4900);
}

TEST_F(TableFitTest, ATemplateIsPlacedByTheFirstBlockDrawnThroughIt) {
    for (const char* key : {"A", "B"}) {
        doc->AddTemplateBlock(QStringLiteral("Arial"), 10, QString::fromLatin1(key));
        doc->Templates().RecentFormatBlock()->setBorderMargin(0);
    }
    doc->AddTextBlock(word(1500), QStringLiteral("A"), false, false, true);
    doc->AddTextBlock(wrapping(3000), QStringLiteral("B"));
    // The same templates the other way round: looked at no more.
    doc->AddTextBlock(wrapping(3000), QStringLiteral("B"), false, false, true);
    doc->AddTextBlock(wrapping(5000), QStringLiteral("A"));
    ASSERT_EQ(fit(), table_fit::kFitted);
    // Column 1 holds a word of 1500 and a text of 3000: preferred 3000, 1500 of it fixed. Column 2: 5000, and
    // the last column is never fixed. Ratio (10000 - 1500 - 100) / (1500 + 5000) = 1.2923.
    const float ratio = 8400.0f / 6500;
    const auto templateA = asFormatBlock(doc->Templates().Item(QStringLiteral("A")));
    const auto templateB = asFormatBlock(doc->Templates().Item(QStringLiteral("B")));
    // A is about 3438.5 wide, B starts at 3538.5 and is 6461.5 wide, which together reach 10000.
    expectColumn(templateA, 0, 1500 + 1500 * ratio);
    expectColumn(templateB, 1500 + 1500 * ratio + 100, 5000 * ratio);
}

TEST_F(TableFitTest, APictureGetsItsLeftOnly) {
    addCell(wrapping(2000), true);
    const Picture picture(QImage(100, 50, QImage::Format_RGB32)); // about 1500 × 750 twips
    doc->AddImage(false, &picture, QString(), QString(), true);
    const auto image = doc->DocumentItems().RecentPicture();
    addCell(wrapping(2000), false);
    addRow({wrapping(3000), wrapping(1000), wrapping(3000)});
    // Read before the fit, so that the later comparison shows the picture was not resized.
    const float width = image->PictureWidthTwip();
    ASSERT_EQ(fit(), table_fit::kFitted);
    // The picture's column is fixed at the picture with its inner margins; the other two share the rest.
    const float ratio = (10000 - image->TotalWidthTwip() - 200) / 6000;
    EXPECT_NEAR(image->LeftTwip(), 3000 * ratio + 100, kTolerance);
    EXPECT_EQ(image->PictureWidthTwip(), width);
    EXPECT_NEAR(width, 1500, 1);
}

TEST_F(TableFitTest, AFittedTableFittedAgainAsksForNoNewLayout) {
    addRow({wrapping(2000), wrapping(3000)});
    ASSERT_EQ(fit(), table_fit::kFitted);
    // Pages lays the document out and leaves LayoutDirty false; from that state the second fit can
    // show that unchanged columns do not set it again.
    doc->Pages();
    ASSERT_FALSE(pageValues().LayoutDirty);
    ASSERT_EQ(fit(), table_fit::kFitted);
    EXPECT_FALSE(pageValues().LayoutDirty);
}

TEST_F(TableFitTest, TheFrameCountsTheInnerMarginsAndTheSideLinesShown) {
    doc->AddTemplateBlock(QStringLiteral("Arial"), 10, QStringLiteral("T"));
    const auto shape = doc->Templates().RecentFormatBlock();
    // The margin of 30 counts on both sides and the left line adds 2 × 2.4 = 4.8 twips, 64.8 in
    // all. The top line takes no width, and no right line is shown.
    shape->BorderSet(border_side::kLeft | border_side::kTop, 2, 0, -1, 30);
    doc->AddTextBlock(QStringLiteral("uma frase"), QStringLiteral("T"), false, false, true);
    table_fit::ColumnCell cell;
    bool beside = false;
    table_fit::GetColumnMetrics(*doc, *doc->DocumentItems().Item(1), cell, beside);
    EXPECT_TRUE(beside);
    EXPECT_FLOAT_EQ(cell.frameWidth, 60 + 2 * 2.4f) << "the margin twice and the left line of 2 pixels";
    EXPECT_EQ(cell.span, 1);
    EXPECT_FALSE(cell.noBreak);
}

TEST_F(TableFitTest, ACellWithoutItsTemplateReportsEveryStatementThatNeedsIt) {
    doc->AddTextBlock(QStringLiteral("x"), QStringLiteral("Missing"));
    // Statements 1, 3 and 4 each report, so the procedure carries on after a failed one instead of
    // leaving at the first.
    for (const int line : {1, 3, 4})
        host.expectMessage(
            QStringLiteral("in procedure GetColumnMetrics of Módulo de classe qcPrinter\nLinha: %1").arg(line));
    table_fit::ColumnCell cell;
    bool beside = false;
    table_fit::GetColumnMetrics(*doc, *doc->DocumentItems().Item(1), cell, beside);
    EXPECT_EQ(cell.span, 0);
}

TEST_F(TableFitTest, TheNextRowStartsAfterTheFirstItemNotBesideTheNext) {
    addRow({wrapping(1000), wrapping(1000), wrapping(1000)});
    addRow({wrapping(1000)});
    addCell(wrapping(1000), true); // the document ends beside it
    // The first and the last cell of a row lead to the same next start. For the last row the
    // answer is one past the last item, 6 of 5, even when that row was left open.
    EXPECT_EQ(table_fit::Row_NextStart(*doc, 1), 4);
    EXPECT_EQ(table_fit::Row_NextStart(*doc, 3), 4);
    EXPECT_EQ(table_fit::Row_NextStart(*doc, 4), 5);
    EXPECT_EQ(table_fit::Row_NextStart(*doc, 5), 6);
}

TEST_F(TableFitTest, ThePrinterObjectFitsItsOwnDocument) {
    qcPrinter printerObject;
    printerObject.Document().AddFormatBlock(wrapping(2000), QStringLiteral("Arial"), 10, false, false, false, 0, 0, 0,
                                            0, 0, true);
    printerObject.Document().AddFormatBlock(wrapping(3000));
    float gap = 100;
    EXPECT_EQ(printerObject.Table_BestFit(1, gap), table_fit::kFitted);
    // This document does not have the fixture's margins, so just a left beyond 0 is checked; an
    // unfitted cell would stand at 0.
    EXPECT_GT(asFormatBlock(printerObject.Document().DocumentItems().Item(2))->IndentLeftTwip(), 0);
}

} // namespace
