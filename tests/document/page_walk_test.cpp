// Every page of two sample documents fitted again from its page record, as the renderer will draw it: the page
// must end where the next record begins and keep its items inside the body. With HORALIS_ARTIFACTS set, each page
// is also drawn as a PNG: item boxes and line bands from the page and line tables, a debug drawing of the layout,
// not the renderer.
#include "document/fit_item.h"
#include "tests/document/document_object_test.h"
#include "tests/support/mirror_document.h"
#include "tests/support/render_artifacts.h"

#include <QPainter>
#include <vector>

namespace {

// A box drawn on a page, in twips from the top left of the paper, with the bands of its lines.
struct DrawnBox {
    int32_t item = 0;
    QRectF box;
    std::vector<QRectF> lines;
};

// Where a page ended: the start of the next page as the fitting left it, and what the page holds.
struct WalkedPage {
    int32_t nextItem = 0;
    int32_t nextSplitLine = 0;
    int32_t nextSplitPosition = 0;
    float bodyTop = 0;
    float bodyBottom = 0;
    float headerHeight = 0;
    float footerHeight = 0;
    std::vector<DrawnBox> boxes;
};

class PageWalkTest : public DocumentObjectTest {
protected:
    // The horizontal extent of an item on the paper.
    std::pair<float, float> across(const qcItem& item) {
        const PageValues& values = pageValues();
        const qcFormatBlock* block = dynamic_cast<const qcFormatBlock*>(&item);
        if (const auto* text = dynamic_cast<const qcTextBlock*>(&item))
            block = asFormatBlock(doc->Templates().Item(text->Template())).get();
        if (block)
            return {values.MarginLeftTwip + block->IndentLeftTwip(),
                    values.MarginLeftTwip + values.AvailWidthTwip - block->IndentRightTwip()};
        const auto& picture = dynamic_cast<const qcImage&>(item);
        return {values.MarginLeftTwip + picture.LeftTwip(),
                values.MarginLeftTwip + picture.LeftTwip() + std::max(picture.TotalWidthTwip(), 300.0f)};
    }

    // A block's lines from `first` to `last` stacked from `top`; answers the bottom.
    float addLines(DrawnBox& drawn, const FitItem& block, int32_t first, int32_t last, float top, float x1, float x2,
                   bool withTopSpace) {
        float y = top + (withTopSpace ? block.top() : 0);
        for (int32_t line = first; line <= last; ++line) {
            const float height = block.lineHeight(line);
            drawn.lines.emplace_back(QPointF(x1, y), QPointF(x2, y + height));
            y += height;
        }
        return y;
    }

    // The items from `from` to `to` as rows from `top`; the first may continue from `firstLine`, the last may be
    // cut before `cutLine` (0: not cut).
    void drawUnit(WalkedPage& page, int32_t from, int32_t to, float top, int32_t firstLine, int32_t cutLine) {
        float rowTop = top;
        float rowBottom = top;
        for (int32_t position = from; position <= to; ++position) {
            const FitItem fitted(doc->DocumentItems(), position, doc->Templates());
            const std::shared_ptr<qcItem> item = doc->DocumentItems().Item(position);
            const auto [x1, x2] = across(*item);
            DrawnBox drawn{position, {}, {}};
            float bottom = rowTop + fitted.height();
            if (fitted.lineCount() > 0) {
                const int32_t first = position == from && firstLine > 1 ? firstLine : 1;
                const int32_t last = position == to && cutLine > 0 ? cutLine - 1 : fitted.lineCount();
                bottom = addLines(drawn, fitted, first, last, rowTop, x1, x2, first == 1);
            }
            drawn.box = QRectF(QPointF(x1, rowTop), QPointF(x2, bottom));
            page.boxes.push_back(drawn);
            rowBottom = std::max(rowBottom, bottom);
            if (!fitted.beside()) rowTop = rowBottom;
        }
    }

    WalkedPage walk(int32_t pageNumber) {
        PageStart start;
        start.Page = static_cast<int16_t>(pageNumber);
        doc->FindPageInfo(start);
        EXPECT_EQ(start.Page, pageNumber) << "every page has its record";
        const int16_t pages = doc->Pages();
        if (pageNumber == 1)
            doc->PrepareHeadFoot(1, false, false);
        else
            doc->PrepareHeadFoot(pageNumber, pageNumber == pages, true);
        const PageValues& values = pageValues();
        WalkedPage page;
        page.headerHeight = values.HeaderHeightTwip;
        page.footerHeight = values.FooterHeightTwip;
        page.bodyTop = values.MarginTopTwip + values.HeaderHeightTwip;
        page.bodyBottom = page.bodyTop + values.BodyHeightTwip;
        float y = page.bodyTop;
        float room = values.BodyHeightTwip;
        const PageInfo record = doc->GetPageInfo(pageNumber);
        if (record.RepeatOn) {
            drawUnit(page, record.RepeatStart, record.RepeatEnd, y, 0, 0);
            y += record.RepeatHeight;
            room -= record.RepeatHeight;
        }

        PageFit fit;
        fit.LastItem = start.FirstItem - 1;
        fit.SplitLine = start.StartLine;
        fit.RepeatStart = start.RepeatStart;
        fit.RepeatEnd = start.RepeatEnd;
        int32_t item = start.FirstItem;
        bool nothingPlaced = true;
        while (item <= doc->DocumentItems().Count()) {
            const int32_t firstLine = fit.SplitLine;
            const float used = doc->FitPage(item, room, values.BodyHeightTwip, fit, false, nothingPlaced);
            if (fit.BreakCode == break_code::kNewPage) break;
            drawUnit(page, item, fit.LastItem, y, firstLine, fit.SplitLine);
            y += used;
            room -= used;
            nothingPlaced = false;
            if (fit.SplitLine == 0) item = fit.LastItem + 1;
            if (fit.BreakCode == break_code::kAfterUnit) break;
        }
        page.nextItem = item;
        page.nextSplitLine = fit.SplitLine;
        page.nextSplitPosition = fit.SplitPosition;
        return page;
    }

    // Walks every page and checks it against the page table; draws it when artifacts are asked for.
    void walkEveryPage(const QString& name) {
        const int16_t pages = doc->Pages();
        for (int32_t n = 1; n <= pages; ++n) {
            SCOPED_TRACE(n);
            const WalkedPage page = walk(n);
            if (n < pages) {
                const PageInfo next = doc->GetPageInfo(n + 1);
                EXPECT_EQ(page.nextItem, next.FirstItem);
                EXPECT_EQ(std::max(page.nextSplitLine, 1), next.StartLine);
                EXPECT_EQ(page.nextSplitPosition, next.StartPos);
            } else {
                EXPECT_GT(page.nextItem, doc->DocumentItems().Count());
            }
            for (const DrawnBox& drawn : page.boxes)
                EXPECT_LE(drawn.box.bottom(), page.bodyBottom + 0.5) << "item " << drawn.item;
            saveDrawing(page, name, n);
        }
    }

    void saveDrawing(const WalkedPage& page, const QString& name, int32_t pageNumber) {
        if (qEnvironmentVariableIsEmpty("HORALIS_ARTIFACTS")) return;
        constexpr double kTwipsPerPixel = 15;
        const PageValues& values = pageValues();
        QImage image(int(values.PageWidthTwip / kTwipsPerPixel), int(values.PageHeightTwip / kTwipsPerPixel),
                     QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(1 / kTwipsPerPixel, 1 / kTwipsPerPixel);
        const QRectF printable(values.MarginLeftTwip, values.MarginTopTwip, values.AvailWidthTwip,
                               values.AvailHeightTwip);
        painter.setPen(QPen(Qt::lightGray, 0));
        painter.drawRect(printable);
        painter.fillRect(QRectF(printable.left(), printable.top(), printable.width(), page.headerHeight),
                         QColor(255, 230, 200));
        painter.fillRect(QRectF(printable.left(), page.bodyBottom, printable.width(), page.footerHeight),
                         QColor(200, 230, 255));
        for (const DrawnBox& drawn : page.boxes) {
            bool shaded = false;
            for (const QRectF& line : drawn.lines) {
                painter.fillRect(line, shaded ? QColor(225, 240, 225) : QColor(240, 250, 240));
                shaded = !shaded;
            }
            painter.setPen(QPen(Qt::darkGreen, 0));
            painter.drawRect(drawn.box);
        }
        painter.setPen(QPen(Qt::red, 0));
        painter.drawLine(QPointF(printable.left(), page.bodyBottom), QPointF(printable.right(), page.bodyBottom));
        painter.end();
        SaveRenderArtifact(image, QStringLiteral("%1_page%2").arg(name).arg(pageNumber, 2, 10, QChar('0')));
    }
};

// A timesheet mirror: per employee a title, a heading row repeated on the pages the table continues on, 31 day
// rows, and a page break.
TEST_F(PageWalkTest, AMirrorOfThreeEmployeesIsDrawnAsItWasLaidOut) {
    buildMirrorDocument(*doc, 3);
    EXPECT_EQ(doc->Pages(), 3);
    walkEveryPage(QStringLiteral("pagination_mirror"));
}

// Cut blocks, side-by-side rows, a keep chain, a break, absolute items, a first-page header and a taller
// last-page footer.
TEST_F(PageWalkTest, AMixedDocumentIsDrawnAsItWasLaidOut) {
    doc->SetHeaderContent(page_type::kFirstPage, QStringLiteral("Relatório\r\nde teste"), QStringLiteral("Arial"), 16);
    doc->SetHeader(page_type::kFirstPage, true);
    doc->SetFooterContent(page_type::kEveryPage, QStringLiteral("Página #pagenumber#"));
    doc->SetFooter(page_type::kEveryPage, true);
    doc->SetFooterContent(page_type::kLastPage, QStringLiteral("Total\r\nAssinatura\r\n\r\nData"));
    doc->SetFooter(page_type::kLastPage, true);
    doc->AddFormatBlock(QStringLiteral("Rascunho"), QStringLiteral("Arial"), 30, false, false, false, 0, 1, 0, 0, 0,
                        false, true);
    doc->AddFormatBlock(QStringLiteral("Anexo"), QStringLiteral("Arial"), 12, false, false, false, 0, 0, 0, 0, 0, false,
                        true);
    asFormatBlock(doc->AbsoluteItems().Item(2))->setAbsPage(2);

    doc->AddFormatBlock(linesOfText(50));
    const float third = pageValues().AvailWidthTwip / 3;
    const std::shared_ptr<qcFormatBlock> left = addBareBlock(3, 15);
    left->setVAlignNextItem(true);
    left->setIndentRight(2 * third);
    const std::shared_ptr<qcImage> middle = addPictureBox(1500);
    middle->setVAlignNextItem(true);
    middle->setLeft(third);
    middle->setWidth(third);
    addBareBlock(5)->setIndentLeft(2 * third);
    for (int n = 1; n <= 4; ++n)
        addBareBlock(8, 12)->setKeepWithNext(n < 4);
    doc->AddFormatBlock(QStringLiteral("Fim da seção"));
    doc->DocumentItems().RecentFormatBlock()->setNewPage(2);
    doc->AddFormatBlock(linesOfText(120), QStringLiteral("Arial"), 9, false, false, false, 0, 0, 2000, 2000);
    for (int n = 1; n <= 30; ++n)
        addBareBlock(1 + n % 3);

    EXPECT_GE(doc->Pages(), 4);
    EXPECT_EQ(doc->GetPageInfo(2).AbsItems, std::vector<int32_t>{2});
    walkEveryPage(QStringLiteral("pagination_mixed"));
}

} // namespace
