// The grid copied into a document as a table: columns and their widths, alignments, cell texts by type and pattern,
// the heading row, and the failures reported on the way.
#include "document/markup.h"
#include "document/qcFormatBlock.h"
#include "document/qcTextBlock.h"
#include "export/grid_to_table.h"
#include "grid/CellGrid.h"
#include "grid/property_bag.h"
#include "tests/export/report_test.h"

#include <numeric>

namespace {

struct ColumnSpec {
    QString heading;
    float width = 500;
    int32_t alignment = 4;
    int32_t type = 0;
    QString format = {};
    bool visible = true;
};

// A grid as a report window has it: loaded as a running control, with these columns and rows (cells separated by
// tabs).
std::unique_ptr<CellGrid> gridOf(const std::vector<ColumnSpec>& columns, const QStringList& rows) {
    auto grid = std::make_unique<CellGrid>();
    grid->UserControl_ReadProperties(PropertyBag(), true);
    for (const ColumnSpec& c : columns)
        grid->AddColumn(c.heading, c.width, c.alignment, c.type, c.format, QString(), 4, false, 0, c.visible);
    for (const QString& row : rows)
        grid->AddItem(row);
    return grid;
}

// `count` visible columns C1, C2, ... and one row of their numbers.
std::vector<ColumnSpec> numberedColumns(int count) {
    std::vector<ColumnSpec> columns;
    for (int c = 1; c <= count; ++c)
        columns.push_back({QStringLiteral("C%1").arg(c)});
    return columns;
}
QString numberedCells(int count, const QString& letter, const QString& separator) {
    QStringList cells;
    for (int c = 1; c <= count; ++c)
        cells << letter + QString::number(c);
    return cells.join(separator);
}

class GridToTableTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        doc().setScaleMode(6);
    }

    // The table as it stands in the document: one text per row, its cells as shown joined by "|"; a row ends at a
    // cell that places nothing beside it.
    QStringList tableRows() {
        QStringList rows;
        QStringList cells;
        qcolDocItems& items = doc().DocumentItems();
        for (int32_t position = 1; position <= items.Count(); ++position) {
            const auto cell = asTextBlock(items.Item(position));
            cells << markup::shownText(cell->Text());
            if (!cell->VAlignNextItem()) {
                rows << cells.join(QLatin1Char('|'));
                cells.clear();
            }
        }
        return rows;
    }

    std::shared_ptr<qcFormatBlock> templateAt(const QString& key) { return asFormatBlock(doc().Templates().Item(key)); }

    // Each data column's share of the table's width.
    std::vector<double> columnShares(int32_t columns) {
        std::vector<double> widths;
        for (int32_t n = 1; n <= columns; ++n)
            widths.push_back(templateAt(QStringLiteral("Data.%1").arg(n))->WidthTwip());
        const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
        for (double& width : widths)
            width /= total;
        return widths;
    }

    std::vector<int32_t> dataAlignments(int32_t columns) {
        std::vector<int32_t> alignments;
        for (int32_t n = 1; n <= columns; ++n)
            alignments.push_back(templateAt(QStringLiteral("Data.%1").arg(n))->Alignment());
        return alignments;
    }
};

// The Part's cases, each copied with the prefix "" into a new document.
TEST_F(GridToTableTest, ColumnsWidthsAlignmentsAndCellTexts) {
    const QString day = QStringLiteral("dd/mmm");
    const struct {
        const char* name;
        std::vector<ColumnSpec> columns;
        QStringList rows;
        QStringList table;                 // every row of the table, heading first
        std::vector<double> shares = {};   // of the data columns; empty: not checked
        std::vector<int32_t> aligned = {}; // of the data templates; empty: not checked
        const char* box = nullptr;         // a part of the one error report expected
    } cases[] = {
        {"widths 500, 2500, 1000, 1000, 500",
         {{"A", 500}, {"B", 2500}, {"C", 1000}, {"D", 1000}, {"E", 500}},
         {"1\t2\t3\t4\t5"},
         {"A|B|C|D|E", "1|2|3|4|5"},
         {1 / 11., 5 / 11., 2 / 11., 2 / 11., 1 / 11.}},
        {"widths 5 and 15 count 1 each", {{"A", 5}, {"B", 15}}, {"a\tb"}, {"A|B", "a|b"}, {0.5, 0.5}},
        {"a hidden column takes no number",
         {{"A", 500, 4}, {"Oculta", 500, 4, 0, {}, false}, {"C", 1500, 6}},
         {"a\toculto\tc"},
         {"A|C", "a|c"},
         {0.25, 0.75},
         {0, 2}},
        {"no rows: the heading row alone", {{"Dia"}, {"Saldo"}}, {}, {"Dia|Saldo"}},
        {"no visible column: nothing", {{"A", 500, 4, 0, {}, false}}, {"a"}, {}},
        {"alignment codes 4, 6, 5 and 0",
         {{"E"}, {"D", 500, 6}, {"C", 500, 5}, {"Z", 500, 0}},
         {"1\t2\t3\t4"},
         {"E|D|C|Z", "1|2|3|4"},
         {},
         {0, 2, 1, 1}},
        {"check boxes print S or N",
         {{"Texto"}, {"Marca", 500, 5, 3}},
         {"um\t1", "dois\t-1", "três\tTrue", "quatro\ttrue", "cinco\t0", "seis\tFalse", "sete\tFALSE"},
         {"Texto|Marca", "um|S", "dois|S", "três|S", "quatro|S", "cinco|N", "seis|N", "sete|N"}},
        {"a date pattern formats, a text pattern does not",
         {{"Data", 500, 5, 2, day}, {"Texto", 500, 4, 0, day}, {"Número", 500, 6, 1}},
         {"15/01/2026\t15/01/2026\t12,5", "1 -dom\t1 -dom\t"},
         {"Data|Texto|Número", "15/jan|15/01/2026|12,5", "1 -dom|1 -dom|"}},
        {"20 columns",
         numberedColumns(20),
         {numberedCells(20, "v", "\t")},
         {numberedCells(20, "C", "|"), numberedCells(20, "v", "|")}},
        {"21 columns: no table", numberedColumns(21), {numberedCells(21, "v", "\t")}, {}, {}, {}, "Linha: 100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc().Reset();
        doc().setScaleMode(6);
        const auto grid = gridOf(c.columns, c.rows);
        const size_t shown = host.transcript().size();
        if (c.box) host.expectMessage(QString::fromUtf8(c.box));
        modHoralis::GridQP(*grid, *printer, QString(), 0, 0);
        EXPECT_EQ(tableRows(), c.table);
        if (!c.shares.empty()) {
            const std::vector<double> shares = columnShares(int32_t(c.shares.size()));
            for (size_t n = 0; n < shares.size(); ++n)
                EXPECT_NEAR(shares[n], c.shares[n], 1e-6) << "column " << n + 1;
        }
        if (!c.aligned.empty()) {
            EXPECT_EQ(dataAlignments(int32_t(c.aligned.size())), c.aligned);
        }
        if (c.table.isEmpty()) {
            EXPECT_EQ(doc().Templates().Count(), 0);
        }
        EXPECT_EQ(host.transcript().size() - shown, c.box ? 1u : 0u);
        EXPECT_FALSE(host.waitCursor()) << "the pointer is the default again";
    }
}

// The templates as the Part's table gives them, and the table after what the document already held.
TEST_F(GridToTableTest, TheTemplatesAndCellsOfASmallTable) {
    doc().AddFormatBlock(QStringLiteral("Antes"));
    const auto grid = gridOf({{"Dia", 1000, 5, 2, "dd/mmm"}, {"Saldo", 3000, 6}}, {"02/03/2009\t-00:30"});
    modHoralis::GridQP(*grid, *printer, QString(), 5, 10);
    EXPECT_EQ(documentOutline(doc()).mid(1),
              QStringList({
                  "template Title.1: Verdana 9 bold, centre, indents 5.0/141.1, width 43.7, border 15 line 1 ground "
                  "E0E0E0, beside",
                  "template Title.2: Verdana 9 bold, centre, indents 48.7/10.0, width 131.1, border 15 line 1 ground "
                  "E0E0E0",
                  "template Data.1: Verdana 8, centre, indents 5.0/141.1, width 43.7, border 15 line 1 ground none, "
                  "beside",
                  "template Data.2: Verdana 8, right, indents 48.7/10.0, width 131.1, border 15 line 1 ground none",
                  "format \"Antes\": Arial 10, left, indents 0.0/0.0, width 189.9",
                  "text [Title.1] \"Dia\": beside",
                  "text [Title.2] \"Saldo\"",
                  "text [Data.1] \"02/mar\": beside",
                  "text [Data.2] \"-00:30\"",
              }));
}

TEST_F(GridToTableTest, TheHeadingRowIsPrintedWhereTheTableBeginsOnly) {
    QStringList rows;
    for (int day = 1; day <= 200; ++day)
        rows << QStringLiteral("%1\t08:00").arg(day);
    const auto grid = gridOf({{"Dia"}, {"Trabalhado"}}, rows);
    modHoralis::GridQP(*grid, *printer, QString(), 0, 0);
    ASSERT_GE(doc().Pages(), 2);
    const auto headingsOn = [&](int32_t page) {
        int headings = 0;
        for (const DrawCall& text : textsOnPage(page))
            if (text.text == "Trabalhado") ++headings;
        return headings;
    };
    EXPECT_EQ(headingsOn(1), 1);
    EXPECT_EQ(headingsOn(2), 0);
}

// Headings and cells are data: a tag, a size or a field in them prints as typed, in the table's own font.
TEST_F(GridToTableTest, DataIsNeverMarkup) {
    const auto grid = gridOf({{"</B>Nome"}, {"Obs"}}, {"<B>x\t<SIZE=200>y", "#PageNumber#\tLoja #1 <ALIGN=RIGHT>"});
    modHoralis::GridQP(*grid, *printer, QString(), 0, 0);
    std::vector<QString> drawn;
    for (const DrawCall& text : textsOnPage(1)) {
        drawn.push_back(text.text);
        EXPECT_EQ(text.font.size, text.text == "</B>Nome" || text.text == "Obs" ? 9 : 8) << text.text;
        EXPECT_EQ(text.font.bold, text.text == "</B>Nome" || text.text == "Obs") << text.text;
    }
    EXPECT_EQ(drawn, (std::vector<QString>{"</B>Nome", "Obs", "<B>x", "<SIZE=200>y", "#PageNumber#",
                                           "Loja #1 <ALIGN=RIGHT>"}));
    EXPECT_EQ(tableRows().at(1), "<B>x|<SIZE=200>y");
    EXPECT_TRUE(documentOutline(doc()).contains("text [Data.1] \"\\<B>x\": beside"));
}

TEST_F(GridToTableTest, TheGridIsOnlyRead) {
    const auto grid = gridOf({{"Dia", 800, 5, 2, "dd/mmm"}, {"Ativo", 400, 5, 3}, {"Oculta", 500, 4, 0, {}, false}},
                             {"15/01/2026\tTrue\tx", "16/01/2026\t0\ty"});
    const auto snapshot = [&] {
        QStringList state;
        for (int32_t c = 0; c < grid->Cols(); ++c)
            state << QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(grid->ColHeading(c))
                         .arg(double(grid->ColWidth(c)))
                         .arg(grid->ColAlignment(c))
                         .arg(grid->ColFormat(c))
                         .arg(grid->ColVisible(c));
        for (int32_t r = 0; r < grid->Rows(); ++r)
            for (int32_t c = 0; c < grid->Cols(); ++c)
                state << grid->CellText(r, c);
        return state;
    };
    const QStringList before = snapshot();
    modHoralis::GridQP(*grid, *printer, QString(), 0, 0);
    EXPECT_EQ(snapshot(), before);
}

// A check-box text that reads as no Boolean prints an empty cell, never the row above's S or N, and the table says
// so once; the pointer is the default afterwards whatever it was before.
TEST_F(GridToTableTest, AnUnreadableCheckBoxIsEmptyAndReportedOnce) {
    const auto grid = gridOf({{"Nome"}, {"Ativo", 500, 5, 3}}, {"Ana\t1", "Bia\ttalvez", "Caio\t", "Davi\t0"});
    host.setWaitCursor(true);
    host.expectMessage("PROBLEMA OCORRIDO:\r\nType mismatch: 2 célula(s)");
    modHoralis::GridQP(*grid, *printer, QString(), 0, 0);
    EXPECT_EQ(tableRows(), QStringList({"Nome|Ativo", "Ana|S", "Bia|", "Caio|", "Davi|N"}));
    ASSERT_EQ(host.transcript().size(), 1u);
    const QString report = host.transcript().front().text;
    EXPECT_TRUE(report.contains("Núm.: 13")) << report;
    EXPECT_TRUE(report.contains("Local : GridQP")) << report;
    EXPECT_TRUE(report.contains("Área : Módulo Mod_Funcoes_Dazavize")) << report;
    EXPECT_TRUE(report.contains("linha 2, coluna \"Ativo\", texto \"talvez\"")) << report;
    EXPECT_TRUE(report.endsWith("Linha: 1260")) << report;
    EXPECT_FALSE(host.waitCursor());
}

// Each table of one document has its own prefix; x1 and x11 never meet.
TEST_F(GridToTableTest, PrefixesKeepTheTablesOfOneDocumentApart) {
    const auto first = gridOf({{"A"}, {"B"}}, {"a\tb"});
    const auto second = gridOf({{"C"}}, {"c"});
    modHoralis::GridQP(*first, *printer, QStringLiteral("x1"), 0, 0);
    modHoralis::GridQP(*second, *printer, QStringLiteral("x11"), 0, 0);
    QStringList keys;
    for (int32_t position = 1; position <= doc().Templates().Count(); ++position)
        keys << doc().Templates().Item(position)->Key();
    EXPECT_EQ(keys, QStringList({"Titlex1.1", "Titlex1.2", "Datax1.1", "Datax1.2", "Titlex11.1", "Datax11.1"}));
    EXPECT_EQ(tableRows(), QStringList({"A|B", "a|b", "C", "c"}));
}

} // namespace
