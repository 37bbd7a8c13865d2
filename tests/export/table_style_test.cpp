// The report table style: the templates of the tabular reports, their widths and look, the heading row repeated
// when asked, and a cell's own markup.
#include "document/page_values.h"
#include "document/qcFormatBlock.h"
#include "export/table_style.h"
#include "tests/export/report_test.h"

namespace {

class TableStyleTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        doc().setScaleMode(6);
    }

    std::shared_ptr<qcFormatBlock> templateAt(const QString& key) { return asFormatBlock(doc().Templates().Item(key)); }

    void insertRow(const QString& family, const QStringList& cells) {
        doc().InsertRow(family, QString(), false, QVariantList(cells.begin(), cells.end()));
    }
};

TEST_F(TableStyleTest, ColumnsTakeTheirRatiosOfThePrintableWidth) {
    const struct {
        std::vector<int32_t> ratios;
        std::vector<double> shares;
    } cases[] = {
        {{45, 35, 20}, {0.45, 0.35, 0.20}},
        {{30, 14, 14, 14}, {30 / 72., 14 / 72., 14 / 72., 14 / 72.}},
    };
    for (const auto& c : cases) {
        doc().Reset();
        doc().setScaleMode(6);
        EstiloTabela(*printer, int32_t(c.ratios.size()), c.ratios);
        const double printable = pageValues().AvailWidthTwip;
        double left = 0;
        for (size_t j = 1; j <= c.shares.size(); ++j) {
            SCOPED_TRACE(j);
            for (const char* family : {"Title", "Data"}) {
                const auto block = templateAt(QString::fromLatin1(family) + QString::number(j));
                EXPECT_NEAR(block->WidthTwip() / printable, c.shares[j - 1], 1e-6);
                EXPECT_NEAR(block->IndentLeftTwip(), left, 0.01);
            }
            left += c.shares[j - 1] * printable;
        }
    }
}

// Headings bold and centred on a grey ground, data left in the first column and right in the others, every cell
// framed; each row's cells side by side.
TEST_F(TableStyleTest, TheTemplatesOfTheStandardLook) {
    EstiloTabela(*printer, 3, {45, 35, 20});
    EXPECT_EQ(
        outlineLinesStarting("template"),
        QStringList({
            "template Title1: Verdana 9 bold, centre, indents 0.0/104.4, width 85.4, border 15 line 1 ground "
            "E0E0E0, beside",
            "template Title2: Verdana 9 bold, centre, indents 85.4/38.0, width 66.5, border 15 line 1 ground "
            "E0E0E0, beside",
            "template Title3: Verdana 9 bold, centre, indents 151.9/0.0, width 38.0, border 15 line 1 ground "
            "E0E0E0",
            "template Data1: Verdana 8, left, indents 0.0/104.4, width 85.4, border 15 line 1 ground none, beside",
            "template Data2: Verdana 8, right, indents 85.4/38.0, width 66.5, border 15 line 1 ground none, "
            "beside",
            "template Data3: Verdana 8, right, indents 151.9/0.0, width 38.0, border 15 line 1 ground none",
        }));
}

// The annual table's variation and a one-column table.
TEST_F(TableStyleTest, OptionsChangeAlignmentBoldAndRepeat) {
    EstiloTabela(*printer, 4, {22, 6, 6, 6}, TableStyleOptions{true, {}, {4}}.align(2, 3, 1));
    EXPECT_EQ(outlineLinesStarting("template Data"),
              QStringList({
                  "template Data1: Verdana 8, left, indents 0.0/85.4, width 104.4, border 15 line 1 ground none, "
                  "beside",
                  "template Data2: Verdana 8, centre, indents 104.4/57.0, width 28.5, border 15 line 1 ground none, "
                  "beside",
                  "template Data3: Verdana 8, centre, indents 132.9/28.5, width 28.5, border 15 line 1 ground none, "
                  "beside",
                  "template Data4: Verdana 8 bold, right, indents 161.4/0.0, width 28.5, border 15 line 1 ground none",
              }));
    EXPECT_TRUE(templateAt("Title1")->PageHeaderRepeatStart());
    EXPECT_TRUE(templateAt("Title4")->PageHeaderRepeatEnd());
    EXPECT_FALSE(templateAt("Title1")->PageHeaderRepeatEnd());

    doc().Reset();
    doc().setScaleMode(6);
    EstiloTabela(*printer, 1, {10});
    EXPECT_EQ(
        outlineLinesStarting("template"),
        QStringList({"template Title1: Verdana 9 bold, centre, indents 0.0/0.0, width 189.9, border 15 line 1 ground "
                     "E0E0E0",
                     "template Data1: Verdana 8, left, indents 0.0/0.0, width 189.9, border 15 line 1 ground none"}));
}

// A table longer than a page: its heading row heads the next page only when the report asks for it.
TEST_F(TableStyleTest, TheHeadingRowIsRepeatedOnlyWhenAsked) {
    for (const bool repeat : {false, true}) {
        SCOPED_TRACE(repeat);
        doc().Reset();
        doc().setScaleMode(6);
        TableStyleOptions options;
        options.repeatHeading = repeat;
        EstiloTabela(*printer, 3, {45, 35, 20}, options);
        insertRow("Title", {" Funcionário", "Departamento", "Saldo"});
        for (int row = 1; row <= 150; ++row)
            insertRow("Data", {QStringLiteral(" Pessoa %1").arg(row), "Vendas", "01:00"});
        ASSERT_GE(doc().Pages(), 2);
        std::vector<QString> top;
        for (const DrawCall& text : textsOnPage(2))
            top.push_back(text.text);
        top.resize(3);
        if (repeat)
            EXPECT_EQ(top, (std::vector<QString>{" Funcionário", "Departamento", "Saldo"}));
        else
            EXPECT_NE(top[0], " Funcionário");
        int headings = 0;
        for (const DrawCall& text : textsOnPage(1))
            if (text.text == "Departamento") ++headings;
        EXPECT_EQ(headings, 1);
    }
}

// The report's own markup at the start of a cell right-aligns and emboldens that cell alone.
TEST_F(TableStyleTest, ACellsOwnMarkupAlignsAndBoldsIt) {
    EstiloTabela(*printer, 2, {50, 50});
    insertRow("Data", {"<ALIGN=RIGHT><B>Total", "10:00"});
    insertRow("Data", {"Ana", "02:00"});
    const std::vector<DrawCall> texts = textsOnPage(1);
    ASSERT_EQ(texts.size(), 4u);
    const auto column = templateAt("Data1");
    const float columnLeft = pageValues().MarginLeftTwip + column->IndentLeftTwip();
    const float columnRight = columnLeft + column->WidthTwip();
    // The text area lies within the border's line and inner margin, a printer pixel each, on either side.
    const float inner = paper.twipsPerPixelX() * 4;
    EXPECT_EQ(texts[0].text, "Total");
    EXPECT_TRUE(texts[0].font.bold);
    EXPECT_NEAR(texts[0].x2, columnRight, inner);
    EXPECT_EQ(texts[2].text, "Ana");
    EXPECT_FALSE(texts[2].font.bold);
    EXPECT_NEAR(texts[2].x1, columnLeft, inner);
}

} // namespace
