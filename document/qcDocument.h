#pragma once

#include "document/block_pool.h"
#include "document/page_fitter.h"
#include "document/page_table.h"
#include "document/qcolDocItems.h"
#include "document/shared_texts.h"
#include "platform/heap_policy.h"

#include <QString>
#include <QVariantList>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class ImageBank;
class Picture;
namespace document_file {
class RecordWriter;
struct DocumentContent;
} // namespace document_file
class qcFormatBlock;
class qcTextBlock;

// Kinds of page a header or footer variant applies to (PageType).
namespace page_type {
constexpr int32_t kEveryPage = 0;
constexpr int32_t kFirstPage = 1;
constexpr int32_t kLastPage = 2;
constexpr int32_t kOddPages = 3;
constexpr int32_t kEvenPages = 4;
constexpr int32_t kVariants = 5;
} // namespace page_type

// A print document: its items, templates and shared pictures, its page set-up, its headers and footers, and its
// layout on pages. Report builders make every printout through it; the print engine draws it.
//
// Items. DocumentItems are the flowing items in print order (text blocks, format blocks, pictures), laid out top
// to bottom, side by side where an item asks for the next beside it; AbsoluteItems stand at their Top on page
// AbsPage (0: every page), outside the flow; Templates are the format blocks text blocks and table cells are
// measured and drawn through, by key. Collections hand out shared items: a builder may keep one and style it.
//
// Page set-up. Lengths taken and given by the public members are in the document unit (ScaleMode, program-wide:
// it is DocScaleMode of pageValues()); the document stores twips. The paper comes from the printer(); the
// printable area (pageValues().AvailWidthTwip, AvailHeightTwip) is the paper less the margins, recomputed by
// CalcPrintArea, which pagination runs first.
//
// Layout is lazy. Every setter that changes layout raises pageValues().LayoutDirty, a printer or paper change
// PrinterDirty as well; Pages() lays the whole document out only while one of them is set, and otherwise
// answers the count it holds. Laying out fills the page table (PageInfo per page) and writes into every flowing
// format block the page and position where it starts and ends.
//
// How the renderer draws page n with what is here, without laying out the pages before it again:
//  1. FindPageInfo for n gives the nearest stored record at or before n (pagination stores one for every page
//     it opens): the first item, the start line and position of a block continued from the page before, and
//     the repeated rows.
//  2. GetPageInfo(0) and GetPageInfo(n) list the absolute items to draw (AbsItems are positions in
//     AbsoluteItems). While LayoutDirty is still set, PlaceAbsoluteItems lists them afresh first.
//  3. PrepareHeadFoot(n, n == Pages(), true) (page 1: false, false) sets HeaderHeightTwip, FooterHeightTwip and
//     BodyHeightTwip; PageHeader(n) and PageFooter(n) give the blocks to draw, their fields filled in. The body
//     starts at MarginTopTwip + HeaderHeightTwip and offers BodyHeightTwip; when the record's RepeatOn is set
//     the rows RepeatStart to RepeatEnd are drawn first and take RepeatHeight of it.
//  4. Units from the record's first item: FitPage with the room left, BodyHeightTwip, a PageFit whose LastItem is
//     the record's FirstItem - 1, SplitLine its StartLine and RepeatStart and RepeatEnd its own,
//     RecordPositions false, and NothingPlaced true for the page's first unit only, as pagination passed them.
//     A block continued on the page is drawn from its line StartLine, which begins at StartPos in its text. Draw the
//     unit's items (Row_Height at the start of a row, SpanBlockHeight for an item that spans) and go on while the break
//     code is 0; on 1 draw nothing more; on 2 draw what was fitted (a cut block up to its SplitLine) and stop. Then
//     StorePageInfo for page n + 1 from where the fitting stopped, as pagination did.
class qcDocument {
public:
    // A document in its starting state: unit twips, the printer's paper, margins of 1 cm, one page, and the ten
    // header and footer blocks, none shown.
    qcDocument();
    ~qcDocument();
    qcDocument(const qcDocument&) = delete;
    qcDocument& operator=(const qcDocument&) = delete;

    // ---- Items, templates and the picture bank ----

    qcolDocItems& DocumentItems() { return *m_documentItems; }
    qcolDocItems& AbsoluteItems() { return *m_absoluteItems; }
    qcolDocItems& Templates() { return *m_templates; }
    ::ImageBank& ImageBank() { return *m_imageBank; }

    // The add operations raise before anything changes when the item cannot be added: a key already in the
    // target collection (ObjectError 29103), a template or bank picture that is needed and missing (29101, or
    // the bank's VbError 5), a picture file that cannot be loaded (VbError 53 or 481). BeforeObject, when
    // given, is the place the item takes; otherwise it goes after AfterObject; a place outside the collection
    // appends (qcolDocItems::Add). Absolute items and templates are always appended.

    // A flowing text block drawn through the template `TemplateKey` (its border sides: the template's).
    // `bUseTemplateVAlign` takes the template's VAlignNextItem; `CalculateSize` measures it at once.
    void AddTextBlock(const QString& Text, const QString& TemplateKey, bool KeepWithNext = false,
                      bool bUseTemplateKeepNext = false, bool bVAlignNextItem = false, const QString& sKey = {},
                      std::optional<ItemPlace> BeforeObject = std::nullopt,
                      std::optional<ItemPlace> AfterObject = std::nullopt, bool CalculateSize = false,
                      bool bUseTemplateVAlign = false);
    // A picture shared through the bank under `sKey`: `PictureFromObject` when given, else the file, else none.
    // Leaves LayoutDirty as it is.
    void AddBankImage(const QString& sKey, const Picture* PictureFromObject = nullptr,
                      const QString& LoadFileName = {});
    // A picture item: `PictureFromObject` when given, else the file, else the bank's picture `ImageBankKey`.
    void AddImage(bool bAbsolute, const Picture* PictureFromObject = nullptr, const QString& LoadFileName = {},
                  const QString& ImageBankKey = {}, bool bVAlignNextItem = false, const QString& sKey = {},
                  std::optional<ItemPlace> BeforeObject = std::nullopt,
                  std::optional<ItemPlace> AfterObject = std::nullopt);
    // A format block. The indents make its width; a `Width` above 0 then moves its right indent.
    void AddFormatBlock(const QString& Text, const QString& FontName = QStringLiteral("Arial"), float FontSize = 10,
                        bool FontBold = false, bool FontItalic = false, bool FontUnderline = false,
                        int32_t FontColor = 0, int32_t Align = 0, float IndentLeft = 0, float IndentRight = 0,
                        float Width = 0, bool bVAlignNextItem = false, bool bAbsolute = false,
                        bool KeepWithNext = false, const QString& sKey = {},
                        std::optional<ItemPlace> BeforeObject = std::nullopt,
                        std::optional<ItemPlace> AfterObject = std::nullopt, bool CalculateSize = false);
    // A template (ItemType 2) under `sKey`.
    void AddTemplateBlock(const QString& FontName, float FontSize, const QString& sKey, bool FontBold = false,
                          bool FontItalic = false, bool FontUnderline = false, int32_t FontColor = 0, int32_t Align = 0,
                          float IndentLeft = 0, float IndentRight = 0, float Width = 0, bool bVAlignNextItem = false,
                          bool KeepWithNext = false);
    // Measures a text block through its template and keeps the measure and the template's revision in it.
    void SizeTextBlock(qcTextBlock& block, qcFormatBlock& itsTemplate);
    // Rescales a built document from a printable width of `OriginalWidth` twips to the current one: the indents
    // of format blocks and templates, the left and width of pictures (and fonts with `ScaleFonts`). Text blocks
    // follow their templates; headers, footers, heights and margins stay. `OriginalWidth` 0 raises VbError 11;
    // a current width of 0 or less, or a ratio of exactly 1, rescales nothing.
    void AdjustHorizontal(float OriginalWidth, bool ScaleFonts);

    // ---- Tables ----

    // A row of `Columns` side-by-side format blocks across the printable width, keyed `Key` & 1, `Key` & 2, ...:
    // templates (`CreateTemplates`) or flowing blocks. Each column takes its share of the free width (printable
    // width less the indents and the gaps) by its ratio in `WidthRatios` (whole numbers of at least 1; a value
    // that is missing, not a number or below 1 counts 1). `AutoStyleRowType` not 0 rules the cells, 1 in bold.
    // A key already taken raises ObjectError 29103; the columns made before it stay. Below 1 column, nothing.
    void CreateColumns(int32_t Columns, const QString& Key, bool CreateTemplates, const QString& FontName,
                       float FontSize, int32_t Alignment, float IndentLeft, float IndentRight, int32_t AutoStyleRowType,
                       float GapBetweenColumns, const QVariantList& WidthRatios);
    // One row of cells, text blocks drawn through the templates `Template` & 1, & 2, ...; a cell's key is its
    // template's key & `AppendKey` (none when it is empty). The row ends silently at the first missing template
    // (the grid's table copy passes more values than it has columns). When a cell's key is already taken, no
    // cell of the row is added. `LastRow`: the row does not keep with what follows. Never raises.
    void InsertRow(const QString& Template, const QString& AppendKey, bool LastRow, const QVariantList& CellText);

    // ---- Page set-up ----

    float AvailableWidth(); // recomputes the printable area first
    float AvailableHeight();
    // Margins in the document unit. Setting one stores it, copies it into the program-wide margin and raises
    // LayoutDirty; the printable area follows at the next CalcPrintArea.
    float MarginLeft() const;
    void setMarginLeft(float value);
    float MarginRight() const;
    void setMarginRight(float value);
    float MarginTop() const;
    void setMarginTop(float value);
    float MarginBottom() const;
    void setMarginBottom(float value);
    // The unit of every document's lengths (1 twips, 5 inches, 6 millimetres, 7 centimetres): program-wide.
    int32_t ScaleMode() const;
    void setScaleMode(int32_t value);
    // The paper-size code (9 A4, 1 Letter, ...). Another code than the one held is applied to the printer
    // (ApplyPageSize), raising LayoutDirty and PrinterDirty.
    int32_t PageSize() const { return m_paperSize; }
    void setPageSize(int32_t value);
    // Back to the starting state: items, pictures, headers and footers, the title and the page table dropped.
    // AppName and the program-wide flags stay as they are; the unit goes back to twips.
    void Reset();

    // The sheet and printable size from the printer and the margins. Margins wider than the paper become 5 %
    // of it on both sides, left and right first, then top and bottom; the document keeps the corrected ones.
    void CalcPrintArea();
    // After the print engine changed printer or orientation: the printer's paper is taken, and the items follow
    // the new printable width (AdjustHorizontal).
    void RefreshPageSize();
    // Applies the paper size to the printer (a code it refuses is ignored) and takes the sheet's size.
    void ApplyPageSize();

    // ---- Headers and footers ----
    // Five variants each, by PageType: 0 every page, 1 the first, 2 the last, 3 odd pages, 4 even pages. The
    // first-page variant beats the last-page one, which beats odd and even, which beat every-page.

    // Fills the variant's block. A PageType outside 0 to 4 raises ObjectError 29101 before anything changes.
    void SetHeaderContent(int32_t PageType, const QString& Text, const QString& FontName = QStringLiteral("Arial"),
                          float FontSize = 10, bool FontBold = false, bool FontItalic = false,
                          bool FontUnderline = false, int32_t FontColor = 0, int32_t Align = 0, float IndentLeft = 0,
                          float IndentRight = 0, float Width = 0);
    void SetFooterContent(int32_t PageType, const QString& Text, const QString& FontName = QStringLiteral("Arial"),
                          float FontSize = 10, bool FontBold = false, bool FontItalic = false,
                          bool FontUnderline = false, int32_t FontColor = 0, int32_t Align = 0, float IndentLeft = 0,
                          float IndentRight = 0, float Width = 0);
    // Whether a variant is shown; showing one measures it. A PageType outside 0 to 4 raises VbError 9.
    bool SetHeader(int32_t PageType) const;
    void SetHeader(int32_t PageType, bool ShowHeader);
    bool SetFooter(int32_t PageType) const;
    void SetFooter(int32_t PageType, bool ShowFooter);
    // The variant's block, for styling beyond SetHeaderContent (29101 outside 0 to 4).
    std::shared_ptr<qcFormatBlock> Header(int32_t PageType) const;
    std::shared_ptr<qcFormatBlock> Footer(int32_t PageType) const;
    // Copies text, font, indents, alignment and border of one variant onto another; not its show flag.
    void HeaderCopy(int32_t FromItem, int32_t ToItem);
    void FooterCopy(int32_t FromItem, int32_t ToItem);
    // The "#appname#" field of headers and footers; a reset keeps it.
    QString AppName() const { return m_appName; }
    void setAppName(const QString& value) { m_appName = value; }
    // The report's title, as the top of its pages states it: the PDF's title and the print job's name. Not kept in
    // the document file; a reset clears it.
    QString Title() const { return m_title; }
    void setTitle(const QString& value) { m_title = value; }
    // The name a save of the document proposes: the report's own title with what tells this copy from another
    // (the employee, the department, the period), since several reports share a title on their pages. The title
    // while none is set; a reset clears it.
    QString fileTitle() const { return m_fileTitle.isEmpty() ? m_title : m_fileTitle; }
    void setFileTitle(const QString& value) { m_fileTitle = value; }

    // The variant that applies to `page`, or -1. The last-page variant needs `lastPage`, and with `checkCount`
    // also that the page is the last of Pages().
    int32_t HeaderType(int32_t page, bool lastPage, bool checkCount) const;
    int32_t FooterType(int32_t page, bool lastPage, bool checkCount) const;
    // Measures the header and footer of `page` with its fields and sets HeaderHeightTwip, FooterHeightTwip and
    // BodyHeightTwip (the printable height less both, in whole twips). While the last-page variant is shown,
    // every page reserves the taller of its own variant and the last-page one (page 1 not, when the first-page
    // variant is shown), so the last page, known only once laid out, has room for it: pagination and drawing
    // both call this, and lay out alike. Answers bit 1 when a header applies, 2 when a footer does.
    int32_t PrepareHeadFoot(int32_t page, bool lastPage, bool checkCount);
    // The block to draw at the top (bottom) of `page` with its fields filled in; null when none applies.
    std::shared_ptr<qcFormatBlock> PageHeader(int32_t page);
    std::shared_ptr<qcFormatBlock> PageFooter(int32_t page);

    // ---- The document file ----

    // Writes the whole document (settings, headers and footers, items, templates, pictures) into one file,
    // replaced in one step: a failure leaves the file as it was and raises (VbError 5 for a value the file
    // cannot hold, named in the message, before anything is written; 75 when the file cannot be written).
    // Changes nothing in the document. Answers true.
    bool Save(const QString& FileName);
    // Replaces the document by the one in the file. The document is emptied first (Reset) and takes the file
    // only once the whole of it has been read and checked, so a failure leaves it empty and the printer and
    // page values as the reset left them. A file that is not a document file shows "Unrecognised File Format";
    // one whose text does not begin as a document does loads nothing, without a message; a damaged one raises
    // VbError 321 "O arquivo de documento está danificado (…)"; a missing one VbError 53. Answers true only
    // when the document was loaded. A file saved for another printable width is rescaled to this one
    // (AdjustHorizontal), and the document is laid out again at the next Pages.
    bool Load(const QString& FileName);

    // ---- Pagination and the page table ----

    // The page count, laying the document out first when LayoutDirty or PrinterDirty is set. Window messages run
    // after every unit and page; a call from one of them during a layout answers PagesSoFar(), and a change
    // made meanwhile leaves LayoutDirty set. A failure is reported once (MostraErro, "Pages") and ends the
    // layout with the pages so far. No page beyond 32,000 is opened.
    int16_t Pages();
    int16_t PagesSoFar() const { return m_pageCount; } // without laying out: the progress of a running layout
    int16_t PageInfoCount() const { return m_pageTable.count(); }
    // A copy of record `page`, or of record 0 beyond the table. A negative page raises VbError 9.
    PageInfo GetPageInfo(int32_t page) const;
    void SetPageInfo(int32_t page, const PageInfo& record); // VbError 9 outside the table
    // Records where `page` begins, growing the table to it. Nothing is written when `FirstItem` lies beyond the
    // flowing items; the page's absolute items stay as they were; RepeatHeight counts only with `RepeatOn`.
    void StorePageInfo(int32_t page, int32_t FirstItem, int32_t StartPos, int32_t StartLine, int16_t Spare,
                       int32_t RepeatStart, int32_t RepeatEnd, bool RepeatOn, float RepeatHeight,
                       int32_t StartIndentLeft, int32_t StartIndentRight, int32_t StartAlignment);
    void FindPageInfo(PageStart& start) const;
    // Lists every absolute item in the record of its AbsPage afresh (0: every page; a negative page: nowhere),
    // growing the table to the pages named, and measures what changed. Answers the highest page that made the
    // table grow, or 0.
    int16_t PlaceAbsoluteItems();

    // ---- Fitting items onto a page (PageFitter over this document's items) ----

    float FitPage(int32_t StartItem, float Room, float BodyHeight, PageFit& fit, bool RecordPositions,
                  bool NothingPlaced);
    float Row_Height(int32_t item);
    float SpanBlockHeight(int32_t item, float prior);
    float RepeatHeaderHeight(int32_t first, int32_t last);

private:
    using ShowFlags = std::array<bool, page_type::kVariants>;

    void writeDocumentText(document_file::RecordWriter& writer, std::vector<Picture>& pictures);
    void writeItems(document_file::RecordWriter& writer, qcolDocItems& items, bool flowing,
                    std::vector<Picture>& pictures);
    void takeContent(const document_file::DocumentContent& content, const std::vector<Picture>& pictures);
    void takePageSetUp(const document_file::DocumentContent& content);
    void takePictures(const std::vector<Picture>& pictures);
    void applyOrientation(int32_t orientation); // the printer's too, when it takes it

    void InitDocument();
    void ReleaseDocument();
    void CreateHeadFoot();
    // The font, alignment, indents and width a block is made with, in the order they must be set.
    static void styleBlock(qcFormatBlock& block, const QString& FontName, float FontSize, bool FontBold,
                           bool FontItalic, bool FontUnderline, int32_t FontColor, int32_t Align, float IndentLeft,
                           float IndentRight, float Width);
    // The collections a layout step works on, kept alive while it runs: window messages run in the middle of
    // it, and one of them may reset the document.
    struct KeptItems {
        std::shared_ptr<qcolDocItems> items;
        std::shared_ptr<qcolDocItems> templates;
        std::shared_ptr<::ImageBank> bank;
        PageFitter fitter() const { return PageFitter(*items, *templates, *bank); }
    };
    KeptItems keptItems() const { return {m_documentItems, m_templates, m_imageBank}; }
    struct PassState;
    void layOutPages(const KeptItems& kept, PassState& pass, int& step);
    void fitUnitsOnPage(const KeptItems& kept, PassState& pass, int& step);
    void openNextPage(PassState& pass);
    std::shared_ptr<qcFormatBlock> headFootBlock(const QString& prefix, int32_t PageType) const;
    static int32_t variantFor(const ShowFlags& shown, int32_t page, bool lastPage, bool checkCount, int16_t pageCount);
    float reservedHeight(const ShowFlags& shown, const QString& prefix, int32_t variant, int32_t page);
    float fieldsMeasured(const QString& prefix, int32_t variant, int32_t page);
    std::shared_ptr<qcFormatBlock> withFields(const QString& prefix, int32_t variant, int32_t page);
    void copyHeadFoot(const QString& prefix, int32_t FromItem, int32_t ToItem);
    static size_t variantIndex(int32_t PageType); // VbError 9 outside 0 to 4
    void paginate();
    // A row's column template and the key it was asked by.
    struct ColumnTemplate {
        QString key;
        qcolDocItems::ItemRef item;
    };
    // The column templates of a row's cells, from the first to the last before a cell without one. A table's
    // rows ask for the same templates again and again: the last answer is kept while the templates stay as they
    // were, so a row neither builds its column keys nor searches the document's keys.
    const std::vector<ColumnTemplate>& cellsWithTemplates(const QString& Template, const QVariantList& CellText);
    struct RowTemplates {
        QString name;
        qsizetype cells = 0;
        qcolDocItems::Stamp stamp;
        std::vector<ColumnTemplate> columns;
    };

    // First, so it goes last: the document's memory is all free by then.
    heap_policy::DocumentMemory m_memory;
    std::shared_ptr<qcolDocItems> m_documentItems;
    std::shared_ptr<qcolDocItems> m_absoluteItems;
    std::shared_ptr<qcolDocItems> m_templates;
    std::shared_ptr<qcolDocItems> m_headFoot; // footers 0 to 4, then headers 0 to 4
    std::shared_ptr<::ImageBank> m_imageBank;
    RowTemplates m_lastRow;
    SharedTexts m_cellTexts;
    // The text and format blocks, allocated together: the cells of long tables and their templates are most of a
    // document's items.
    BlockPool m_blocks;
    ShowFlags m_headerShown{};
    ShowFlags m_footerShown{};
    QString m_appName;
    QString m_title;
    QString m_fileTitle;

    int32_t m_paperSize = 0;
    float m_marginLeft = 0; // twips
    float m_marginRight = 0;
    float m_marginTop = 0;
    float m_marginBottom = 0;

    int16_t m_pageCount = 1;
    PageTable m_pageTable;
    bool m_paginating = false;
};
