#include "printing/engine/page_loop.h"

#include "document/page_values.h"
#include "document/qcDocument.h"
#include "document/qcFormatBlock.h"
#include "document/qcImage.h"
#include "platform/ui_host.h"
#include "printing/engine/block_drawing.h"
#include "printing/engine/draw_services.h"
#include "printing/engine/engine_steps.h"
#include "printing/engine/page_items.h"
#include "printing/engine/preview_picture.h"
#include "printing/engine/sheet_printer.h"

#include <vector>

namespace {

// The numbered steps a failure is reported at.
namespace step {
constexpr int kAbsoluteItems = 1;
constexpr int kHeader = 2;
constexpr int kFooter = 3;
constexpr int kStart = 4;
constexpr int kHeadFoot = 32;
constexpr int kRepeatedRows = 35;
constexpr int kRuns = 36;
constexpr int kNewSheet = 39;
constexpr int kNextRecord = 40;
constexpr int kPreview = 1;
} // namespace step

// The page box of an absolute block: from its place below the top margin, as high as it is (or as its maximum
// height), cut at the bottom margin when it would reach below the sheet.
void drawAbsoluteBlock(qcFormatBlock& block, DrawTarget& target, int32_t& lineCounter) {
    const PageValues& page = pageValues();
    const float left = page.MarginLeftTwip + block.IndentLeftTwip();
    const float right = page.PageWidthTwip - block.IndentRightTwip() - page.MarginRightTwip;
    const float top = block.TopTwip() + page.MarginTopTwip + block.TopAdjust();
    const float height = block.MaxHeightTwip() > 0 ? block.MaxHeightTwip() : block.HeightTwip();
    const float bottom =
        page.PageHeightTwip - top < height ? page.PageHeightTwip - page.MarginBottomTwip : top + height;
    PrintItem(block, target, 0, lineCounter, left, right, top, bottom, true, 0);
}

// Every page's absolute items, then the page's own; all before the header, which is drawn over them.
void drawAbsoluteItems(qcDocument& doc, DrawTarget& target, int32_t page) {
    if (pageValues().LayoutDirty) doc.PlaceAbsoluteItems();
    int32_t lineCounter = 0;
    std::vector<int32_t> records{0};
    // A page beyond the table has no record of its own: GetPageInfo would answer record 0 again.
    if (page > 0 && page <= doc.PageInfoCount()) records.push_back(page);
    for (const int32_t record : records) {
        const PageInfo info = doc.GetPageInfo(record);
        for (int32_t k = 0; k < info.AbsCount(); ++k) {
            const std::shared_ptr<qcItem> item = doc.AbsoluteItems().Item(info.AbsItems[size_t(k)]);
            if (const auto* image = dynamic_cast<const qcImage*>(item.get()))
                PrintImage(*image, target, image->TopAdjust() + image->TopTwip() + pageValues().MarginTopTwip);
            else
                drawAbsoluteBlock(*asFormatBlock(item), target, lineCounter);
        }
    }
}

void drawHeadFoot(const std::shared_ptr<qcFormatBlock>& block, DrawTarget& target, bool header) {
    if (!block) return;
    const PageValues& page = pageValues();
    const float left = page.MarginLeftTwip + block->IndentLeftTwip();
    const float right = page.PageWidthTwip - page.MarginRightTwip - block->IndentRightTwip();
    const float top = header ? page.MarginTopTwip : page.PageHeightTwip - block->HeightTwip() - page.MarginBottomTwip;
    int32_t lineCounter = 0;
    PrintItem(*block, target, 0, lineCounter, left, right, top, top + block->HeightTwip(), true, header ? 2 : 3);
}

// One call of the page loop: where the pages stand as they are laid out one after the other.
class PageLoop {
public:
    PageLoop(qcDocument& doc, DrawTarget& target, int32_t firstPage, int32_t lastPage, bool& draw)
        : m_doc(doc), m_target(target), m_firstPage(firstPage), m_lastPage(lastPage), m_draw(draw) {}

    void run();

private:
    bool start();
    bool page();
    bool runs(float& y, float& remaining);
    bool runOnce(float& y, float& remaining);
    void recordNextPage();

    qcDocument& m_doc;
    DrawTarget& m_target;
    const int32_t m_firstPage;
    const int32_t m_lastPage;
    bool& m_draw;

    int32_t m_page = 1;
    int32_t m_item = 1;
    PageFit m_fit;
    float m_used = 0;
    bool m_nothingPlaced = true;
    bool m_repeatOn = false;
    float m_repeatHeight = 0;
    bool m_failed = false;    // fitting or drawing the runs failed: no page follows
    bool m_cancelled = false; // the print run was cancelled
};

void PageLoop::run() {
    if (!runStep("PrintText", step::kStart, [&] { start(); })) return;
    while (m_page <= m_lastPage) {
        if (!page() || m_failed) return;
        ++m_page;
        m_nothingPlaced = true;
        runStep("PrintText", step::kNextRecord, [&] { recordNextPage(); });
    }
}

// From the nearest recorded page at or before the first one asked for.
bool PageLoop::start() {
    PageStart start;
    start.Page = static_cast<int16_t>(m_firstPage);
    m_doc.FindPageInfo(start);
    m_page = start.Page;
    m_item = start.FirstItem;
    m_fit.LastItem = m_item - 1;
    m_fit.SplitLine = start.StartLine;
    m_fit.SplitPosition = start.StartPos;
    m_fit.RepeatStart = start.RepeatStart;
    m_fit.RepeatEnd = start.RepeatEnd;
    m_repeatOn = start.RepeatOn;
    if (start.Found) m_repeatHeight = m_doc.GetPageInfo(m_page).RepeatHeight;
    return true;
}

// Lays out the page, drawing it when it is in the range; false when the call is to end.
bool PageLoop::page() {
    const bool inRange = m_page >= m_firstPage && m_page <= m_lastPage;
    if (inRange) {
        if (printRunCancelled()) return false;
        m_draw = true;
    }
    int32_t flags = 0;
    runStep("PrintText", step::kHeadFoot, [&] {
        flags = m_page == 1 ? m_doc.PrepareHeadFoot(1, false, false)
                            : m_doc.PrepareHeadFoot(m_page, m_page == m_doc.Pages(), true);
    });
    if (m_draw) {
        if (m_doc.AbsoluteItems().Count() > 0)
            PrintText(m_doc, m_target, m_page, m_page, m_draw, print_section::kAbsoluteItems);
        if (flags & 1) PrintText(m_doc, m_target, m_page, m_page, m_draw, print_section::kHeader);
    }
    const PageValues& values = pageValues();
    float y = values.MarginTopTwip + values.HeaderHeightTwip;
    float remaining = values.BodyHeightTwip;
    if (m_repeatOn) {
        // The repeated rows take the height pagination gave them, drawn or not, so the page breaks as it did.
        if (m_draw)
            runStep("PrintText", step::kRepeatedRows, [&] {
                RunPlace rows{y, remaining, 0, 0};
                PrintBlock(m_doc, m_target, m_fit.RepeatStart, m_fit.RepeatEnd, rows, true);
            });
        y += m_repeatHeight;
        remaining -= m_repeatHeight;
    }
    if (!runs(y, remaining)) return false;
    if (m_item <= m_fit.RepeatStart) { // the repeated rows themselves begin the next page
        m_repeatOn = false;
        m_repeatHeight = 0;
    }
    if (m_draw && (flags & 2)) PrintText(m_doc, m_target, m_page, m_page, m_draw, print_section::kFooter);
    if (m_target.isPrinter() && m_draw && m_page < m_lastPage) {
        if (printRunCancelled()) return false;
        runStep("PrintText", step::kNewSheet, [&] {
            if (auto* sheet = dynamic_cast<SheetPrinter*>(&m_target)) sheet->NewPage();
        });
        if (printRunCancelled()) return false;
    }
    return true;
}

bool PageLoop::runs(float& y, float& remaining) {
    const int32_t count = m_doc.DocumentItems().Count();
    while (m_item <= count) {
        bool placed = false;
        if (!runStep("PrintText", step::kRuns, [&] { placed = runOnce(y, remaining); })) {
            m_failed = true; // the page still gets its footer
            break;
        }
        if (m_cancelled) return false;
        if (!placed || m_fit.BreakCode != break_code::kNone) break;
    }
    return true;
}

// Fits and draws (or only lays out) one run; false when the page ends before it.
bool PageLoop::runOnce(float& y, float& remaining) {
    const int32_t startLine = m_fit.SplitLine;
    const int32_t startPosition = m_fit.SplitPosition;
    m_fit.BreakCode = break_code::kNone;
    // After a break before it on the page before, the run fitted there is placed here as it was fitted.
    if (m_item > m_fit.LastItem || m_fit.SplitLine > 0) {
        m_used = m_doc.FitPage(m_item, remaining, pageValues().BodyHeightTwip, m_fit, false, m_nothingPlaced);
        if (printRunCancelled()) {
            m_cancelled = true;
            return false;
        }
    }
    if (m_fit.BreakCode & break_code::kNewPage) return false;
    if (m_fit.RepeatFound) {
        m_repeatOn = m_fit.RepeatStop == 0 && m_fit.RepeatEnd > 0 && m_fit.RepeatStart > 0;
        m_repeatHeight = m_repeatOn ? m_doc.RepeatHeaderHeight(m_fit.RepeatStart, m_fit.RepeatEnd) : 0;
    }
    // Pages before the range take the fitting's heights; the fitting also says where a cut block goes on.
    if (m_draw) {
        RunPlace place{y, remaining, startLine > 1 ? startLine : 0, startLine > 1 ? startPosition : 0};
        PrintBlock(m_doc, m_target, m_item, m_fit.LastItem, place, m_draw, m_fit.SplitLine);
    }
    y += m_used;
    remaining -= m_used;
    m_nothingPlaced = false;
    if (m_fit.SplitLine == 0) m_item = m_fit.LastItem + 1;
    return true;
}

// Where the next page begins, as pagination records it.
void PageLoop::recordNextPage() {
    if (m_fit.SplitLine <= 1)
        m_doc.StorePageInfo(m_page, m_item, 0, 1, 0, m_fit.RepeatStart, m_fit.RepeatEnd, m_repeatOn, m_repeatHeight, 0,
                            0, 0);
    else if (m_fit.SplitPosition > 0)
        m_doc.StorePageInfo(m_page, m_item, m_fit.SplitPosition, m_fit.SplitLine, 0, m_fit.RepeatStart, m_fit.RepeatEnd,
                            m_repeatOn, m_repeatHeight, 0, 0, 0);
}

} // namespace

void PrintText(qcDocument& doc, DrawTarget& target, int32_t firstPage, int32_t lastPage, bool& draw, int32_t section) {
    if (printRunCancelled()) return;
    switch (section) {
    case print_section::kPages:
        PageLoop(doc, target, firstPage, lastPage, draw).run();
        return;
    case print_section::kAbsoluteItems:
        if (draw) runStep("PrintText", step::kAbsoluteItems, [&] { drawAbsoluteItems(doc, target, firstPage); });
        return;
    case print_section::kHeader:
        if (draw && doc.HeaderType(firstPage, true, true) >= 0)
            runStep("PrintText", step::kHeader, [&] { drawHeadFoot(doc.PageHeader(firstPage), target, true); });
        return;
    case print_section::kFooter:
        if (draw && doc.FooterType(firstPage, true, true) >= 0)
            runStep("PrintText", step::kFooter, [&] { drawHeadFoot(doc.PageFooter(firstPage), target, false); });
        return;
    default:
        return;
    }
}

void PreviewPage(qcDocument& doc, PagePicture& picture, int32_t page) {
    const WaitCursor hourglass;
    runStep("PreviewPage", step::kPreview, [&] {
        picture.setPageSize(pageValues().PageWidthTwip, pageValues().PageHeightTwip);
        bool draw = false;
        PrintText(doc, picture, page, page, draw, print_section::kPages);
    });
}
