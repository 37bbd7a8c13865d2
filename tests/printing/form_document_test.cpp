/*
 * Turns a window into flowing document items and checks their order, rows, texts, sizes and
 * borders. Each test builds controls at pixel positions, converts the window, and then reads the
 * document's items back by their position, counted from 1. Twips expected in the tests are pixels
 * times 15. Conversions append to the same document, so a test that converts more than once needs
 * a new key each time and finds the later blocks after the earlier ones.
 */
#include "controls/picture_box.h"
#include "document/object_error.h"
#include "tests/printing/form_test.h"

#include <QComboBox>

namespace {

class FormDocumentTest : public FormTest {
protected:
    // With an empty key the items are named after the window, as in frmTestelblNome; a key given
    // here takes the place of that prefix.
    void convert(const QString& key = QString(), bool borders = false, bool backgrounds = false) {
        printerObject->FormDocument(form, key, nullptr, 0, borders, backgrounds);
    }
    // The key, whether the next item stands beside it, and how many following items it spans, item by item.
    struct Flow {
        QString key;
        bool beside;
        int32_t span;
        bool operator==(const Flow&) const = default;
        // GoogleTest finds this by its name and uses it to show a differing item as readable text
        // instead of raw bytes.
        friend void PrintTo(const Flow& flow, std::ostream* out) {
            *out << flow.key << (flow.beside ? " beside" : "") << " span " << flow.span;
        }
    };
    std::vector<Flow> flow() {
        std::vector<Flow> items;
        // The collection counts from 1, so the last index is the count itself.
        for (int32_t i = 1; i <= document().DocumentItems().Count(); ++i) {
            const auto item = document().DocumentItems().Item(i);
            items.push_back({item->Key(), item->VAlignNextItem(), item->BlockSpan()});
        }
        return items;
    }
    QStringList flowingKeys() {
        QStringList keys;
        for (const Flow& item : flow())
            keys << item.key;
        return keys;
    }
};

// The controls are made in the reverse of their reading order, so the expected order can come from
// their positions alone: by row first, then from the left. The left box at 10 pixels gets an
// indent of 150 twips, the right one at 120 pixels gets 1800.
TEST_F(FormDocumentTest, ALabelAboveTwoTextBoxesGivesARowOfOneThenARowOfTwo) {
    textBox(QStringLiteral("txtDireita"), QStringLiteral("Lins"), QRect(120, 40, 100, 20));
    textBox(QStringLiteral("txtEsquerda"), QStringLiteral("Ana"), QRect(10, 40, 100, 20));
    label(QStringLiteral("lblNome"), QStringLiteral("Nome e cidade"), QRect(10, 10, 200, 20));
    convert();
    EXPECT_EQ(flow(),
              (std::vector<Flow>{
                  {"frmTestelblNome", false, 0}, {"frmTestetxtEsquerda", true, 0}, {"frmTestetxtDireita", false, 0}}));
    const auto left = flowingBlock(2);
    EXPECT_EQ(left->Text(), "Ana");
    EXPECT_FLOAT_EQ(left->TopTwip(), 60) << "space above every text block";
    EXPECT_FLOAT_EQ(left->IndentLeftTwip(), 150);
    EXPECT_FLOAT_EQ(left->WidthTwip(), 1500);
    EXPECT_FLOAT_EQ(flowingBlock(3)->IndentLeftTwip(), 1800);
    EXPECT_FALSE(left->ShowBorder());
    EXPECT_FALSE(left->Absolute());
}

TEST_F(FormDocumentTest, TopsWithinOneGridStepFallOnOneRow) {
    // The smallest height is 300 twips: tops 450 and 585 lie on row 1, 600 on row 2.
    label(QStringLiteral("lblA"), QStringLiteral("a"), QRect(10, 30, 100, 20));
    // Nine pixels lower than lblA but still beside it: 585 / 300 and 450 / 300 both give row 1
    // when the fraction is dropped.
    label(QStringLiteral("lblB"), QStringLiteral("b"), QRect(150, 39, 100, 20));
    label(QStringLiteral("lblC"), QStringLiteral("c"), QRect(10, 40, 100, 20));
    convert();
    EXPECT_EQ(flow(),
              (std::vector<Flow>{{"frmTestelblA", true, 0}, {"frmTestelblB", false, 0}, {"frmTestelblC", false, 0}}));
}

// The list is 600 twips tall and the smallest height is 300, so it reaches rows 0 and 1. Its span
// of 2 stands for txt2 and txt3 on row 1; txt1, on the list's own row, is expressed by the beside
// flag. The label at 900 twips begins below the list and is not spanned.
TEST_F(FormDocumentTest, ATallListBoxSpansTheEntriesOfTheRowsItReaches) {
    add<QListWidget>(QStringLiteral("lstDias"), QRect(0, 0, 100, 40))->addItems({"seg", "ter"});
    textBox(QStringLiteral("txt1"), QStringLiteral("1"), QRect(100, 0, 100, 20));
    textBox(QStringLiteral("txt2"), QStringLiteral("2"), QRect(100, 20, 100, 20));
    textBox(QStringLiteral("txt3"), QStringLiteral("3"), QRect(200, 20, 100, 20));
    label(QStringLiteral("lblFim"), QStringLiteral("fim"), QRect(0, 60, 100, 20));
    convert();
    EXPECT_EQ(flow(), (std::vector<Flow>{{"frmTestelstDias", true, 2},
                                         {"frmTestetxt1", false, 0},
                                         {"frmTestetxt2", true, 0},
                                         {"frmTestetxt3", false, 0},
                                         {"frmTestelblFim", false, 0}}));
    // Every entry ends with a line break, the last one too.
    EXPECT_EQ(flowingBlock(1)->Text(), "seg\r\nter\r\n");
}

// A group becomes one entry that keeps the key of its first button, whichever is chosen. Text and
// width come from the chosen button, 150 × 15 = 2250, and fall back to the first button's, 80 × 15
// = 1200, when none is chosen.
TEST_F(FormDocumentTest, AnOptionGroupShowsTheChosenCaptionAtTheChosenButtonsSize) {
    QGroupBox* shift = frame(QStringLiteral("fraTurno"), QRect(10, 10, 300, 100));
    option(QStringLiteral("optManha"), QStringLiteral("Manhã"), QRect(10, 20, 80, 20), shift);
    QRadioButton* night =
        option(QStringLiteral("optNoite"), QStringLiteral("Noite"), QRect(10, 50, 150, 20), shift, true);
    convert(QStringLiteral("a"));
    EXPECT_EQ(flowingKeys(), QStringList({"aoptManha"})) << "the button that made the group's entry";
    EXPECT_EQ(flowingBlock(1)->Text(), "Noite");
    EXPECT_FLOAT_EQ(flowingBlock(1)->WidthTwip(), 2250);
    night->setAutoExclusive(false); // a chosen button of an exclusive group cannot be cleared
    night->setChecked(false);
    convert(QStringLiteral("b"));
    EXPECT_EQ(flowingBlock(2)->Text(), QString::fromUtf8("Manhã")) << "none chosen: the first button's caption";
    EXPECT_FLOAT_EQ(flowingBlock(2)->WidthTwip(), 1200);
}

// Three controls make three blocks for each conversion, so key a owns blocks 1 to 3, b owns 4 to 6
// and c owns 7 to 9. Blocks 4 and 7 are therefore the text box again.
TEST_F(FormDocumentTest, BordersAndBackgroundsFollowTheControls) {
    textBox(QStringLiteral("txtNome"), QStringLiteral("Ana"), QRect(10, 10, 100, 20));
    label(QStringLiteral("lblNome"), QStringLiteral("Nome"), QRect(10, 40, 100, 20));
    add<QComboBox>(QStringLiteral("cboCargo"), QRect(10, 70, 100, 20))->addItem(QStringLiteral("Gerente"));
    convert(QStringLiteral("a"), true, true);
    const auto input = flowingBlock(1);
    EXPECT_TRUE(input->ShowBorder());
    EXPECT_EQ(input->BorderStyle(), border_side::kAll);
    EXPECT_EQ(input->BorderLine(), 1);
    EXPECT_EQ(input->BorderColor(), 0);
    EXPECT_EQ(input->BorderShading(), 0xFFFFFF) << "the box's white, not the window's grey";
    EXPECT_FLOAT_EQ(input->BorderMarginTwip(), 60);
    const auto caption = flowingBlock(2);
    EXPECT_TRUE(caption->ShowBorder());
    // A label gets a border with no line: it draws nothing, yet carries the same 60-twip margin as
    // the framed inputs.
    EXPECT_EQ(caption->BorderLine(), 0);
    EXPECT_EQ(caption->BorderShading(), -1) << "the window's own background";
    EXPECT_FLOAT_EQ(caption->BorderMarginTwip(), 60);
    EXPECT_EQ(flowingBlock(3)->Text(), "Gerente");
    EXPECT_EQ(flowingBlock(3)->BorderLine(), 1);

    convert(QStringLiteral("b"), true, false);
    EXPECT_EQ(flowingBlock(4)->BorderShading(), -1) << "backgrounds only when asked for";
    convert(QStringLiteral("c"), false, true);
    EXPECT_FALSE(flowingBlock(7)->ShowBorder());
    EXPECT_EQ(flowingBlock(7)->BorderShading(), -1);
}

TEST_F(FormDocumentTest, PicturesFlowAtTheirScaledSize) {
    QLabel* stamp = add<QLabel>(QStringLiteral("imgCarimbo"), QRect(20, 10, 40, 40));
    stamp->setPixmap(pixmap(10, 10));
    stamp->setScaledContents(true);
    label(QStringLiteral("lblAo"), QStringLiteral("ao lado"), QRect(100, 10, 100, 20));
    add<PictureBox>(QStringLiteral("picVazia"), QRect(20, 100, 40, 40));
    convert();
    EXPECT_EQ(flowingKeys(), QStringList({"frmTesteimgCarimbo", "frmTestelblAo"})) << "an empty picture is left out";
    const auto picture = asPicture(document().DocumentItems().Item(1));
    // The left position is 20 × 15. The size is the control's 40 × 15 = 600 because the label
    // scales its contents; the pixmap's own 10 pixels would give 150.
    EXPECT_FLOAT_EQ(picture->LeftTwip(), 300);
    EXPECT_FLOAT_EQ(picture->PictureWidthTwip(), 600);
    EXPECT_FLOAT_EQ(picture->PictureHeightTwip(), 600);
    EXPECT_EQ(picture->TopTwip(), 0);
    EXPECT_TRUE(picture->VAlignNextItem());
}

TEST_F(FormDocumentTest, TheSameKeyTwiceFailsAndTwoKeysAppendTheWindowTwice) {
    label(QStringLiteral("lblNome"), QStringLiteral("Ana"), QRect(10, 10, 100, 20));
    document().setScaleMode(scale_mode::kMillimetres);
    convert();
    EXPECT_EQ(pageValues().DocScaleMode, scale_mode::kMillimetres);
    // The second conversion would reuse the key frmTestelblNome, which is refused. The key list
    // further down shows that the failed attempt leaves no item behind.
    EXPECT_EQ(vbErrorOf([&] { convert(); }), ObjectError::kBase + 29103);
    EXPECT_EQ(pageValues().DocScaleMode, scale_mode::kMillimetres) << "also after a failure";
    convert(QStringLiteral("copia"));
    EXPECT_EQ(flowingKeys(), QStringList({"frmTestelblNome", "copialblNome"}));
    EXPECT_TRUE(pageValues().LayoutDirty);
}

TEST_F(FormDocumentTest, AWindowWithoutSizedControlsAddsNothing) {
    // A width of zero is enough to leave a control out, even though it has a height and a text.
    label(QStringLiteral("lblZero"), QStringLiteral("x"), QRect(10, 10, 0, 20));
    convert();
    EXPECT_EQ(document().DocumentItems().Count(), 0);
}

} // namespace
