#include "grid/draw_primitives.h"
#include "grid/text_measure.h"
#include "tests/grid/fake_text_measure.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>

using namespace grid;

namespace {

// One pixel per character: a width of n is the room of n characters.
const FakeTextMeasurer kOnePixel(1, 10);

struct FitCase {
    const char* text;
    int width;
    int maxLines;
    const char* expected;
};

TEST(FitText, BreaksAfterNonLettersAndCutsAtTheLineLimit) {
    const FitCase cases[] = {
        // Fits: trimmed, own line breaks turned into blanks.
        {"  Total  ", 20, -1, "Total"},
        {"Saldo\r\nanterior", 40, 2, "Saldo anterior"},
        // Letters and underscores only: never broken, however narrow.
        {"CUSTOMER_NAME", 3, -1, "CUSTOMER_NAME"},
        {"CUSTOMER_NAME", 3, 2, "CUSTOMER_NAME"},
        // The break point ends the line before the break; the rest moves on.
        {"Hello world foo", 9, -1, "Hello\r\nworld foo"},
        {"Hello world foo", 9, 1, "Hello..."},
        {"Hello world foo", 9, 2, "Hello\r\nworld foo"},
        {"Hello world foo bar", 9, 2, "Hello\r\nworld..."},
        // The character that makes a line too wide may be the break point: it stays at the line's end.
        {"Horas-extras 50%", 8, -1, "Horas-\r\nextras 50\r\n%"},
        // Accented letters are break points too.
        {"Situação atual", 6, -1, "Situaçã\r\no\r\natual"},
        // A line exactly as wide as the room is not broken.
        {"Hello world", 11, 1, "Hello world"},
        {"Hello world", 10, 1, "Hello w..."},
    };
    for (const auto& c : cases) {
        const auto fitted = FitText(QString::fromUtf8(c.text), c.width, c.maxLines, kOnePixel);
        ASSERT_TRUE(fitted.has_value()) << c.text;
        EXPECT_EQ(*fitted, QString::fromUtf8(c.expected)) << c.text << " width " << c.width << " lines " << c.maxLines;
    }
}

TEST(FitText, NoTextWhenTooLittleWouldStandBeforeTheDots) {
    EXPECT_FALSE(FitText(QStringLiteral("Hello"), 10, 0, kOnePixel).has_value());
    EXPECT_FALSE(FitText(QStringLiteral("a b"), 1, 1, kOnePixel).has_value());
    EXPECT_EQ(FitText(QString(), 10, -1, kOnePixel), QString());
}

TEST(HyphenateBrokenWords, MarksAWordCutInTwoWhereTheHyphenFits) {
    const FitCase cases[] = {
        // Cut after an accented letter, with a pixel to spare for the hyphen, or none.
        {"Matrícula", 6, 2, "Matrí-\r\ncula"},
        {"Matrícula", 5, 2, "Matrí\r\ncula"},
        // Broken at a blank, after a hyphen or after a digit: the words are whole.
        {"Saldo do dia", 8, 2, "Saldo do\r\ndia"},
        {"Horas-extras 50%", 8, -1, "Horas-\r\nextras 50\r\n%"},
        // Line by line: the second word's cut line is already wider than the room.
        {"Matrícula do funcionário", 6, -1, "Matrí-\r\ncula\r\ndo\r\nfuncioná\r\nrio"},
        // The dots end the text.
        {"Hello world foo bar", 9, 2, "Hello\r\nworld..."},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const auto fitted = FitText(text, c.width, c.maxLines, kOnePixel);
        ASSERT_TRUE(fitted.has_value()) << c.text;
        EXPECT_EQ(HyphenateBrokenWords(text, *fitted, c.width, kOnePixel), QString::fromUtf8(c.expected))
            << c.text << " width " << c.width;
    }
}

TEST(LayoutText, LinesByFlags) {
    struct Case {
        const char* text;
        int flags;
        int boxWidth;
        QStringList lines;
    };
    const Case cases[] = {
        {"one two three", dt::kSingleLine, 5, {"one two three"}},
        {"one\r\ntwo\nthree", 0, 5, {"one", "two", "three"}},
        {"one\r\ntwo", dt::kSingleLine, 5, {"one\r\ntwo"}},
        {"one two three", dt::kWordBreak, 7, {"one two", "three"}},
        {"one two three", dt::kWordBreak, 3, {"one", "two", "three"}},
        {"a longword b", dt::kWordBreak, 4, {"a", "longword", "b"}},
        {"a longword b", dt::kWordBreak | dt::kWordEllipsis, 4, {"a", "l...", "b"}},
        {"Abcdefgh", dt::kSingleLine | dt::kWordEllipsis, 6, {"Abc..."}},
        {"Abcdefgh", dt::kSingleLine | dt::kWordEllipsis, 8, {"Abcdefgh"}},
        {"Abcdefgh", dt::kSingleLine | dt::kWordEllipsis, 2, {"..."}},
    };
    for (const auto& c : cases) {
        const TextLayout layout = LayoutText(QString::fromLatin1(c.text), c.flags, c.boxWidth, kOnePixel);
        EXPECT_EQ(layout.lines, c.lines) << c.text << " flags " << c.flags;
    }
}

// Counts what it is asked to measure.
class CountingMeasurer : public FakeTextMeasurer {
public:
    using FakeTextMeasurer::FakeTextMeasurer;
    int width(const QString& text) const override {
        ++calls;
        longest = std::max(longest, text.size());
        return FakeTextMeasurer::width(text);
    }
    mutable int calls = 0;
    mutable qsizetype longest = 0;
};

// A cell of 100,000 characters, as another program can store one: the cut is found by halving and measures only what
// the box could ever show, a character to a pixel at most.
TEST(LayoutText, AVeryLongLineIsCutMeasuringOnlyWhatItsBoxCanShow) {
    const CountingMeasurer measurer(7, 13);
    const TextLayout layout =
        LayoutText(QString(100000, u'x'), dt::kSingleLine | dt::kWordEllipsis | dt::kNoPrefix, 140, measurer);
    EXPECT_EQ(layout.lines, QStringList{QString(17, u'x') + QStringLiteral("...")});
    EXPECT_EQ(layout.widths, QList<int>{140});
    EXPECT_LE(measurer.longest, 140 + 6);
    EXPECT_LE(measurer.calls, 12);
}

// Halving finds the longest start that fits in real fonts too, where characters differ in width.
TEST(LayoutText, TheCutOfALongLineKeepsTheLongestStartThatFits) {
    const FontTextMeasurer measurer(QFont(QStringLiteral("DejaVu Sans Condensed"), 8));
    const QString name = QStringLiteral("Álvaro Souza Wilhelmina ").repeated(4000);
    for (const int box : {1, 12, 60, 143, 400}) {
        SCOPED_TRACE(box);
        const QString cut = LayoutText(name, dt::kSingleLine | dt::kWordEllipsis, box, measurer).lines.value(0);
        ASSERT_TRUE(cut.endsWith(QStringLiteral("...")));
        const qsizetype kept = cut.size() - 3;
        EXPECT_EQ(cut.left(kept), name.left(kept));
        if (kept > 0) {
            EXPECT_LE(measurer.width(cut), box);
        }
        EXPECT_GT(measurer.width(name.left(kept + 1) + QStringLiteral("...")), box);
    }
}

TEST(RenderText, MeasuringModeMovesTheRightAndBottomEdges) {
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    const FakeTextMeasurer measurer(7, 13);
    struct Case {
        const char* text;
        int flags;
        PixelRect in;
        PixelRect out;
    };
    const Case cases[] = {
        {"Abc", dt::kCalcRect | dt::kSingleLine, {5, 2, 100, 2}, {5, 2, 26, 15}},
        {"one two three", dt::kCalcRect | dt::kWordBreak, {0, 2, 60, 0}, {0, 2, 49, 28}},
        {"one two three", dt::kCalcRect, {0, 0, 60, 0}, {0, 0, 91, 13}},
        {"", dt::kCalcRect | dt::kWordBreak, {0, 2, 60, 0}, {0, 2, 0, 2}},
        {"", dt::kCalcRect | dt::kSingleLine, {0, 2, 60, 0}, {0, 2, 0, 15}},
    };
    for (const auto& c : cases) {
        PixelRect rect = c.in;
        RenderText(painter, measurer, QString::fromLatin1(c.text), -1, rect, c.flags);
        EXPECT_EQ(rect, c.out) << c.text << " flags " << c.flags;
    }
    PixelRect counted{0, 0, 100, 0};
    RenderText(painter, measurer, QStringLiteral("Abcdef"), 2, counted, dt::kCalcRect | dt::kSingleLine);
    EXPECT_EQ(counted.right, 14);
}

} // namespace
