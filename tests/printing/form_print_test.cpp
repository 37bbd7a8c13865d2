/*
 * Places a window's controls as absolute items on a page and checks their positions, texts, order
 * and later refreshes. Each test builds controls in pixels, calls FormPrint, and looks the items
 * up by the window's name, a dot and the control's name; twips are pixels times 15 unless the
 * window is scaled. FormPrint also stores a list of what it left out, which FormPrint_Update reads
 * when it takes new texts from the controls. An update therefore depends on an earlier placing of
 * the same window.
 */
#include "controls/picture_box.h"
#include "document/markup.h"
#include "document/object_error.h"
#include "tests/printing/form_test.h"

namespace {

// Less a margin of 567 twips on either side this leaves 10,765.2, the printable width that the
// alignment tests below count with.
constexpr float kPaperWidth = 11899.2f; // A4 in twips, as the paper printer gives it
const QString kCheckOpen = QStringLiteral("<FONT=DejaVu Sans>");
// The two spaces separate the mark from the caption, and they stay when the caption is empty.
const QString kCheckClose = QStringLiteral("</FONT>  ");

class FormPrintTest : public FormTest {
protected:
    // The placed items' keys in the order of the absolute items.
    QStringList placedKeys() {
        // The order matters as much as the names, since an item placed earlier lies beneath a
        // later one.
        QStringList keys;
        for (int32_t i = 1; i <= document().AbsoluteItems().Count(); ++i)
            keys << document().AbsoluteItems().Item(i)->Key();
        return keys;
    }
    // The list starts with *H when blocks may grow with their text and with *N when they may not.
    // The names of controls to be passed by follow, each after an asterisk.
    QString storedList() { return printerObject->placedForms().storedList(QStringLiteral("frmTeste")); }
};

// The text box runs from 900 to 2400 twips on the window, and every expected value follows from
// these two edges. A window that fits is moved by the alignment; alignment 3, or a window that is
// too wide, multiplies them by the printable width over the window's width.
TEST_F(FormPrintTest, TheWindowIsFittedToThePrintableWidth) {
    // The left margin stays at 567 twips, so the right one takes up whatever is left beyond
    // 11,000.
    document().setMarginRight(kPaperWidth - 567 - 11000); // a printable width of 11,000 twips
    textBox(QStringLiteral("txtNome"), QStringLiteral("Ana"), QRect(60, 30, 100, 20));
    // The right indent is measured from the right edge of the printable width, not from the
    // block's left: 11,000 - 2400 = 8600 in the first case.
    struct Case {
        int formPixels;
        int32_t FormAlign;
        bool ScaleVertical;
        float x;
        float rightIndent;
        float y;
    };
    const Case cases[] = {
        {600, 0, false, 900, 11000 - 2400, 450},              // 9,000 twips wide: as it is
        {600, 1, false, 1000 + 900, 10000 - 2400, 450},       // centred: 1,000 to the right
        {600, 2, false, 2000 + 900, 9000 - 2400, 450},        // right-aligned
        {600, 3, false, 1100, 11000 - 2400 * 11.0f / 9, 450}, // enlarged to the width
        {600, 3, true, 1100, 11000 - 2400 * 11.0f / 9, 550},  // heights too
        {800, 0, false, 825, 11000 - 2200, 450},              // 12,000 wide: scaled down whatever asked
        {800, 1, false, 825, 11000 - 2200, 450},              //
        {800, 2, true, 825, 11000 - 2200, 450 * 11.0f / 12},  // the scaling asked for by the width
    };
    for (const Case& fitted : cases) {
        // The same window is placed again for each case, and each placing replaces the items of
        // the one before, so the lookup finds the current case's block.
        form.resize(fitted.formPixels, 300);
        printerObject->FormPrint(form, nullptr, fitted.FormAlign, false, 0, false, QString(), fitted.ScaleVertical);
        const auto block = placedBlock(QStringLiteral("frmTeste.txtNome"));
        const QString what = QStringLiteral("%1 px, FormAlign %2").arg(fitted.formPixels).arg(fitted.FormAlign);
        EXPECT_NEAR(block->IndentLeftTwip(), fitted.x, 0.05) << what;
        EXPECT_NEAR(block->IndentRightTwip(), fitted.rightIndent, 0.05) << what;
        EXPECT_NEAR(block->TopTwip(), fitted.y, 0.05) << what;
    }
}

// The positions of all containers around a control add up. For txtNumero that is 750 + 75 + 150 =
// 975 from the left and 600 + 75 + 300 = 975 from the top.
TEST_F(FormPrintTest, AControlInAFrameStandsAtTheFramesPositionPlusItsOwn) {
    QGroupBox* data = frame(QStringLiteral("fraDados"), QRect(50, 40, 300, 100));
    QGroupBox* inner = frame(QStringLiteral("fraInterno"), QRect(5, 5, 200, 80), data);
    textBox(QStringLiteral("txtRua"), QStringLiteral("Rua A"), QRect(10, 20, 100, 20), data);
    textBox(QStringLiteral("txtNumero"), QStringLiteral("12"), QRect(10, 20, 50, 20), inner);
    printerObject->FormPrint(form);
    // Each container's controls follow it, before the controls made later in the container around it.
    EXPECT_EQ(placedKeys(), QStringList({"frmTeste.txtNumero", "frmTeste.txtRua"})) << "frames print nothing";
    EXPECT_FLOAT_EQ(placedBlock(QStringLiteral("frmTeste.txtRua"))->IndentLeftTwip(), 750 + 150);
    EXPECT_FLOAT_EQ(placedBlock(QStringLiteral("frmTeste.txtRua"))->TopTwip(), 600 + 300);
    EXPECT_FLOAT_EQ(placedBlock(QStringLiteral("frmTeste.txtNumero"))->IndentLeftTwip(), 750 + 75 + 150);
    EXPECT_FLOAT_EQ(placedBlock(QStringLiteral("frmTeste.txtNumero"))->TopTwip(), 600 + 75 + 300);
}

// Positions count from the container's own corner, so its place at 20, 50 on the window drops out
// and its top becomes 0. Centring leaves (10,765.2 - 3000) / 2 = 3882.6 twips on its left, and the
// label inside stands another 300 to the right.
TEST_F(FormPrintTest, AParentContainerPrintsOnlyWhatItHoldsFromItsCorner) {
    auto* background = add<PictureBox>(QStringLiteral("picFundo"), QRect(20, 50, 200, 100));
    background->setPicture(pixmap(20, 10).toImage());
    label(QStringLiteral("lblDentro"), QStringLiteral("Dentro"), QRect(20, 10, 80, 20), background);
    label(QStringLiteral("lblFora"), QStringLiteral("Fora"), QRect(250, 10, 80, 20));
    printerObject->FormPrint(form, background, 1);
    // The container is 3,000 twips wide, centred on 10,765.2.
    const float offset = (10765.2f - 3000) / 2;
    EXPECT_EQ(placedKeys(), QStringList({"frmTeste.picFundo", "frmTeste.lblDentro"})) << "the picture beneath";
    EXPECT_NEAR(placedPicture(QStringLiteral("frmTeste.picFundo"))->LeftTwip(), offset, 0.05);
    EXPECT_EQ(placedPicture(QStringLiteral("frmTeste.picFundo"))->TopTwip(), 0);
    EXPECT_NEAR(placedBlock(QStringLiteral("frmTeste.lblDentro"))->IndentLeftTwip(), offset + 300, 0.05);
    EXPECT_EQ(placedBlock(QStringLiteral("frmTeste.lblDentro"))->TopTwip(), 150);
    EXPECT_EQ(storedList(), "*N*lblFora") << "a refresh passes it by too";
}

TEST_F(FormPrintTest, AFrameParentIsMeasuredByItsInnerWidth) {
    QGroupBox* data = frame(QStringLiteral("fraDados"), QRect(0, 0, 300, 100));
    textBox(QStringLiteral("txtRua"), QStringLiteral("Rua A"), QRect(10, 20, 100, 20), data);
    printerObject->FormPrint(form, data, 2);
    // The width inside a group box depends on the widget style, so it is read from the frame
    // rather than written as a number. Right alignment then puts the frame's left edge at 10,765.2
    // less this width.
    const float inner = float(data->contentsRect().width()) * 15;
    ASSERT_GT(inner, 0);
    EXPECT_NEAR(placedBlock(QStringLiteral("frmTeste.txtRua"))->IndentLeftTwip(), 10765.2f - inner + 150, 0.05);
}

// Names in the exclusion list match as a whole, so Text10 does not take Text1 with it. Excluding a
// frame adds the controls it holds to the stored list, which lets a refresh skip them by their own
// names.
TEST_F(FormPrintTest, ExcludedControlsAndEverythingInAnExcludedFrameStayOut) {
    QGroupBox* address = frame(QStringLiteral("fraEndereco"), QRect(10, 100, 300, 100));
    textBox(QStringLiteral("txtRua"), QStringLiteral("Rua A"), QRect(10, 20, 100, 20), address);
    textBox(QStringLiteral("txtCidade"), QStringLiteral("Lins"), QRect(10, 50, 100, 20), address);
    label(QStringLiteral("Text1"), QStringLiteral("um"), QRect(10, 10, 50, 20));
    label(QStringLiteral("Text10"), QStringLiteral("dez"), QRect(10, 40, 50, 20));
    printerObject->FormPrint(form, nullptr, 0, false, 0, false, QStringLiteral("*fraEndereco*Text10"));
    EXPECT_EQ(placedKeys(), QStringList({"frmTeste.Text1"})) << "Text10 listed leaves Text1 in";
    EXPECT_EQ(storedList(), "*N*fraEndereco*Text10*txtRua*txtCidade");
}

TEST_F(FormPrintTest, ControlTextsAreDataAndCheckBoxesShowTheirMark) {
    // Plain text is set so that Qt does not take the <B> for formatting; the characters must reach
    // the page as they stand, hence the escaped text expected below.
    label(QStringLiteral("lblNome"), QStringLiteral("<B>Ana #1"), QRect(10, 10, 100, 20))->setTextFormat(Qt::PlainText);
    label(QStringLiteral("lblRico"), QStringLiteral("<b>Ana</b> &amp; Bia"), QRect(10, 130, 100, 20));
    auto* clear = add<QCheckBox>(QStringLiteral("chkA"), QRect(10, 40, 100, 20));
    auto* ticked = add<QCheckBox>(QStringLiteral("chkB"), QRect(10, 70, 100, 20));
    auto* partly = add<QCheckBox>(QStringLiteral("chkC"), QRect(10, 100, 100, 20));
    // The ampersand marks the shortcut key and is dropped from the printed caption, while the
    // angle brackets are kept and escaped.
    for (QCheckBox* box : {clear, ticked, partly})
        box->setText(QStringLiteral("&Ativo <x>"));
    ticked->setChecked(true);
    partly->setTristate(true);
    partly->setCheckState(Qt::PartiallyChecked);
    auto* days = add<QListWidget>(QStringLiteral("lstDias"), QRect(200, 10, 100, 60));
    days->addItems({QStringLiteral("a"), QStringLiteral("b")});
    add<QListWidget>(QStringLiteral("lstVazia"), QRect(200, 80, 100, 60));
    printerObject->FormPrint(form);

    EXPECT_EQ(placedBlock(QStringLiteral("frmTeste.lblNome"))->Text(), markup::escape(QStringLiteral("<B>Ana #1")));
    EXPECT_EQ(placedBlock(QStringLiteral("frmTeste.lblRico"))->Text(), "Ana & Bia") << "as the label shows it";
    const QString caption = markup::escape(QStringLiteral("Ativo <x>"));
    const std::pair<const char*, QString> marks[] = {{"frmTeste.chkA", QStringLiteral(u"\u2610")},
                                                     {"frmTeste.chkB", QStringLiteral(u"\u2611")},
                                                     {"frmTeste.chkC", QStringLiteral(u"\u2610")}};
    for (const auto& [key, mark] : marks)
        EXPECT_EQ(placedBlock(QString::fromLatin1(key))->Text(), kCheckOpen + mark + kCheckClose + caption) << key;
    EXPECT_EQ(placedBlock(QStringLiteral("frmTeste.lstDias"))->Text(), "a\r\nb\r\n");
    // An empty list still gets its block, with no text in it.
    EXPECT_EQ(placedBlock(QStringLiteral("frmTeste.lstVazia"))->Text(), "");
}

// The block is named after the container, with Opt: before it, and not after a button. With
// nothing chosen its text is empty, unlike in the flowing document, where the first caption steps
// in.
TEST_F(FormPrintTest, TheOptionsOfOneContainerMakeOneBlockWithTheChosenCaption) {
    QGroupBox* shift = frame(QStringLiteral("fraTurno"), QRect(10, 100, 300, 120));
    option(QStringLiteral("optManha"), QStringLiteral("Manhã"), QRect(10, 20, 80, 20), shift);
    QRadioButton* afternoon =
        option(QStringLiteral("optTarde"), QStringLiteral("Tarde"), QRect(10, 45, 150, 20), shift);
    option(QStringLiteral("optNoite"), QStringLiteral("Noite"), QRect(100, 20, 60, 20), shift);
    printerObject->FormPrint(form);
    EXPECT_EQ(placedKeys(), QStringList({"frmTeste.Opt:fraTurno"}));
    auto group = placedBlock(QStringLiteral("frmTeste.Opt:fraTurno"));
    EXPECT_EQ(group->Text(), "");
    afternoon->setChecked(true);
    printerObject->FormPrint(form);
    // Looked up again because the second placing has replaced the block fetched before.
    group = placedBlock(QStringLiteral("frmTeste.Opt:fraTurno"));
    EXPECT_EQ(group->Text(), "Tarde");
    // The frame's 10 pixels and the button's 10 make 20 × 15 = 300; the top is (100 + 20) × 15 =
    // 1800.
    EXPECT_FLOAT_EQ(group->IndentLeftTwip(), 300) << "at the top-left button";
    EXPECT_FLOAT_EQ(group->TopTwip(), 1800);
    EXPECT_NEAR(group->WidthTwip(), 2250, 0.05) << "as wide as the widest";
}

TEST_F(FormPrintTest, PlacingAgainReplacesTheWindowsItems) {
    label(QStringLiteral("lblNome"), QStringLiteral("Ana"), QRect(10, 10, 100, 20));
    printerObject->FormPrint(form);
    printerObject->FormPrint(form);
    EXPECT_EQ(placedKeys(), QStringList({"frmTeste.lblNome"}));
    // The last two arguments are the page and the key. Another key makes a second set of items
    // beside the first, where the same key would have replaced it.
    printerObject->FormPrint(form, nullptr, 0, false, 0, false, QString(), false, 2, QStringLiteral("copia"));
    EXPECT_EQ(placedKeys(), QStringList({"frmTeste.lblNome", "copia.lblNome"}));
    EXPECT_EQ(placedBlock(QStringLiteral("copia.lblNome"))->AbsPage(), 2);
    // Each key stands between asterisks of its own, which is why two of them meet between the
    // names.
    EXPECT_EQ(printerObject->placedForms().FormKeyList(), "*frmTeste**copia*");
}

TEST_F(FormPrintTest, ARefreshNeedsTheWindowPlacedFirst) {
    QLineEdit* name = textBox(QStringLiteral("txtNome"), QStringLiteral("Ana"), QRect(10, 10, 100, 20));
    // Gives the number of the error raised, or 0 when the refresh goes through, so that a missing
    // refusal shows up as a differing number.
    const auto refusal = [&] {
        try {
            printerObject->FormPrint_Update(form);
        } catch (const ObjectError& error) {
            EXPECT_EQ(error.source(), "dAzavize");
            EXPECT_EQ(error.description(),
                      "FormPrint_Update cannot be called.  The document has not be initialised with FormPrint.");
            return error.number();
        }
        return 0;
    };
    EXPECT_EQ(refusal(), ObjectError::kBase + 29998);
    printerObject->FormPrint(form);
    name->setText(QStringLiteral("Bia"));
    printerObject->FormPrint_Update(form);
    EXPECT_EQ(placedBlock(QStringLiteral("frmTeste.txtNome"))->Text(), "Bia");
    // A reset forgets the placed windows along with their items, so a refresh is refused again
    // just as before the first placing.
    printerObject->ResetItems();
    EXPECT_EQ(refusal(), ObjectError::kBase + 29998);
    EXPECT_EQ(document().AbsoluteItems().Count(), 0);
}

// Every control changes between placing and refresh, the excluded one too. That one must not come
// in through the refresh, and the group must follow the newly chosen button under its unchanged
// key.
TEST_F(FormPrintTest, ARefreshTakesTheTextsAndPassesByWhatWasLeftOut) {
    QLineEdit* name = textBox(QStringLiteral("txtNome"), QStringLiteral("Ana"), QRect(10, 10, 100, 20));
    QLineEdit* left = textBox(QStringLiteral("txtFora"), QStringLiteral("x"), QRect(10, 40, 100, 20));
    QGroupBox* shift = frame(QStringLiteral("fraTurno"), QRect(10, 100, 300, 120));
    option(QStringLiteral("optManha"), QStringLiteral("Manhã"), QRect(10, 20, 80, 20), shift, true);
    QRadioButton* night = option(QStringLiteral("optNoite"), QStringLiteral("Noite"), QRect(100, 20, 60, 20), shift);
    auto* ticked = add<QCheckBox>(QStringLiteral("chkAtivo"), QRect(10, 70, 100, 20));
    printerObject->FormPrint(form, nullptr, 0, false, 0, false, QStringLiteral("*txtFora"));
    name->setText(QStringLiteral("<Bia>"));
    left->setText(QStringLiteral("y"));
    night->setChecked(true);
    ticked->setChecked(true);
    printerObject->FormPrint_Update(form);
    EXPECT_EQ(placedBlock(QStringLiteral("frmTeste.txtNome"))->Text(), markup::escape(QStringLiteral("<Bia>")));
    EXPECT_FALSE(document().AbsoluteItems().KeyExists(QStringLiteral("frmTeste.txtFora")));
    EXPECT_EQ(placedBlock(QStringLiteral("frmTeste.Opt:fraTurno"))->Text(), "Noite");
    // The check box has no caption, so the mark and the two spaces are the whole text.
    EXPECT_EQ(placedBlock(QStringLiteral("frmTeste.chkAtivo"))->Text(),
              kCheckOpen + QStringLiteral(u"\u2611") + kCheckClose);
}

// A label of 1,500 × 300 twips whose caption needs three lines of 200 (and the block's inner margin).
class AutoHeightTest : public FormPrintTest {
protected:
    // The label covers 150 to 450 twips from the top. The other controls lie beside it, just above
    // its bottom edge, exactly on it and below it, to show where the moving down begins.
    void SetUp() override {
        FormPrintTest::SetUp();
        notes =
            label(QStringLiteral("lblObs"), QStringLiteral("aaaaaaaaaa bbbbbbbbbb cccccccccc"), QRect(10, 10, 100, 20));
        label(QStringLiteral("lblLado"), QStringLiteral("ao lado"), QRect(200, 10, 100, 20));
        textBox(QStringLiteral("txtAcima"), QStringLiteral("x"), QRect(200, 25, 100, 20)); // top 375
        textBox(QStringLiteral("txtAbaixo"), QStringLiteral("y"), QRect(10, 30, 100, 20)); // top 450, its bottom
        textBox(QStringLiteral("txtMaisAbaixo"), QStringLiteral("z"), QRect(10, 60, 100, 20));
    }
    // The shift is kept apart from the block's top, so a test can read how far an item moved
    // without knowing where it stood.
    float shift(const char* name) { return placedBlock(QStringLiteral("frmTeste.") + name)->TopAdjust(); }

    QLabel* notes = nullptr;
};

TEST_F(AutoHeightTest, AGrownBlockMovesTheWindowsItemsBelowItDown) {
    printerObject->FormPrint(form, nullptr, 0, false, 0, true);
    const auto block = placedBlock(QStringLiteral("frmTeste.lblObs"));
    const float growth = block->HeightTwip() - 300;
    // Three lines of 200 and the inner margin of 4.8 make 604.8, which is 304.8 more than the
    // control's 300.
    EXPECT_NEAR(growth, 3 * 200 + 4.8f - 300, 0.01);
    EXPECT_EQ(shift("lblObs"), 0);
    EXPECT_EQ(shift("lblLado"), 0);
    EXPECT_EQ(shift("txtAcima"), 0);
    // An item whose top equals the label's old bottom, 450, already moves; the one at 375 does
    // not, though the grown label now reaches past it.
    EXPECT_FLOAT_EQ(shift("txtAbaixo"), growth);
    EXPECT_FLOAT_EQ(shift("txtMaisAbaixo"), growth);
    // Zero stands for no limit, which is what lets the block grow.
    EXPECT_EQ(block->MaxHeightTwip(), 0);
    EXPECT_EQ(storedList(), "*H");

    // A refresh works the shifts out anew. Adding to the earlier ones would double them to 609.6.
    printerObject->FormPrint_Update(form);
    EXPECT_FLOAT_EQ(shift("txtAbaixo"), growth) << "the same texts, the same places";
    notes->setText(QStringLiteral("curto"));
    printerObject->FormPrint_Update(form);
    // One line needs 204.8 twips, less than the control's 300, and the items below return to their
    // places without being pulled above them.
    EXPECT_EQ(shift("txtAbaixo"), 0);
}

TEST_F(AutoHeightTest, WithoutItABlockKeepsItsControlsHeight) {
    printerObject->FormPrint(form);
    // Without growing, the control's height of 20 × 15 becomes the block's limit, and nothing
    // below has to move.
    EXPECT_EQ(placedBlock(QStringLiteral("frmTeste.lblObs"))->MaxHeightTwip(), 300);
    EXPECT_EQ(shift("txtAbaixo"), 0);
}

TEST_F(AutoHeightTest, AnotherWindowsItemsAndPicturesStayWhereTheyAre) {
    QWidget other;
    other.setObjectName(QStringLiteral("frmOutro"));
    other.setFont(form.font());
    // At 900 twips this label lies below the one that grows, so just its belonging to another
    // window keeps it in place.
    label(QStringLiteral("lblOutro"), QStringLiteral("outro"), QRect(10, 60, 100, 20), &other);
    printerObject->FormPrint(other);
    // A picture of 10 × 10 pixels stretched over 40 × 40: its own height is not its control's.
    QLabel* stamp = add<QLabel>(QStringLiteral("imgCarimbo"), QRect(300, 100, 40, 40));
    stamp->setPixmap(pixmap(10, 10));
    stamp->setScaledContents(true);
    textBox(QStringLiteral("txtSobCarimbo"), QStringLiteral("w"), QRect(300, 115, 60, 20)); // its picture's bottom
    printerObject->FormPrint(form, nullptr, 0, false, 0, true);
    EXPECT_EQ(placedBlock(QStringLiteral("frmOutro.lblOutro"))->TopAdjust(), 0);
    // If the gap between the pixmap's own 150 twips and the control's 600 counted as growth, this
    // shift would differ from that of the text box under the label.
    EXPECT_FLOAT_EQ(shift("txtSobCarimbo"), shift("txtAbaixo")) << "moved by the label alone";
    EXPECT_NEAR(placedPicture(QStringLiteral("frmTeste.imgCarimbo"))->PictureHeightTwip(), 600, 0.05);
}

TEST_F(FormPrintTest, TheTopOffsetIsInTheCallersUnitWhichStays) {
    document().setScaleMode(scale_mode::kMillimetres);
    label(QStringLiteral("lblNome"), QStringLiteral("Ana"), QRect(10, 0, 100, 20));
    printerObject->FormPrint(form, nullptr, 0, false, 10);
    // The offset of 10 mm is converted at 56.7 twips each, giving 567; the tolerance is too narrow
    // for the unrounded 566.93.
    EXPECT_NEAR(placedBlock(QStringLiteral("frmTeste.lblNome"))->TopTwip(), 567, 0.001);
    // The control's own position still comes from its pixels, whatever unit the document is set
    // to.
    EXPECT_FLOAT_EQ(placedBlock(QStringLiteral("frmTeste.lblNome"))->IndentLeftTwip(), 150);
    EXPECT_EQ(pageValues().DocScaleMode, scale_mode::kMillimetres);
}

TEST_F(FormPrintTest, InputsAreFramedOnRequestAndPasswordsPrintTheirMask) {
    label(QStringLiteral("lblNome"), QStringLiteral("Nome"), QRect(10, 10, 100, 20));
    textBox(QStringLiteral("txtNome"), QStringLiteral("Ana"), QRect(120, 10, 100, 20));
    textBox(QStringLiteral("txtSenha"), QStringLiteral("segredo"), QRect(120, 40, 100, 20))
        ->setEchoMode(QLineEdit::Password);
    printerObject->FormPrint(form, nullptr, 0, true);
    const auto input = placedBlock(QStringLiteral("frmTeste.txtNome"));
    EXPECT_TRUE(input->ShowBorder());
    EXPECT_EQ(input->BorderLine(), 1);
    EXPECT_FLOAT_EQ(input->BorderMarginTwip(), 60);
    EXPECT_FALSE(placedBlock(QStringLiteral("frmTeste.lblNome"))->ShowBorder());
    const QString password = placedBlock(QStringLiteral("frmTeste.txtSenha"))->Text();
    // One mask character for each of the seven letters. The character itself is not compared, as
    // it depends on the widget style.
    EXPECT_EQ(password.size(), 7);
    EXPECT_FALSE(password.contains(QStringLiteral("segredo")));
}

TEST_F(FormPrintTest, AFailingStepIsShownAndThePlacingGoesOn) {
    label(QStringLiteral("lblNome"), QStringLiteral("Ana"), QRect(10, 10, 100, 20));
    label(QStringLiteral("lblIdade"), QStringLiteral("30"), QRect(10, 40, 100, 20));
    // One message for each of the two labels, announced before the call that brings them up.
    for (int i = 0; i < 2; ++i)
        host.expectMessage(QStringLiteral("An unexpected Error Occured: "));
    // The page number 40000 cannot be set on the blocks. Each label reports this once and is
    // placed all the same, at its usual top of 40 × 15 = 600.
    printerObject->FormPrint(form, nullptr, 0, false, 0, false, QString(), false, 40000);
    EXPECT_EQ(placedKeys(), QStringList({"frmTeste.lblNome", "frmTeste.lblIdade"}));
    EXPECT_FLOAT_EQ(placedBlock(QStringLiteral("frmTeste.lblIdade"))->TopTwip(), 600);
}

TEST_F(FormPrintTest, HiddenControlsPrintOnlyWhenAskedFor) {
    label(QStringLiteral("lblNome"), QStringLiteral("Ana"), QRect(10, 10, 100, 20))->hide();
    QGroupBox* hidden = frame(QStringLiteral("fraOculto"), QRect(10, 100, 300, 100));
    label(QStringLiteral("lblDentro"), QStringLiteral("x"), QRect(10, 20, 100, 20), hidden);
    hidden->hide();
    printerObject->FormPrint(form);
    EXPECT_EQ(placedKeys(), QStringList());
    // The label inside the hidden frame is listed although it was not hidden itself; lblNome,
    // hidden directly, is not in the list.
    EXPECT_EQ(storedList(), "*N*lblDentro");
    // The last argument asks for hidden controls, and it reaches those inside a hidden frame as
    // well.
    printerObject->FormPrint(form, nullptr, 0, false, 0, false, QString(), false, 1, QString(), true);
    EXPECT_EQ(placedKeys(), QStringList({"frmTeste.lblNome", "frmTeste.lblDentro"}));
}

} // namespace
