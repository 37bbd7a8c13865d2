/*
 * Checks a document's margins, paper, unit and reset against the page values and the test printer.
 * A setter stores its value and raises flags in the shared pageValues. The printable area follows
 * at once for a new paper, but for a margin only when something asks for it, such as Pages or
 * AvailableWidth. The unit is shared as well, so what one document does to it shows in another.
 */
#include "document/image_bank.h"
#include "document/paper_printer.h"
#include "document/units.h"
#include "tests/document/document_object_test.h"

namespace {

using PageSetupTest = DocumentObjectTest;

// A little less than 210 mm at 56.7 twips each, which is 11907, so a width worked out from
// millimetres would not match.
constexpr float kA4Width = 11899.2f;
constexpr float kA4Height = 16840.8f;

TEST_F(PageSetupTest, ANewDocumentHasMarginsOfOneCentimetreInEveryUnit) {
    EXPECT_EQ(doc->ScaleMode(), scale_mode::kTwips);
    EXPECT_FLOAT_EQ(doc->MarginLeft(), 567);
    doc->setScaleMode(scale_mode::kMillimetres);
    EXPECT_FLOAT_EQ(doc->MarginTop(), 10);
    doc->setScaleMode(scale_mode::kCentimetres);
    EXPECT_FLOAT_EQ(doc->MarginBottom(), 1);
    EXPECT_EQ(doc->PageSize(), paper_code::kA4);
    EXPECT_EQ(doc->Pages(), 1);
    EXPECT_EQ(doc->PagesSoFar(), 1);
    EXPECT_EQ(doc->PageInfoCount(), 0);
    EXPECT_FLOAT_EQ(pageValues().AvailWidthTwip, kA4Width - 2 * 567);
    EXPECT_FLOAT_EQ(pageValues().AvailHeightTwip, kA4Height - 2 * 567);
}

// expectedLeft also stands for the right margin and expectedTop for the bottom one, since a
// correction gives both sides the same value.
struct MarginCase {
    const char* name;
    float left, right, top, bottom;
    float expectedLeft, expectedTop;
};

// Margins wider than the paper become 5 % of it on both sides, the width first; the document keeps them.
TEST_F(PageSetupTest, MarginsWiderThanThePaperBecomeFivePerCentOfIt) {
    // 5 % of 11899.2 is 594.96 and of 16840.8 is 842.04. The last row adds up to exactly the
    // paper's width, which is not too wide, and leaves a printable width of 0.
    const MarginCase cases[] = {
        {"left and right too wide", 7000, 7000, 567, 567, 594.96f, 567},
        {"top and bottom too tall", 567, 567, 9000, 9000, 567, 842.04f},
        {"both directions at once", 7000, 7000, 9000, 9000, 594.96f, 842.04f},
        {"exactly the paper is kept", 5949.6f, 5949.6f, 567, 567, 5949.6f, 567},
    };
    for (const MarginCase& c : cases) {
        SCOPED_TRACE(c.name);
        doc->setMarginLeft(c.left);
        doc->setMarginRight(c.right);
        doc->setMarginTop(c.top);
        doc->setMarginBottom(c.bottom);
        // Has to come before the margins are read, because asking for the width is what corrects
        // them.
        const float width = doc->AvailableWidth();
        EXPECT_NEAR(doc->MarginLeft(), c.expectedLeft, 0.01);
        EXPECT_NEAR(doc->MarginRight(), c.expectedLeft, 0.01);
        EXPECT_NEAR(doc->MarginTop(), c.expectedTop, 0.01);
        EXPECT_NEAR(doc->MarginBottom(), c.expectedTop, 0.01);
        EXPECT_NEAR(width, kA4Width - 2 * c.expectedLeft, 0.01);
        EXPECT_NEAR(doc->AvailableHeight(), kA4Height - 2 * c.expectedTop, 0.01);
        EXPECT_NEAR(pageValues().MarginLeftTwip, c.expectedLeft, 0.01);
    }
    doc->setMarginLeft(7000);
    doc->setMarginRight(7000);
    // The paper less 5 % on both sides: 0.9 × 11899.2.
    EXPECT_NEAR(doc->AvailableWidth(), 10709.28, 0.01);
}

TEST_F(PageSetupTest, AMarginTakesEffectWhenThePrintableAreaIsNextComputed) {
    doc->setMarginLeft(1000);
    EXPECT_TRUE(pageValues().LayoutDirty);
    // The shared margin changes at once, while the width still counts the old 567 until Pages
    // computes the area again.
    EXPECT_FLOAT_EQ(pageValues().MarginLeftTwip, 1000);
    EXPECT_FLOAT_EQ(pageValues().AvailWidthTwip, kA4Width - 2 * 567);
    doc->Pages();
    EXPECT_FLOAT_EQ(pageValues().AvailWidthTwip, kA4Width - 1000 - 567);
}

TEST_F(PageSetupTest, ThePaperSizeRaisesBothFlagsOnlyWhenItChanges) {
    doc->setPageSize(paper_code::kA4);
    EXPECT_FALSE(pageValues().LayoutDirty);
    EXPECT_FALSE(pageValues().PrinterDirty);

    doc->setPageSize(paper_code::kLetter);
    EXPECT_TRUE(pageValues().LayoutDirty);
    EXPECT_TRUE(pageValues().PrinterDirty);
    EXPECT_EQ(paper.paperSize(), paper_code::kLetter);
    EXPECT_FLOAT_EQ(pageValues().PageWidthTwip, paper.scaleWidth());
    // Needs no call to Pages, unlike a changed margin.
    EXPECT_FLOAT_EQ(pageValues().AvailWidthTwip, paper.scaleWidth() - 2 * 567);

    // Both flags are still up from the change to Letter; lowered, they show what the next call
    // raises by itself.
    lowerFlags();
    doc->setPageSize(12345); // a code the printer refuses: stored, the printer keeps its paper
    EXPECT_EQ(doc->PageSize(), 12345);
    EXPECT_EQ(paper.paperSize(), paper_code::kLetter);
    EXPECT_TRUE(pageValues().PrinterDirty);
}

TEST_F(PageSetupTest, TheUnitIsSharedByEveryDocumentUntilOneIsMadeOrReset) {
    qcDocument other;
    doc->setScaleMode(scale_mode::kMillimetres);
    EXPECT_FLOAT_EQ(other.MarginLeft(), 10);
    // Making a document sets the shared unit back to twips, and doc sees it although nothing was
    // called on it.
    const qcDocument third;
    EXPECT_EQ(doc->ScaleMode(), scale_mode::kTwips);
    doc->setScaleMode(scale_mode::kInches);
    other.Reset();
    // Still in inches this would read about 0.39.
    EXPECT_FLOAT_EQ(doc->MarginLeft(), 567);
}

TEST_F(PageSetupTest, AResetEmptiesTheDocumentAndKeepsItsApplicationName) {
    doc->setAppName(QStringLiteral("Horalis"));
    doc->AddTemplateBlock(QStringLiteral("Arial"), 10, QStringLiteral("T1"));
    doc->AddFormatBlock(QStringLiteral("a"));
    doc->AddFormatBlock(QStringLiteral("b"), QStringLiteral("Arial"), 10, false, false, false, 0, 0, 0, 0, 0, false,
                        true);
    doc->AddBankImage(QStringLiteral("logo"));
    doc->SetFooter(page_type::kEveryPage, true);
    doc->setMarginLeft(1000);
    // Lays the document out first, so that the page counts are reset from a document in use.
    doc->Pages();
    // Kept for comparison: Reset may neither raise nor lower this flag.
    const bool layoutDirty = pageValues().LayoutDirty;

    doc->Reset();
    EXPECT_EQ(doc->DocumentItems().Count(), 0);
    EXPECT_EQ(doc->AbsoluteItems().Count(), 0);
    EXPECT_EQ(doc->Templates().Count(), 0);
    EXPECT_EQ(doc->ImageBank().Count(), 0);
    EXPECT_FALSE(doc->SetFooter(page_type::kEveryPage));
    EXPECT_FLOAT_EQ(doc->MarginLeft(), 567);
    EXPECT_EQ(doc->PagesSoFar(), 1);
    EXPECT_EQ(doc->PageInfoCount(), 0);
    EXPECT_EQ(doc->AppName(), QStringLiteral("Horalis"));
    EXPECT_EQ(pageValues().LayoutDirty, layoutDirty);
}

// After the print engine turned the paper: the paper is taken from the printer and the items follow the new
// printable width.
TEST_F(PageSetupTest, RefreshingThePageSizeRescalesTheItemsToTheNewWidth) {
    doc->AddFormatBlock(QStringLiteral("a"), QStringLiteral("Arial"), 10, false, false, false, 0, 0, 1000, 2000);
    // Taken before the paper turns, as the indents are scaled by the new width over this one.
    const float portraitWidth = pageValues().AvailWidthTwip;
    // Both changes go straight to the printer, so the document learns of them in RefreshPageSize.
    // Letter on its side is 15840 twips wide, 14706 without the margins, against 10765.2 before: a
    // ratio of about 1.37, which takes the indent of 1000 to about 1366.
    paper.setOrientation(orientation::kLandscape);
    paper.setPaperSize(paper_code::kLetter);
    doc->RefreshPageSize();
    EXPECT_EQ(doc->PageSize(), paper_code::kLetter);
    EXPECT_TRUE(pageValues().PrinterDirty);
    const float ratio = pageValues().AvailWidthTwip / portraitWidth;
    EXPECT_NEAR(blockAt(1)->IndentLeft(), 1000 * ratio, 0.01);
    EXPECT_NEAR(blockAt(1)->IndentRight(), 2000 * ratio, 0.01);
}

} // namespace
