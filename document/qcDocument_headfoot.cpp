// Headers and footers: five variants each, which one applies to a page, and the room they leave for the body.
#include "document/page_values.h"
#include "document/qcDocument.h"
#include "document/qcFormatBlock.h"
#include "platform/vb_error.h"

#include <algorithm>
#include <cmath>

namespace {

// The string is a function-local static, so each call returns the same object at the same address.
// CreateHeadFoot tells headers from footers by comparing these addresses, so returning by value
// would break it.
const QString& headPrefix() {
    static const QString prefix = QStringLiteral("Head");
    return prefix;
}

const QString& footPrefix() {
    static const QString prefix = QStringLiteral("Foot");
    return prefix;
}

} // namespace

// Makes a block for each variant and files it under prefix and number, such as Foot0 or Head2, the
// footers first. The other members find a block by building that same key again, so the blocks
// must exist before content is set or a layout runs.
void qcDocument::CreateHeadFoot() {
    for (const QString* prefix : {&footPrefix(), &headPrefix()}) {
        for (int32_t variant = 0; variant < page_type::kVariants; ++variant) {
            auto block = m_blocks.make<qcFormatBlock>();
            block->setFontName(QStringLiteral("Arial"));
            block->setFontSize(10);
            block->setUseFieldText(true);
            const QString key = *prefix + QString::number(variant);
            // This compares addresses, not text. Only header blocks carry the key themselves; a
            // footer block is known by its key in the collection alone.
            if (prefix == &headPrefix()) block->setKey(key);
            m_headFoot->Add(block, key);
        }
    }
    // With no flag up, variantFor gives -1 for every page and no room is reserved, although the
    // blocks already exist.
    m_headerShown.fill(false);
    m_footerShown.fill(false);
}

// Joins prefix and number into the collection key, so Head and 3 look up Head3. The number is not
// range-checked here, unlike in variantIndex.
std::shared_ptr<qcFormatBlock> qcDocument::headFootBlock(const QString& prefix, int32_t PageType) const {
    return asFormatBlock(m_headFoot->Item(prefix + QString::number(PageType)));
}

// Guards the flag arrays. The check has to come before the cast, because a negative number would
// turn into a huge unsigned index.
size_t qcDocument::variantIndex(int32_t PageType) {
    if (PageType < 0 || PageType >= page_type::kVariants)
        throw VbError(vb_errors::kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return static_cast<size_t>(PageType);
}

// Fills a header variant without showing it: whether it appears depends on the flag set through
// SetHeader.
void qcDocument::SetHeaderContent(int32_t PageType, const QString& Text, const QString& FontName, float FontSize,
                                  bool FontBold, bool FontItalic, bool FontUnderline, int32_t FontColor, int32_t Align,
                                  float IndentLeft, float IndentRight, float Width) {
    // The pointer returned here is a temporary, so the reference relies on the collection keeping
    // its own share of the block.
    qcFormatBlock& block = *headFootBlock(headPrefix(), PageType);
    block.setText(Text);
    styleBlock(block, FontName, FontSize, FontBold, FontItalic, FontUnderline, FontColor, Align, IndentLeft,
               IndentRight, Width);
    // A new text or font can change the header's height and so the room for the body; the raised
    // flag makes the next Pages call lay the document out again.
    pageValues().LayoutDirty = true;
}

void qcDocument::SetFooterContent(int32_t PageType, const QString& Text, const QString& FontName, float FontSize,
                                  bool FontBold, bool FontItalic, bool FontUnderline, int32_t FontColor, int32_t Align,
                                  float IndentLeft, float IndentRight, float Width) {
    qcFormatBlock& block = *headFootBlock(footPrefix(), PageType);
    block.setText(Text);
    styleBlock(block, FontName, FontSize, FontBold, FontItalic, FontUnderline, FontColor, Align, IndentLeft,
               IndentRight, Width);
    pageValues().LayoutDirty = true;
}

// The overload without a flag is the getter.
bool qcDocument::SetHeader(int32_t PageType) const {
    return m_headerShown[variantIndex(PageType)];
}

// The index check comes first, so a number out of range throws before a flag or a block is
// touched.
void qcDocument::SetHeader(int32_t PageType, bool ShowHeader) {
    m_headerShown[variantIndex(PageType)] = ShowHeader;
    if (ShowHeader) headFootBlock(headPrefix(), PageType)->GetSize();
}

bool qcDocument::SetFooter(int32_t PageType) const {
    return m_footerShown[variantIndex(PageType)];
}

void qcDocument::SetFooter(int32_t PageType, bool ShowFooter) {
    m_footerShown[variantIndex(PageType)] = ShowFooter;
    if (ShowFooter) headFootBlock(footPrefix(), PageType)->GetSize();
}

// Hands out the block the document itself uses, so a change made through the pointer alters the
// variant on each page that shows it.
std::shared_ptr<qcFormatBlock> qcDocument::Header(int32_t PageType) const {
    return headFootBlock(headPrefix(), PageType);
}

std::shared_ptr<qcFormatBlock> qcDocument::Footer(int32_t PageType) const {
    return headFootBlock(footPrefix(), PageType);
}

// Indents travel through the public members, so in the unit of the moment, as the builders set them.
void qcDocument::copyHeadFoot(const QString& prefix, int32_t FromItem, int32_t ToItem) {
    // Both blocks are looked up before anything is written. The shown flags stay as they are, so
    // copying to a hidden variant leaves it hidden.
    const std::shared_ptr<qcFormatBlock> from = headFootBlock(prefix, FromItem);
    const std::shared_ptr<qcFormatBlock> to = headFootBlock(prefix, ToItem);
    to->setText(from->Text());
    to->setFontUnderline(from->FontUnderline());
    to->setFontItalic(from->FontItalic());
    to->setFontBold(from->FontBold());
    to->setFontColor(from->FontColor());
    to->setFontSize(from->FontSize());
    to->setFontName(from->FontName());
    // Width is not copied, because setting the indents works it out from the printable width.
    to->setIndentRight(from->IndentRight());
    to->setIndentLeft(from->IndentLeft());
    to->setAlignment(from->Alignment());
    to->setBorderColor(from->BorderColor());
    to->setBorderShading(from->BorderShading());
    to->setBorderLine(from->BorderLine());
    to->setShowBorder(from->ShowBorder());
    pageValues().LayoutDirty = true;
}

void qcDocument::HeaderCopy(int32_t FromItem, int32_t ToItem) {
    copyHeadFoot(headPrefix(), FromItem, ToItem);
}

void qcDocument::FooterCopy(int32_t FromItem, int32_t ToItem) {
    copyHeadFoot(footPrefix(), FromItem, ToItem);
}

// The first-page variant beats the last-page one, which beats odd or even, which beats every page.
int32_t qcDocument::variantFor(const ShowFlags& shown, int32_t page, bool lastPage, bool checkCount,
                               int16_t pageCount) {
    // The checks run from weakest to strongest, each overwriting the one before, and -1 means
    // nothing is shown. With every-page, odd and last-page variants shown, page 3 of 3 ends as
    // last-page; page 3 of 5 with checkCount set stays odd.
    int32_t variant = shown[page_type::kEveryPage] ? page_type::kEveryPage : -1;
    if (page % 2 == 1 && shown[page_type::kOddPages])
        variant = page_type::kOddPages;
    else if (page % 2 == 0 && shown[page_type::kEvenPages])
        variant = page_type::kEvenPages;
    // lastPage only permits this variant; checkCount additionally demands that the page equals the
    // count. The layout passes lastPage as false and so never picks it, while PageHeader and
    // PageFooter pass both as true.
    if (shown[page_type::kLastPage] && lastPage && (!checkCount || page == pageCount)) variant = page_type::kLastPage;
    if (shown[page_type::kFirstPage] && page == 1) return page_type::kFirstPage;
    return variant;
}

int32_t qcDocument::HeaderType(int32_t page, bool lastPage, bool checkCount) const {
    return variantFor(m_headerShown, page, lastPage, checkCount, m_pageCount);
}

int32_t qcDocument::FooterType(int32_t page, bool lastPage, bool checkCount) const {
    return variantFor(m_footerShown, page, lastPage, checkCount, m_pageCount);
}

// The block is shared by the pages using this variant, so the fields hold one page's values at a
// time. Use the result before asking for another page with the same variant.
std::shared_ptr<qcFormatBlock> qcDocument::withFields(const QString& prefix, int32_t variant, int32_t page) {
    std::shared_ptr<qcFormatBlock> block = headFootBlock(prefix, variant);
    block->SetFields(page, m_pageCount, m_appName);
    return block;
}

// The fields go in before measuring, because the page number and count can change the text and
// with it the height.
float qcDocument::fieldsMeasured(const QString& prefix, int32_t variant, int32_t page) {
    const std::shared_ptr<qcFormatBlock> block = withFields(prefix, variant, page);
    block->GetSize(0, false);
    return block->HeightTwip();
}

// Which page is the last is known only once the document is laid out, so while the last-page variant is shown
// every page keeps room for it (page 1 not, when the first-page variant takes it).
float qcDocument::reservedHeight(const ShowFlags& shown, const QString& prefix, int32_t variant, int32_t page) {
    float height = variant >= 0 ? fieldsMeasured(prefix, variant, page) : 0;
    const bool firstPageVariantRules = page == 1 && shown[page_type::kFirstPage];
    // A header of 240 twips beside a last-page one of 480 keeps 480, and a page with no variant of
    // its own keeps 480 too. When the variant is already the last-page one, it has just been
    // measured.
    if (shown[page_type::kLastPage] && variant != page_type::kLastPage && !firstPageVariantRules)
        height = std::max(height, fieldsMeasured(prefix, page_type::kLastPage, page));
    return height;
}

// Sets the header, footer and body heights that the layout reads straight afterwards to place the
// top of the page and its room. AvailHeightTwip must be current, which is why layOutPages runs
// CalcPrintArea first.
int32_t qcDocument::PrepareHeadFoot(int32_t page, bool lastPage, bool checkCount) {
    PageValues& values = pageValues();
    // Cleared first, so that a failure while measuring does not leave the heights of the page
    // before.
    values.HeaderHeightTwip = 0;
    values.FooterHeightTwip = 0;
    const int32_t header = HeaderType(page, lastPage, checkCount);
    const int32_t footer = FooterType(page, lastPage, checkCount);
    values.HeaderHeightTwip = reservedHeight(m_headerShown, headPrefix(), header, page);
    values.FooterHeightTwip = reservedHeight(m_footerShown, footPrefix(), footer, page);
    // Rounds to whole twips, by default with halves going to the even number: 13000 less a header
    // of 301.5 and no footer gives 12698.5, stored as 12698.
    values.BodyHeightTwip = std::nearbyint(values.AvailHeightTwip - values.HeaderHeightTwip - values.FooterHeightTwip);
    // Bit 1 stands for a header and bit 2 for a footer, so 3 means both and 0 neither.
    return (header >= 0 ? 1 : 0) + (footer >= 0 ? 2 : 0);
}

// Here the last page is recognised by comparing with m_pageCount, so the layout must be finished
// for the answer to be final. Null means the page has no header.
std::shared_ptr<qcFormatBlock> qcDocument::PageHeader(int32_t page) {
    const int32_t variant = HeaderType(page, true, true);
    return variant < 0 ? nullptr : withFields(headPrefix(), variant, page);
}

// Works as PageHeader does, with the footer flags, which may choose a different variant for the
// same page.
std::shared_ptr<qcFormatBlock> qcDocument::PageFooter(int32_t page) {
    const int32_t variant = FooterType(page, true, true);
    return variant < 0 ? nullptr : withFields(footPrefix(), variant, page);
}
