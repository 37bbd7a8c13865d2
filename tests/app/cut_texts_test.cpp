// The measure the window test applies: each kind of text it reads is found cut in a box too small for it, and
// left alone in a box that holds it or where the user never sees it.
#include "controls/button.h"
#include "controls/check_buttons.h"
#include "tests/app/cut_texts.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A short caption for the one-line controls: the roomy boxes of the cases hold it at 250 px wide,
// and it is cut at 60 px and below.
const QString kCaption = QStringLiteral("Saldo final do mês");
// Long enough to need more than one line at 200 px, so the wrapping label's case can keep its
// width and shrink only its height, from 60 to 16 px.
const QString kNotice = QStringLiteral("Horas incluídas com sucesso no dia escolhido...");

// A shown window of 500 x 200 pixels holding `control` at `geometry`; what the measure finds cut in it.
QStringList cutIn(QWidget* control, const QRect& geometry) {
    // The dialog owns the control once it is its parent and deletes it on return. A control passed
    // in is therefore spent after one call, and only the texts, copied out beforehand, outlive it.
    QDialog window;
    window.setObjectName(QStringLiteral("janela"));
    window.setFixedSize(500, 200);
    // The control gets its parent before the window is shown, because Qt shows such children
    // together with their window; one added afterwards would stay hidden and never be measured.
    // With no layout in the dialog, the geometry stays as given.
    control->setParent(&window);
    control->setGeometry(geometry);
    window.show();
    QStringList texts;
    for (const CutText& cut : cutTexts(window))
        texts << cut.text;
    return texts;
}

// Word wrap makes the height the measured side, so this label can be cut in a box of unchanged
// width.
QLabel* wrappingLabel() {
    auto* label = new QLabel(kNotice);
    label->setWordWrap(true);
    return label;
}

// The capital's acute and the cedilla give this text ink both high and low, which is what the
// cases with a low row or field rely on.
const QString kAccented = QStringLiteral("Érica Gonçalves");
const QString kZoomChoice = QStringLiteral("Largura da página");

// A table of one cell that fills the table, so that the cell is as wide and as high as the table's geometry lets it.
QTableWidget* oneCellTable() {
    auto* table = new QTableWidget(1, 1);
    table->setItem(0, 0, new QTableWidgetItem(kAccented));
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    // With both headers stretching, the only column and row take the whole viewport, so a case
    // sets the cell's size through the table's geometry.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Without this the header's default minimum could keep the row higher than the 13 px of the
    // low case, and the accent would not be clipped.
    table->verticalHeader()->setMinimumSectionSize(1);
    table->setFrameShape(QFrame::NoFrame);
    return table;
}

// The first item added becomes the current one, so the box shows "100 %" while the cases expect
// the second item to be reported: items not chosen at the moment are measured too.
QComboBox* comboBox(bool editable) {
    auto* box = new QComboBox;
    box->setEditable(editable);
    box->addItems({QStringLiteral("100 %"), kZoomChoice});
    return box;
}

QMenuBar* menuBar() {
    auto* bar = new QMenuBar;
    // A native menu bar may be drawn by the desktop outside the window, leaving no items in the
    // widget to measure.
    bar->setNativeMenuBar(false);
    for (const char* title : {"&Arquivo", "&Lançamentos", "&Relatórios", "&Suporte técnico"})
        bar->addMenu(QString::fromUtf8(title))->addAction(QStringLiteral("Sair"));
    return bar;
}

// Each case measures the same control twice: in the roomy box nothing at all may be cut, and in
// the small one the expected text must be among the cuts.
TEST(CutTexts, EachKindOfTextIsFoundCutInABoxTooSmall) {
    struct Case {
        const char* kind;
        // A factory instead of a widget, since each call of cutIn destroys the control it was
        // given.
        std::function<QWidget*()> make;
        QRect roomy;
        QRect small;
        QString cut;
    };
    // Usually the small box changes one side only, so the cut has one cause. The label at x = 480
    // keeps its 250 px, but the window ends at 500, which leaves 20 px of it shown.
    const Case cases[] = {
        {"label", [] { return new QLabel(kCaption); }, {0, 0, 250, 30}, {0, 0, 20, 30}, kCaption},
        {"label beyond its window's edge",
         [] { return new QLabel(kCaption); },
         {0, 0, 250, 30},
         {480, 0, 250, 30},
         kCaption},
        {"wrapping label", wrappingLabel, {0, 0, 200, 60}, {0, 0, 200, 16}, kNotice},
        {"button",
         [] { return new Button(QStringLiteral("&Visualizar")); },
         {0, 0, 120, 30},
         {0, 0, 30, 30},
         QStringLiteral("&Visualizar")},
        {"check box", [] { return new CheckBox(kCaption); }, {0, 0, 250, 30}, {0, 0, 60, 30}, kCaption},
        {"option button", [] { return new OptionButton(kCaption); }, {0, 0, 250, 30}, {0, 0, 60, 30}, kCaption},
        {"group box title", [] { return new QGroupBox(kCaption); }, {0, 0, 250, 100}, {0, 0, 40, 100}, kCaption},
        {"menu bar item", menuBar, {0, 0, 500, 30}, {0, 0, 120, 30}, QStringLiteral("&Suporte técnico")},
        {"table cell too narrow", oneCellTable, {0, 0, 200, 30}, {0, 0, 50, 30}, kAccented},
        {"table row too low for the accent", oneCellTable, {0, 0, 200, 30}, {0, 0, 200, 13}, kAccented},
        {"combo box item", [] { return comboBox(false); }, {0, 0, 200, 24}, {0, 0, 90, 24}, kZoomChoice},
        {"item of a combo box typed in", [] { return comboBox(true); }, {0, 0, 200, 24}, {0, 0, 110, 24}, kZoomChoice},
        {"combo box item too low for the accent",
         [] {
             QComboBox* box = comboBox(false);
             box->addItem(kAccented);
             return box;
         },
         {0, 0, 200, 24},
         {0, 0, 200, 12},
         kAccented},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(cutIn(c.make(), c.roomy).join('|'), "");
        // The check is for containment because a small box may cut further texts, as 120 px may do
        // to several menu titles. The control made for the message is built only when the check
        // fails.
        EXPECT_TRUE(cutIn(c.make(), c.small).contains(c.cut)) << cutIn(c.make(), c.small).join('|');
    }
}

TEST(CutTexts, ATextFromTheDatabaseMayBeWiderThanItsBoxButNotCutInHeight) {
    QDialog window;
    window.setFixedSize(500, 200);
    QComboBox* box = comboBox(false);
    box->setParent(&window);
    box->addItem(kAccented);
    window.show();
    // Measures the window anew at each call, so the same shown box can be tried at two sizes.
    const auto textsCut = [&window] {
        QStringList texts;
        for (const CutText& cut : cutTexts(window, {QStringLiteral("Érica")}))
            texts << cut.text;
        return texts;
    };
    box->setGeometry(0, 0, 90, 24);
    // The data entry is just "Érica", yet it excuses the whole item "Érica Gonçalves": holding an
    // entry is enough. The zoom choice holds none and is still reported at 90 px.
    EXPECT_EQ(textsCut(), QStringList({kZoomChoice})) << "the name is let be wider than the box, not the zoom";
    box->setGeometry(0, 0, 90, 12);
    EXPECT_TRUE(textsCut().contains(kAccented)) << "a name is whole in height";
}

TEST(CutTexts, WhatTheUserNeverSeesIsLeftAlone) {
    auto* hidden = new QLabel(kCaption);
    // An explicit hide outlasts both the change of parent and the showing of the window, so the
    // label is still hidden when cutIn measures.
    hidden->hide();
    EXPECT_EQ(cutIn(hidden, {0, 0, 10, 30}), QStringList());
    // The window is 500 px wide, so at x = 600 no part of the label shows, although 10 px would be
    // too narrow for its text.
    EXPECT_EQ(cutIn(new QLabel(kCaption), {600, 0, 10, 30}), QStringList()) << "wholly outside the window";
    EXPECT_EQ(cutIn(new QLabel, {0, 0, 1, 1}), QStringList()) << "no text";
}

TEST(CutTexts, ACutIsDescribedWithItsWindowWidgetTextAndSizes) {
    QDialog window;
    window.setObjectName(QStringLiteral("rlt_Manual"));
    window.setFixedSize(300, 200);
    auto* label = new QLabel(QStringLiteral("Funcionário selecionado"), &window);
    // The label lies wholly inside the window, so the size reported as available is this one
    // unreduced, 7 x 14. The needed size depends on the font, and the checks below leave it open.
    label->setGeometry(0, 0, 7, 14);
    window.show();
    const QStringList lines = describe(cutTexts(window));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("rlt_Manual > QLabel \"Funcionário selecionado\" needs ")))
        << lines[0];
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(", has 7 x 14 px"))) << lines[0];
}

} // namespace
