/*
 * Exercises how a document builds tables: CreateColumns makes one block per column, keyed by
 * prefix and number, and InsertRow adds one text cell per value for as long as a template with the
 * matching key exists. The fixture sets a fixed printable width, so that column positions can be
 * checked in millimetres, and its helpers find templates by key and cells by position. Columns, or
 * templates added by hand, must be there before a row can use them. Several tests change templates
 * or occupy keys between rows, because a row must follow what the document holds at that moment.
 */
#include "document/object_error.h"
#include "document/units.h"
#include "tests/document/document_object_test.h"

#include <functional>
#include <vector>

namespace {

constexpr int32_t kDuplicateKey = ObjectError::kBase + 29103;

// Tables on a printable width of 190 mm, lengths in millimetres.
class TableTest : public DocumentObjectTest {
protected:
    void SetUp() override {
        DocumentObjectTest::SetUp();
        doc->setScaleMode(scale_mode::kMillimetres);
        // The width is kept in twips, 56.7 to the millimetre: 190 mm are stored as 10773.
        pageValues().AvailWidthTwip = 190 * 56.7f;
    }

    // Makes templates, not document items, because the third argument of CreateColumns is true.
    // Mind the order of the last numbers: this helper takes the gap before the style,
    // CreateColumns the style before the gap.
    void createColumns(int32_t columns, const QString& key, const QVariantList& ratios, float indentLeft = 0,
                       float indentRight = 0, float gap = 0, int32_t style = 0) {
        doc->CreateColumns(columns, key, true, QStringLiteral("Verdana"), 8, 0, indentLeft, indentRight, style, gap,
                           ratios);
    }
    std::shared_ptr<qcFormatBlock> column(const QString& key) { return asFormatBlock(doc->Templates().Item(key)); }
    std::shared_ptr<qcTextBlock> cell(int32_t position) { return asTextBlock(item(position)); }
};

// One input of CreateColumns and the columns it must give. lefts and widths hold one entry per
// column, so column 1 is at index 0; ratios may hold fewer or more entries than there are columns.
struct ColumnCase {
    const char* name;
    int32_t columns;
    QVariantList ratios;
    float indentLeft, indentRight, gap;
    std::vector<float> lefts;
    std::vector<float> widths;
};

TEST_F(TableTest, ColumnsShareTheFreeWidthByTheirRatios) {
    const QVariant notANumber(QStringLiteral("largo"));
    // A column's width is its ratio's share of what indents and gaps leave free. A missing ratio
    // counts 1: {2} for three columns makes 2+1+1, so 95, 47.5 and 47.5 mm. Ratios 1.4 and 2.6
    // round to 1 and 3, so the first column gets 190/4. With indents of 10 and 20 and a gap of 4,
    // 156 mm stay free, 78 for each of two columns, and the second starts at 10+78+4 = 92.
    const ColumnCase cases[] = {
        {"halves", 2, {50, 50}, 0, 0, 0, {0, 95}, {95, 95}},
        {"33, 34 and 33", 3, {33, 34, 33}, 0, 0, 0, {0, 62.7f, 127.3f}, {62.7f, 64.6f, 62.7f}},
        {"one ratio given", 3, {2}, 0, 0, 0, {0, 95, 142.5f}, {95, 47.5f, 47.5f}},
        {"0, negative and text count 1",
         3,
         {0, -4, notANumber},
         0,
         0,
         0,
         {0, 190 / 3.0f, 380 / 3.0f},
         {190 / 3.0f, 190 / 3.0f, 190 / 3.0f}},
        {"ratios rounded to whole numbers",
         2,
         {1.4, QStringLiteral("2.6")},
         0,
         0,
         0,
         {0, 190 / 4.0f},
         {190 / 4.0f, 142.5f}},
        {"indents and gaps", 2, {1, 1}, 10, 20, 4, {10, 10 + 78 + 4}, {78, 78}},
        {"extra ratios ignored", 1, {3, 5}, 0, 0, 0, {0}, {190}},
    };
    int prefix = 0;
    for (const ColumnCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one document and a taken key is refused, so each case gets its own
        // prefix: K1., K2. and so on.
        const QString key = QStringLiteral("K%1.").arg(++prefix);
        createColumns(c.columns, key, c.ratios, c.indentLeft, c.indentRight, c.gap);
        for (int32_t j = 1; j <= c.columns; ++j) {
            const std::shared_ptr<qcFormatBlock> block = column(key + QString::number(j));
            EXPECT_NEAR(block->IndentLeft(), c.lefts[size_t(j - 1)], 0.001) << "column " << j;
            EXPECT_NEAR(block->Width(), c.widths[size_t(j - 1)], 0.001) << "column " << j;
            EXPECT_EQ(block->VAlignNextItem(), j < c.columns); // the last column ends the row
            EXPECT_EQ(block->Key(), key + QString::number(j));
            EXPECT_TRUE(block->IsTemplate());
            EXPECT_FALSE(block->ShowBorder());
        }
    }
}

TEST_F(TableTest, AnAutomaticallyStyledRowIsRuledAndAHeadingRowBold) {
    // The last argument is the style. Styles 1 and 2 both draw the border, but 1 alone makes the
    // font bold.
    createColumns(2, QStringLiteral("Head"), {}, 0, 0, 0, 1);
    createColumns(2, QStringLiteral("Row"), {}, 0, 0, 0, 2);
    for (const QString& key : {QStringLiteral("Head1"), QStringLiteral("Row2")}) {
        EXPECT_TRUE(column(key)->ShowBorder());
        EXPECT_EQ(column(key)->BorderLine(), 1);
        EXPECT_EQ(column(key)->BorderColor(), 0);
    }
    EXPECT_TRUE(column(QStringLiteral("Head2"))->FontBold());
    EXPECT_FALSE(column(QStringLiteral("Row1"))->FontBold());
}

TEST_F(TableTest, ColumnsOfTheDocumentItselfAreFlowingBlocks) {
    // With false as third argument the columns go into the document's items and the templates stay
    // empty.
    doc->CreateColumns(2, QStringLiteral("C"), false, QStringLiteral("Arial"), 10, 2, 0, 0, 0, 0, {});
    ASSERT_EQ(doc->DocumentItems().Count(), 2);
    EXPECT_EQ(doc->Templates().Count(), 0);
    EXPECT_FALSE(blockAt(1)->IsTemplate());
    EXPECT_EQ(blockAt(2)->Alignment(), 2);
    // A count of 0 is accepted without an error and adds nothing.
    doc->CreateColumns(0, QStringLiteral("None"), false, QStringLiteral("Arial"), 10, 0, 0, 0, 0, 0, {});
    EXPECT_EQ(doc->DocumentItems().Count(), 2);
}

TEST_F(TableTest, ColumnsUnderATakenPrefixStopAtTheFirstTakenKey) {
    createColumns(2, QStringLiteral("Col"), {});
    doc->AddTemplateBlock(QStringLiteral("Arial"), 10, QStringLiteral("Other2"));
    // Keys are compared without regard to case: COL1 meets Col1 at the first column, so this call
    // adds nothing.
    EXPECT_EQ(vbErrorOf([&] { createColumns(3, QStringLiteral("COL"), {}); }), kDuplicateKey);
    EXPECT_EQ(vbErrorOf([&] { createColumns(3, QStringLiteral("Other"), {}); }), kDuplicateKey);
    EXPECT_EQ(doc->Templates().Count(), 4); // Col1, Col2, Other2 and the Other1 made before the refusal
    EXPECT_TRUE(doc->Templates().KeyExists(QStringLiteral("Other1")));
}

TEST_F(TableTest, ARowIsOneCellPerTemplateDrawnThroughIt) {
    createColumns(3, QStringLiteral("Row"), {});
    // Values become texts, 12 turning into "12". A null value still counts as a value: it makes an
    // empty cell and does not end the row.
    doc->InsertRow(QStringLiteral("Row"), {}, false, {QStringLiteral("Ana"), 12, QVariant()});
    ASSERT_EQ(doc->DocumentItems().Count(), 3);
    for (int32_t n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const std::shared_ptr<qcTextBlock> c = cell(n);
        EXPECT_EQ(c->Template(), QStringLiteral("Row%1").arg(n));
        EXPECT_TRUE(c->Key().isEmpty());
        EXPECT_TRUE(c->UseTemplateKeepNext());
        EXPECT_EQ(c->VAlignNextItem(), n < 3);
        EXPECT_EQ(c->BorderStyle(), 99);
    }
    EXPECT_EQ(cell(1)->Text(), QStringLiteral("Ana"));
    EXPECT_EQ(cell(2)->Text(), QStringLiteral("12"));
    EXPECT_EQ(cell(3)->Text(), QString());

    // The suffix follows the column number, which gives Row1.x. The true argument marks the
    // table's last row and shows in the row's last cell alone: with two values for three columns
    // that is cell 5, while cell 4 still follows its template.
    doc->InsertRow(QStringLiteral("Row"), QStringLiteral(".x"), true, {QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(cell(4)->Key(), QStringLiteral("Row1.x"));
    EXPECT_TRUE(cell(4)->UseTemplateKeepNext());
    EXPECT_FALSE(cell(5)->UseTemplateKeepNext()); // the last row keeps with nothing
    EXPECT_FALSE(cell(5)->KeepWithNext());
}

struct RowCase {
    const char* name;
    QStringList templates;
    QVariantList cells;
    // The cells the document must hold afterwards, counted from an empty document.
    int32_t added;
};

TEST_F(TableTest, ARowEndsSilentlyAtItsFirstMissingTemplate) {
    const RowCase cases[] = {
        {"templates 1, 2 and 4", {"R1", "R2", "R4"}, {"a", "b", "c", "d"}, 2},
        {"the first template missing", {"R2"}, {"a", "b"}, 0},
        {"no cell values", {"R1"}, {}, 0},
        {"more values than columns", {"R1", "R2"}, {"a", "b", "c", "d", "e"}, 2},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties items and templates alike, so the count starts at 0 and a key such as R1 can be
        // added again.
        doc->Reset();
        for (const QString& key : c.templates)
            doc->AddTemplateBlock(QStringLiteral("Arial"), 10, key);
        // The search goes through R1, R2, R3 in turn. With R1, R2 and R4 present it ends at the
        // missing R3 after two cells, and R4 is not reached.
        doc->InsertRow(QStringLiteral("R"), {}, true, c.cells);
        EXPECT_EQ(doc->DocumentItems().Count(), c.added);
    }
}

// A table's rows reuse the templates the row before them found: every change to the templates must show.
TEST_F(TableTest, ARowFollowsTheTemplatesAsTheyChangeBetweenRows) {
    // A cell takes over its template's VAlignNextItem, so that flag serves here as a mark of which
    // template the cell was made from.
    const auto addTemplate = [&](const char* key, bool beside) {
        doc->AddTemplateBlock(QStringLiteral("Arial"), 10, QString::fromLatin1(key));
        column(QString::fromLatin1(key))->setVAlignNextItem(beside);
    };
    // A change to the templates, then the row inserted after it. The length of besides is also the
    // number of cells expected.
    struct Step {
        const char* name;
        std::function<void()> change;
        QVariantList cells;
        std::vector<bool> besides; // of the cells the row adds
    };
    // The steps build on each other and cannot be reordered. After R2 is removed, the row ends at
    // one cell although R3 is still there; once R1 and R2 are made anew, that same R3 supplies the
    // third cell again.
    const Step steps[] = {
        {"two templates",
         [&] {
             addTemplate("R1", true);
             addTemplate("R2", false);
         },
         {"a", "b", "c"},
         {true, false}},
        {"the same row again", [] {}, {"a", "b", "c"}, {true, false}},
        {"a third template added", [&] { addTemplate("R3", false); }, {"a", "b", "c"}, {true, false, false}},
        {"fewer values", [] {}, {"a"}, {true}},
        {"the second removed", [&] { doc->Templates().Remove(QStringLiteral("R2")); }, {"a", "b", "c"}, {true}},
        {"the first made anew",
         [&] {
             doc->Templates().Remove(QStringLiteral("R1"));
             addTemplate("R1", false);
             addTemplate("R2", true);
         },
         {"a", "b", "c"},
         {false, true, false}},
        {"the templates emptied", [&] { doc->Templates().Clear(); }, {"a", "b"}, {}},
        {"the document made anew",
         [&] {
             doc->Reset();
             addTemplate("R1", true);
         },
         {"a", "b"},
         {true}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // Read after the change, because the last step resets the document and with it the count.
        // Positions start at 1, so the row's first cell is at before + 1.
        const int32_t before = doc->DocumentItems().Count();
        doc->InsertRow(QStringLiteral("R"), {}, false, step.cells);
        ASSERT_EQ(doc->DocumentItems().Count() - before, static_cast<int32_t>(step.besides.size()));
        for (size_t n = 0; n < step.besides.size(); ++n)
            EXPECT_EQ(cell(before + 1 + static_cast<int32_t>(n))->VAlignNextItem(), step.besides[n]) << n;
    }
}

// With one cell refused, the cells after it would slide into its column: the row is left out whole.
TEST_F(TableTest, ARowWhoseCellKeyIsTakenIsNotAdded) {
    createColumns(3, QStringLiteral("Row"), {});
    doc->InsertRow(QStringLiteral("Row"), QStringLiteral("#7"), false, {"a", "b", "c"});
    // A block outside the table takes the key that the second cell of row #8 would need.
    doc->AddFormatBlock(QStringLiteral("x"), QStringLiteral("Arial"), 10, false, false, false, 0, 0, 0, 0, 0, false,
                        false, false, QStringLiteral("Row2#8"));
    doc->InsertRow(QStringLiteral("Row"), QStringLiteral("#7"), false, {"d", "e", "f"});
    // Row1#8 is free, yet not even that first cell may stay behind.
    doc->InsertRow(QStringLiteral("Row"), QStringLiteral("#8"), false, {"g", "h", "i"});
    // Three cells of the first row and the block holding Row2#8.
    EXPECT_EQ(doc->DocumentItems().Count(), 4);
}

// A long table repeats a few short texts in most of its cells: they keep one copy, whatever copies were handed in.
TEST_F(TableTest, CellsOfEqualShortTextsShareOneCopy) {
    createColumns(2, QStringLiteral("Row"), {});
    const QString remark = QStringLiteral("Compensação do feriado de Corpus Christi, combinada com a chefia");
    const auto insertRow = [&] {
        // Texts made afresh for every row, as a grid formats its cells.
        doc->InsertRow(QStringLiteral("Row"), {}, false, {QString::number(8) + QStringLiteral(":00"), QString(remark)});
    };
    insertRow();
    insertRow();
    EXPECT_EQ(cell(1)->Text(), QStringLiteral("8:00"));
    // Cells 1 and 3 are the first column of the two rows. Their texts were built in separate
    // buffers, so one address means one shared copy.
    EXPECT_EQ(cell(1)->Text().constData(), cell(3)->Text().constData());
    // The contents alone are compared: QString(remark) shares its buffer with remark anyway, so
    // equal addresses would prove nothing.
    EXPECT_EQ(cell(4)->Text(), remark);

    cell(3)->setText(QStringLiteral("9:00")); // a cell changed alone
    EXPECT_EQ(cell(1)->Text(), QStringLiteral("8:00"));

    doc->Reset();
    // Reset dropped the templates, and without them the row would add no cell.
    createColumns(2, QStringLiteral("Row"), {});
    insertRow();
    EXPECT_EQ(cell(1)->Text(), QStringLiteral("8:00"));
}

} // namespace
