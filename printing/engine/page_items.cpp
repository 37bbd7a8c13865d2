/*
 * Walks a run of flowing items from first to last, finding the height each takes, drawing it and
 * moving the place on. The row and span state and the height are set first, the item is drawn at
 * the current place, and only then does moveDown read that state to decide where the next item
 * starts. The caller's RunPlace changes on the way, y and remaining by equal and opposite amounts,
 * so their sum stays the bottom of the body.
 */
#include "printing/engine/page_items.h"

#include "document/page_values.h"
#include "document/qcDocument.h"
#include "document/qcFormatBlock.h"
#include "document/qcImage.h"
#include "document/qcTextBlock.h"
#include "printing/engine/draw_services.h"
#include "printing/engine/engine_steps.h"

#include <memory>

namespace {

// The numbered steps a failure is reported at.
namespace step {
constexpr int kTakeItem = 21;
constexpr int kTemplate = 22;
constexpr int kHeight = 23;
constexpr int kDraw = 24;
} // namespace step

// The row and span state of one run.
struct RunState {
    float itemHeight = 0;
    float rowHeight = 0;
    // The current item shares its top with the next one. inRow says the same of the item before,
    // so a row's last item has rowFlag false and inRow true.
    bool rowFlag = false;
    bool inRow = false;
    // Items of the span still to be passed, the spanning one included; 0 outside a span.
    int32_t spanCount = 0;
    bool spanFlag = false;
    float savedY = 0;
    float savedRemaining = 0;
};

class RunDrawing {
public:
    RunDrawing(qcDocument& doc, DrawTarget& target, RunPlace& place, bool draw, int32_t first, int32_t last,
               int32_t cutLine)
        : m_doc(doc), m_target(target), m_place(place), m_draw(draw), m_first(first), m_last(last), m_cutLine(cutLine) {
    }

    void run();

private:
    template <class Step> void guarded(int number, Step action);
    void picture(int32_t i, const qcImage& image);
    void block(int32_t i, const std::shared_ptr<qcItem>& item);
    void openSpan(int32_t i, int32_t span, float height);
    void drawBlock(int32_t i, qcFormatBlock& block);
    void moveDown();

    qcDocument& m_doc;
    DrawTarget& m_target;
    RunPlace& m_place;
    const bool m_draw;
    const int32_t m_first;
    const int32_t m_last;
    const int32_t m_cutLine;
    RunState m_state;
};

template <class Step> void RunDrawing::guarded(int number, Step action) {
    runStep("PrintBlock", number, action);
}

void RunDrawing::run() {
    for (int32_t i = m_first; i <= m_last; ++i) {
        std::shared_ptr<qcItem> item;
        guarded(step::kTakeItem, [&] { item = m_doc.DocumentItems().Item(i); });
        if (item) {
            if (const auto* image = dynamic_cast<const qcImage*>(item.get()))
                picture(i, *image);
            else
                block(i, item);
        }
        moveDown();
        // The flags change only after moveDown, which still reads spanFlag for the item just
        // handled.
        m_state.inRow = m_state.rowFlag;
        m_state.spanFlag = false;
        if (m_place.startPosition == 0) m_place.startLine = 0;
    }
}

// Opens a span over the next `span` items; a negative height is worked out here. With span 2 the
// count starts at 3 and goes 2, 1, 0 as the spanning item and the two after it are passed. The
// last of them, unless it stands beside the next item, takes the place saved here.
void RunDrawing::openSpan(int32_t i, int32_t span, float height) {
    if (span <= 0) return;
    if (height < 0) height = m_doc.SpanBlockHeight(i, m_state.rowHeight);
    m_state.savedY = m_place.y + height;
    m_state.savedRemaining = m_place.remaining - height;
    m_state.spanCount = span + 1;
    m_state.spanFlag = true;
    m_state.itemHeight = height;
}

void RunDrawing::picture(int32_t i, const qcImage& image) {
    m_state.rowFlag = image.VAlignNextItem();
    m_state.spanFlag = false;
    guarded(step::kHeight, [&] {
        if (image.BlockSpan() > 0) openSpan(i, image.BlockSpan(), -1);
        if (m_state.rowFlag && !m_state.inRow) {
            m_state.rowHeight = m_doc.Row_Height(i);
            m_state.itemHeight = m_state.rowHeight;
        } else if (m_state.inRow) {
            m_state.itemHeight = m_state.rowHeight;
        } else {
            // The gap above the picture counts as height: with TopTwip 100 and HeightTwip 1000 it
            // is drawn from y + 100 and the next item starts at y + 1100.
            m_state.itemHeight = image.HeightTwip() + image.TopTwip();
        }
    });
    if (m_draw) PrintImage(image, m_target, m_place.y + image.TopTwip());
}

void RunDrawing::block(int32_t i, const std::shared_ptr<qcItem>& item) {
    std::shared_ptr<qcFormatBlock> block;
    if (const auto* text = dynamic_cast<const qcTextBlock*>(item.get())) {
        m_state.rowFlag = text->VAlignNextItem();
        m_state.itemHeight = text->HeightTwip(); // what a text block without its template takes
        guarded(step::kTemplate, [&] {
            block = asFormatBlock(m_doc.Templates().Item(text->Template()));
            InstallInTemplate(*text, *block);
        });
        // Outside a row or span, the height taken above still makes moveDown leave the text's
        // room.
        if (!block) return;
    } else {
        block = asFormatBlock(item);
        m_state.rowFlag = block->VAlignNextItem();
    }
    guarded(step::kHeight, [&] {
        if (m_state.rowFlag && !m_state.inRow) m_state.rowHeight = m_doc.Row_Height(i);
        // Only the first item can continue from the page before; startPosition alone does not
        // tell, as drawBlock also writes its result there.
        if (i == m_first && m_place.startPosition > 0)
            m_state.itemHeight = BlockRemainingHeight(*block, m_place.startLine);
        else if (block->BlockSpan() > 0)
            openSpan(i, block->BlockSpan(), m_doc.SpanBlockHeight(i, m_state.rowHeight));
        else if (m_state.rowFlag || m_state.inRow)
            m_state.itemHeight = m_state.rowHeight;
        else
            m_state.itemHeight = block->HeightTwip();
    });
    guarded(step::kDraw, [&] { drawBlock(i, *block); });
}

// Clips the block to the room left: a height of 5000 with 3000 remaining ends at top + 3000.
// PrintItem is called even when nothing is to be drawn, since its result says where the block goes
// on.
void RunDrawing::drawBlock(int32_t i, qcFormatBlock& block) {
    const PageValues& page = pageValues();
    const float left = page.MarginLeftTwip + block.IndentLeftTwip();
    const float right = page.PageWidthTwip - block.IndentRightTwip() - page.MarginRightTwip;
    const float top = m_place.y;
    const bool overflows = m_state.itemHeight > m_place.remaining;
    const float height = overflows ? m_place.remaining : m_state.itemHeight;
    // A row taller than a page is cut at the end of the page's body, each cell where its text stops marked.
    const bool cutRow = overflows && (m_state.rowFlag || m_state.inRow);
    const int32_t stop = i == m_last && m_cutLine > 0 ? m_cutLine : cutRow ? kCutWithMark : kEveryLine;
    int32_t line = m_place.startLine;
    const int32_t goesOn =
        PrintItem(block, m_target, m_place.startPosition, line, left, right, top, top + height, m_draw, 0, stop);
    // A cut row goes on nowhere: the next cell begins its own text.
    m_place.startPosition = cutRow ? 0 : goesOn;
    m_place.startLine = m_place.startPosition > 0 ? line : 0;
}

// Outside a span, items beside the next one leave the place alone, so a row moves down once, at
// its last item: three items in a row 900 high leave y unchanged twice, then add 900.
void RunDrawing::moveDown() {
    RunState& s = m_state;
    auto down = [this](float by) {
        m_place.y += by;
        m_place.remaining -= by;
    };
    if (!s.rowFlag && s.spanCount == 0) {
        down(s.itemHeight);
    } else if (s.spanCount == 1) { // the last item of a span: on below it
        if (!s.rowFlag) {
            // Set, not added, so the flow goes on below the spanning item however high the items
            // inside the span were.
            m_place.y = s.savedY;
            m_place.remaining = s.savedRemaining;
        }
        s.spanCount = 0;
    } else if (s.spanCount > 1 && !s.spanFlag && !s.rowFlag) { // an item inside a span
        down(s.itemHeight);
        --s.spanCount;
    } else if (s.spanCount > 1 && s.spanFlag && !s.rowFlag) { // the spanning item: its row's height
        down(s.rowHeight);
        --s.spanCount;
    } else if (s.spanCount > 1) {
        --s.spanCount;
    }
}

} // namespace

void PrintBlock(qcDocument& doc, DrawTarget& target, int32_t firstItem, int32_t lastItem, RunPlace& place, bool draw,
                int32_t cutLine) {
    // With too few items the place is left as it came.
    if (doc.DocumentItems().Count() < firstItem) return;
    RunDrawing(doc, target, place, draw, firstItem, lastItem, cutLine).run();
}
