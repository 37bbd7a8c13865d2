/*
 * Checks that SharedTexts gives equal short texts one stored copy, by comparing the addresses of
 * their characters as well as the contents. Texts go in as separate buffers, so equal addresses
 * can come from nowhere but the store.
 */
#include "document/shared_texts.h"

#include <gtest/gtest.h>

namespace {

// Given a pointer and a length, QString copies the characters into a buffer of its own; a plain
// copy would share the argument's.
QString freshCopy(const QString& text) {
    return QString(text.constData(), text.size());
}

TEST(SharedTextsTest, EqualShortTextsShareTheFirstCopy) {
    SharedTexts texts;
    const QString first = texts.shared(freshCopy(QStringLiteral("08:00")));
    const QString second = texts.shared(freshCopy(QStringLiteral("08:00")));
    EXPECT_EQ(second, QStringLiteral("08:00"));
    EXPECT_EQ(first.constData(), second.constData());

    texts.clear();
    const QString afterClear = texts.shared(freshCopy(QStringLiteral("08:00")));
    EXPECT_EQ(afterClear, QStringLiteral("08:00"));
    // first still holds its buffer, so that address cannot have been reused and a different one
    // proves a new copy.
    EXPECT_NE(afterClear.constData(), first.constData());
}

// Texts that are not kept still come back whole: long ones, and new ones once the limit is reached.
TEST(SharedTextsTest, TextsNotKeptComeBackAsTheyAre) {
    SharedTexts texts;
    const QString longText(200, QLatin1Char('x'));
    const QString longCopy = texts.shared(freshCopy(longText));
    EXPECT_EQ(longCopy, longText);
    EXPECT_NE(texts.shared(freshCopy(longText)).constData(), longCopy.constData());
    EXPECT_TRUE(texts.shared(QString()).isNull());
    EXPECT_TRUE(texts.shared(QStringLiteral("")).isEmpty());

    for (int n = 0; n < 10000; ++n) {
        const QString number = QString::number(n);
        ASSERT_EQ(texts.shared(freshCopy(number)), number) << n;
    }
    const QString late = texts.shared(freshCopy(QStringLiteral("9999")));
    EXPECT_EQ(late, QStringLiteral("9999"));
    // Kept before the limit was reached, 0 is still shared after it.
    EXPECT_EQ(texts.shared(freshCopy(QStringLiteral("0"))).constData(),
              texts.shared(freshCopy(QStringLiteral("0"))).constData());
}

} // namespace
