/*
 * Checks which header or footer variant a page gets, how much height it takes from the body, how
 * its page fields are filled in and which variant numbers are refused. A variant gets its text
 * from SetHeaderContent or SetFooterContent but counts for a page only once SetHeader or SetFooter
 * shows it. PrepareHeadFoot then picks the page's variants and writes the heights into the shared
 * pageValues(), so it has to run before those are read.
 */
#include "document/object_error.h"
#include "document/units.h"
#include "tests/document/document_object_test.h"

#include <vector>

namespace {

// Raised by the calls that work on a variant's block, such as its content, copy or Footer; the
// show flags raise subscript out of range instead.
constexpr int32_t kNotFound = ObjectError::kBase + 29101;

using HeadFootTest = DocumentObjectTest;

// Variants are numbered 0 for every page, 1 first, 2 last, 3 odd and 4 even; -1 in pages means
// that the page shows none. With lastPage set, variant 2 applies to whatever page is asked for,
// unless checkCount limits it to the page whose number equals the page count.
struct VariantCase {
    const char* name;
    std::vector<int32_t> shown;
    bool lastPage;
    bool checkCount;
    int32_t pages[5]; // the variant of pages 1 to 5
};

// First page beats last page, which beats odd or even, which beats every page. The document holds 5 pages.
TEST_F(HeadFootTest, TheVariantOfAPageFollowsItsKind) {
    // With 1 and 3 shown, page 1 is odd too but takes 1, pages 3 and 5 take 3, and pages 2 and 4
    // get nothing because 0 is not shown to fall back on.
    const VariantCase cases[] = {
        {"none shown", {}, false, false, {-1, -1, -1, -1, -1}},
        {"every page only", {0}, false, false, {0, 0, 0, 0, 0}},
        {"first and odd, not every", {1, 3}, false, false, {1, -1, 3, -1, 3}},
        {"every, odd and even", {0, 3, 4}, false, false, {3, 4, 3, 4, 3}},
        {"last page while laying out", {0, 2}, false, false, {0, 0, 0, 0, 0}},
        {"last page while drawing", {0, 2}, true, true, {0, 0, 0, 0, 2}},
        {"last page asked of any page", {0, 2}, true, false, {2, 2, 2, 2, 2}},
        {"first beats last", {1, 2}, true, false, {1, 2, 2, 2, 2}},
        {"last beats even", {2, 4}, true, true, {-1, 4, -1, 4, 2}},
    };
    for (int32_t n = 1; n <= 5; ++n) { // a document of five pages
        doc->AddFormatBlock(QStringLiteral("page"));
        // The fifth block gets no page break, which keeps the count at the five that checkCount
        // compares with.
        if (n < 5) blockAt(n)->setNewPage(2);
    }
    ASSERT_EQ(doc->Pages(), 5);
    for (const VariantCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one document, so every flag is lowered first; otherwise the odd and even
        // variants of one case would still win in the next.
        for (int32_t variant = 0; variant < page_type::kVariants; ++variant) {
            doc->SetHeader(variant, false);
            doc->SetFooter(variant, false);
        }
        for (const int32_t variant : c.shown) {
            doc->SetHeader(variant, true);
            doc->SetFooter(variant, true);
        }
        for (int32_t page = 1; page <= 5; ++page) {
            EXPECT_EQ(doc->HeaderType(page, c.lastPage, c.checkCount), c.pages[page - 1]) << "page " << page;
            EXPECT_EQ(doc->FooterType(page, c.lastPage, c.checkCount), c.pages[page - 1]) << "page " << page;
        }
    }
}

TEST_F(HeadFootTest, TheBodyIsThePrintableHeightLessHeaderAndFooterInWholeTwips) {
    const float avail = pageValues().AvailHeightTwip;
    EXPECT_EQ(doc->PrepareHeadFoot(1, false, false), 0);
    EXPECT_FLOAT_EQ(pageValues().HeaderHeightTwip, 0);
    EXPECT_FLOAT_EQ(pageValues().BodyHeightTwip, 15707); // 15706.8

    doc->SetHeaderContent(0, QStringLiteral("Relatório\r\nsegunda linha"));
    doc->SetHeader(0, true);
    doc->SetFooterContent(3, QStringLiteral("Página #pagenumber#"));
    doc->SetFooter(3, true);
    // The result adds 1 for a header and 2 for a footer. Page 2 is even, so footer 3 does not
    // apply and only the header counts; page 3 has both and gives 3.
    EXPECT_EQ(doc->PrepareHeadFoot(2, false, false), 1);
    // Two lines take 404.8 and one takes 204.8: 200 for each line and 4.8 on top.
    EXPECT_FLOAT_EQ(pageValues().HeaderHeightTwip, 404.8f);
    EXPECT_FLOAT_EQ(pageValues().FooterHeightTwip, 0);
    EXPECT_EQ(doc->PrepareHeadFoot(3, false, false), 3);
    EXPECT_FLOAT_EQ(pageValues().FooterHeightTwip, 204.8f);
    // 15706.8 less 404.8 and 204.8 is 15097.2, which rounds to 15097.
    EXPECT_FLOAT_EQ(pageValues().BodyHeightTwip, std::nearbyint(avail - 404.8f - 204.8f));

    doc->SetHeader(0, false);
    doc->SetFooter(3, false);
    // Halves go to the even neighbour: 1234.5 gives 1234 and 1235.5 gives 1236, where rounding
    // half up would give 1235 for the first. Header and footer are hidden before this so that the
    // printable height reaches the rounding unchanged.
    for (const auto& [printable, body] : {std::pair{1234.5f, 1234.0f}, std::pair{1235.5f, 1236.0f}}) {
        pageValues().AvailHeightTwip = printable;
        doc->PrepareHeadFoot(1, false, false);
        EXPECT_FLOAT_EQ(pageValues().BodyHeightTwip, body);
    }
}

// The last page is known only once laid out: every page keeps room for a taller last-page footer, so the items of
// the last page never run into it; page 1 does not when the first-page variant takes it.
TEST_F(HeadFootTest, EveryPageKeepsRoomForATallerLastPageFooter) {
    doc->SetFooterContent(0, QStringLiteral("rodapé"));
    doc->SetFooterContent(1, QStringLiteral("primeira"));
    doc->SetFooterContent(2, QStringLiteral("total\r\ngeral\r\nassinatura"));
    doc->SetFooter(0, true);
    doc->SetFooter(2, true);
    for (const bool lastPage : {false, true}) {
        doc->PrepareHeadFoot(3, lastPage, false);
        // Page 3 itself shows the one-line footer 0, which needs only 204.8; the three lines of
        // footer 2 set the height whether or not the page is the last.
        EXPECT_FLOAT_EQ(pageValues().FooterHeightTwip, 604.8f);
    }
    doc->SetFooter(1, true);
    EXPECT_EQ(doc->PrepareHeadFoot(1, false, false), 2);
    EXPECT_FLOAT_EQ(pageValues().FooterHeightTwip, 204.8f);
}

TEST_F(HeadFootTest, ThePageHeaderHasItsPageFieldsFilledIn) {
    doc->setAppName(QStringLiteral("Horalis"));
    doc->SetHeaderContent(0, QStringLiteral("#appname# - página #pagenumber# de #pagetotal#"));
    // Content alone shows nothing: until its flag is raised, the page has no header block.
    EXPECT_EQ(doc->PageHeader(1), nullptr);
    doc->SetHeader(0, true);
    const std::shared_ptr<qcFormatBlock> header = doc->PageHeader(4);
    ASSERT_NE(header, nullptr);
    // The page number is the one asked for, even beyond the end, while the total comes from the
    // document, which counts as one page when nothing was added.
    EXPECT_EQ(header->FieldText(), QStringLiteral("Horalis - página 4 de 1"));
    EXPECT_EQ(header->Key(), QStringLiteral("Head0"));
    EXPECT_TRUE(doc->Footer(0)->Key().isEmpty());
    EXPECT_EQ(doc->PageFooter(4), nullptr);
}

TEST_F(HeadFootTest, ShowingAVariantMeasuresIt) {
    doc->SetFooterContent(4, QStringLiteral("a\r\nb"));
    // Lowers the layout flag that setting the content raised, so that the last check sees only
    // what showing the variant does.
    lowerFlags();
    EXPECT_TRUE(doc->Footer(4)->ItemChanged());
    doc->SetFooter(4, true);
    EXPECT_FALSE(doc->Footer(4)->ItemChanged());
    // Without a second argument SetFooter changes nothing and returns the flag.
    EXPECT_TRUE(doc->SetFooter(4));
    EXPECT_FALSE(pageValues().LayoutDirty);
}

// The builders' outer-edge page numbers: footer 0 copied onto 3 and 4, then aligned.
TEST_F(HeadFootTest, ACopiedVariantTakesTextFontIndentsAndBorderButNotItsFlag) {
    // The indents 10 and 20 are given and read back in this scale, so it is set before them.
    doc->setScaleMode(scale_mode::kMillimetres);
    doc->SetFooterContent(0, QStringLiteral("Página #PageNumber#"), QStringLiteral("Verdana"), 7, true, true, true,
                          0x0000FF, 1, 10, 20);
    const std::shared_ptr<qcFormatBlock> from = doc->Footer(0);
    from->setBorderColor(0x00FF00);
    from->setBorderShading(0xEEEEEE);
    from->setBorderLine(2);
    from->setShowBorder(true);
    // Set to a value other than 0 so that a copy of it would be noticed; the target must still
    // have 0.
    from->setLineSpacing(1);
    lowerFlags();
    doc->FooterCopy(0, 3);
    const std::shared_ptr<qcFormatBlock> to = doc->Footer(3);
    EXPECT_EQ(to->Text(), from->Text());
    EXPECT_EQ(to->FontName(), QStringLiteral("Verdana"));
    EXPECT_FLOAT_EQ(to->FontSize(), 7);
    EXPECT_TRUE(to->FontBold() && to->FontItalic() && to->FontUnderline());
    EXPECT_EQ(to->FontColor(), 0x0000FF);
    EXPECT_EQ(to->Alignment(), 1);
    EXPECT_NEAR(to->IndentLeft(), 10, 0.001);
    EXPECT_NEAR(to->IndentRight(), 20, 0.001);
    EXPECT_EQ(to->BorderColor(), 0x00FF00);
    EXPECT_EQ(to->BorderShading(), 0xEEEEEE);
    EXPECT_EQ(to->BorderLine(), 2);
    EXPECT_TRUE(to->ShowBorder());
    EXPECT_FLOAT_EQ(to->LineSpacing(), 0);
    EXPECT_FALSE(doc->SetFooter(3));
    // The copy asks for a new layout even though variant 3 is not shown.
    EXPECT_TRUE(pageValues().LayoutDirty);
}

TEST_F(HeadFootTest, AVariantOutsideZeroToFourIsRefusedBeforeAnythingChanges) {
    EXPECT_EQ(vbErrorOf([&] { doc->SetHeaderContent(5, QStringLiteral("x")); }), kNotFound);
    EXPECT_EQ(vbErrorOf([&] { doc->SetFooterContent(-1, QStringLiteral("x")); }), kNotFound);
    EXPECT_EQ(vbErrorOf([&] { doc->HeaderCopy(0, 7); }), kNotFound);
    EXPECT_EQ(vbErrorOf([&] { doc->Footer(9); }), kNotFound);
    // The same wrong numbers give a different error here, so a caller that handles only kNotFound
    // would miss these.
    EXPECT_EQ(vbErrorOf([&] { doc->SetHeader(5, true); }), vb_errors::kSubscriptOutOfRange);
    EXPECT_EQ(vbErrorOf([&] { doc->SetFooter(-1); }), vb_errors::kSubscriptOutOfRange);
    EXPECT_FALSE(pageValues().LayoutDirty);
    EXPECT_TRUE(doc->Header(0)->Text().isEmpty());
}

} // namespace
