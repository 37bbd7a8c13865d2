/*
 * Builds small documents item by item, exports them as an .htm page into the fixture's temporary
 * folder, and compares the page, its picture files and the failure numbers with exact
 * expectations. The document, the folder and the message host are state shared between the fixture
 * and its helpers. Tests of a whole page fill the document first and then call exported() or
 * body(), which write doc.htm and read it back, so items added afterwards show only after another
 * export. Other tests call the encoding, style, naming and column functions directly and need no
 * page on disk.
 */
#include "document/font_metrics_600.h"
#include "document/markup.h"
#include "document/picture.h"
#include "platform/vb_error.h"
#include "printing/convert/html_export.h"
#include "printing/convert/html_text.h"
#include "tests/printing/printing_test.h"
#include "tests/support/file_modes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace {

using namespace html_export;

// Everything before the title's text, which is the first part of the page that varies. The line
// ends are CRLF and the expectations compare them byte for byte.
const QString kPageHead = QStringLiteral("<HTML>\r\n<HEAD>\r\n<META charset=\"utf-8\">\r\n<TITLE>");

class HtmlExportTest : public PrintingTest {
protected:
    // Ends in a slash, so the helpers and tests append file names to it directly.
    QString folder() const { return tempDir.path() + u'/'; }
    QString page(const QString& name = QStringLiteral("doc")) const {
        return QString::fromUtf8(readFile(folder() + name + QStringLiteral(".htm")));
    }
    // Each call exports again and overwrites doc.htm, so the result reflects the document as it
    // stands at that moment.
    QString exported() {
        HTMExport(*doc, folder(), QStringLiteral("doc"));
        return page();
    }
    // The page between the outer table's opening and its closing.
    QString body() {
        // The closing marker begins with its own CRLF. A row's CRLF therefore stays in the result,
        // and an empty table gives an empty string instead of a stray line break. Searching for
        // the marker from the end keeps the closings of nested tables inside the result.
        const QString text = exported();
        const QString open = QStringLiteral("<TABLE width='100%'>\r\n");
        const qsizetype start = text.indexOf(open) + open.size();
        return text.mid(start, text.lastIndexOf(QStringLiteral("\r\n</TABLE>\r\n</BODY>")) - start);
    }
    // A small picture file of the test's own.
    QString pictureFile(const QString& name) {
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = folder() + name;
        // EXPECT is needed here because the ASSERT macros of GoogleTest return without a value and
        // do not compile in a function that returns one. The format is passed explicitly, so the
        // file is a PNG whatever its name ends in.
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    QString imageFolder() const { return folder() + QStringLiteral("doc_Images/"); }
};

TEST_F(HtmlExportTest, NamesLoseAnHtmlEndingInAnyCaseAndKeepAnyOther) {
    struct Case {
        const char* path;
        const char* name;
        const char* page;
        const char* images;
    };
    // The first row gives a folder without its closing slash, which has to be added before the
    // name. In the last row only the final .html is taken off, so the picture folder is
    // a.htm_Images, while the page becomes a.htm and gains no second ending. An ending such as
    // .txt counts as part of the name and gets .htm after it.
    const Case cases[] = {
        {"/d", "Relatorio.HTML", "/d/Relatorio.htm", "Relatorio_Images"},
        {"/d/", "Relatorio.Htm", "/d/Relatorio.htm", "Relatorio_Images"},
        {"/d/", "Relatorio", "/d/Relatorio.htm", "Relatorio_Images"},
        {"/d/", "Relatorio.txt", "/d/Relatorio.txt.htm", "Relatorio.txt_Images"},
        {"/d/", "a.htm.html", "/d/a.htm", "a.htm_Images"},
    };
    for (const Case& c : cases) {
        const ExportNames names = exportNames(QString::fromUtf8(c.path), QString::fromUtf8(c.name));
        EXPECT_EQ(names.pageFile, QString::fromUtf8(c.page)) << c.name;
        EXPECT_EQ(names.imageFolderName, QString::fromUtf8(c.images)) << c.name;
        EXPECT_EQ(names.imageFolder, names.folder + names.imageFolderName + u'/') << c.name;
    }
}

TEST_F(HtmlExportTest, ADocumentWithoutTemplatesOrItemsIsAnEmptyTable) {
    doc->setAppName(QStringLiteral("Horalis"));
    // The two line breaks in a row are the one after the table's opening and the one that starts
    // its closing, with no rows between them.
    EXPECT_EQ(exported(), kPageHead + QStringLiteral("Horalis</TITLE>\r\n</HEAD>\r\n<BODY>\r\n<TABLE width='100%'>"
                                                     "\r\n\r\n</TABLE>\r\n</BODY>\r\n</HTML>\r\n"));
    // The picture folder is created even when the document has no picture.
    EXPECT_TRUE(QFileInfo(imageFolder()).isDir());
    // An existing page is replaced and the picture folder reused.
    doc->setAppName(QStringLiteral("Outro"));
    EXPECT_TRUE(exported().contains(QStringLiteral("<TITLE>Outro</TITLE>")));
}

TEST_F(HtmlExportTest, TextBecomesCellContentWithItsStyleTagsAndEverythingElseEscaped) {
    // An empty line splits paragraphs, a single CRLF becomes a break, and a lone LF passes
    // unchanged because it is not the line end the encoder looks for. Size tags vanish and a tab
    // tag leaves one space. An unknown tag such as <BR> is shown as text, and so is a known tag
    // that went through markup::escape first.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("um\r\n\r\ndois"), QStringLiteral("um</P>\r\n<P>dois")},
        {QStringLiteral("um\r\ndois"), QStringLiteral("um<BR>\r\ndois")},
        {QStringLiteral("um\ndois"), QStringLiteral("um\ndois")},
        {QStringLiteral("diz \"sim\""), QStringLiteral("diz &quot;sim&quot;")},
        {QStringLiteral("<B>negrito</B> e <i>itálico</i>"), QStringLiteral("<B>negrito</B> e <I>itálico</I>")},
        {QStringLiteral("<SIZE=8>pequeno"), QStringLiteral("pequeno")},
        {QStringLiteral("Nome<TAB=15>João"), QStringLiteral("Nome João")},
        {QStringLiteral("a & b > c"), QStringLiteral("a &amp; b &gt; c")},
        {QStringLiteral("<BR> fica"), QStringLiteral("&lt;BR&gt; fica")},
        {markup::escape(QStringLiteral("<B>#1")), QStringLiteral("&lt;B&gt;#1")},
    };
    for (const auto& [text, cell] : cases)
        EXPECT_EQ(HTM_Encode(text), cell) << text;
}

TEST_F(HtmlExportTest, ScriptsAndQuotesInDataAndTitleShowAsText) {
    doc->setAppName(QStringLiteral("<script>alert(1)</script>"));
    doc->AddFormatBlock(markup::escape(QStringLiteral("<script>alert(1)</script>")));
    // Style and class attributes are written in single quotes, so an apostrophe in the data has to
    // come out as &#39; to be unable to end one.
    doc->AddFormatBlock(QStringLiteral("' onmouseover='x"));
    const QString text = exported();
    EXPECT_FALSE(text.contains(QStringLiteral("<script"), Qt::CaseInsensitive));
    EXPECT_TRUE(text.contains(QStringLiteral("<TITLE>&lt;script&gt;alert(1)&lt;/script&gt;</TITLE>")));
    EXPECT_TRUE(text.contains(QStringLiteral(">&lt;script&gt;alert(1)&lt;/script&gt;</TD>")));
    EXPECT_TRUE(text.contains(QStringLiteral(">&#39; onmouseover=&#39;x</TD>")));
}

TEST_F(HtmlExportTest, TemplatesBecomeClassesSpelledAlikeInTheSheetAndTheCells) {
    doc->AddTemplateBlock(QStringLiteral("Arial"), 10, QStringLiteral("Title.1"), true);
    // A class name is a q followed by the template's name, with a character outside plain letters
    // and digits written as an underscore and its four-digit hexadecimal code. The full stop is
    // U+002E, so Title.1 becomes qTitle_002E1. The sheet and the cell must agree on this spelling
    // or the cell loses its style.
    doc->AddTextBlock(QStringLiteral("Nome"), QStringLiteral("Title.1"));
    const QString text = exported();
    EXPECT_TRUE(
        text.contains(QStringLiteral("<STYLE>\r\n<!--\r\n.qTitle_002E1 { font-family: \"Arial\", "
                                     "\"Liberation Sans\", sans-serif; font-size: 10pt;}\r\n-->\r\n</STYLE>\r\n")))
        << text;
    // The template's bold is the text's, as the printer starts the text with it.
    EXPECT_TRUE(text.contains(QStringLiteral("<TR>\r\n<TD class='qTitle_002E1' ><B>Nome</B></TD>\r\n</TR>\r\n")));
}

// A browser without the design font shows the stand-in the printed page is drawn in, or at least a face of its
// kind: every style names the three, in the page's sheet and in its cells alike.
TEST_F(HtmlExportTest, EveryStyleNamesTheFontItsStandInAndItsGenericFamily) {
    const struct {
        const char* font;
        const char* families;
    } cases[] = {
        {"Verdana", "\"Verdana\", \"DejaVu Sans\", sans-serif"},
        {"Tahoma", "\"Tahoma\", \"DejaVu Sans Condensed\", sans-serif"},
        {"arial", "\"arial\", \"Liberation Sans\", sans-serif"},
        {"Times New Roman", "\"Times New Roman\", \"Liberation Serif\", serif"},
        {"Courier New", "\"Courier New\", \"Liberation Mono\", monospace"},
        {"Garamond", "\"Garamond\", sans-serif"},
    };
    for (const auto& c : cases) {
        const QString expected = QStringLiteral("font-family: %1; ").arg(QLatin1String(c.families));
        auto block = standaloneBlock(QStringLiteral("x"));
        block->setFontName(QLatin1String(c.font));
        EXPECT_TRUE(HTM_Style(*block).startsWith(expected)) << HTM_Style(*block);
        // The printed page draws the font in the family the page names after it.
        EXPECT_TRUE(expected.contains(QStringLiteral("\"%1\"").arg(FontMetrics600::familyFor(QLatin1String(c.font)))))
            << c.font;
    }
    doc->AddTemplateBlock(QStringLiteral("Verdana"), 8, QStringLiteral("Data1"), true);
    doc->AddTextBlock(QStringLiteral("Ana"), QStringLiteral("Data1"));
    // A format block has no template, so its fonts are written in the cell's own style attribute
    // instead of a class in the sheet.
    doc->AddFormatBlock(QStringLiteral("Total"), QStringLiteral("Tahoma"), 9);
    const QString text = exported();
    EXPECT_TRUE(text.contains(QStringLiteral(".qData1 { font-family: \"Verdana\", \"DejaVu Sans\", sans-serif; ")))
        << text;
    EXPECT_TRUE(text.contains(
        QStringLiteral("<TD style='font-family: \"Tahoma\", \"DejaVu Sans Condensed\", sans-serif; font-size: 9pt;")))
        << text;
}

TEST_F(HtmlExportTest, BoldItalicAndUnderlineAreWhereThePrinterDrawsThem) {
    struct Case {
        const char* name;
        const char* text;
        Emphasis start;
        const char* cell;
    };
    const Case cases[] = {
        {"a bold label and its plain value", "Período<TAB=27>: </B>03/2021", kBold, "<B>Período : </B>03/2021"},
        {"a closer with nothing to close", "a</B>b</I>", kPlain, "ab"},
        {"a tag for what is already on", "x<U>y", kUnderline, "<U>xy</U>"},
        {"emphasis on and off around nothing", "<B><I></I></B>x", kPlain, "x"},
        {"overlapping tags nest", "<B>a<I>b</B>c</I>", kPlain, "<B>a<I>b</I></B><I>c</I>"},
        {"every emphasis at once, taken off one by one", "a</I>b</B>c", kBold | kItalic | kUnderline,
         "<B><I><U>a</U></I><U>b</U></B><U>c</U>"},
        {"left open at the end", "<I>fim", kPlain, "<I>fim</I>"},
        {"across a line break", "<B>um\r\ndois", kPlain, "<B>um<BR>\r\ndois</B>"},
        {"closed and opened again around a paragraph", "<B>um\r\n\r\ndois", kPlain, "<B>um</B></P>\r\n<P><B>dois</B>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HTM_Encode(QString::fromUtf8(c.text), c.start), QString::fromUtf8(c.cell)) << c.name;
}

TEST_F(HtmlExportTest, TheInformationLineOfABalanceReportShowsItsLabelBoldAndItsValuePlain) {
    // As the balance reports add them: a bold template, the label closing the bold before the value.
    doc->AddTemplateBlock(QStringLiteral("Arial"), 10, QStringLiteral("tInfo"), true, false, false, 0, 0, 0, 12, 0,
                          false, true);
    // The label ends in a space because the tab tag becomes one and the text after it brings ": ",
    // which gives "Período : " inside the bold.
    doc->AddTextBlock(QStringLiteral("Período<TAB=27>: </B>03/2021"), QStringLiteral("tInfo"), false, true, false,
                      QStringLiteral("bIperiodo"), std::nullopt, std::nullopt, false, true);
    // The escaped </B> is data, so it must show as text and leave the block's bold on up to the
    // end of the cell.
    doc->AddFormatBlock(QStringLiteral("Total<U> geral</U>: ") + markup::escape(QStringLiteral("</B>")),
                        QStringLiteral("Arial"), 10, true);
    const QString text = exported();
    EXPECT_TRUE(text.contains(QStringLiteral("<TD class='qtInfo' ><B>Período : </B>03/2021</TD>"))) << text;
    EXPECT_TRUE(text.contains(QStringLiteral("font-size: 10pt;'><B>Total<U> geral</U>: &lt;/B&gt;</B></TD>"))) << text;
    // Bold is carried by B tags alone. A font-weight in the class would keep the value bold after
    // the label's closing tag.
    EXPECT_FALSE(text.contains(QStringLiteral("font-weight")));
}

TEST_F(HtmlExportTest, ControlCharactersOfDataNeverReachThePage) {
    // NUL, escape, delete and U+0085, the last from the second control range above ASCII. Building
    // the string from QChar values keeps the NUL as a counted character.
    const QString controls = QString(QChar(0)) + QChar(0x1B) + QChar(0x7F) + QChar(0x85);
    // Tab, CRLF and a lone LF are the control characters that survive, since they are layout and
    // not stray data.
    EXPECT_EQ(HTM_Encode(QStringLiteral("a") + controls + QStringLiteral("b\tc\r\nd\ne")),
              QStringLiteral("ab\tc<BR>\r\nd\ne"));
    doc->setAppName(QStringLiteral("Horalis") + controls);
    doc->AddFormatBlock(markup::escape(QStringLiteral("Ana") + controls + QStringLiteral("Lu")));
    const QString text = exported();
    EXPECT_TRUE(text.contains(QStringLiteral("<TITLE>Horalis</TITLE>")));
    EXPECT_TRUE(text.contains(QStringLiteral(">AnaLu</TD>")));
    for (const QChar c : text)
        EXPECT_FALSE(markup::isStrayControl(c)) << int(c.unicode());
}

TEST_F(HtmlExportTest, SideBySideRowsShareANestedTableWhileTheirColumnCountsAgree) {
    // Rows of 3, 3 and 2 columns; then a single block spanning two.
    const auto addRow = [this](int cells) {
        for (int cell = 1; cell <= cells; ++cell) {
            doc->AddFormatBlock(QString::number(cell));
            // The flag says that the next item stands beside this one, so it is set on every cell
            // but the last of its row. Items count from 1, which makes Count() the index of the
            // block just added.
            blockAt(doc->DocumentItems().Count())->setVAlignNextItem(cell < cells);
        }
    };
    // The items are numbered 1 to 3, 4 to 6, 7 and 8, and the single block is 9. Item 7 therefore
    // starts the row of two columns.
    addRow(3);
    addRow(3);
    addRow(2);
    doc->AddFormatBlock(QStringLiteral("fim"));
    blockAt(9)->setColumnSpan(2);
    EXPECT_EQ(Row_ColumnCount(*doc, 1), 3);
    EXPECT_EQ(Row_ColumnCount(*doc, 7), 2);
    // The first placeholder takes further attributes and the second the text. Both are filled by
    // one call, so a percent sign in a value could not be taken for a placeholder.
    const QString cell = QStringLiteral(
        "<TD style='font-family: \"Arial\", \"Liberation Sans\", sans-serif; font-size: 10pt;'%1>%2</TD>\r\n");
    const QString row3 = QStringLiteral("<TR>\r\n") + cell.arg(QString(), "1") + cell.arg(QString(), "2") +
                         cell.arg(QString(), "3") + QStringLiteral("</TR>\r\n");
    const QString nestedOpen = QStringLiteral("<TR>\r\n<TD>\r\n<TABLE width='100%'>\r\n");
    const QString nestedClose = QStringLiteral("</TABLE>\r\n</TD>\r\n</TR>\r\n");
    // The two rows of three share one nested table. The row of two closes it and opens another,
    // and the single block closes that one and sits directly in the outer table, where its span is
    // written.
    const QString expected =
        nestedOpen + row3 + row3 + nestedClose + nestedOpen + QStringLiteral("<TR>\r\n") + cell.arg(QString(), "1") +
        cell.arg(QString(), "2") + QStringLiteral("</TR>\r\n") + nestedClose + QStringLiteral("<TR>\r\n") +
        cell.arg(QStringLiteral(" COLSPAN = 2"), "fim").chopped(2) + QStringLiteral("\r\n</TR>\r\n");
    EXPECT_EQ(body(), expected);
}

TEST_F(HtmlExportTest, ALastItemStillSideBySideClosesItsNestedTable) {
    doc->AddFormatBlock(QStringLiteral("a"));
    // No item follows the one that asks for a neighbour, so the nested table has to be closed by
    // the end of the document instead of by a later row.
    blockAt(1)->setVAlignNextItem(true);
    EXPECT_TRUE(body().endsWith(QStringLiteral("</TABLE>\r\n</TD>\r\n</TR>\r\n")));
}

TEST_F(HtmlExportTest, ATextBlockFollowsItsTemplatesFlagInTheRowsAndItsOwnInTheCount) {
    doc->AddTemplateBlock(QStringLiteral("Arial"), 10, QStringLiteral("T"));
    // The block's own flag is on while its template's is off. The count reads the block's and
    // gives 2, but the rows read the template's, so the two texts land in separate rows without a
    // nested table.
    doc->AddTextBlock(QStringLiteral("só"), QStringLiteral("T"), false, false, true);
    doc->AddTextBlock(QStringLiteral("depois"), QStringLiteral("T"));
    EXPECT_EQ(Row_ColumnCount(*doc, 1), 2);
    EXPECT_EQ(body(), QStringLiteral("<TR>\r\n<TD class='qT' >só</TD>\r\n</TR>\r\n<TR>\r\n<TD class='qT' >depois</TD>"
                                     "\r\n</TR>\r\n"));
}

TEST_F(HtmlExportTest, StylesWriteColoursBordersAndLengthsOnlyWhereTheyShow) {
    auto block = standaloneBlock(QStringLiteral("x"));
    // The apostrophe, the quote and the semicolon are dropped from the font name, since they could
    // end the quoted name or the attribute around it.
    block->setFontName(QStringLiteral("Ar'ial\"; x"));
    block->setFontSize(8.5F);
    block->setShowBorder(true);
    // White shading and a border line of width 0 would not be visible, so neither is written even
    // with the border switched on.
    block->setBorderShading(0xFFFFFF);
    block->setBorderLine(0);
    EXPECT_EQ(HTM_Style(*block), QStringLiteral("font-family: \"Arial x\", sans-serif; font-size: 8.5pt;"));
    block->setFontName(QStringLiteral("Arial"));
    // Colours keep red in the lowest byte, the reverse of HTML: 0x0000FF is written as #FF0000 and
    // the border's 0xFF0000 as #0000FF.
    block->setFontColor(0x0000FF);
    block->setBorderShading(0x00FF00);
    block->setBorderLine(2);
    // The sides are bits, and 15 sets all four, which allows the short border form. Any smaller
    // set is written side by side, as with 1 for the top and 8 for the right below.
    block->setBorderStyle(15);
    block->setBorderColor(0xFF0000);
    block->setBorderMargin(30);
    block->setAlignment(2);
    const QString all = HTM_Style(*block);
    EXPECT_TRUE(all.contains(QStringLiteral("text-align: right; color: #FF0000; background-color: #00FF00; "
                                            "border: solid 2px #0000FF; padding: ")))
        << all;
    block->setBorderStyle(1 | 8);
    const QString sides = HTM_Style(*block);
    EXPECT_TRUE(sides.contains(QStringLiteral("border-top-style: solid; border-top-width: 2px; border-top-color: "
                                              "#0000FF; border-right-style: solid; border-right-width: 2px; "
                                              "border-right-color: #0000FF; ")))
        << sides;
    EXPECT_FALSE(sides.contains(QStringLiteral("bottom")));
    // Indents are in twips, 1440 to the inch, and a page has 96 pixels to the inch. That makes 15
    // twips a pixel, so 300 become 20px.
    block->setIndentLeft(300);
    EXPECT_EQ(HTM_Margins(*block), QStringLiteral("margin-left: 20px; "));
}

TEST_F(HtmlExportTest, PicturesAreWrittenBesideThePageAndLinkedRelativeToIt) {
    const QString png = pictureFile(QStringLiteral("foto.png"));
    doc->AddBankImage(QStringLiteral("logo"), nullptr, png);
    // No item uses this bank picture, yet its file is still expected in the folder.
    doc->AddBankImage(QStringLiteral("sem uso"), nullptr, png);
    doc->AddImage(false, nullptr, {}, QStringLiteral("logo"));
    doc->AddImage(false, nullptr, {}, QStringLiteral("logo"));
    doc->AddFormatBlock(QStringLiteral("texto"));
    const QImage red = QImage(2, 2, QImage::Format_RGB32);
    const Picture inMemory(red);
    // The name holds a path that climbs out of the folder. Each full stop and slash is replaced by
    // its code, so the file stays inside doc_Images. A picture held only in memory is saved as
    // .bmp, while one from a file keeps its .png.
    doc->AddImage(false, &inMemory, {}, {}, false, QStringLiteral("../fora/x"));
    // Without a name the item's position is used: two logos, the text and the picture in memory
    // come first, so this one is qPImg5.
    doc->AddImage(false, nullptr, png);
    doc->DocumentItems().RecentPicture()->setAlignment(3);
    const QString text = exported();
    for (const char* name :
         {"qPBanklogo.png", "qPBanksem_0020uso.png", "qPImg5.png", "qPImg_002E_002E_002Ffora_002Fx.bmp"})
        EXPECT_TRUE(QFileInfo::exists(imageFolder() + QString::fromLatin1(name))) << name;
    // Both items link to the single file written for the bank picture.
    EXPECT_EQ(text.count(QStringLiteral("<IMG src='doc_Images/qPBanklogo.png' align='left'>")), 2);
    EXPECT_TRUE(text.contains(QStringLiteral("<IMG src='doc_Images/qPImg_002E_002E_002Ffora_002Fx.bmp'")));
    EXPECT_TRUE(text.contains(QStringLiteral("<IMG src='doc_Images/qPImg5.png' align='left'>")));
    EXPECT_FALSE(text.contains(QStringLiteral("COLSPAN")));
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files).size(), 2); // the page and the source picture
}

TEST_F(HtmlExportTest, APictureShownLargerGivesItsBoxsSizeAndItsTopMargin) {
    doc->AddImage(false, nullptr, pictureFile(QStringLiteral("foto.png")));
    auto picture = doc->DocumentItems().RecentPicture();
    // The width attribute is expected because the box is now twice the picture's own width. It is
    // computed from the total width, so the test holds whatever resolution the picture reports.
    picture->setWidth(picture->PictureWidthTwip() * 2);
    // 150 twips at 15 to the pixel give the 10px top margin.
    picture->setTop(150);
    picture->setAlignment(1);
    const QString text = exported();
    EXPECT_TRUE(text.contains(QStringLiteral("<IMG src='doc_Images/qPImg1.png' width='%1' align='middle' "
                                             "style='margin-top:10px;'>")
                                  .arg(pixels(picture->TotalWidthTwip()))))
        << text;
}

TEST_F(HtmlExportTest, ThePageIsUtf8) {
    doc->AddFormatBlock(QStringLiteral("Ção"));
    exported();
    // Compares the raw bytes, because page() decodes them and would hide how they were stored.
    EXPECT_TRUE(readFile(folder() + QStringLiteral("doc.htm")).contains(QByteArray("\xC3\x87\xC3\xA3o</TD>")));
}

TEST_F(HtmlExportTest, AMissingPictureSourceFailsAndLeavesTheOldPageWhole) {
    writeFile(folder() + QStringLiteral("doc.htm"), "antiga");
    const QString png = pictureFile(QStringLiteral("foto.png"));
    doc->AddImage(false, nullptr, png);
    // Removed only after the item was added, so the failure comes from the export. 53 is Visual
    // Basic's "File not found".
    QFile::remove(png);
    EXPECT_EQ(vbErrorOf([&] { HTMExport(*doc, folder(), QStringLiteral("doc")); }), 53);
    EXPECT_EQ(readFile(folder() + QStringLiteral("doc.htm")), "antiga");
    // The expectation is set before the call, because saveAsHtml reports the failure to the user
    // through the host and returns false instead of raising the error.
    host.expectMessage(QStringLiteral("Não foi possível salvar o arquivo ") + folder() + QStringLiteral("doc.htm:"));
    EXPECT_FALSE(saveAsHtml(*doc, folder(), QStringLiteral("doc")));
    EXPECT_EQ(readFile(folder() + QStringLiteral("doc.htm")), "antiga");
}

TEST_F(HtmlExportTest, APictureFolderThatCannotBeMadeFails) {
    // The parent folder does not exist and the export does not create it, so making doc_Images
    // inside it fails with 75, Visual Basic's "Path/File access error".
    EXPECT_EQ(vbErrorOf([&] { HTMExport(*doc, folder() + QStringLiteral("falta/"), QStringLiteral("doc")); }), 75);
}

TEST_F(HtmlExportTest, ThePageAndItsPicturesAreReadableAsAnyNewFileAndAReplacedPageKeepsItsPermissions) {
    // New files normally ask for 0666, and this mask takes away writing for group and others,
    // which leaves 0644. It is fixed here so that the result does not depend on the mask the tests
    // run under.
    const ScopedUmask mask(022);
    doc->AddImage(false, nullptr, pictureFile(QStringLiteral("foto.png")));
    exported();
    EXPECT_EQ(permissionBits(folder() + "doc.htm"), 0644);
    const QStringList pictures = QDir(imageFolder()).entryList(QDir::Files);
    // With an empty list the loop below would check nothing and still pass.
    ASSERT_FALSE(pictures.isEmpty());
    for (const QString& picture : pictures)
        EXPECT_EQ(permissionBits(imageFolder() + picture), 0644) << picture;

    // 0640 differs from what the mask gives a new file, so finding it again after the second
    // export shows that the old page's permissions were kept.
    setPermissionBits(folder() + "doc.htm", 0640);
    exported();
    EXPECT_EQ(permissionBits(folder() + "doc.htm"), 0640);
}

} // namespace
