// Pagination and the page table: the document laid out page after page, unit after unit, with the start of
// every page recorded for the renderer and the place of every format block written into it.
#include "document/image_bank.h"
#include "document/page_values.h"
#include "document/qcDocument.h"
#include "document/qcFormatBlock.h"
#include "document/qcImage.h"
#include "document/qcImageBank.h"
#include "platform/error_report.h"
#include "platform/ui_host.h"
#include "platform/vb_error.h"

namespace {

// Page numbers are 16-bit: no layout opens a page beyond this one.
constexpr int32_t kLastPage = 32000;
// "Array fixed or temporarily locked": a layout failing so is passed over without a box.
constexpr int32_t kPassedOverSilently = 10;

// The steps a layout failure is reported at ("Linha: ").
namespace step {
constexpr int kEmptyTable = 1;
constexpr int kAbsoluteItems = 2;
constexpr int kPrintArea = 3;
constexpr int kFirstHeadFoot = 4;
constexpr int kFirstRecord = 5;
constexpr int kPageLoop = 7;
constexpr int kFitUnit = 72;
constexpr int kRepeatedRows = 74;
constexpr int kPlaceUnit = 75;
constexpr int kNextPage = 76;
} // namespace step

// Clears the running mark however the layout ends.
class RunningMark {
public:
    explicit RunningMark(bool& mark) : m_mark(mark) { m_mark = true; }
    ~RunningMark() { m_mark = false; }
    RunningMark(const RunningMark&) = delete;
    RunningMark& operator=(const RunningMark&) = delete;

private:
    bool& m_mark;
};

// A unit placed at `y` (twips from the top of the paper) on `page`: its format blocks' positions, relative to the
// unit until now, become page positions. A block continued from an earlier page keeps its start there, and a
// block cut at the end of this page gets its end on a later one.
void placeUnit(const qcolDocItems& items, int32_t from, int32_t to, int32_t page, float y, bool continuing,
               bool ended) {
    for (int32_t k = from; k <= to; ++k) {
        auto* block = dynamic_cast<qcFormatBlock*>(items.Item(k).get());
        if (!block) continue;
        if (!continuing) {
            block->setPositionStartTwip(block->PositionStartTwip() + y);
            block->setStartPage(page);
        }
        if (ended) {
            block->setEndPage(page);
            block->setPositionEndTwip(block->PositionEndTwip() + y);
        }
    }
}

} // namespace

// Where a layout stands: the page, the top of what comes next on it and the room left, the fitting's state, and
// whether the rows repeated at the top of pages are on.
struct qcDocument::PassState {
    int32_t page = 1;
    int16_t highestAbsolutePage = 0;
    int32_t item = 1;
    float y = 0;
    float room = 0;
    float used = 0;
    bool nothingPlaced = true;
    PageFit fit;
    bool repeatOn = false;
    float repeatHeight = 0;
};

int16_t qcDocument::Pages() {
    if (m_paginating) return m_pageCount; // asked from a window message while the layout runs
    const PageValues& values = pageValues();
    if (values.LayoutDirty || values.PrinterDirty) paginate();
    return m_pageCount;
}

// A failure ends the layout with the pages laid out so far, reported once: going on would offer the same unit
// again and fail again. The flags are lowered either way, so the next request does not fail again at once.
void qcDocument::paginate() {
    const RunningMark running(m_paginating);
    const KeptItems kept = keptItems();
    pageValues().LayoutDirty = false; // a change made while the layout runs raises it again
    PassState pass;
    int failingStep = step::kEmptyTable;
    try {
        layOutPages(kept, pass, failingStep);
    } catch (const VbError& error) {
        if (error.number() != kPassedOverSilently)
            modHoralis::MostraErro(error.number(), problemText(error.description(), failingStep),
                                   QStringLiteral("Pages"), error_area::classModule(QStringLiteral("qcDocument")));
    }
    if (pass.highestAbsolutePage > pass.page) pass.page = pass.highestAbsolutePage;
    m_pageCount = static_cast<int16_t>(pass.page);
    // A printer change made meanwhile raised LayoutDirty too: the next layout measures everything again.
    if (!pageValues().LayoutDirty) pageValues().PrinterDirty = false;
}

void qcDocument::layOutPages(const KeptItems& kept, PassState& pass, int& failingStep) {
    failingStep = step::kEmptyTable;
    m_pageTable.clear();
    failingStep = step::kAbsoluteItems;
    pass.highestAbsolutePage = PlaceAbsoluteItems();
    failingStep = step::kPrintArea;
    CalcPrintArea();
    failingStep = step::kFirstHeadFoot;
    PrepareHeadFoot(1, false, false);
    failingStep = step::kFirstRecord;
    StorePageInfo(1, 1, 0, 0, 0, 0, 0, false, 0, 0, 0, 0);
    const PageValues& values = pageValues();
    pass.y = values.MarginTopTwip + values.HeaderHeightTwip;
    pass.room = values.BodyHeightTwip;

    while (pass.item <= kept.items->Count()) {
        failingStep = step::kPageLoop;
        if (pass.repeatOn) {
            pass.y += pass.repeatHeight;
            pass.room -= pass.repeatHeight;
        }
        fitUnitsOnPage(kept, pass, failingStep);
        if (pass.item <= pass.fit.RepeatStart) { // the repeated rows themselves begin the next page
            pass.repeatOn = false;
            pass.repeatHeight = 0;
        }
        // A break after the document's last item opens no empty page.
        if (pass.fit.BreakCode != break_code::kNone && pass.item <= kept.items->Count()) {
            if (pass.page >= kLastPage) break;
            failingStep = step::kNextPage;
            openNextPage(pass);
        }
        m_pageCount = static_cast<int16_t>(pass.page);
        uiHost().processEvents();
    }
}

void qcDocument::fitUnitsOnPage(const KeptItems& kept, PassState& pass, int& failingStep) {
    const PageFitter fitter = kept.fitter();
    bool continuing = pass.fit.SplitLine > 0;
    do {
        pass.fit.BreakCode = break_code::kNone;
        failingStep = step::kFitUnit;
        // After a break code 1 the unit computed on the page before is placed here as it is.
        if (pass.item > pass.fit.LastItem || pass.fit.SplitLine > 0)
            pass.used =
                fitter.FitPage(pass.item, pass.room, pageValues().BodyHeightTwip, pass.fit, true, pass.nothingPlaced);
        if (pass.fit.BreakCode & break_code::kNewPage) return;

        failingStep = step::kRepeatedRows;
        if (pass.fit.RepeatFound) {
            const bool runKnown = pass.fit.RepeatEnd > 0 && pass.fit.RepeatStart > 0;
            pass.repeatOn = pass.fit.RepeatStop == 0 && runKnown;
            if (pass.repeatOn) pass.repeatHeight = fitter.RepeatHeaderHeight(pass.fit.RepeatStart, pass.fit.RepeatEnd);
        }

        failingStep = step::kPlaceUnit;
        placeUnit(*kept.items, pass.item, pass.fit.LastItem, pass.page, pass.y, continuing, pass.fit.SplitLine == 0);
        continuing = false;
        pass.y += pass.used;
        pass.room -= pass.used;
        pass.nothingPlaced = false;
        if (pass.fit.SplitLine == 0) pass.item = pass.fit.LastItem + 1;
        m_pageCount = static_cast<int16_t>(pass.page);
        uiHost().processEvents();
    } while (pass.fit.BreakCode == break_code::kNone && pass.item <= kept.items->Count());
}

void qcDocument::openNextPage(PassState& pass) {
    ++pass.page;
    PrepareHeadFoot(pass.page, false, false);
    const PageValues& values = pageValues();
    pass.y = values.HeaderHeightTwip + values.MarginTopTwip;
    pass.room = values.BodyHeightTwip;
    pass.nothingPlaced = true;
    const PageFit& fit = pass.fit;
    if (fit.SplitLine <= 1)
        StorePageInfo(pass.page, pass.item, 0, 1, 0, fit.RepeatStart, fit.RepeatEnd, pass.repeatOn, pass.repeatHeight,
                      0, 0, 0);
    else if (fit.SplitPosition > 0)
        StorePageInfo(pass.page, pass.item, fit.SplitPosition, fit.SplitLine, 0, fit.RepeatStart, fit.RepeatEnd,
                      pass.repeatOn, pass.repeatHeight, 0, 0, 0);
}

PageInfo qcDocument::GetPageInfo(int32_t page) const {
    if (page < 0) throw VbError(vb_errors::kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return m_pageTable.record(page > m_pageTable.count() ? 0 : page);
}

void qcDocument::SetPageInfo(int32_t page, const PageInfo& record) {
    m_pageTable.record(page) = record;
}

void qcDocument::StorePageInfo(int32_t page, int32_t FirstItem, int32_t StartPos, int32_t StartLine, int16_t Spare,
                               int32_t RepeatStart, int32_t RepeatEnd, bool RepeatOn, float RepeatHeight,
                               int32_t StartIndentLeft, int32_t StartIndentRight, int32_t StartAlignment) {
    m_pageTable.growTo(page);
    if (FirstItem > DocumentItems().Count()) return;
    const int32_t firstItemType = DocumentItems().Item(FirstItem)->ItemType();
    PageInfo& info = m_pageTable.record(page);
    info.Stored = true;
    info.FirstItem = FirstItem;
    info.FirstItemType = firstItemType;
    info.Spare = Spare;
    info.StartLine = StartLine;
    info.StartPos = StartPos;
    info.StartIndentLeft = StartIndentLeft;
    info.StartIndentRight = StartIndentRight;
    info.StartAlignment = StartAlignment;
    info.RepeatStart = RepeatStart;
    info.RepeatEnd = RepeatEnd;
    info.RepeatOn = RepeatOn;
    info.RepeatHeight = RepeatOn ? RepeatHeight : 0;
}

void qcDocument::FindPageInfo(PageStart& start) const {
    m_pageTable.find(start);
}

// The lists are made afresh each time, so the renderer may call this again while the layout flag is still set.
int16_t qcDocument::PlaceAbsoluteItems() {
    const std::shared_ptr<qcolDocItems> absolute = m_absoluteItems;
    const std::shared_ptr<::ImageBank> bank = m_imageBank;
    int16_t grewTo = 0;
    m_pageTable.clearAbsoluteLists();
    for (int32_t i = 1; i <= absolute->Count(); ++i) {
        const std::shared_ptr<qcItem> item = absolute->Item(i);
        const int32_t page = item->AbsPage();
        if (page > m_pageTable.count()) {
            m_pageTable.growTo(page);
            grewTo = static_cast<int16_t>(page);
        }
        if (page < 0) continue;
        PageInfo& info = m_pageTable.record(page);
        info.AbsItems.push_back(i);
        info.AbsTypes.push_back(item->ItemType());
        if (auto* block = dynamic_cast<qcFormatBlock*>(item.get())) {
            block->GetSize(0, pageValues().PrinterDirty);
        } else if (auto* picture = dynamic_cast<qcImage*>(item.get())) {
            if (picture->ItemChanged() && picture->UseImageBank())
                picture->BankImage(bank->Item(picture->ImageBankKey())->picture());
        }
    }
    return grewTo;
}
