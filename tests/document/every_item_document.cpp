/*
 * Builds the sample document for the tests of the document file. The builder sets the unit and
 * margins first, then headers and footers, absolute items, flowing items, and finally templates
 * with the cells and text blocks drawn through them. An item is added by a call on the document,
 * then fetched through a Recent accessor or by its key to receive the settings the call has no
 * argument for, so a fetch must come directly after its add. The text list and the two picture
 * makers give the same content at each call, which lets a test compare what it reads back.
 */
#include "tests/document/every_item_document.h"

#include "document/markup.h"
#include "document/picture.h"
#include "document/qcDocument.h"
#include "document/qcFormatBlock.h"
#include "document/qcImage.h"
#include "document/qcTextBlock.h"
#include "document/units.h"

#include <QStringList>

namespace {

// Colours keep red in the low byte, so 0x0000FF is red.
constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kPaleGrey = 0xEEEEEE;
// The high bit is set, so as an int32_t this colour is negative, -2147483640. It shows whether a
// negative colour survives being stored.
constexpr int32_t kSystemWindowText = static_cast<int32_t>(0x80000008u);

} // namespace

// The order matters: the builder picks texts by index, such as 4 for the first-page header and 1,
// 6 and 0 for a row of cells. Its loops also derive fonts, borders and marks from the index. Add
// new texts at the end, or those pairings shift.
QStringList everyKindOfText() {
    return {
        QString(),
        QStringLiteral("termina com quebra\r\n"),
        QStringLiteral("linha 1\r\n\r\n\r\nlinha 4"),
        QStringLiteral("CR sozinho\rLF sozinho\nfim"),
        QStringLiteral("antes\r\n</TextContent>\r\ndepois"),
        QStringLiteral("\\</TextContent>\r\n\\\\</TextContent>\r\n</TextContent>"),
        QStringLiteral("<B>Acentuação</B>: João, Conceição, ação — ") + markup::escape(QStringLiteral("a<b #1")) +
            QStringLiteral(" 🙂"),
    };
}

// The remainders keep the channels within 0 to 255, and the seed keeps pictures of the same size
// apart. With seed 7, pixel (1, 2) is red 47, green 141, blue 9.
QImage opaqueImage(int width, int height, int seed) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 40 + seed) % 256, (y * 60 + seed * 3) % 256, (x * y + seed) % 256));
    return image;
}

// Pixels where x + y is odd are opaque; the others take an alpha of x × 20, so (0, 0) is fully
// transparent and (2, 0) has alpha 40. The format is not premultiplied, so even a fully
// transparent pixel holds a colour: with seed 11, (0, 0) keeps red 11 and green 90.
QImage translucentImage(int width, int height, int seed) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba((x * 30 + seed) % 256, 90, (y * 50) % 256, (x + y) % 2 ? 255 : (x * 20) % 256));
    return image;
}

void buildEveryItemDocument(qcDocument& doc) {
    const QStringList texts = everyKindOfText();
    // The unit comes first because the lengths below are given in millimetres.
    doc.setScaleMode(scale_mode::kMillimetres);
    doc.setMarginLeft(12.5f);
    doc.setMarginRight(15);
    doc.setMarginTop(20);
    doc.setMarginBottom(17.5f);
    doc.AvailableWidth(); // as a report reads it: the printable area follows the margins
    doc.setAppName(QStringLiteral("Horalis \"Filial Centro\""));

    // Giving a header its content and showing it are separate settings, so each header and footer
    // here takes two calls.
    doc.SetHeaderContent(page_type::kEveryPage, QStringLiteral("Espelho — página #pagenumber# de #pagetotal#"),
                         QStringLiteral("Arial"), 12, true, false, false, kRed, 1, 5, 5);
    doc.SetHeader(page_type::kEveryPage, true);
    // Text 4 has a line that reads like the closing tag of the stored text, here tried in a header
    // as well as in blocks.
    doc.SetHeaderContent(page_type::kFirstPage, texts[4], QStringLiteral("Times New Roman"), 14);
    doc.Header(page_type::kFirstPage)->BorderSet(border_side::kBottom, 2, kRed, kPaleGrey, 1.5f);
    doc.SetHeader(page_type::kFirstPage, true);
    doc.SetFooterContent(page_type::kLastPage, QStringLiteral("Fim do relatório"), QStringLiteral("Verdana"), 7, false,
                         true, true, kSystemWindowText, 2);
    doc.SetFooter(page_type::kLastPage, true);

    // Absolute items: a bordered stamp on page 2, a translucent picture and a bank picture on every page.
    doc.AddFormatBlock(QStringLiteral("CONFIDENCIAL"), QStringLiteral("Arial"), 16, true, false, false, kRed, 1, 120,
                       10, 0, false, true, false, QStringLiteral("Carimbo"));
    // Fetched while the stamp is still the newest format block among the absolute items.
    const std::shared_ptr<qcFormatBlock> stamp = doc.AbsoluteItems().RecentFormatBlock();
    stamp->setAbsPage(2);
    stamp->setMaxHeight(30);
    stamp->setTop(40.25f);
    stamp->BorderSet(border_side::kAll, 3, kRed, -1, 2);
    stamp->setUnderlineAll(1);
    const Picture translucent(translucentImage(7, 5, 11));
    doc.AddImage(true, &translucent, {}, {}, false, QStringLiteral("Marca"));
    const std::shared_ptr<qcImage> mark = doc.AbsoluteItems().RecentPicture();
    mark->setTop(250);
    mark->setLeft(150);
    mark->setAbsPage(0);
    const Picture logo(opaqueImage(9, 4, 3));
    const Picture seal(translucentImage(3, 3, 40));
    doc.AddBankImage(QStringLiteral("Logo"), &logo);
    doc.AddBankImage(QStringLiteral("Selo"), &seal);
    // The item carries no picture of its own but names one of the bank, in lower case where the
    // bank's key is "Logo".
    doc.AddImage(true, nullptr, {}, QStringLiteral("logo"), false, QStringLiteral("LogoFixo"));
    doc.AbsoluteItems().RecentPicture()->setWidth(30);

    // Flowing items.
    doc.AddFormatBlock(texts[0], QStringLiteral("Arial"), 10, false, false, false, 0, 0, 0, 0, 0, false, false, false,
                       QStringLiteral("Vazio"));
    // Starts at 1 because the empty text was added above with a key of its own. The settings are
    // spread by the remainders of k, so the blocks differ: k = 3 gets the key with a comma, and k
    // = 6 is the one that sets both the k % 2 and the k % 3 flag. Fractions such as 2.5 × k test
    // lengths that are not whole.
    for (int k = 1; k < texts.size(); ++k) {
        doc.AddFormatBlock(texts[k], QStringLiteral("Courier New"), 9.5f, k % 2 == 0, k % 3 == 0, false, k * 1000,
                           k % 4, 2.5f * k, 1.25f, 0, false, false, k == 2, k == 3 ? QStringLiteral("1,5") : QString());
        const std::shared_ptr<qcFormatBlock> block = doc.DocumentItems().RecentFormatBlock();
        block->setLineSpacing(0.8f);
        block->setNewPage(k == 5 ? 1 : 0);
        block->setTop(k * 0.5f);
        // Here k doubles as the set of border sides, which are bits: 1 is a single side, 3 and 5
        // are two sides each. Blocks with an even k keep their starting border settings.
        if (k % 2 == 1) block->BorderSet(k, 1, 0x00FF00, 0xDDEEFF, 0.4f);
        // Spans the two blocks that follow, k = 5 and k = 6, so at least two more texts must come
        // after this one.
        if (k == 4) block->setBlockSpan(2);
        if (k == 6) {
            block->setPageHeaderRepeatStart(true);
            block->setPageHeaderRepeatEnd(true);
            block->setPageHeaderStop(true);
            block->setUnderline(2);
        }
    }
    const Picture opaque(opaqueImage(8, 6, 7));
    doc.AddImage(false, &opaque, {}, {}, true, QStringLiteral("Foto"));
    const std::shared_ptr<qcImage> photo = doc.DocumentItems().RecentPicture();
    photo->setAspectRatio(true);
    photo->setWidth(42.5f);
    photo->setAlignment(1);
    photo->setTop(3);
    photo->setKeepWithNext(true);
    photo->BorderSet(border_side::kLeft | border_side::kRight, 2, 0x123456, kPaleGrey, 1);
    // Spans the next two flowing items, which are the bank picture and the empty picture box added
    // below.
    photo->setBlockSpan(2);
    doc.AddImage(false, nullptr, {}, QStringLiteral("Selo"));
    doc.DocumentItems().RecentPicture()->setNewPage(2);
    doc.AddImage(false); // a picture box without a picture
    doc.DocumentItems().RecentPicture()->setHeight(12);

    // Templates and text blocks drawn through them.
    doc.AddTemplateBlock(QStringLiteral("Verdana"), 9, QStringLiteral("Nota"), false, true, false, 0x808080, 3, 4, 6);
    // Templates are kept in a list of their own and found by key. The text blocks below name the
    // same key, "Nota".
    const std::shared_ptr<qcFormatBlock> note = asFormatBlock(doc.Templates().Item(QStringLiteral("Nota")));
    note->BorderSet(border_side::kTop, 1, 0, kPaleGrey, 0.5f);
    note->setPageHeaderRepeatStart(true);
    doc.CreateColumns(3, QStringLiteral("Col"), true, QStringLiteral("Arial"), 8, 0, 5, 5, 1, 2, {1, 2, 1});
    // A row takes one text per column, in column order. The second row has no key and carries the
    // awkward texts, the empty one last.
    doc.InsertRow(QStringLiteral("Col"), QStringLiteral("Cab"), false,
                  {QStringLiteral("Dia"), QStringLiteral("Observação"), QStringLiteral("Saldo")});
    doc.InsertRow(QStringLiteral("Col"), {}, true, {texts[1], texts[6], texts[0]});
    // All the texts, the empty one included, pass through the same template. Those with an odd
    // index give up its border sides, and the others keep them.
    for (int k = 0; k < texts.size(); ++k) {
        doc.AddTextBlock(texts[k], QStringLiteral("Nota"), k % 2 == 0, k % 3 == 0, k == 4,
                         k == 1 ? QStringLiteral("Texto1") : QString());
        if (k % 2 == 1) doc.DocumentItems().RecentTextBlock()->setBorderStyle(0);
    }
}
