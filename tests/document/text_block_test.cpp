/*
 * Checks how a text block is measured with the help of a template. SizeTextBlock takes the font
 * and sides of a format block, given directly or found by the block's template key, and leaves
 * height, line table and template revision in the text block. Setters of measured values mark the
 * block as changed and the layout as dirty, and a successful measure clears the block's mark.
 * InstallInTemplate goes the other way and puts the block's text and measure into the template.
 * The fixture offers one such template, Col1.
 */
#include "document/object_error.h"
#include "document/qcFormatBlock.h"
#include "document/qcImage.h"
#include "document/qcTextBlock.h"
#include "document/qcolDocItems.h"
#include "document/units.h"
#include "tests/document/document_test.h"

#include <functional>

namespace {

class TextBlockTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        cellTemplate = std::make_shared<qcFormatBlock>();
        cellTemplate->setItemType(item_type::kTemplate);
        cellTemplate->setIsTemplate(true);
        cellTemplate->setFontName(QStringLiteral("Verdana"));
        cellTemplate->setFontSize(10);
        cellTemplate->BorderSet(15, 1, 0, -1, 0);
        // Heights in twips count from this top: a block measured through the template has 50 more
        // in HeightTwip than in RowHeight.
        cellTemplate->setTop(50);
        templates.Add(cellTemplate, QStringLiteral("Col1"));
    }

    std::shared_ptr<qcFormatBlock> cellTemplate;
    qcolDocItems templates;
};

TEST_F(TextBlockTest, ANewTextBlockReadsItsStartingValues) {
    const qcTextBlock block;
    EXPECT_EQ(block.ItemType(), item_type::kTextBlock);
    EXPECT_TRUE(block.UseTemplateHeaderRepeat());
    EXPECT_EQ(block.BorderStyle(), 0);
    EXPECT_EQ(block.TemplateRevision(), 0);
    EXPECT_FALSE(block.ItemChanged());
    EXPECT_FLOAT_EQ(block.HeightTwip(), 0);
    EXPECT_EQ(block.ColumnSpan(), 1);
    EXPECT_EQ(vbErrorOf([&] { block.LineStart(1); }), 9); // a format block answers 0 instead
    EXPECT_EQ(vbErrorOf([&] { block.LineHeight(1); }), 9);
}

struct TextMarkCase {
    const char* setter;
    std::function<void(qcTextBlock&)> set;
    bool marks; // changed and LayoutDirty
};

TEST_F(TextBlockTest, SettersOfWhatIsMeasuredMarkTheBlockAndTheLayout) {
    // Each setter gets a value other than the starting one, so a missing mark cannot come from an
    // unchanged value. That is why UseTemplateHeaderRepeat, true at the start, is set to false.
    const TextMarkCase cases[] = {
        {"Text", [](qcTextBlock& b) { b.setText(QStringLiteral("x")); }, true},
        {"Template", [](qcTextBlock& b) { b.setTemplate(QStringLiteral("Col2")); }, true},
        {"BorderStyle", [](qcTextBlock& b) { b.setBorderStyle(99); }, true},
        {"NewPage", [](qcTextBlock& b) { b.setNewPage(1); }, true},
        {"KeepWithNext", [](qcTextBlock& b) { b.setKeepWithNext(true); }, false},
        {"UseTemplateKeepNext", [](qcTextBlock& b) { b.setUseTemplateKeepNext(true); }, false},
        {"VAlignNextItem", [](qcTextBlock& b) { b.setVAlignNextItem(true); }, false},
        {"UseTemplateHeaderRepeat", [](qcTextBlock& b) { b.setUseTemplateHeaderRepeat(false); }, false},
        {"PageHeaderRepeatStart", [](qcTextBlock& b) { b.setPageHeaderRepeatStart(true); }, false},
    };
    for (const TextMarkCase& c : cases) {
        qcTextBlock block;
        // The page values outlive each block; without this, one marking setter would make the
        // later cases look marked too.
        pageValues().LayoutDirty = false;
        c.set(block);
        EXPECT_EQ(block.ItemChanged(), c.marks) << c.setter;
        EXPECT_EQ(pageValues().LayoutDirty, c.marks) << c.setter;
    }
}

TEST_F(TextBlockTest, PageHeaderFlagsAreEachTheirOwn) {
    qcTextBlock block;
    block.setPageHeaderRepeatEnd(true);
    EXPECT_TRUE(block.PageHeaderRepeatEnd());
    EXPECT_FALSE(block.PageHeaderRepeatStart());
    block.setPageHeaderStop(true);
    EXPECT_TRUE(block.PageHeaderStop());
    EXPECT_FALSE(block.PageHeaderRepeatStart());
}

TEST_F(TextBlockTest, AMeasuredHeightGivesTheRowHeightAndClearsTheMark) {
    qcTextBlock block;
    block.setText(QStringLiteral("x"));
    block.setTopTwip(100);
    // HeightTwip is the lower edge: 1000 less the top of 100 gives a row height of 900. Setting it
    // also clears the mark left by setText.
    block.setHeightTwip(1000);
    EXPECT_FLOAT_EQ(block.RowHeight(), 900);
    EXPECT_FALSE(block.ItemChanged());
    pageValues().DocScaleMode = scale_mode::kCentimetres;
    // Height converts the whole HeightTwip to the document's unit without taking off the top: 567
    // twips are 1 cm.
    block.setHeightTwip(567);
    EXPECT_FLOAT_EQ(block.Height(), 1);
}

TEST_F(TextBlockTest, MeasuringThroughTheTemplateCopiesItsMeasureAndRevision) {
    qcTextBlock block;
    // Written in lower case on purpose: the key still finds Col1.
    block.setTemplate(QStringLiteral("col1"));
    block.setBorderStyle(99);
    block.setText(QStringLiteral("aaaa bbbb cc"));
    SizeTextBlock(block, templates);
    EXPECT_FALSE(block.ItemChanged());
    EXPECT_EQ(block.LineCount(), 2);
    // Character positions count from 1, so the second line, "cc", starts at 11.
    EXPECT_EQ(block.LineStart(2), 11);
    EXPECT_FLOAT_EQ(block.TopTwip(), 50);
    // Top 50, two lines of 200 and a side of 2.4 above and below: 454.8.
    EXPECT_FLOAT_EQ(block.HeightTwip(), 50 + 400 + 2 * 2.4f);
    EXPECT_FLOAT_EQ(block.RowHeight(), 400 + 2 * 2.4f);
    EXPECT_EQ(block.MaxTextWidth(), cellTemplate->MaxTextWidth());
    EXPECT_FLOAT_EQ(block.MinTextWidth(), 400);
    EXPECT_EQ(block.GetLineHeights(), cellTemplate->GetLineHeights());
    EXPECT_EQ(block.TemplateRevision(), cellTemplate->TemplateRevision());
    // Measuring must not leave the block's text behind in the template.
    EXPECT_EQ(cellTemplate->Text(), QString());

    // A new font size changes the template's revision. The block keeps the old one until it is
    // measured again, so unequal revisions show an outdated measure.
    cellTemplate->setFontSize(12);
    EXPECT_NE(block.TemplateRevision(), cellTemplate->TemplateRevision());
    SizeTextBlock(block, *cellTemplate);
    EXPECT_EQ(block.TemplateRevision(), cellTemplate->TemplateRevision());
}

// Cells measured alike share their template's line table; a writer of one block's lines leaves the others' alone,
// and a later measure of the template with another text does not reach the cells measured before.
TEST_F(TextBlockTest, ALineTableSharedWithTheTemplateIsCopiedBeforeAWrite) {
    qcTextBlock first;
    qcTextBlock second;
    for (qcTextBlock* block : {&first, &second}) {
        block->setTemplate(QStringLiteral("Col1"));
        block->setBorderStyle(99);
        block->setText(QStringLiteral("aaaa bbbb cc"));
        SizeTextBlock(*block, templates);
    }
    // Copies by value, taken before the writes below, to compare with afterwards.
    const std::vector<float> heights = first.GetLineHeights();
    const std::vector<int32_t> starts = first.GetLineStarts();
    EXPECT_EQ(first.lineTable(), second.lineTable());
    EXPECT_EQ(first.lineTable(), cellTemplate->lineTable());

    first.SetLineHeights({0, 1, 2});
    first.SetLineStarts({0, 5, 9});
    // second still shares its table with the template here, so the template too has to copy before
    // it writes. Its heights stay as they were, since the starts alone are replaced.
    cellTemplate->SetLineStarts({0, 7});
    EXPECT_EQ(first.GetLineHeights(), (std::vector<float>{0, 1, 2}));
    EXPECT_EQ(first.GetLineStarts(), (std::vector<int32_t>{0, 5, 9}));
    EXPECT_EQ(cellTemplate->GetLineHeights(), heights);
    EXPECT_EQ(cellTemplate->GetLineStarts(), (std::vector<int32_t>{0, 7}));
    EXPECT_EQ(second.GetLineHeights(), heights);
    EXPECT_EQ(second.GetLineStarts(), starts);

    qcTextBlock shorter;
    shorter.setTemplate(QStringLiteral("Col1"));
    shorter.setBorderStyle(99);
    shorter.setText(QStringLiteral("a"));
    // Now the template holds one line. Had its table been refilled in place, second would have
    // lost its second line.
    SizeTextBlock(shorter, templates);
    EXPECT_EQ(shorter.LineCount(), 1);
    EXPECT_EQ(second.GetLineHeights(), heights);
    EXPECT_EQ(second.GetLineStarts(), starts);
    EXPECT_EQ(second.LineStart(2), 11);
}

TEST_F(TextBlockTest, ABlockWithoutSidesIsMeasuredWithoutThemWhateverItsTemplateDraws) {
    qcTextBlock framed;
    framed.setBorderStyle(99);
    framed.setText(QStringLiteral("ab"));
    qcTextBlock bare;
    bare.setBorderStyle(0);
    bare.setText(QStringLiteral("ab"));
    // Both go through the same template, the framed one first, so that sides left over from it
    // would show in the bare one: 204.8 against 200 twips. Border style 99 takes the template's
    // sides, 0 takes none.
    SizeTextBlock(framed, *cellTemplate);
    SizeTextBlock(bare, *cellTemplate);
    EXPECT_FLOAT_EQ(framed.RowHeight(), 200 + 2 * 2.4f);
    EXPECT_FLOAT_EQ(bare.RowHeight(), 200);
    EXPECT_EQ(cellTemplate->BorderStyle(), 15);

    // Unlike measuring, this leaves the block's text in the template, and the block's style 0
    // takes effect over the template's own 15.
    InstallInTemplate(bare, *cellTemplate);
    EXPECT_EQ(cellTemplate->Text(), QStringLiteral("ab"));
    EXPECT_EQ(cellTemplate->EffectiveBorderStyle(), 0);
    EXPECT_FLOAT_EQ(cellTemplate->HeightTwip(), bare.HeightTwip());
    EXPECT_EQ(cellTemplate->LineCount(), 1);
}

TEST_F(TextBlockTest, ATemplateKeyThatNamesNoTemplateIsRefused) {
    qcTextBlock block;
    block.setTemplate(QStringLiteral("Col9"));
    EXPECT_EQ(vbErrorOf([&] { SizeTextBlock(block, templates); }), ObjectError::kBase + 29101);
    // The key now names an item, but one that is no format block, which raises a different error
    // from a missing key.
    templates.Add(std::make_shared<qcImage>(), QStringLiteral("Picture"));
    block.setTemplate(QStringLiteral("Picture"));
    EXPECT_EQ(vbErrorOf([&] { SizeTextBlock(block, templates); }), 13);
    // A failed measure keeps the mark, so the block still counts as unmeasured.
    EXPECT_TRUE(block.ItemChanged());
}

TEST_F(TextBlockTest, RecentItemsComeAsTheirClasses) {
    qcolDocItems items;
    items.Add(std::make_shared<qcTextBlock>());
    items.Add(std::make_shared<qcFormatBlock>());
    // The text block is found although a format block was added after it. A class with no item in
    // the collection raises an error and does not give null.
    EXPECT_NE(items.RecentTextBlock(), nullptr);
    EXPECT_NE(items.RecentFormatBlock(), nullptr);
    EXPECT_EQ(vbErrorOf([&] { items.RecentPicture(); }), ObjectError::kBase + 29102);
}

} // namespace
