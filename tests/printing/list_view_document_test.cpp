/*
 * Checks how a list view becomes templates and text blocks of a document, either as a grid with
 * one row per item or as records with one labelled line per column. The conversion tests build a
 * small ListViewSource, pass it to ListView_Document and read the result back from the document's
 * Templates and DocumentItems. Within a test the document keeps what earlier conversions added, so
 * a second conversion needs another view name. The last test starts from a QTreeWidget and
 * converts through qcPrinter.
 */
#include "document/markup.h"
#include "document/object_error.h"
#include "document/page_values.h"
#include "printing/convert/list_view_document.h"
#include "printing/convert/list_view_source.h"
#include "printing/dialogs/qcPrinter.h"
#include "tests/printing/printing_test.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <set>

namespace {

// A list view "lv" of three columns (Nome, Saldo, Situação) and two employees, in report view.
ListViewSource employees(int columns = 3) {
    ListViewSource view;
    view.Name = QStringLiteral("lv");
    view.columnHeaders =
        QStringList{QStringLiteral("Nome"), QStringLiteral("Saldo"), QString::fromUtf8("Situação")}.mid(0, columns);
    // The first name carries a markup tag on purpose, so that the grid test can tell escaped text
    // from raw text.
    view.listItems = {{QStringLiteral("Ana <B>Lima"), QStringLiteral("12:30"), QString::fromUtf8("Crédito")},
                      {QStringLiteral("Bruno Reis"), QStringLiteral("-3:15"), QString::fromUtf8("Débito")}};
    // Items are cut to the same columns as the headers, so a row never has more cells than the
    // view has columns.
    for (QStringList& item : view.listItems)
        item = item.mid(0, columns);
    return view;
}

class ListViewDocumentTest : public PrintingTest {
protected:
    // Converts with a gap of 100, a row gap of 40 and a margin of 30 twips.
    void convert(const ListViewSource& view, bool records) {
        // Named variables are needed because ListView_Document writes the three lengths back
        // converted to twips.
        float gap = 100;
        float rowGap = 40;
        float margin = 30;
        ListView_Document(*doc, view, records, gap, rowGap, margin);
    }
    // Keys are the view's name, then Head or Item, then the column counted from 1, as in lvHead1.
    std::shared_ptr<qcFormatBlock> templateOf(const QString& key) { return asFormatBlock(doc->Templates().Item(key)); }
    std::shared_ptr<qcTextBlock> textAt(int32_t position) { return asTextBlock(item(position)); }
    // The distinct left positions of the templates.
    std::set<float> templateLefts() {
        // The set merges only exactly equal floats, so its size counts columns only if stacked
        // templates share the very same left position.
        std::set<float> lefts;
        for (int32_t i = 1; i <= doc->Templates().Count(); ++i)
            lefts.insert(asFormatBlock(doc->Templates().Item(i))->IndentLeftTwip());
        return lefts;
    }
};

TEST_F(ListViewDocumentTest, AViewNotInReportViewAddsNothingButTheLengthsComeBackInTwips) {
    doc->setScaleMode(scale_mode::kMillimetres);
    ListViewSource icons = employees();
    icons.reportView = false;
    bool records = false;
    float gap = 2;
    float rowGap = 1;
    float margin = 0.5f;
    ListView_Document(*doc, icons, records, gap, rowGap, margin);
    // The tolerance requires 56.7 twips per millimetre: 2 mm give 113.4, while 1440 / 25.4 would
    // give 113.386 and fail.
    EXPECT_NEAR(gap, 113.4f, 0.001);
    EXPECT_NEAR(rowGap, 56.7f, 0.001);
    EXPECT_NEAR(margin, 28.35f, 0.001);
    // The conversion leaves the document in twips; the millimetres set above do not come back.
    EXPECT_EQ(pageValues().DocScaleMode, scale_mode::kTwips);
    EXPECT_EQ(doc->Templates().Count(), 0);
    EXPECT_EQ(doc->DocumentItems().Count(), 0);
}

TEST_F(ListViewDocumentTest, TheGridHasAHeaderRowAndARowPerItemFittedAsOneTable) {
    // This block takes position 1, so the header cells stand at 2 to 4, the first item at 5 to 7
    // and the second at 8 to 10.
    doc->AddFormatBlock(QStringLiteral("Antes da tabela"));
    convert(employees(), false);
    ASSERT_EQ(doc->Templates().Count(), 6);
    // One block from before, then a header row and two item rows of three cells each.
    ASSERT_EQ(doc->DocumentItems().Count(), 1 + 9);
    EXPECT_EQ(textAt(2)->Text(), "Nome");
    EXPECT_EQ(textAt(2)->Key(), "") << "header cells have no key";
    EXPECT_EQ(textAt(4)->Template(), QString::fromUtf8("lvHead3"));
    EXPECT_EQ(textAt(5)->Key(), "lvI1S1");
    EXPECT_EQ(textAt(5)->Text(), markup::escape(QStringLiteral("Ana <B>Lima"))) << "data, not markup";
    EXPECT_EQ(textAt(10)->Key(), "lvI2S3");
    EXPECT_EQ(textAt(10)->Text(), QString::fromUtf8("Débito"));
    // Rows of three: the third cell of each ends its row.
    for (int32_t position : {2, 3, 5, 6, 8, 9})
        EXPECT_TRUE(textAt(position)->VAlignNextItem()) << position;
    for (int32_t position : {4, 7, 10})
        EXPECT_FALSE(textAt(position)->VAlignNextItem()) << position;

    const auto head = templateOf(QStringLiteral("lvHead1"));
    EXPECT_TRUE(head->FontBold());
    EXPECT_TRUE(head->ShowBorder());
    EXPECT_EQ(head->BorderShading(), 0xC4C4C4);
    EXPECT_FLOAT_EQ(head->BorderMarginTwip(), 30);
    // The row gap of 40 arrives as the top space of the item templates.
    EXPECT_FLOAT_EQ(templateOf(QStringLiteral("lvItem2"))->TopTwip(), 40);
    // Fitted: each column's header and items stand alike, three columns across the printable width.
    for (int t = 1; t <= 3; ++t)
        EXPECT_EQ(templateOf(QStringLiteral("lvHead%1").arg(t))->IndentLeftTwip(),
                  templateOf(QStringLiteral("lvItem%1").arg(t))->IndentLeftTwip())
            << t;
    EXPECT_EQ(templateLefts().size(), 3u);
    EXPECT_EQ(*templateLefts().begin(), 0);
    const auto last = templateOf(QStringLiteral("lvItem3"));
    // The last column must end at the right edge of the printable width; the tolerance absorbs
    // float rounding in the sum.
    EXPECT_NEAR(last->IndentLeftTwip() + last->WidthTwip(), pageValues().AvailWidthTwip, 0.05);
}

TEST_F(ListViewDocumentTest, TheRecordLayoutGivesEveryItemALabelledLinePerColumn) {
    convert(employees(), true);
    ASSERT_EQ(doc->Templates().Count(), 6);
    // Two items of three columns, each with a label and a value. Label and value alternate, so
    // item 2 starts at position 7 and its third value is at 12.
    ASSERT_EQ(doc->DocumentItems().Count(), 12);
    EXPECT_EQ(textAt(1)->Text(), "Nome");
    EXPECT_EQ(textAt(1)->Key(), "") << "the first line of a record has no keys";
    EXPECT_EQ(textAt(2)->Key(), "");
    // From the second column on, a label's key has H before the column and a value's key has a
    // dot.
    EXPECT_EQ(textAt(3)->Key(), "lvI1H2");
    EXPECT_EQ(textAt(4)->Key(), "lvI1.2");
    EXPECT_EQ(textAt(4)->Text(), "12:30");
    EXPECT_EQ(textAt(12)->Key(), "lvI2.3");
    // Two columns: the labels at the left, the values beside them.
    EXPECT_EQ(templateLefts().size(), 2u);
    for (int t = 1; t <= 3; ++t) {
        EXPECT_EQ(templateOf(QStringLiteral("lvHead%1").arg(t))->IndentLeftTwip(), 0) << t;
        EXPECT_GT(templateOf(QStringLiteral("lvItem%1").arg(t))->IndentLeftTwip(), 0) << t;
        EXPECT_FLOAT_EQ(templateOf(QStringLiteral("lvHead%1").arg(t))->TopTwip(), 40) << t;
    }
    EXPECT_FLOAT_EQ(templateOf(QStringLiteral("lvItem2"))->TopTwip(), 40);
    EXPECT_FLOAT_EQ(templateOf(QStringLiteral("lvItem3"))->TopTwip(), 0) << "later value lines keep no gap";
}

TEST_F(ListViewDocumentTest, ARecordLayoutOfOneColumnHasOneLinePerItem) {
    convert(employees(1), true);
    EXPECT_EQ(doc->Templates().Count(), 2);
    // Two items, each with one label and one value.
    EXPECT_EQ(doc->DocumentItems().Count(), 4);
    EXPECT_FLOAT_EQ(templateOf(QStringLiteral("lvItem1"))->TopTwip(), 40);
}

TEST_F(ListViewDocumentTest, AViewWithoutItemsAddsItsTemplatesAndTheGridItsHeaderRow) {
    ListViewSource empty = employees();
    empty.listItems.clear();
    // Records repeat their labels per item, so without items no block is added, though the six
    // templates are.
    convert(empty, true);
    EXPECT_EQ(doc->Templates().Count(), 6);
    EXPECT_EQ(doc->DocumentItems().Count(), 0);
    // A new name is needed because the templates keyed lv are already in the document and would
    // make the second conversion fail.
    empty.Name = QStringLiteral("grid");
    convert(empty, false);
    EXPECT_EQ(doc->DocumentItems().Count(), 3);
    // The header row alone is fitted: its widths follow the headers, no longer a third of the width each.
    const auto first = templateOf(QStringLiteral("gridHead1"));
    const auto last = templateOf(QStringLiteral("gridHead3"));
    EXPECT_NE(first->WidthTwip(), last->WidthTwip());
    EXPECT_NEAR(last->IndentLeftTwip() + last->WidthTwip(), pageValues().AvailWidthTwip, 0.05);
}

TEST_F(ListViewDocumentTest, TheSameViewTwiceFailsOnItsFirstTemplate) {
    convert(employees(), false);
    EXPECT_EQ(vbErrorOf([&] { convert(employees(), false); }), ObjectError::kBase + 29103);
    // Both counts are those of the first conversion: the failing call stops before it adds a
    // template or a block.
    EXPECT_EQ(doc->Templates().Count(), 6);
    EXPECT_EQ(doc->DocumentItems().Count(), 9);
}

TEST_F(ListViewDocumentTest, ATreeWidgetIsReadAsAListView) {
    QTreeWidget tree;
    tree.setObjectName(QStringLiteral("lvFuncionarios"));
    tree.setFont(QFont(QStringLiteral("Tahoma"), 9));
    tree.setHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Saldo")});
    // Items built with the tree as parent are owned and deleted by it.
    new QTreeWidgetItem(&tree, {QStringLiteral("Ana"), QStringLiteral("1:00")});
    // This row has no second text, so cell (2, 2) below reads as empty, as does row 3, which does
    // not exist.
    new QTreeWidgetItem(&tree, {QStringLiteral("Bruno")});
    ListViewSource view = listViewSourceOf(tree);
    EXPECT_EQ(view.Name, "lvFuncionarios");
    EXPECT_TRUE(view.reportView);
    EXPECT_EQ(view.fontName, "Tahoma");
    EXPECT_FLOAT_EQ(view.fontSize, 9);
    EXPECT_EQ(view.columnHeaders, QStringList({"Nome", "Saldo"}));
    EXPECT_EQ(view.cellText(1, 2), "1:00");
    EXPECT_EQ(view.cellText(2, 2), "");
    EXPECT_EQ(view.cellText(3, 1), "");
    tree.setHeaderHidden(true);
    // A hidden header means no report view. The earlier `view` was read before that and still
    // converts below.
    EXPECT_FALSE(listViewSourceOf(tree).reportView);

    qcPrinter printerObject;
    bool records = false;
    float gap = 0;
    float rowGap = 0;
    float margin = 0;
    printerObject.ListView_Document(view, records, gap, rowGap, margin);
    // Two header cells and two rows of two; Bruno's missing balance still gets its block.
    EXPECT_EQ(printerObject.Document().DocumentItems().Count(), 2 + 4);
    EXPECT_EQ(printer().font().name, "Tahoma") << "the printer keeps the view's font name";
}

} // namespace
