/*
 * Checks the format block, which serves both as a flowing paragraph and as a template that other
 * texts are drawn through. Setters store lengths in twips, whatever the unit they are given in,
 * and mark what became out of date: the block itself, the page layout shared through pageValues(),
 * and for templates a revision count. GetSize measures a block and clears its own mark, while the
 * shared layout mark is cleared by hand where a test needs it. The remaining tests cover the
 * limits of values, text fields, borders, scaling and the arrays of measured lines.
 */
#include "document/markup.h"
#include "document/qcFormatBlock.h"
#include "document/units.h"
#include "tests/document/document_test.h"

#include <functional>

namespace {

class FormatBlockTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        // Widens the ten-character page of LayoutTest, so that indents and widths in the thousands
        // are not cut down. It must follow the base SetUp, which sets 1000.
        pageValues().AvailWidthTwip = 10000;
    }
};

TEST_F(FormatBlockTest, ANewBlockReadsItsStartingValues) {
    // Lengths are converted when they are read, at 56.7 twips to the millimetre, so the margin of
    // one printer pixel reads as 2.4 / 56.7.
    pageValues().DocScaleMode = scale_mode::kMillimetres;
    const qcFormatBlock block;
    EXPECT_EQ(block.ItemType(), item_type::kFormatBlock);
    EXPECT_EQ(block.BorderStyle(), 15);
    EXPECT_EQ(block.BorderShading(), -1);
    EXPECT_EQ(block.ColumnSpan(), 1);
    EXPECT_EQ(block.BlockSpan(), 0);
    EXPECT_FLOAT_EQ(block.Width(), 0);
    EXPECT_FALSE(block.ItemChanged());
    EXPECT_FLOAT_EQ(block.BorderMarginTwip(), 2.4f); // one printer pixel
    EXPECT_FLOAT_EQ(block.BorderMargin(), 2.4f / 56.7f);
    EXPECT_EQ(block.LineStart(1), 0); // no line arrays yet
    // The two line arrays answer differently before anything is measured: a line start reads 0,
    // while a line height raises error 9, subscript out of range.
    EXPECT_EQ(vbErrorOf([&] { block.LineHeight(1); }), 9);
}

// The expected marks after one setter: changed is the block's own ItemChanged, layout the shared
// LayoutDirty, and revision whether TemplateRevision rises by exactly one.
struct MarkCase {
    const char* setter;
    std::function<void(qcFormatBlock&)> set;
    bool changed;
    bool layout;
    bool revision;
};

// Every setter against the three marks, on a template that has just been measured.
TEST_F(FormatBlockTest, SettersMarkWhatMeasuringReads) {
    // The marks vary independently. Colours and alignment do not alter the measured size and set
    // none. A page break moves items without resizing this one, so NewPage marks just the layout.
    // Field values change one block's text, so SetFields marks the block but not the revision that
    // cells compare with. A new setter needs a row here with all three answers.
    const MarkCase cases[] = {
        {"MaxHeight", [](qcFormatBlock& b) { b.setMaxHeight(500); }, true, true, true},
        {"LineSpacing", [](qcFormatBlock& b) { b.setLineSpacing(20); }, true, true, true},
        {"Underline", [](qcFormatBlock& b) { b.setUnderline(1); }, false, false, false},
        {"UnderlineAll", [](qcFormatBlock& b) { b.setUnderlineAll(1); }, true, false, true},
        {"NewPage", [](qcFormatBlock& b) { b.setNewPage(1); }, false, true, false},
        {"ShowBorder", [](qcFormatBlock& b) { b.setShowBorder(true); }, true, true, true},
        {"BorderStyle", [](qcFormatBlock& b) { b.setBorderStyle(3); }, true, true, true},
        {"BorderSet", [](qcFormatBlock& b) { b.BorderSet(15); }, true, true, true},
        {"BorderMargin", [](qcFormatBlock& b) { b.setBorderMargin(30); }, true, true, true},
        {"BorderLine", [](qcFormatBlock& b) { b.setBorderLine(2); }, true, true, true},
        {"BorderShading", [](qcFormatBlock& b) { b.setBorderShading(0xC0C0C0); }, false, false, false},
        {"BorderColor", [](qcFormatBlock& b) { b.setBorderColor(255); }, false, false, false},
        {"AbsPage", [](qcFormatBlock& b) { b.setAbsPage(2); }, false, false, false},
        {"Top", [](qcFormatBlock& b) { b.setTop(100); }, true, true, true},
        {"Width", [](qcFormatBlock& b) { b.setWidth(4000); }, true, true, true},
        {"Alignment", [](qcFormatBlock& b) { b.setAlignment(2); }, false, false, false},
        {"IndentLeft", [](qcFormatBlock& b) { b.setIndentLeft(100); }, true, true, true},
        {"IndentRight", [](qcFormatBlock& b) { b.setIndentRight(100); }, true, true, true},
        {"FontName", [](qcFormatBlock& b) { b.setFontName(QStringLiteral("Tahoma")); }, true, true, true},
        {"FontSize", [](qcFormatBlock& b) { b.setFontSize(12); }, true, true, true},
        {"FontBold", [](qcFormatBlock& b) { b.setFontBold(true); }, true, true, true},
        {"FontItalic", [](qcFormatBlock& b) { b.setFontItalic(true); }, true, true, true},
        {"FontUnderline", [](qcFormatBlock& b) { b.setFontUnderline(true); }, true, true, true},
        {"FontColor", [](qcFormatBlock& b) { b.setFontColor(255); }, false, false, false},
        {"Text of a template", [](qcFormatBlock& b) { b.setText(QStringLiteral("x")); }, false, false, false},
        {"PageHeaderRepeatStart", [](qcFormatBlock& b) { b.setPageHeaderRepeatStart(true); }, false, false, false},
        {"PageHeaderRepeatEnd", [](qcFormatBlock& b) { b.setPageHeaderRepeatEnd(true); }, false, false, false},
        {"PageHeaderStop", [](qcFormatBlock& b) { b.setPageHeaderStop(true); }, false, false, false},
        {"BlockSpan", [](qcFormatBlock& b) { b.setBlockSpan(2); }, false, false, false},
        {"ColumnSpan", [](qcFormatBlock& b) { b.setColumnSpan(2); }, false, false, false},
        {"VAlignNextItem", [](qcFormatBlock& b) { b.setVAlignNextItem(true); }, false, false, false},
        {"KeepWithNext", [](qcFormatBlock& b) { b.setKeepWithNext(true); }, false, false, false},
        {"ScaleHorizontal", [](qcFormatBlock& b) { b.ScaleHorizontal(0.5f, true); }, true, false, true},
        {"SetFields", [](qcFormatBlock& b) { b.SetFields(1, 2, QStringLiteral("Horalis")); }, true, false, false},
        {"Absolute", [](qcFormatBlock& b) { b.setAbsolute(false); }, true, true, false},
        {"SizeTemplateText", [](qcFormatBlock& b) { b.SizeTemplateText(QStringLiteral("x"), 0); }, false, false, false},
    };
    for (const MarkCase& c : cases) {
        qcFormatBlock block;
        // The block has to be a template, since other blocks report revision 0 whatever is set on
        // them.
        block.setItemType(item_type::kTemplate);
        block.setIsTemplate(true);
        // Making the block a template marks it as changed. Measuring clears that, and the revision
        // is read afterwards, so what is seen below comes from the one setter under test.
        block.GetSize(0, true);
        pageValues().LayoutDirty = false;
        const int32_t revision = block.TemplateRevision();
        c.set(block);
        EXPECT_EQ(block.ItemChanged(), c.changed) << c.setter;
        EXPECT_EQ(pageValues().LayoutDirty, c.layout) << c.setter;
        EXPECT_EQ(block.TemplateRevision(), revision + (c.revision ? 1 : 0)) << c.setter;
    }
}

TEST_F(FormatBlockTest, TheTextOfAFlowingBlockMarksItButRaisesNoRevision) {
    // The font size and the indent account for the count of 2; setting the text, or turning the
    // block into a template, adds nothing to it.
    qcFormatBlock block;
    block.setText(QStringLiteral("Total"));
    EXPECT_TRUE(block.ItemChanged());
    EXPECT_TRUE(pageValues().LayoutDirty);
    block.setFontSize(12);
    block.setIndentLeft(10);
    EXPECT_EQ(block.TemplateRevision(), 0); // counted, but only templates report it
    block.setIsTemplate(true);
    EXPECT_EQ(block.TemplateRevision(), 2); // a template of ItemType 1, as tables and files make them
}

// 10 mm is 567 twips, which leaves 10000 - 567 = 9433 for the text. The sum of left indent, width
// and right indent stays at the printable width, so setting a width really sets the right indent.
TEST_F(FormatBlockTest, IndentsAndWidthKeepTheTextWithinThePrintableWidth) {
    pageValues().DocScaleMode = scale_mode::kMillimetres;
    qcFormatBlock block;
    block.setIndentLeft(10);
    EXPECT_FLOAT_EQ(block.IndentLeftTwip(), 567);
    EXPECT_FLOAT_EQ(block.IndentLeft(), 10);
    EXPECT_FLOAT_EQ(block.WidthTwip(), 9433);

    pageValues().DocScaleMode = scale_mode::kTwips;
    block.setWidth(20000); // wider than the room right of the left indent
    EXPECT_FLOAT_EQ(block.WidthTwip(), 9433);
    EXPECT_FLOAT_EQ(block.IndentRightTwip(), 0);
    block.setWidth(4000);
    EXPECT_FLOAT_EQ(block.IndentRightTwip(), 10000 - 567 - 4000);

    // Clears both marks first, so the loop can show that a width of zero or less is ignored
    // without a trace, not stored and not marked.
    block.GetSize(0, true);
    pageValues().LayoutDirty = false;
    for (float refused : {0.0f, -5.0f}) {
        block.setWidth(refused);
        EXPECT_FLOAT_EQ(block.WidthTwip(), 4000);
        EXPECT_FALSE(block.ItemChanged());
        EXPECT_FALSE(pageValues().LayoutDirty);
    }
}

// Values are refused in two ways. A span of zero or less, or row alignment on an absolute block,
// is silently ignored. A number beyond the 16-bit range, such as 40000, raises error 6, overflow,
// and the old value stays.
TEST_F(FormatBlockTest, RefusedValuesKeepWhatWasThere) {
    qcFormatBlock block;
    block.setBlockSpan(3);
    block.setColumnSpan(2);
    block.setBlockSpan(0);
    block.setColumnSpan(-1);
    EXPECT_EQ(block.BlockSpan(), 3);
    EXPECT_EQ(block.ColumnSpan(), 2);
    block.setAbsolute(true);
    block.setVAlignNextItem(true);
    EXPECT_FALSE(block.VAlignNextItem());
    EXPECT_EQ(vbErrorOf([&] { block.setBorderLine(40000); }), 6);
    EXPECT_EQ(vbErrorOf([&] { block.setAbsPage(-40000); }), 6);
    EXPECT_EQ(block.BorderLine(), 0);

    pageValues().DocScaleMode = 3; // names no unit: every length is 0
    block.setTop(100);
    EXPECT_FLOAT_EQ(block.TopTwip(), 0);
    EXPECT_FLOAT_EQ(block.Top(), 0);
}

// Once the block is a template, Text() reads a separate text that starts empty, and the block's
// own "own" is no longer seen. Setting the text then marks nothing, so drawing one cell after
// another does not put the layout out of date.
TEST_F(FormatBlockTest, ATemplateHoldsTheTextDrawnThroughItApart) {
    qcFormatBlock block;
    block.setText(QStringLiteral("own"));
    block.setIsTemplate(true);
    EXPECT_TRUE(block.ItemChanged());
    EXPECT_EQ(block.Text(), QString());
    block.GetSize(0, true);
    pageValues().LayoutDirty = false;
    block.setText(QStringLiteral("cell"));
    EXPECT_EQ(block.Text(), QStringLiteral("cell"));
    EXPECT_EQ(block.TemplateText(), QStringLiteral("cell"));
    EXPECT_EQ(block.laidOutText(), QStringLiteral("cell"));
    EXPECT_FALSE(block.ItemChanged());
    EXPECT_FALSE(pageValues().LayoutDirty);
}

TEST_F(FormatBlockTest, SizeTemplateTextMeasuresWithTheGivenSidesAndPutsTheTemplateBack) {
    qcFormatBlock block;
    block.setIsTemplate(true);
    block.setFontSize(10);
    block.BorderSet(15, 5, 0, -1, 0);
    const int32_t revision = block.TemplateRevision();
    // Cleared after the setters above have marked it, so the check below shows that sizing a cell
    // leaves the layout mark alone.
    pageValues().LayoutDirty = false;

    // 99 asks for the template's own sides. The border lines above and below are 5 printer pixels
    // each, so the height is 200 + 2 × 5 × 2.4 = 224. With 0 sides just the text line is left.
    block.SizeTemplateText(QStringLiteral("abc"), 99);
    EXPECT_FLOAT_EQ(block.HeightTwip(), 200 + 2 * 5 * 2.4f); // its own four sides
    block.SizeTemplateText(QStringLiteral("abc"), 0);
    EXPECT_FLOAT_EQ(block.HeightTwip(), 200);
    EXPECT_EQ(block.LineCount(), 1);
    // The sides given for one cell are in force during the measuring alone. Afterwards style and
    // revision are as before, so sizing a cell does not make the other cells of the template look
    // out of date.
    EXPECT_EQ(block.BorderStyle(), 15);
    EXPECT_EQ(block.TemplateRevision(), revision);
    EXPECT_FALSE(pageValues().LayoutDirty);
    EXPECT_FALSE(block.ItemChanged());
    EXPECT_EQ(block.Text(), QString());
}

TEST_F(FormatBlockTest, TheOverrideOfATemplatesSidesIsTakenWhenSet) {
    qcFormatBlock block;
    block.setIsTemplate(true);
    block.setBorderStyle(5);
    // 99 takes the template's sides as they are at this moment, 5. The style set to 2 afterwards
    // does not reach the effective sides. A block that is not a template ignores the override and
    // keeps its own 15.
    block.setBorderStyleOverride(99);
    EXPECT_EQ(block.EffectiveBorderStyle(), 5);
    block.setBorderStyle(2);
    EXPECT_EQ(block.EffectiveBorderStyle(), 5);
    block.setBorderStyleOverride(8);
    EXPECT_EQ(block.EffectiveBorderStyle(), 8);
    qcFormatBlock flowing;
    flowing.setBorderStyleOverride(8);
    EXPECT_EQ(flowing.EffectiveBorderStyle(), 15);
}

// Field names match in any case, and the text with its marks is kept apart from the filled one, so
// the next page can be filled from the same text. The expected date and time are fixed, so the
// test depends on the clock being set for it.
TEST_F(FormatBlockTest, FieldsAreReplacedForEveryPageAndTheTextKept) {
    qcFormatBlock footer;
    footer.setUseFieldText(true);
    const QString text =
        QStringLiteral("Página #PageNumber# de #pagetotal# #APPNAME# #longdate# #ShortDate# #longtime# #shorttime#");
    footer.setText(text);
    footer.SetFields(3, 10, QStringLiteral("Horalis"));
    EXPECT_EQ(footer.FieldText(), QStringLiteral("Página 3 de 10 Horalis quinta-feira, 15 de janeiro de 2026 "
                                                 "15/01/2026 09:00:00 09:00"));
    EXPECT_EQ(footer.Text(), text);
    footer.SetFields(4, 10, QString());
    EXPECT_TRUE(footer.FieldText().startsWith(QStringLiteral("Página 4 de 10 ")));

    // Marks that arrive inside escaped data, such as a shop's name, are shown as typed and not
    // filled in.
    footer.setText(QStringLiteral("Loja ") + markup::escape(QStringLiteral("#pagenumber#")));
    footer.SetFields(5, 10, QString());
    EXPECT_EQ(markup::shownText(footer.FieldText()), QStringLiteral("Loja #pagenumber#")); // data is no field
}

TEST_F(FormatBlockTest, BorderSetTakesDefaultsAndOnePrinterPixel) {
    qcFormatBlock block;
    // Set beforehand to show that BorderSet with just the sides resets the other border settings
    // to their defaults and does not keep earlier ones.
    block.setBorderShading(0xFF);
    block.BorderSet(15);
    EXPECT_TRUE(block.ShowBorder());
    EXPECT_EQ(block.BorderLine(), 1);
    EXPECT_EQ(block.BorderColor(), 0);
    EXPECT_EQ(block.BorderShading(), -1);
    EXPECT_FLOAT_EQ(block.BorderMarginTwip(), 2.4f);
    // A margin of 0 is taken as given. A margin of -1 means one printer pixel, read from the
    // printer at the call: 15 twips once the pixel size is changed below.
    block.BorderSet(3, 2, 255, 0xC0C0C0, 0);
    EXPECT_EQ(block.BorderStyle(), 3);
    EXPECT_FLOAT_EQ(block.BorderMarginTwip(), 0);
    paper.setTwipsPerPixel(15, 15);
    block.BorderSet(15, 1, 0, -1, -1);
    EXPECT_FLOAT_EQ(block.BorderMarginTwip(), 15);
}

TEST_F(FormatBlockTest, ScalingToANewPageWidthMultipliesIndentsAndFont) {
    qcFormatBlock block;
    block.setFontSize(10);
    block.setIndentLeft(1000);
    block.setIndentRight(500);
    // The new page width must be in place before scaling, because the width is worked out from it:
    // 20000 - 2000 - 1000 = 17000.
    pageValues().AvailWidthTwip = 20000;
    block.ScaleHorizontal(2, false);
    EXPECT_FLOAT_EQ(block.IndentLeftTwip(), 2000);
    EXPECT_FLOAT_EQ(block.IndentRightTwip(), 1000);
    EXPECT_FLOAT_EQ(block.WidthTwip(), 17000);
    EXPECT_FLOAT_EQ(block.FontSize(), 10);
    // The second argument decides whether the font is scaled too: 10 × 0.5 = 5.
    block.ScaleHorizontal(0.5f, true);
    EXPECT_FLOAT_EQ(block.FontSize(), 5);
}

// Lines count from 1, and element 0 is a filler. Past the end the arrays differ: a start reads 0,
// meaning no such line, while a height raises error 9, so callers must keep within the line count.
TEST_F(FormatBlockTest, LineArraysAreCopiedWholeAndReadByLine) {
    qcFormatBlock block;
    block.SetLineHeights({0, 200, 300});
    block.SetLineStarts({0, 1, 12});
    block.setLineCount(2);
    EXPECT_FLOAT_EQ(block.LineHeight(2), 300);
    EXPECT_EQ(block.LineStart(2), 12);
    EXPECT_EQ(block.LineStart(3), 0);
    EXPECT_EQ(vbErrorOf([&] { block.LineHeight(3); }), 9);
    EXPECT_EQ(vbErrorOf([&] { block.LineHeight(-1); }), 9);
}

} // namespace
