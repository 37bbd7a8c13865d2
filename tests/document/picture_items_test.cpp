/*
 * These tests check how a picture item works out its size, from the picture itself, sizes set by
 * hand, the inner margin and the border lines, and how the picture bank stores pictures under
 * keys. Lengths are set and read in the document unit held in pageValues(), while the methods
 * ending in Twip answer in twips whatever the unit. Pictures arrive directly, from a file or from
 * the bank, and each way treats the recorded size and the source differently. Failed loads and
 * refused values must leave the item as it was.
 */
#include "document/image_bank.h"
#include "document/qcImage.h"
#include "document/qcImageBank.h"
#include "document/units.h"
#include "platform/vb_error.h"
#include "tests/document/document_test.h"

#include <functional>

namespace {

// A picture of 2000 × 1000 HIMETRIC: 1134 × 567 twips.
Picture wide() {
    // HIMETRIC is a hundredth of a millimetre, taken here as 0.567 twips, so 2000 gives 1134. The
    // 20 × 10 pixels have no part in the size.
    return Picture(QImage(20, 10, QImage::Format_RGB32), 2000, 1000);
}

// Picture items laid out as on a printer of 15 twips per pixel, lengths in twips.
class PictureItemTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        paper.setTwipsPerPixel(15, 15);
        // With twips as the document unit, the values set and read in most tests need no
        // conversion. Tests about units change this themselves.
        pageValues().DocScaleMode = scale_mode::kTwips;
    }

    QString savedPicture(const QString& name, int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString file = tempDir.filePath(name);
        // A failed save is only recorded and the path is still returned, because the ASSERT macros
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(image.save(file, "PNG"));
        return file;
    }
};

TEST_F(PictureItemTest, TakesThePictureSizeInTwips) {
    qcImage image;
    image.setPicture(wide());
    EXPECT_FLOAT_EQ(image.Width(), 1134);
    EXPECT_FLOAT_EQ(image.Height(), 567);
    EXPECT_FLOAT_EQ(image.OriginalWidth(), 1134);
    EXPECT_FLOAT_EQ(image.OriginalHeight(), 567);
    EXPECT_EQ(image.ItemType(), item_type::kPicture);
}

TEST_F(PictureItemTest, AspectRatioKeepsTheProportions) {
    qcImage keeps;
    keeps.setPicture(wide());
    keeps.setAspectRatio(true);
    // Twice the width of 1134 doubles the height to 1134. Below, half of that height, 283.5 × 2 =
    // 567, brings the width down to 567.
    keeps.setWidth(2268);
    EXPECT_FLOAT_EQ(keeps.Height(), 1134);
    keeps.setHeight(283.5f);
    EXPECT_FLOAT_EQ(keeps.Width(), 567);

    qcImage free;
    free.setPicture(wide());
    free.setWidth(2268);
    EXPECT_FLOAT_EQ(free.Height(), 567);

    qcImage empty; // no picture: each side alone
    empty.setAspectRatio(true);
    empty.setWidth(100);
    EXPECT_FLOAT_EQ(empty.Height(), 0);
}

TEST_F(PictureItemTest, TheInnerMarginCountsWithoutABorder) {
    qcImage image;
    image.setPicture(wide());
    EXPECT_FLOAT_EQ(image.BorderMargin(), 15); // one printer pixel
    // The margin lies on both sides, so each direction grows by 2 × 15, while the insets count the
    // left or top side once.
    EXPECT_FLOAT_EQ(image.TotalWidthTwip(), 1134 + 30);
    EXPECT_FLOAT_EQ(image.HeightTwip(), 567 + 30);
    EXPECT_FLOAT_EQ(image.InsetLeft(), 15);
    EXPECT_FLOAT_EQ(image.InsetTop(), 15);
    EXPECT_FLOAT_EQ(image.RowHeight(), image.HeightTwip());
}

// The extra sizes are what the box adds to the picture's 1134 × 567, and the insets are the
// distance from the box edge to the picture.
struct BorderCase {
    const char* what;
    bool show;
    // A set of bits, one for each side: 5 and 10 are two sides each and together make 15, all
    // four.
    int32_t style;
    // Thickness in printer pixels of 15 twips; 0 draws no line, whatever the style.
    int32_t line;
    float extraWidth;
    float extraHeight;
    float insetLeft;
    float insetTop;
};

TEST_F(PictureItemTest, BorderLinesWidenTheBoxOnTheirSides) {
    const float m = 40;
    // The margin counts on both sides in every case, a line only on the sides it is drawn on. In
    // the third case 3 pixels add 45 to the right and bottom, so the box grows by 80 + 45 but the
    // insets stay at 40. With all four sides at 1 pixel, the 30 is 15 on each side.
    const BorderCase cases[] = {
        {"top and left, 2 pixels", true, 5, 2, 2 * m + 30, 2 * m + 30, m + 30, m + 30},
        {"all four, 1 pixel", true, 15, 1, 2 * m + 30, 2 * m + 30, m + 15, m + 15},
        {"bottom and right", true, 10, 3, 2 * m + 45, 2 * m + 45, m, m},
        {"style 0", true, 0, 2, 2 * m, 2 * m, m, m},
        {"line 0", true, 15, 0, 2 * m, 2 * m, m, m},
        {"hidden", false, 15, 2, 2 * m, 2 * m, m, m},
    };
    for (const BorderCase& c : cases) {
        qcImage image;
        image.setPicture(wide());
        image.setBorderMargin(m);
        image.setBorderLine(c.line);
        image.setBorderStyle(c.style);
        image.setShowBorder(c.show);
        EXPECT_FLOAT_EQ(image.TotalWidthTwip(), 1134 + c.extraWidth) << c.what;
        EXPECT_FLOAT_EQ(image.HeightTwip(), 567 + c.extraHeight) << c.what;
        EXPECT_FLOAT_EQ(image.InsetLeft(), c.insetLeft) << c.what;
        EXPECT_FLOAT_EQ(image.InsetTop(), c.insetTop) << c.what;
    }
}

TEST_F(PictureItemTest, BorderSetShowsTheBorderAtOnce) {
    qcImage image;
    image.setPicture(wide());
    image.setBorderMargin(100);
    image.BorderSet(15, 2, 0xFF, 0xC0C0C0, -1);
    EXPECT_TRUE(image.ShowBorder());
    // The margin of -1 passed to BorderSet stands for the default of one printer pixel, so the 100
    // set before is lost.
    EXPECT_FLOAT_EQ(image.BorderMargin(), 15);
    EXPECT_EQ(image.BorderLine(), 2);
    EXPECT_EQ(image.BorderColor(), 0xFF);
    EXPECT_EQ(image.BorderShading(), 0xC0C0C0);
    // 30 is the margin on both sides and 60 is two lines of 2 pixels, 30 twips each.
    EXPECT_FLOAT_EQ(image.TotalWidthTwip(), 1134 + 30 + 60);
    EXPECT_FLOAT_EQ(image.HeightTwip(), 567 + 30 + 60);

    pageValues().DocScaleMode = scale_mode::kMillimetres;
    image.BorderSet(15, 1, 0, -1, 1);
    // The margin is given in the document unit, so 1 millimetre becomes 56.7 twips.
    EXPECT_FLOAT_EQ(image.BorderMarginTwip(), 56.7f);
}

TEST_F(PictureItemTest, SpansKeepTheirValueForZeroOrLess) {
    qcImage image;
    image.setBlockSpan(3);
    image.setColumnSpan(2);
    // A refused span raises no error; the last good value simply stays.
    for (int32_t refused : {0, -1}) {
        image.setBlockSpan(refused);
        image.setColumnSpan(refused);
    }
    EXPECT_EQ(image.BlockSpan(), 3);
    EXPECT_EQ(image.ColumnSpan(), 2);
}

TEST_F(PictureItemTest, AnAbsoluteItemIgnoresPageBreaksAndRows) {
    qcImage image;
    // Absolute has to be set first, because the two setters after it look at it and then do
    // nothing.
    image.setAbsolute(true);
    image.setNewPage(1);
    image.setVAlignNextItem(true);
    EXPECT_EQ(image.NewPage(), 0);
    EXPECT_FALSE(image.VAlignNextItem());
    // The flag is shared by all items, so this check must come before the flowing picture below
    // sets it.
    EXPECT_FALSE(pageValues().LayoutDirty);

    qcImage flowing;
    flowing.setNewPage(2);
    flowing.setVAlignNextItem(true);
    EXPECT_EQ(flowing.NewPage(), 2);
    EXPECT_TRUE(flowing.VAlignNextItem());
    EXPECT_TRUE(pageValues().LayoutDirty);
}

TEST_F(PictureItemTest, ResetSizeBringsBackThePictureSize) {
    qcImage image;
    image.setPicture(wide());
    image.setWidth(300);
    image.setHeight(200);
    // The size goes back to the picture's own, and the outer height follows with its margins.
    image.ResetSize();
    EXPECT_FLOAT_EQ(image.Width(), 1134);
    EXPECT_FLOAT_EQ(image.Height(), 567);
    EXPECT_FLOAT_EQ(image.HeightTwip(), 567 + 30);
}

TEST_F(PictureItemTest, ABankPictureFillsOnlyTheSidesNotSet) {
    qcImage image;
    // Giving a key only announces a bank picture. The item stays marked as changed until
    // BankImage() delivers it.
    image.setImageBankKey(QStringLiteral("logo"));
    EXPECT_TRUE(image.UseImageBank());
    EXPECT_TRUE(image.ItemChanged());
    EXPECT_TRUE(pageValues().LayoutDirty);
    // A width set before the picture arrives is kept, so BankImage() fills in only the height. The
    // original size is still taken from the picture.
    image.setWidth(1000);
    const Picture bank = wide();
    image.BankImage(bank);
    EXPECT_FLOAT_EQ(image.Width(), 1000);
    EXPECT_FLOAT_EQ(image.Height(), 567);
    EXPECT_FLOAT_EQ(image.OriginalWidth(), 1134);
    EXPECT_FALSE(image.ItemChanged());
    EXPECT_TRUE(image.UseImageBank());
    // The item shares the image data with the bank instead of holding a copy.
    EXPECT_TRUE(image.picture().sharesImageWith(bank));

    image.setPicture(wide());
    // A picture of its own turns the bank off but leaves the key in place.
    EXPECT_FALSE(image.UseImageBank());
    EXPECT_EQ(image.ImageBankKey(), QStringLiteral("logo"));
}

TEST_F(PictureItemTest, LengthsFollowTheDocumentUnit) {
    qcImage image;
    pageValues().DocScaleMode = scale_mode::kMillimetres;
    image.setLeft(10);
    image.setTop(5);
    EXPECT_FLOAT_EQ(image.LeftTwip(), 567);
    EXPECT_FLOAT_EQ(image.TopTwip(), 283.5f);
    pageValues().DocScaleMode = scale_mode::kCentimetres;
    // Changing the unit does not move the item: the 10 millimetres set above now read as 1
    // centimetre.
    EXPECT_FLOAT_EQ(image.Left(), 1);
}

TEST_F(PictureItemTest, LoadsAFileAndKeepsEverythingWhenALoadFails) {
    const QString file = savedPicture(QStringLiteral("logo.png"), 96, 48);
    qcImage image;
    image.LoadImage(file);
    EXPECT_EQ(image.SourceFile(), file);
    // 96 pixels at 96 to the inch make one inch, which is 2540 HIMETRIC.
    EXPECT_EQ(image.picture().widthHimetric(), 2540);
    EXPECT_EQ(image.picture().heightHimetric(), 1270);
    EXPECT_FLOAT_EQ(image.Width(), static_cast<float>(2540 * 0.567));

    writeFile(tempDir.filePath(QStringLiteral("falso.png")), "not a picture");
    // 481 is the error for a file that is not a valid picture and 53 the one for a missing file.
    // Neither load may touch the picture, source or size already there.
    EXPECT_EQ(vbErrorOf([&] { image.LoadImage(tempDir.filePath(QStringLiteral("falso.png"))); }), 481);
    EXPECT_EQ(vbErrorOf([&] { image.ReloadImage(tempDir.filePath(QStringLiteral("nenhum.png"))); }), 53);
    EXPECT_TRUE(image.picture().hasContent());
    EXPECT_EQ(image.SourceFile(), file);
    EXPECT_FLOAT_EQ(image.Height(), static_cast<float>(1270 * 0.567));
}

TEST_F(PictureItemTest, ReloadKeepsTheRecordedSize) {
    qcImage image;
    image.setImageBankKey(QStringLiteral("logo"));
    image.setWidth(500);
    image.setHeight(250);
    image.ReloadImage(savedPicture(QStringLiteral("logo.png"), 96, 48));
    // Unlike LoadImage(), a reload leaves width and height alone and renews only the original
    // size. It also ends the use of the bank and does not record the file as the source.
    EXPECT_FLOAT_EQ(image.Width(), 500);
    EXPECT_FLOAT_EQ(image.Height(), 250);
    EXPECT_FLOAT_EQ(image.OriginalWidth(), static_cast<float>(2540 * 0.567));
    EXPECT_FALSE(image.UseImageBank());
    EXPECT_FALSE(image.ItemChanged());
    EXPECT_TRUE(image.SourceFile().isEmpty());
}

TEST_F(PictureItemTest, OutOfRangeSixteenBitValuesAreRefused) {
    qcImage image;
    // The setters accept 32-bit values but keep the 16-bit range of -32768 to 32767, and raise an
    // overflow instead of cutting the number down.
    EXPECT_EQ(vbErrorOf([&] { image.setAbsPage(40000); }), vb_errors::kOverflow);
    EXPECT_EQ(vbErrorOf([&] { image.setBorderLine(-40000); }), vb_errors::kOverflow);
    image.setAbsPage(3);
    EXPECT_EQ(image.AbsPage(), 3);
}

TEST_F(PictureItemTest, ABankEntryAlwaysHoldsAPicture) {
    qcImageBank entry;
    // A new entry answers with an empty picture of size 0, so callers can ask for its picture and
    // size before a load.
    EXPECT_FALSE(entry.picture().hasContent());
    EXPECT_FLOAT_EQ(entry.WidthTwip(), 0);
    EXPECT_FLOAT_EQ(entry.HeightTwip(), 0);

    const QString file = savedPicture(QStringLiteral("logo.png"), 96, 48);
    entry.LoadImage(file);
    EXPECT_EQ(entry.SourceFile(), file);
    EXPECT_FLOAT_EQ(entry.Width(), static_cast<float>(2540 * 0.567));
    EXPECT_EQ(vbErrorOf([&] { entry.LoadImage(tempDir.filePath(QStringLiteral("nenhum.png"))); }), 53);
    EXPECT_EQ(entry.picture().widthHimetric(), 2540);

    entry.ReloadImage(savedPicture(QStringLiteral("outro.png"), 48, 48));
    // The reload keeps the first file as the source, but the size follows the new picture: 48
    // pixels are 1270 HIMETRIC, about 720 twips. A picture item would have kept its old size.
    EXPECT_EQ(entry.SourceFile(), file);
    EXPECT_FLOAT_EQ(entry.WidthTwip(), static_cast<float>(1270 * 0.567));
    pageValues().DocScaleMode = scale_mode::kInches;
    EXPECT_FLOAT_EQ(entry.Height(), static_cast<float>(1270 * 0.567 / 1440));
}

TEST_F(PictureItemTest, TheBankFindsPicturesByKeyInAnyCase) {
    ImageBank bank;
    auto logo = std::make_shared<qcImageBank>();
    auto seal = std::make_shared<qcImageBank>();
    bank.Add(logo, QStringLiteral("Logo"));
    bank.Add(seal, QStringLiteral("selo"));
    EXPECT_EQ(bank.Item(QStringLiteral("LOGO")), logo);
    // Positions count from 1, in the order of adding.
    EXPECT_EQ(bank.Item(2), seal);
    EXPECT_TRUE(bank.Contains(QStringLiteral("SELO")));
    // Keys that differ only in case are the same key, so this is refused with 457, the duplicate
    // key error, and the count stays at 2.
    EXPECT_EQ(vbErrorOf([&] { bank.Add(std::make_shared<qcImageBank>(), QStringLiteral("logo")); }), 457);
    // An unknown key and a position out of range raise different errors.
    EXPECT_EQ(vbErrorOf([&] { bank.Item(QStringLiteral("carimbo")); }), vb_errors::kInvalidProcedureCall);
    EXPECT_EQ(vbErrorOf([&] { bank.Item(3); }), vb_errors::kSubscriptOutOfRange);
    EXPECT_EQ(bank.Count(), 2);
    // The key keeps the spelling it was added with, though lookups ignore case.
    EXPECT_EQ(bank.entries().front().key, QStringLiteral("Logo"));
}

} // namespace
