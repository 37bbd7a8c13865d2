/*
 * Checks whole document files, from the bytes of the container up to the values of the loaded
 * document. Some tests save a document and look at what was written or comes back; describe turns
 * the stored values into strings for that, and pictures into a size and a hash. Others build files
 * by hand with packedByHand, olderDocument and olderFormatRecord, to cover old forms and damage.
 * The tests work on the fixture's document, paper and page values, which loading may change, so
 * the loops over bad input call Reset before each case.
 */
#include "document/byte_numbers.h"
#include "document/decimal_text.h"
#include "document/document_container.h"
#include "document/image_bank.h"
#include "document/picture.h"
#include "document/qcx_codec.h"
#include "platform/key_codes.h"
#include "tests/document/document_object_test.h"
#include "tests/document/every_item_document.h"
#include "tests/support/render_artifacts.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <csignal>
#include <functional>
#include <limits>
#include <sys/resource.h>

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

// ---- What a document holds, as comparable text ----

// Stored values by name; floats in their shortest exact form, so a value that moved by one bit shows.
class Values {
public:
    Values& operator()(const char* name, float value) { return add(name, shortestDecimal(value)); }
    Values& operator()(const char* name, int32_t value) { return add(name, QString::number(value)); }
    Values& operator()(const char* name, bool value) { return add(name, value ? "True" : "False"); }
    Values& operator()(const char* name, const QString& value) { return add(name, value); }
    // Read in the same expression that builds the chain: the calls return a reference to a
    // temporary Values, and the strings are copied out before that temporary is gone.
    QStringList list;

private:
    Values& add(const char* name, const QString& value) {
        list << QString::fromUtf8(name) + QLatin1Char('=') + value;
        return *this;
    }
};

// Two pictures give the same string when size and pixels agree, however they were stored, so one
// loaded from a BMP part can be compared with the image it was made from.
QString pixelsOf(const Picture& picture) {
    if (!picture.hasContent()) return QStringLiteral("no picture");
    // Brings images of different depth into one form before hashing. At four bytes a pixel a scan
    // line has no padding, so no unused bytes get into the hash.
    const QImage image = picture.image().convertToFormat(QImage::Format_ARGB32);
    const QByteArray bits(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    return QStringLiteral("%1x%2 %3")
        .arg(image.width())
        .arg(image.height())
        .arg(QString::fromLatin1(QCryptographicHash::hash(bits, QCryptographicHash::Md5).toHex()));
}

// A difference shows only in a value listed here, so a newly stored field of a format block has to
// be added to this chain. The names go into the strings so that a failed comparison tells which
// field moved.
QStringList describe(const qcFormatBlock& b) {
    return Values()("ItemType", b.ItemType())("Key", b.Key())("KeepWithNext", b.KeepWithNext())(
               "VAlignNextItem", b.VAlignNextItem())("Absolute", b.Absolute())("AbsPage", b.AbsPage())(
               "MaxHeight", b.MaxHeight())("Top", b.Top())("TopAdjust", b.TopAdjust())("IndentLeft", b.IndentLeft())(
               "IndentRight", b.IndentRight())("Underline", int32_t{b.Underline()})(
               "UnderlineAll", int32_t{b.UnderlineAll()})("NewPage", b.NewPage())("Alignment", b.Alignment())(
               "FontName", b.FontName())("FontSize", b.FontSize())("FontColor", b.FontColor())(
               "FontItalic", b.FontItalic())("FontBold", b.FontBold())("FontUnderline", b.FontUnderline())(
               "LineSpacing", b.LineSpacing())("ShowBorder", b.ShowBorder())("BorderColor", b.BorderColor())(
               "BorderLine", int32_t{b.BorderLine()})("BorderShading", b.BorderShading())(
               "BorderMargin", b.BorderMargin())("BlockSpan", b.BlockSpan())("BorderStyle", b.BorderStyle())(
               "PageHeaderRepeatStart", b.PageHeaderRepeatStart())("PageHeaderRepeatEnd", b.PageHeaderRepeatEnd())(
               "PageHeaderStop", b.PageHeaderStop())("IsTemplate", b.IsTemplate())("Text", b.Text())
        .list;
}

QStringList describe(const qcTextBlock& t) {
    return Values()("ItemType", t.ItemType())("Key", t.Key())("KeepWithNext", t.KeepWithNext())(
               "UseTemplateKeepNext", t.UseTemplateKeepNext())("Template", t.Template())(
               "VAlignNextItem", t.VAlignNextItem())("BorderStyle", t.BorderStyle())("Text", t.Text())
        .list;
}

// The picture is compared by its pixels; whether the item shares its image with the bank does not
// show here, so the tests check that separately.
QStringList describe(const qcImage& p) {
    return Values()("ItemType", p.ItemType())("Key", p.Key())("KeepWithNext", p.KeepWithNext())(
               "VAlignNextItem", p.VAlignNextItem())("Absolute", p.Absolute())("AbsPage", p.AbsPage())(
               "Alignment", p.Alignment())("AspectRatio", p.AspectRatio())("Height", p.Height())("Left", p.Left())(
               "NewPage", p.NewPage())("Top", p.Top())("TopAdjust", p.TopAdjust())("Width", p.Width())(
               "ShowBorder", p.ShowBorder())("BorderColor", p.BorderColor())("BorderLine", int32_t{p.BorderLine()})(
               "BorderShading", p.BorderShading())("BorderMargin", p.BorderMargin())("BlockSpan", p.BlockSpan())(
               "BorderStyle", p.BorderStyle())("UseImageBank", p.UseImageBank())("ImageBankKey", p.ImageBankKey())(
               "OriginalWidth", p.OriginalWidth())("OriginalHeight", p.OriginalHeight())("Picture",
                                                                                         pixelsOf(p.picture()))
        .list;
}

// Anything that is neither a text block nor a picture is taken for a format block, so a new item
// type needs a case of its own here.
QStringList describe(const std::shared_ptr<qcItem>& item) {
    switch (item->ItemType()) {
    case item_type::kTextBlock:
        return describe(*asTextBlock(item));
    case item_type::kPicture:
        return describe(*asPicture(item));
    default:
        return describe(*asFormatBlock(item));
    }
}

// Positions run from 1 to Count. The heading with name and count keeps the lists apart once they
// are joined, so an item that moved from the end of one list to the start of the next cannot go
// unnoticed.
QStringList describe(const qcolDocItems& items, const char* name) {
    QStringList list{QStringLiteral("%1: %2").arg(name).arg(items.Count())};
    for (int32_t i = 1; i <= items.Count(); ++i)
        list << describe(items.Item(i));
    return list;
}

// Every value the file stores, with the shown headers and footers and the bank.
QStringList describe(qcDocument& doc) {
    // The printable width is read from the page values and not from the document, so the
    // comparison also covers state that lies outside the document object.
    QStringList list =
        Values()("ScaleMode", doc.ScaleMode())("PageSize", doc.PageSize())("AppName", doc.AppName())(
            "MarginLeft", doc.MarginLeft())("MarginRight", doc.MarginRight())("MarginTop", doc.MarginTop())(
            "MarginBottom", doc.MarginBottom())("AvailWidthTwip", pageValues().AvailWidthTwip)
            .list;
    // With one argument, SetHeader and SetFooter tell whether that variant is shown. A hidden one
    // adds only its False; what it may still hold is not compared.
    for (int32_t variant = 0; variant < page_type::kVariants; ++variant) {
        list << Values()("Header", doc.SetHeader(variant))("Footer", doc.SetFooter(variant)).list;
        if (doc.SetHeader(variant)) list << describe(*doc.Header(variant));
        if (doc.SetFooter(variant)) list << describe(*doc.Footer(variant));
    }
    list << describe(doc.AbsoluteItems(), "AbsoluteItems") << describe(doc.DocumentItems(), "DocumentItems")
         << describe(doc.Templates(), "Templates");
    // The key of the bank entry and the key of the picture object inside it are two separate
    // values, and both are compared.
    for (const ImageBank::Entry& entry : doc.ImageBank().entries())
        list << Values()("BankKey", entry.key)("EntryKey", entry.picture->Key())("Width", entry.picture->Width())(
                    "Height", entry.picture->Height())("Picture", pixelsOf(entry.picture->picture()))
                    .list;
    return list;
}

// ---- Files written by hand ----

void appendNumber(QByteArray& bytes, uint32_t number) {
    // Highest byte first, whatever the byte order of the machine: 300 becomes 00 00 01 2C.
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>((number >> shift) & 0xFF);
}

// A document file of the given text and pictures, stored as they stand (the expander passes data that is not
// compressed unchanged), as files of earlier versions may be.
QByteArray packedByHand(const QByteArray& text, const std::vector<QByteArray>& pictures = {}) {
    // Seven bytes of name, the number of pictures, the length of the text, one length for each
    // picture, a carriage return, then the text and the pictures without gaps. With one picture
    // and a text of 300 bytes the carriage return is at offset 19, the text starts at 20 and the
    // picture at 320. The lengths are all that separates the parts, so they must match exactly.
    QByteArray file("qPrint2");
    appendNumber(file, static_cast<uint32_t>(pictures.size()));
    appendNumber(file, static_cast<uint32_t>(text.size()));
    for (const QByteArray& picture : pictures)
        appendNumber(file, static_cast<uint32_t>(picture.size()));
    file += '\r' + text;
    for (const QByteArray& picture : pictures)
        file += picture;
    return file;
}

// Turns each UTF-16 unit into one byte, so it suits only texts made of characters that
// Windows-1252 has.
QByteArray windows1252(const QString& text) {
    QByteArray bytes;
    for (const QChar c : text)
        bytes += static_cast<char>(key_codes::keyAsciiFromChar(c));
    return bytes;
}

// The last line gets its CRLF too. The result is UTF-8; a test that needs Windows-1252 joins the
// lines itself and encodes them with windows1252.
QByteArray textOf(const QStringList& lines) {
    return (lines.join(kLineEnd) + kLineEnd).toUtf8();
}

QStringList repeated(const char* line, int times) {
    QStringList lines;
    for (int i = 0; i < times; ++i)
        lines << QString::fromUtf8(line);
    return lines;
}

// A format block record of an earlier version: no tag lines, flags in Portuguese, decimal commas.
QStringList olderFormatRecord(const QString& key, const QString& indentLeft, const QString& text) {
    // Comes to 24 lines for a text of one line: 21 plain values, of which the seventh is the
    // indent and the seventeenth the bold flag, then the text between its marks.
    return QStringList{"1", key,     "Falso", "Falso",        "Falso", "0", indentLeft, "0",          "0",
                       "0", "0",     "0",     "Arial",        "10",    "0", "Falso",    "Verdadeiro", "Falso",
                       "0", "Falso", "2,4",   "<TextContent>"}
           << text << "</TextContent>";
}

// The text of a document of an earlier version: its page set-up lines (2 on), no header or footer, the given
// flowing records, no template, the given bank keys.
QStringList olderDocument(const QStringList& setUp, int items, const QStringList& records,
                          const QStringList& bankKeys = {}) {
    // `items` is written as given and not counted from `records`, so a caller has to keep the two
    // in step. The "0" before it is the number of absolute items, the one after the records the
    // number of templates. Bank keys must come with their quotes, as in "\"Logo\"".
    return QStringList{"\"dAzavize Document\""} << setUp << repeated("#FALSE#", 10) << "0" << QString::number(items)
                                                << records << "0" << QString::number(bankKeys.size()) << bankKeys;
}

QByteArray imageBytes(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

class DocumentFileTest : public DocumentObjectTest {
protected:
    QString path(const QString& name) const { return tempDir.filePath(name); }

    // Loads `bytes` as a file; the document's answer.
    bool loadBytes(const QByteArray& bytes) {
        // The same file name is used each time, so every call replaces the file of the one before.
        // An error raised by Load passes through to the caller; false is the answer for a file
        // that is no document.
        writeFile(path("carregado.qdoc"), bytes);
        return doc->Load(path("carregado.qdoc"));
    }

    void expectEmpty() const {
        EXPECT_EQ(doc->DocumentItems().Count(), 0);
        EXPECT_EQ(doc->AbsoluteItems().Count(), 0);
        EXPECT_EQ(doc->Templates().Count(), 0);
        EXPECT_EQ(doc->ImageBank().Count(), 0);
        for (int32_t variant = 0; variant < page_type::kVariants; ++variant) {
            EXPECT_FALSE(doc->SetHeader(variant));
            EXPECT_FALSE(doc->SetFooter(variant));
        }
    }

    // One counter runs through the absolute items, the flowing items and the bank, so the file
    // names follow that order. A picture an item takes from the bank is saved for the item and
    // again for the bank.
    static void saveArtifacts(qcDocument& loaded) {
        int n = 0;
        const auto save = [&n](const Picture& picture) {
            if (picture.hasContent()) SaveRenderArtifact(picture.image(), QStringLiteral("document_file_%1").arg(++n));
        };
        for (const qcolDocItems* items : {&loaded.AbsoluteItems(), &loaded.DocumentItems()})
            for (int32_t i = 1; i <= items->Count(); ++i)
                if (items->Item(i)->ItemType() == item_type::kPicture) save(asPicture(items->Item(i))->picture());
        for (const ImageBank::Entry& entry : loaded.ImageBank().entries())
            save(entry.picture->picture());
    }
};

TEST_F(DocumentFileTest, ADocumentComesBackWithEveryStoredValueAndSavesToTheSameBytes) {
    buildEveryItemDocument(*doc);
    // Taken before the save, so the loaded document is held against the one that was built and not
    // against what Save may have made of it.
    const QString saved = describe(*doc).join(QLatin1Char('\n'));
    ASSERT_TRUE(doc->Save(path("primeiro.qdoc")));
    pageValues().DocScaleMode = scale_mode::kTwips; // whatever the unit of the moment, the file's comes back

    ASSERT_TRUE(doc->Load(path("primeiro.qdoc")));
    EXPECT_EQ(describe(*doc).join(QLatin1Char('\n')), saved);
    EXPECT_TRUE(pageValues().LayoutDirty);
    // Bank pictures are shared with the bank again; the picture box has none.
    const std::shared_ptr<qcImage> fixedLogo = doc->AbsoluteItems().RecentPicture();
    // Equal pixels would not be enough: the loaded item has to use the very image of the bank
    // again and not a copy of its own.
    EXPECT_TRUE(fixedLogo->picture().sharesImageWith(doc->ImageBank().Item(QStringLiteral("Logo"))->picture()));
    EXPECT_FLOAT_EQ(fixedLogo->Width(), 30);
    saveArtifacts(*doc);

    // Saving what was loaded catches what describe does not look at, such as the order of the
    // parts or the way a number is written.
    ASSERT_TRUE(doc->Save(path("segundo.qdoc")));
    EXPECT_EQ(readFile(path("segundo.qdoc")), readFile(path("primeiro.qdoc")));
}

TEST_F(DocumentFileTest, TheHeaderNamesThePartsAndTheTextFollowsTheCarriageReturn) {
    doc->AddFormatBlock(QStringLiteral("Só texto"));
    doc->Save(path("sem-imagens.qdoc"));
    const QByteArray file = readFile(path("sem-imagens.qdoc"));
    ASSERT_GT(file.size(), 16);
    // Bytes 0 to 6 are the name, 7 to 10 the number of pictures, 11 to 14 the length of the text
    // and 15 the carriage return. The length counts the text as stored, before expand, which is
    // why the file ends at 16 + text.
    const auto text = static_cast<qsizetype>(modMain::BytesToLong(file.mid(11, 4)));
    // The size 11 has to be given, because the literal contains zero bytes and the array would
    // otherwise end at the first of them.
    EXPECT_EQ(file.left(11), QByteArray("qPrint2\0\0\0\0", 11));
    EXPECT_EQ(file[15], '\r');
    EXPECT_EQ(file.size(), 16 + text);
    EXPECT_TRUE(qcx::expand(file.mid(16)).startsWith("\"dAzavize Document\"\r\n\"<orient=1>\"\r\n\"<origwidth="));

    // 300 is 0x12C, so the four bytes before the 0d show the byte order. The length is that of the
    // array handed in: packContainer does not compress the text itself.
    const QByteArray header = document_file::packContainer(QByteArray(300, 'x'), {}).left(16);
    EXPECT_EQ(header.toHex(' '), "71 50 72 69 6e 74 32 00 00 00 00 00 00 01 2c 0d");
}

// Pictures are numbered as their owners come in the text: absolute items, flowing items, then the bank; an
// owner without a picture has a part of length 0. Opaque pictures are stored as BMP, translucent ones as PNG.
TEST_F(DocumentFileTest, PicturesFollowTheOrderOfTheirOwners) {
    // The four sizes differ, so a picture in the wrong place already shows in the first part of
    // pixelsOf.
    const Picture first(opaqueImage(4, 4, 1));
    const Picture second(translucentImage(5, 3, 2));
    const Picture absolute(opaqueImage(6, 2, 3));
    const Picture banked(opaqueImage(2, 7, 4));
    // Added in another order than the file uses, with the absolute picture after the flowing ones.
    // Six calls give five parts, because the item that takes "Banco" from the bank has none of its
    // own.
    doc->AddImage(false, &first);
    doc->AddBankImage(QStringLiteral("Banco"), &banked);
    doc->AddImage(false, nullptr, {}, QStringLiteral("Banco"));
    doc->AddImage(false, &second);
    doc->AddImage(true, &absolute);
    doc->AddBankImage(QStringLiteral("SemImagem"));
    doc->Save(path("imagens.qdoc"));

    const QByteArray file = readFile(path("imagens.qdoc"));
    const document_file::ContainerParts parts = document_file::unpackContainer(file);
    ASSERT_EQ(parts.pictures.size(), 5u);
    EXPECT_EQ(modMain::BytesToLong(file.mid(7, 4)), 5);
    // Five lengths of four bytes each move the carriage return from offset 15 to 35.
    EXPECT_EQ(file[15 + 4 * 5], '\r');
    const std::vector<const Picture*> expected{&absolute, &first, &second, &banked};
    for (size_t i = 0; i < expected.size(); ++i) {
        // A part is unpacked before its bytes are looked at, since the signature of the image
        // format can be relied on only then.
        const QByteArray bytes = document_file::unpackedPart(parts.pictures[i]);
        EXPECT_EQ(pixelsOf(Picture::fromFileBytes(bytes)), pixelsOf(*expected[i])) << i;
        EXPECT_TRUE(bytes.startsWith(expected[i] == &second ? "\x89PNG" : "BM")) << i;
    }
    // The bank entry without a picture keeps its place with a length of 0; leaving it out would
    // break the count by which parts and owners are matched.
    EXPECT_TRUE(parts.pictures[4].isEmpty());

    ASSERT_TRUE(doc->Load(path("imagens.qdoc")));
    EXPECT_FALSE(doc->ImageBank().Item(QStringLiteral("SemImagem"))->picture().hasContent());
    // The item that uses the bank is the second in the flow, so the translucent picture belongs to
    // the third.
    EXPECT_EQ(pixelsOf(asPicture(doc->DocumentItems().Item(3))->picture()), pixelsOf(second));
}

TEST_F(DocumentFileTest, AFileWithoutOrientationLineLeavesThePrinterAndTheLayoutAsTheyAre) {
    paper.setOrientation(orientation::kLandscape);
    pageValues().CurOrientation = orientation::kLandscape;
    // Without the orientation line the set-up starts at the paper size: 9, then 1 for twips, four
    // margins and the name in quotes. Seven lines here, against eight with the orientation and
    // nine with the recorded width as well.
    const QStringList text = olderDocument({"9", "1", "567", "567", "567", "567", "\"Antigo\""}, 1,
                                           olderFormatRecord("Bloco", "1000", "Olá"));
    ASSERT_TRUE(loadBytes(packedByHand(textOf(text))));
    EXPECT_EQ(paper.orientation(), orientation::kLandscape);
    EXPECT_EQ(pageValues().CurOrientation, orientation::kLandscape);
    EXPECT_EQ(doc->AppName(), "Antigo");
    EXPECT_FLOAT_EQ(blockAt(1)->IndentLeft(), 1000); // no recorded width: nothing to rescale from
    EXPECT_EQ(blockAt(1)->Text(), QStringLiteral("Olá"));
}

TEST_F(DocumentFileTest, AnOrientationLineWithoutWidthIsFollowedByThePaperSize) {
    // The line after the orientation is a plain number and no width tag, so it has to be read as
    // the paper size, here 1 for Letter; 6 is the unit, millimetres.
    const QStringList text = olderDocument({"\"<orient=2>\"", "1", "6", "600", "600", "567", "567", "\"\""}, 1,
                                           olderFormatRecord("Bloco", "10,5", "x"));
    ASSERT_TRUE(loadBytes(packedByHand(textOf(text))));
    EXPECT_EQ(paper.orientation(), orientation::kLandscape);
    EXPECT_EQ(pageValues().CurOrientation, orientation::kLandscape);
    EXPECT_EQ(doc->PageSize(), paper_code::kLetter);
    EXPECT_EQ(paper.paperSize(), paper_code::kLetter);
    EXPECT_EQ(doc->ScaleMode(), scale_mode::kMillimetres);
    // Margins are stored in twips even when the unit is millimetres: 600 / 56.7 is about 10.58 mm.
    // The indent in a record is in the unit instead, so "10,5" is 10.5 mm, or 595.35 twips.
    EXPECT_FLOAT_EQ(doc->MarginLeft(), 600 / 56.7f);
    EXPECT_EQ(doc->AppName(), QString());
    EXPECT_FLOAT_EQ(blockAt(1)->IndentLeft(), 10.5f);
    EXPECT_FLOAT_EQ(blockAt(1)->IndentLeftTwip(), 10.5f * 56.7f);
}

// What the earlier program wrote on a Brazilian system: flags in Portuguese, decimal commas, text in
// Windows-1252, records without tag lines, pictures whose bank flag is a number.
TEST_F(DocumentFileTest, AFileOfTheEarlierProgramLoads) {
    // Ends just before the bank flag, which the caller adds: "0" for a picture of its own, or "-1"
    // and then the bank key.
    const auto picture = [](const char* key) {
        return QStringList{"3",   key,    "Falso", "Falso", "Falso", "0",     "Falso",
                           "150", "10,5", "0",     "0",     "300",   "Falso", "15"};
    };
    QStringList records = olderFormatRecord("Título", "100,25", "Observação: ação €");
    records << QStringList{"0", "Célula", "Verdadeiro", "Falso", "Coluna", "<TextContent>", "08:00", "</TextContent>"}
            << picture("Foto") << "0" << picture("FotoBanco") << "-1"
            << "Logo";
    const QStringList text = olderDocument({"\"<orient=1>\"", "9", "1", "567", "567", "567", "567", "\"Horalis\""}, 4,
                                           records, {"\"Logo\""});
    // Two picture parts for two owners, "Foto" with its flag 0 and then the bank entry "Logo".
    // "FotoBanco" has no part, as its flag sends it to the bank.
    const QImage own = opaqueImage(3, 2, 9);
    const QImage logo = opaqueImage(2, 2, 5);
    // In "Título" the byte 0xED is followed by a plain "t", which UTF-8 does not allow, so the
    // load has to fall back to Windows-1252.
    const QByteArray encoded = windows1252(text.join(kLineEnd) + kLineEnd);
    ASSERT_TRUE(loadBytes(packedByHand(encoded, {imageBytes(own, "BMP"), imageBytes(logo, "BMP")})));

    EXPECT_EQ(blockAt(1)->Key(), QStringLiteral("Título"));
    EXPECT_FLOAT_EQ(blockAt(1)->IndentLeft(), 100.25f);
    EXPECT_TRUE(blockAt(1)->FontBold());
    EXPECT_EQ(blockAt(1)->Text(), QStringLiteral("Observação: ação €"));
    const std::shared_ptr<qcTextBlock> cell = asTextBlock(item(2));
    EXPECT_EQ(cell->Key(), QStringLiteral("Célula"));
    EXPECT_TRUE(cell->KeepWithNext());
    EXPECT_EQ(cell->Template(), "Coluna");
    const std::shared_ptr<qcImage> photo = asPicture(item(3));
    EXPECT_FALSE(photo->UseImageBank());
    EXPECT_FLOAT_EQ(photo->Left(), 10.5f);
    EXPECT_FLOAT_EQ(photo->Width(), 300);
    EXPECT_FLOAT_EQ(photo->Height(), 150);
    EXPECT_EQ(pixelsOf(photo->picture()), pixelsOf(Picture(own)));
    const std::shared_ptr<qcImage> banked = asPicture(item(4));
    EXPECT_TRUE(banked->UseImageBank());
    EXPECT_EQ(banked->ImageBankKey(), "Logo");
    EXPECT_TRUE(banked->picture().sharesImageWith(doc->ImageBank().Item(QStringLiteral("Logo"))->picture()));
    EXPECT_EQ(pixelsOf(banked->picture()), pixelsOf(Picture(logo)));
}

// Indents of blocks and templates and the left and width of pictures follow the printable width.
TEST_F(DocumentFileTest, ADocumentSavedForAnotherWidthIsRescaled) {
    // Margins of 549.6 on a page 11899.2 twips wide leave 10800. The set-up of the file repeats
    // them, so the width is the same after loading, and only the recorded width decides the
    // factor.
    doc->setMarginLeft(549.6f);
    doc->setMarginRight(549.6f);
    const float width = doc->AvailableWidth();
    ASSERT_NEAR(width, 10800, 0.01);
    const QStringList setUp{"\"<orient=1>\"", "", "9", "1", "549.6", "549.6", "567", "567", "\"\""};
    QStringList records = olderFormatRecord("Bloco", "900", "x");
    records << QStringList{"3", "",     "False", "False", "False",         "0",           "False", "100", "450", "0",
                           "0", "1800", "False", "0",     "<blockspan=0>", "<border=15>", "False"};
    // A recorded 9000 gives 10800 / 9000 = 1.2: the indent goes from 900 to 1080, the left from
    // 450 to 540 and the width from 1800 to 2160, while the height stays 100. When the recorded
    // width is the present one, nothing changes.
    for (const auto& [recorded, factor] : {std::pair{QString("9000"), 1.2f}, {shortestDecimal(width), 1.0f}}) {
        SCOPED_TRACE(recorded);
        QStringList text = olderDocument(setUp, 2, records);
        // Fills the place left empty in setUp, one further down because the title line comes
        // first. The picture record has no image but still owns a part, hence the empty array
        // handed to packedByHand.
        text[2] = QStringLiteral("\"<origwidth=%1>\"").arg(recorded);
        ASSERT_TRUE(loadBytes(packedByHand(textOf(text), {QByteArray()})));
        EXPECT_FLOAT_EQ(blockAt(1)->IndentLeft(), 900 * factor);
        EXPECT_FLOAT_EQ(asPicture(item(2))->Left(), 450 * factor);
        EXPECT_FLOAT_EQ(asPicture(item(2))->Width(), 1800 * factor);
        EXPECT_FLOAT_EQ(asPicture(item(2))->Height(), 100);
    }
}

TEST_F(DocumentFileTest, ValuesTheFileCannotHoldAreRefusedAndTheOldFileStays) {
    const Picture picture(opaqueImage(2, 2, 1));
    // Each case puts one value into the document that its setters accept and a file could not give
    // back. A line break would split a one-line value, and a quote would end a bank key early, as
    // those keys are written in quotes.
    const std::pair<const char*, std::function<void(qcDocument&)>> cases[] = {
        {"a key", [](qcDocument& d) { d.AddFormatBlock("x", "Arial", 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "a\r\nb"); }},
        {"a template key", [](qcDocument& d) { d.AddTextBlock(QStringLiteral("x"), QStringLiteral("Col\n1")); }},
        {"a font name", [](qcDocument& d) { d.AddFormatBlock(QStringLiteral("x"), QStringLiteral("Arial\r")); }},
        {"the application name", [](qcDocument& d) { d.setAppName(QStringLiteral("Horalis\n")); }},
        {"a bank key with a quote", [&](qcDocument& d) { d.AddBankImage(QStringLiteral("Lo\"go"), &picture); }},
        {"a bank key with a line break", [&](qcDocument& d) { d.AddBankImage(QStringLiteral("Lo\ngo"), &picture); }},
        {"a bank key not in the bank",
         [](qcDocument& d) {
             d.AddImage(false);
             // The item asks for the bank by a key the bank does not have. The setter lets that
             // pass, so it is Save that has to notice it; a file written this way could not be
             // loaded.
             d.DocumentItems().RecentPicture()->setImageBankKey(QStringLiteral("Nenhuma"));
         }},
        {"a length that is no number",
         [](qcDocument& d) {
             d.AddFormatBlock(QStringLiteral("x"));
             // Infinity has no decimal form that numberOf would read back, as "inf" is refused
             // there.
             d.DocumentItems().RecentFormatBlock()->setLineSpacing(std::numeric_limits<float>::infinity());
         }},
    };
    writeFile(path("existente.qdoc"), "conteúdo anterior");
    for (const auto& [what, spoil] : cases) {
        SCOPED_TRACE(what);
        // Clears the bad value of the case before; otherwise the next Save would be refused for
        // the wrong reason.
        doc->Reset();
        doc->AddFormatBlock(QStringLiteral("Um bloco que vale"));
        spoil(*doc);
        // Both targets matter: a refusal must neither touch a file that is there nor leave a new
        // one behind, so the values have to be checked before the target is replaced or created.
        EXPECT_EQ(vbErrorOf([&] { doc->Save(path("existente.qdoc")); }), 5);
        EXPECT_EQ(vbErrorOf([&] { doc->Save(path("novo.qdoc")); }), 5);
        EXPECT_EQ(readFile(path("existente.qdoc")), "conteúdo anterior");
        EXPECT_FALSE(QFileInfo::exists(path("novo.qdoc")));
    }
}

// The disk fills up half-way: files may grow no further than 200 bytes while the document is saved.
TEST_F(DocumentFileTest, AFailedWriteLeavesTheOldFileWhole) {
    buildEveryItemDocument(*doc);
    writeFile(path("existente.qdoc"), "conteúdo anterior");
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    // Only the soft limit is lowered. Keeping the hard limit as it was is what allows the old
    // value to be set again below.
    const rlimit small{200, limit.rlim_max};
    // Writing past the limit sends SIGXFSZ, which by default ends the process. With the signal
    // ignored the write itself fails, and Save can report it.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // vbErrorOf hands the error back as a number, so the two lines that restore limit and handler
    // run although Save fails. The checks come after them, free of the limit.
    const int error = vbErrorOf([&] { doc->Save(path("existente.qdoc")); });
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(error, 75);
    EXPECT_EQ(readFile(path("existente.qdoc")), "conteúdo anterior");
    // The old file must also be the only one left: nothing half-written may stay in the directory
    // under another name.
    EXPECT_EQ(QDir(tempDir.path()).entryList(QDir::Files), QStringList{"existente.qdoc"});
}

TEST_F(DocumentFileTest, AFileThatIsNoDocumentFileSaysSoOnce) {
    doc->AddFormatBlock(QStringLiteral("antes"));
    host.expectMessage(QStringLiteral("Unrecognised File Format"));
    // The name differs from "qPrint2" only in its last character, which is enough to turn the file
    // away. That gives a message and the answer false, not an error, and the block added before is
    // gone all the same.
    EXPECT_FALSE(loadBytes("qPrint1 não é este formato"));
    ASSERT_EQ(host.transcript().size(), 1u);
    EXPECT_EQ(host.transcript()[0].text, "Unrecognised File Format");
    EXPECT_EQ(host.transcript()[0].style, vb::vbOKOnly);
    expectEmpty();
}

TEST_F(DocumentFileTest, ATextThatIsNoDocumentLoadsNothingWithoutAMessage) {
    doc->AddFormatBlock(QStringLiteral("antes"));
    // The container is sound here and only the first line of the text is not the title of a
    // document. The answer is false again, this time without a message, and the document has been
    // emptied.
    EXPECT_FALSE(loadBytes(packedByHand(textOf({"\"outro documento\"", "9"}))));
    expectEmpty();
}

// Damage anywhere raises 321 before the document takes anything: the document stays empty as the reset left it,
// the printer keeps its orientation and paper and the page values their unit.
TEST_F(DocumentFileTest, ADamagedFileRaises321AndLeavesTheDocumentEmpty) {
    // Millimetres and margins of 300 differ from the twips and the 567 checked at the end of the
    // loop, so anything taken over from a damaged file would show there.
    const QStringList setUp{"\"<orient=2>\"", "\"<origwidth=9000>\"", "1", "6", "300", "300", "300", "300", "\"X\""};
    const QStringList block = olderFormatRecord("A", "1", "x");
    const QStringList valid = olderDocument(setUp, 1, block);
    const QByteArray file = packedByHand(textOf(valid));
    // `line` counts from 0 in the whole text: 0 is the title, 1 to 9 the set-up, 10 to 19 the
    // header and footer flags, 20 the number of absolute items, 21 that of flowing items, and the
    // records start at 22. A change to setUp moves all of these.
    const auto changed = [&valid](int line, const char* value) {
        QStringList text = valid;
        text[line] = QString::fromUtf8(value);
        return packedByHand(textOf(text));
    };
    // Offset 15 is the carriage return only because this file has no pictures.
    QByteArray noCarriageReturn = file;
    noCarriageReturn[15] = '\n';
    QByteArray wrongLength = *qcx::compress(textOf(valid)); // its recorded length one off
    wrongLength[10] = static_cast<char>(wrongLength[10] ^ 1);
    // The cases go from the outside in: first the container and its lengths, then single values,
    // then what fits together only as a whole, such as keys, counts and pictures. In the last one
    // the template count becomes 1, so the bank count "0" after it is read as the start of a
    // template, and 0 is the type of a text block.
    const std::pair<const char*, QByteArray> cases[] = {
        {"a header cut short", file.left(14)},
        {"no CR after the header", noCarriageReturn},
        {"a byte more than announced", file + 'x'},
        {"a byte less than announced", file.chopped(1)},
        {"a picture the text does not use", packedByHand(textOf(valid), {imageBytes(opaqueImage(1, 1, 1), "BMP")})},
        {"a picture that is no picture",
         packedByHand(textOf(olderDocument(setUp, 1,
                                           {"3", "", "False", "False", "False", "0", "False", "1", "0", "0", "0", "1",
                                            "False", "0", "0"})),
                      {QByteArray("BM não é imagem")})},
        {"a compressed text of another length", packedByHand(wrongLength)},
        {"an orientation of 3", changed(1, "\"<orient=3>\"")},
        {"a negative count", changed(20, "-1")},
        {"a count beyond the records", changed(21, "2")},
        {"a number that is text", changed(4, "margem")},
        {"a key twice without regard to case",
         packedByHand(textOf(olderDocument(setUp, 2, QStringList(block) << olderFormatRecord("a", "2", "y"))))},
        {"a bank picture not in the bank",
         packedByHand(textOf(olderDocument(setUp, 1,
                                           {"3", "", "False", "False", "False", "0", "False", "1", "0", "0", "0", "1",
                                            "False", "0", "-1", "Logo"})))},
        {"a bank key twice",
         packedByHand(textOf(olderDocument(setUp, 1, block, {"\"Logo\"", "\"LOGO\""})), {QByteArray(), QByteArray()})},
        {"a template record that is none", changed(static_cast<int>(valid.size()) - 2, "1")},
    };
    // Set once before the loop: neither the resets nor the failed loads may turn the paper back.
    paper.setOrientation(orientation::kLandscape);
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        doc->Reset();
        doc->AddFormatBlock(QStringLiteral("antes"));
        try {
            // The answer is not looked at, because returning at all, even with false, is wrong for
            // a damaged file; the next line then reports it.
            loadBytes(bytes);
            ADD_FAILURE() << "loaded";
        } catch (const VbError& error) {
            EXPECT_EQ(error.number(), 321);
            EXPECT_TRUE(error.description().startsWith(QStringLiteral("O arquivo de documento está danificado (")))
                << error.description();
        }
        // The block "antes" has to be gone too: the reset comes before the reading, so a failed
        // load does not bring the former document back.
        expectEmpty();
        EXPECT_EQ(paper.orientation(), orientation::kLandscape);
        EXPECT_EQ(doc->ScaleMode(), scale_mode::kTwips);
        EXPECT_FLOAT_EQ(doc->MarginLeft(), 567);
    }
    // A file that does not exist is told apart from a damaged one by its own number.
    EXPECT_EQ(vbErrorOf([&] { doc->Load(path("não existe.qdoc")); }), 53);
}

} // namespace
