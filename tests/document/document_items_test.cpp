/*
 * Exercises how a qcDocument takes in format blocks, text blocks, pictures, templates and bank
 * images, and how it rescales them for another printable width. Flowing items, absolute items,
 * templates and bank entries land in separate collections, so the tests check positions and counts
 * in each one. Text blocks name a template by key and pictures can name a bank entry the same way.
 * pageValues() is state shared with the document: its AvailWidthTwip feeds the width arithmetic
 * and its LayoutDirty flag reports that layout must run again. Since that flag stays up once
 * raised, a test calls lowerFlags() just before the step whose effect it measures.
 */
#include "document/image_bank.h"
#include "document/object_error.h"
#include "document/qcImageBank.h"
#include "tests/document/document_object_test.h"

#include <functional>

namespace {

// Expected when a text block needs its template during the call and no template has that key.
constexpr int32_t kNotFound = ObjectError::kBase + 29101;
// Expected for taken keys of items and templates; the image bank reports a taken key with 457
// instead.
constexpr int32_t kDuplicateKey = ObjectError::kBase + 29103;

// A picture of 2000 × 1000 HIMETRIC: 1134 × 567 twips.
Picture wide() {
    // The pixels are left unfilled because the tests compare only size and image sharing, and the
    // size comes from the last two arguments, not from the 20 × 10 pixels.
    return Picture(QImage(20, 10, QImage::Format_RGB32), 2000, 1000);
}

class DocumentItemsTest : public DocumentObjectTest {
protected:
    // Adds an Arial 10 template without indents, so that only the key and the beside-next setting
    // differ between callers.
    void addColumnTemplate(const QString& key, bool besideNext) {
        doc->AddTemplateBlock(QStringLiteral("Arial"), 10, key, false, false, false, 0, 0, 0, 0, 0, besideNext);
    }
};

TEST_F(DocumentItemsTest, AFormatBlockTakesItsWidthFromItsIndentsUnlessOneIsGiven) {
    const float avail = pageValues().AvailWidthTwip;
    // Zero and a negative width both count as not given. With 10765.2 twips available, the block
    // is then 10765.2 - 1500 = 9265.2 wide and keeps its right indent of 1000. A width of 3000
    // wins over that indent, which becomes 10765.2 - 500 - 3000 = 7265.2.
    for (const float width : {0.0f, -50.0f, 3000.0f}) {
        SCOPED_TRACE(width);
        // Empties the document so that the block added in this pass is again at position 1.
        doc->Reset();
        doc->AddFormatBlock(QStringLiteral("a"), QStringLiteral("Arial"), 10, false, false, false, 0, 0, 500, 1000,
                            width);
        const std::shared_ptr<qcFormatBlock> block = blockAt(1);
        EXPECT_FLOAT_EQ(block->IndentLeft(), 500);
        EXPECT_FLOAT_EQ(block->Width(), width > 0 ? width : avail - 1500);
        EXPECT_FLOAT_EQ(block->IndentRight(), width > 0 ? avail - 500 - width : 1000);
        EXPECT_TRUE(pageValues().LayoutDirty);
    }
}

TEST_F(DocumentItemsTest, AbsoluteItemsAreAppendedWhateverPlaceIsGiven) {
    doc->AddFormatBlock(QStringLiteral("flowing"));
    doc->AddFormatBlock(QStringLiteral("first"), QStringLiteral("Arial"), 10, false, false, false, 0, 0, 0, 0, 0, true,
                        true, false, QStringLiteral("A"));
    // The place asks for position 1, yet the block must still come second among the absolute
    // items.
    doc->AddFormatBlock(QStringLiteral("second"), QStringLiteral("Arial"), 10, false, false, false, 0, 0, 0, 0, 0,
                        false, true, false, {}, ItemPlace(1));
    doc->AddImage(true, nullptr, {}, {}, true, QStringLiteral("P"), ItemPlace(QStringLiteral("A")));
    EXPECT_EQ(doc->DocumentItems().Count(), 1);
    ASSERT_EQ(doc->AbsoluteItems().Count(), 3);
    EXPECT_EQ(asFormatBlock(doc->AbsoluteItems().Item(1))->Text(), QStringLiteral("first"));
    EXPECT_EQ(asFormatBlock(doc->AbsoluteItems().Item(2))->Text(), QStringLiteral("second"));
    EXPECT_FALSE(doc->AbsoluteItems().Item(1)->VAlignNextItem()); // an absolute item stands beside nothing
    EXPECT_FALSE(doc->AbsoluteItems().Item(3)->VAlignNextItem());
    EXPECT_TRUE(asPicture(doc->AbsoluteItems().Item(3))->Absolute());
}

// Starting from 1, 2, 3, the new block goes before item 2, giving 1, new, 2, 3; obeying the after
// place would have put it fourth. The text block, given only a place after item 1, then yields 1,
// after, new, 2, 3.
TEST_F(DocumentItemsTest, APlaceBeforeDecidesOverAPlaceAfter) {
    doc->AddFormatBlock(QStringLiteral("1"));
    doc->AddFormatBlock(QStringLiteral("2"));
    doc->AddFormatBlock(QStringLiteral("3"));
    doc->AddFormatBlock(QStringLiteral("new"), QStringLiteral("Arial"), 10, false, false, false, 0, 0, 0, 0, 0, false,
                        false, false, {}, ItemPlace(2), ItemPlace(3));
    doc->AddTextBlock(QStringLiteral("after"), QStringLiteral("T"), false, false, false, {}, std::nullopt,
                      ItemPlace(1));
    EXPECT_EQ(blockAt(1)->Text(), QStringLiteral("1"));
    EXPECT_EQ(asTextBlock(item(2))->Text(), QStringLiteral("after"));
    EXPECT_EQ(blockAt(3)->Text(), QStringLiteral("new"));
    EXPECT_EQ(blockAt(4)->Text(), QStringLiteral("2"));
}

TEST_F(DocumentItemsTest, APictureTakesTheObjectThenTheFileThenTheBank) {
    QImage onDisk(40, 40, QImage::Format_RGB32);
    onDisk.fill(Qt::red);
    const QString file = tempDir.filePath(QStringLiteral("foto.png"));
    ASSERT_TRUE(onDisk.save(file, "PNG"));
    const Picture object = wide();

    // The path does not exist, so reading it would raise an error; the addition succeeds because
    // the object is taken first.
    doc->AddImage(false, &object, QStringLiteral("/no/such/file.png"));
    EXPECT_TRUE(asPicture(item(1))->picture().sharesImageWith(object)); // the file was not read

    doc->AddBankImage(QStringLiteral("Logo"), nullptr, file);
    // Adding to the bank is setup here; with the flag lowered, the LayoutDirty seen below can only
    // come from AddImage.
    lowerFlags();
    doc->AddImage(false, nullptr, {}, QStringLiteral("LOGO"));
    const std::shared_ptr<qcImage> banked = asPicture(item(2));
    EXPECT_TRUE(banked->UseImageBank());
    // The item shares the bank's image instead of holding a second copy, and the key is found
    // although its case differs.
    EXPECT_TRUE(banked->picture().sharesImageWith(doc->ImageBank().Item(QStringLiteral("Logo"))->picture()));
    EXPECT_FALSE(banked->ItemChanged());
    EXPECT_TRUE(pageValues().LayoutDirty);

    lowerFlags();
    doc->AddBankImage(QStringLiteral("Outro"), &object);
    EXPECT_FALSE(pageValues().LayoutDirty); // a bank entry changes no layout
}

struct RefusalCase {
    const char* name;
    // Receives the document as a parameter, so the table can be built first and each call run
    // later inside vbErrorOf.
    std::function<void(qcDocument&)> add;
    int32_t error;
};

// A refused addition raises before anything changes: no item, no bank entry, no layout flag.
TEST_F(DocumentItemsTest, ARefusedAdditionChangesNothing) {
    // One template, one flowing item and one bank entry give the loop its expected counts of 1.
    // The cases reuse these keys in another case (KEY, t1, LOGO), so they also show that keys
    // match regardless of case.
    doc->AddTemplateBlock(QStringLiteral("Arial"), 10, QStringLiteral("T1"));
    doc->AddFormatBlock(QStringLiteral("a"), QStringLiteral("Arial"), 10, false, false, false, 0, 0, 0, 0, 0, false,
                        false, false, QStringLiteral("Key"));
    doc->AddBankImage(QStringLiteral("Logo"), nullptr);
    const RefusalCase cases[] = {
        {"a format block under a taken key",
         [](qcDocument& d) {
             d.AddFormatBlock(QStringLiteral("b"), QStringLiteral("Arial"), 10, false, false, false, 0, 0, 0, 0, 0,
                              false, false, false, QStringLiteral("KEY"));
         },
         kDuplicateKey},
        {"a second template under the same key",
         [](qcDocument& d) { d.AddTemplateBlock(QStringLiteral("Verdana"), 12, QStringLiteral("t1")); }, kDuplicateKey},
        {"a text block under a taken key",
         [](qcDocument& d) {
             // Text blocks and format blocks draw on one set of keys, so the format block's key is
             // taken here too.
             d.AddTextBlock(QStringLiteral("b"), QStringLiteral("T1"), false, false, false, QStringLiteral("key"));
         },
         kDuplicateKey},
        {"a text block measured through a missing template",
         [](qcDocument& d) {
             // The final true asks for measuring at once, which needs the template's font during
             // the call.
             d.AddTextBlock(QStringLiteral("b"), QStringLiteral("T9"), false, false, false, {}, std::nullopt,
                            std::nullopt, true);
         },
         kNotFound},
        {"a text block taking a missing template's alignment",
         [](qcDocument& d) {
             d.AddTextBlock(QStringLiteral("b"), QStringLiteral("T9"), false, false, false, {}, std::nullopt,
                            std::nullopt, false, true);
         },
         kNotFound},
        {"a picture from a missing bank entry",
         [](qcDocument& d) { d.AddImage(false, nullptr, {}, QStringLiteral("Nada")); },
         vb_errors::kInvalidProcedureCall},
        {"a picture from a missing file",
         [](qcDocument& d) { d.AddImage(false, nullptr, QStringLiteral("/no/such/file.png")); },
         vb_errors::kFileNotFound},
        {"a bank entry under a taken key", [](qcDocument& d) { d.AddBankImage(QStringLiteral("LOGO")); }, 457},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The additions above raise the flag, so it must be low before each case for the check
        // below to mean anything.
        lowerFlags();
        EXPECT_EQ(vbErrorOf([&] { c.add(*doc); }), c.error);
        EXPECT_EQ(doc->DocumentItems().Count(), 1);
        EXPECT_EQ(doc->Templates().Count(), 1);
        EXPECT_EQ(doc->ImageBank().Count(), 1);
        EXPECT_FALSE(pageValues().LayoutDirty);
    }
    // The count alone would not reveal a replaced template; the font shows that the refused
    // Verdana one did not overwrite T1.
    EXPECT_EQ(asFormatBlock(doc->Templates().Item(QStringLiteral("T1")))->FontName(), QStringLiteral("Arial"));
}

TEST_F(DocumentItemsTest, ATextBlockIsDrawnThroughItsTemplate) {
    addColumnTemplate(QStringLiteral("T1"), true);
    doc->AddTextBlock(QStringLiteral("Ana Souza"), QStringLiteral("T1"), true, true, false, QStringLiteral("c"),
                      std::nullopt, std::nullopt, true, true);
    const std::shared_ptr<qcTextBlock> block = asTextBlock(item(1));
    EXPECT_EQ(block->Template(), QStringLiteral("T1"));
    EXPECT_EQ(block->BorderStyle(), 99);
    EXPECT_TRUE(block->VAlignNextItem()); // the template's, whatever was passed
    EXPECT_TRUE(block->KeepWithNext());
    EXPECT_TRUE(block->UseTemplateKeepNext());
    EXPECT_EQ(block->LineCount(), 1); // measured at once
    // One Arial 10 line of 200 twips plus the inner margin of 2.4 above and below.
    EXPECT_FLOAT_EQ(block->HeightTwip(), 204.8f);
    EXPECT_FALSE(block->ItemChanged());
    // The block records the template revision it was measured with, so a later template change can
    // be told from the difference.
    EXPECT_EQ(block->TemplateRevision(), doc->Templates().Item(QStringLiteral("T1"))->TemplateRevision());
    EXPECT_EQ(block->Key(), QStringLiteral("c"));

    // Neither measuring nor the template's alignment is requested, so the key is not looked up and
    // the call succeeds, unlike the T9 cases above.
    doc->AddTextBlock(QStringLiteral("later"), QStringLiteral("T7")); // a missing template is found out later
    EXPECT_EQ(doc->DocumentItems().Count(), 2);
}

// The document drawn on a new printable width: format blocks, templates and pictures follow; text blocks follow
// their templates; headers, footers and vertical measures stay.
TEST_F(DocumentItemsTest, AdjustingToAWiderPageScalesIndentsAndPictures) {
    const float avail = pageValues().AvailWidthTwip;
    doc->AddFormatBlock(QStringLiteral("a"), QStringLiteral("Arial"), 10, false, false, false, 0, 0, 100, 200);
    doc->AddFormatBlock(QStringLiteral("abs"), QStringLiteral("Arial"), 10, false, false, false, 0, 0, 300, 50, 0,
                        false, true);
    doc->AddTemplateBlock(QStringLiteral("Arial"), 8, QStringLiteral("T1"), false, false, false, 0, 0, 400, 10);
    doc->AddTextBlock(QStringLiteral("cell"), QStringLiteral("T1"));
    const Picture object = wide();
    // The absolute block and the template went to their own collections, so the picture is flowing
    // item 3, after the format block and the text block.
    doc->AddImage(false, &object);
    asPicture(item(3))->setLeft(250);
    asPicture(item(3))->setTop(70);
    doc->SetHeaderContent(0, QStringLiteral("h"), QStringLiteral("Arial"), 10, false, false, false, 0, 0, 120);

    lowerFlags();
    // The first argument is the width the document was drawn for. Equal to the current one, it
    // gives a factor of 1, and even with font scaling on, the layout stays valid.
    doc->AdjustHorizontal(avail, true);
    EXPECT_FALSE(pageValues().LayoutDirty);
    EXPECT_FLOAT_EQ(blockAt(1)->IndentLeft(), 100);

    // The factor is the current width over the given one, here 2: indents of 100 and 200 become
    // 200 and 400, and the picture's 1134 twips become 2268. With false as second argument the
    // font sizes stay.
    doc->AdjustHorizontal(avail / 2, false);
    EXPECT_TRUE(pageValues().LayoutDirty);
    EXPECT_FLOAT_EQ(blockAt(1)->IndentLeft(), 200);
    EXPECT_FLOAT_EQ(blockAt(1)->IndentRight(), 400);
    EXPECT_FLOAT_EQ(blockAt(1)->FontSize(), 10);
    const std::shared_ptr<qcFormatBlock> absolute = asFormatBlock(doc->AbsoluteItems().Item(1));
    EXPECT_FLOAT_EQ(absolute->IndentLeft(), 600);
    const std::shared_ptr<qcFormatBlock> column = asFormatBlock(doc->Templates().Item(1));
    EXPECT_FLOAT_EQ(column->IndentLeft(), 800);
    EXPECT_FLOAT_EQ(column->IndentRight(), 20);
    const std::shared_ptr<qcImage> picture = asPicture(item(3));
    EXPECT_FLOAT_EQ(picture->Left(), 500);
    EXPECT_FLOAT_EQ(picture->Width(), 2268);
    EXPECT_FLOAT_EQ(picture->Top(), 70);
    EXPECT_FLOAT_EQ(doc->Header(0)->IndentLeft(), 120);
    EXPECT_TRUE(column->ItemChanged()); // its cells measure again through it

    // With true, fonts take the factor as well, so the template's size 8 becomes 16.
    doc->AdjustHorizontal(avail / 2, true);
    EXPECT_FLOAT_EQ(column->FontSize(), 16);
}

TEST_F(DocumentItemsTest, AdjustingFromNoWidthOrToNoWidthRescalesNothing) {
    doc->AddFormatBlock(QStringLiteral("a"), QStringLiteral("Arial"), 10, false, false, false, 0, 0, 100);
    lowerFlags();
    // The given width is the divisor, so zero raises an error instead of scaling.
    EXPECT_EQ(vbErrorOf([&] { doc->AdjustHorizontal(0, false); }), 11);
    pageValues().AvailWidthTwip = 0;
    // A current width of zero would give a factor of 0 and collapse the indents; the call returns
    // quietly and the indent stays 100.
    doc->AdjustHorizontal(5000, false);
    EXPECT_FLOAT_EQ(blockAt(1)->IndentLeft(), 100);
    EXPECT_FALSE(pageValues().LayoutDirty);
}

} // namespace
