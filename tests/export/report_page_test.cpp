// The standard report page: unit, margins, the title header and the footer with the page count and the moment the
// report was set up.
#include "document/page_values.h"
#include "document/qcFormatBlock.h"
#include "export/report_page.h"
#include "platform/clock.h"
#include "printing/dialogs/frmPreview.h"
#include "printing/engine/preview_picture.h"
#include "tests/export/report_test.h"

#include <QLabel>

namespace {

using ReportPageTest = ReportTest;

const QString kFooterStart = QStringLiteral("Página #PageNumber# de #pagetotal#<FORCE><ALIGN=RIGHT>");

TEST_F(ReportPageTest, MillimetresMarginsTitleAndFooter) {
    modGENERAL::ConfiguraPagina(*printer, QStringLiteral("Espelho de Ponto"));
    EXPECT_EQ(doc().ScaleMode(), 6);
    EXPECT_FLOAT_EQ(doc().MarginBottom() * 56.7f, 567) << "the bottom margin keeps the document's";
    EXPECT_EQ(outlineLinesStarting(QString()),
              QStringList({"page: unit 6, margins 10.0/10.0/10.0/10.0 (top/left/right/bottom), portrait",
                           "header 0 \"Espelho de Ponto\": Arial 16, centre, indents 0.0/0.0, width 189.9",
                           "footer 0 \"Página #PageNumber# de #pagetotal#<FORCE><ALIGN=RIGHT>15/01/2026 "
                           "09:00:00\": Verdana 7, left, indents 0.0/0.0, width 189.9"}));
    EXPECT_EQ(doc().Footer(0)->Text(), kFooterStart + "15/01/2026 09:00:00");
}

TEST_F(ReportPageTest, AnEmptyTitleIsTheApplicationTitle) {
    modGENERAL::ConfiguraPagina(*printer, QString());
    EXPECT_EQ(doc().Header(0)->Text(), "Horalis v3.0");
    EXPECT_TRUE(doc().SetHeader(0));
}

// The footer's moment is the standard text of a date and time, the date alone at midnight, whatever the machine's
// locale; it shows whole seconds.
TEST_F(ReportPageTest, TheFooterShowsTheSetUpMoment) {
    const struct {
        QTime time;
        const char* shown;
    } cases[] = {
        {QTime(9, 0), "15/01/2026 09:00:00"},
        {QTime(23, 59, 59, 999), "15/01/2026 23:59:59"},
        {QTime(0, 0), "15/01/2026"},
        {QTime(0, 0, 0, 400), "15/01/2026"},
        {QTime(0, 0, 1), "15/01/2026 00:00:01"},
    };
    for (const auto& moment : cases) {
        FakeClock clock(QDateTime(QDate(2026, 1, 15), moment.time));
        setAppClock(&clock);
        modGENERAL::ConfiguraPagina(*printer, QStringLiteral("Saldo de Horas"));
        EXPECT_EQ(doc().Footer(0)->Text(), kFooterStart + moment.shown) << moment.shown;
    }
    setAppClock(&fakeClock);
}

TEST_F(ReportPageTest, ASecondCallRenewsTheMoment) {
    modGENERAL::ConfiguraPagina(*printer, QStringLiteral("Espelho de Ponto"));
    fakeClock.advance(61'000);
    modGENERAL::ConfiguraPagina(*printer, QStringLiteral("Espelho de Ponto"));
    EXPECT_EQ(doc().Footer(0)->Text(), kFooterStart + "15/01/2026 09:01:01");
    EXPECT_EQ(outlineLinesStarting("header").size(), 1);
}

// Page 3 of 7: the page text at the left margin and the moment ending at the right margin, on one line; the header
// centred; a block indented by 5 stands 5 mm inside the 10 mm margin.
TEST_F(ReportPageTest, PageThreeOfSevenDrawsItsNumberLeftAndTheMomentRight) {
    modGENERAL::ConfiguraPagina(*printer, QStringLiteral("Espelho de Ponto"));
    QStringList lines;
    for (int line = 0; line < 500; ++line)
        lines << QStringLiteral("linha %1").arg(line);
    doc().AddFormatBlock(lines.join(QStringLiteral("\r\n")), QStringLiteral("Arial"), 10, false, false, false, 0, 0, 5);
    ASSERT_EQ(doc().Pages(), 7);

    const std::vector<DrawCall> texts = textsOnPage(3);
    ASSERT_GE(texts.size(), 3u);
    const float left = pageValues().MarginLeftTwip;
    const float right = pageValues().PageWidthTwip - pageValues().MarginRightTwip;
    const float pixel = paper.twipsPerPixelX(); // the blocks' inner margin
    const DrawCall& pageText = texts[texts.size() - 2];
    const DrawCall& moment = texts.back();
    EXPECT_EQ(pageText.text, "Página 3 de 7");
    EXPECT_EQ(moment.text, "15/01/2026 09:00:00");
    EXPECT_NEAR(pageText.x1, left, pixel);
    EXPECT_NEAR(moment.x2, right, pixel);
    EXPECT_EQ(pageText.y1, moment.y1);
    EXPECT_EQ(pageText.font.name, "Verdana");

    const DrawCall& title = texts.front();
    EXPECT_EQ(title.text, "Espelho de Ponto");
    EXPECT_NEAR((title.x1 + title.x2) / 2, (left + right) / 2, pixel);
    const DrawCall& firstLine = texts[1];
    EXPECT_TRUE(firstLine.text.startsWith("linha ")) << firstLine.text;
    EXPECT_NEAR(firstLine.x1, left + 5 * 56.7f, pixel);
}

TEST_F(ReportPageTest, AOnePageDocumentIsPageOneOfOne) {
    modGENERAL::ConfiguraPagina(*printer, QStringLiteral("Saldo de Horas"));
    doc().AddFormatBlock(QStringLiteral("Uma linha"));
    const std::vector<DrawCall> texts = textsOnPage(1);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2].text, "Página 1 de 1");
}

// The preview draws its start page as it opens, before it counts the pages; once the count has ended the page shown
// carries the document's total, as the toolbar does and the printed page would.
TEST_F(ReportPageTest, ThePreviewsFirstPageCarriesTheTotalOnceThePagesAreCounted) {
    modGENERAL::ConfiguraPagina(*printer, QStringLiteral("Saldo de Horas"));
    QStringList lines;
    for (int line = 0; line < 500; ++line)
        lines << QStringLiteral("linha %1").arg(line);
    doc().AddFormatBlock(lines.join(QStringLiteral("\r\n")));
    QString pageText;
    QString toolbarTotal;
    host.onModal(QStringLiteral("frmPreview"), [&](QDialog& shown) {
        auto& window = static_cast<frmPreview&>(shown);
        window.show();
        window.Form_Activate();
        for (const PreviewPicture::DrawnText& drawn : window.fullPage().textsDrawn())
            if (drawn.text.startsWith(QStringLiteral("Página"))) pageText = drawn.text;
        toolbarTotal = window.lblTotal->text();
        window.cmdClose_Click();
        return 0;
    });
    printer->Preview(1, false, -1, true);
    EXPECT_EQ(toolbarTotal, " / 7");
    EXPECT_EQ(pageText, "Página 1 de 7");
}

} // namespace
