// PTBR compares the UTF-8 SQLite hands it with ICU directly; it must order it as the grid's collator (QCollator)
// orders the texts QString::fromUtf8 reads from it, so that a list sorted by the database and one sorted by the grid
// agree: long names, bytes that are not UTF-8, a leading byte-order mark, and names as people write them.
#include "platform/dao/connection.h"
#include "platform/sort_keys.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <vector>

namespace {

// The order of `texts` by `ORDER BY ... COLLATE PTBR`, each text stored as its bytes.
std::vector<QByteArray> orderedByPtbr(const std::vector<QByteArray>& texts) {
    sqlite3* handle = nullptr;
    sqlite3_open(":memory:", &handle);
    dao::detail::registerPtbrCollation(handle);
    sqlite3_exec(handle, "CREATE TABLE t (n TEXT)", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(handle, "INSERT INTO t VALUES (CAST(? AS TEXT))", -1, &insert, nullptr);
    for (const QByteArray& text : texts) {
        sqlite3_bind_blob(insert, 1, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    std::vector<QByteArray> ordered;
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(handle, "SELECT n FROM t ORDER BY n COLLATE PTBR", -1, &select, nullptr);
    while (sqlite3_step(select) == SQLITE_ROW)
        ordered.emplace_back(static_cast<const char*>(sqlite3_column_blob(select, 0)), sqlite3_column_bytes(select, 0));
    sqlite3_finalize(select);
    sqlite3_close(handle);
    return ordered;
}

// Whether each text comes no later than the next by the grid's collator (texts equal to it may stand either way).
void expectInCollatorOrder(const std::vector<QByteArray>& ordered) {
    const QCollator collator = sort_keys::textCollator();
    for (size_t i = 1; i < ordered.size(); ++i)
        EXPECT_LE(collator.compare(QString::fromUtf8(ordered[i - 1]), QString::fromUtf8(ordered[i])), 0)
            << QString::fromUtf8(ordered[i - 1]) << " before " << QString::fromUtf8(ordered[i]);
}

TEST(PtbrCollation, OrdersTheBytesAsTheCollatorOrdersTheTextsReadFromThem) {
    const std::vector<QByteArray> texts = {
        "Bruno",
        "\xC3\xA1lvaro", // álvaro
        QString(QStringLiteral("Ã")).repeated(90).toUtf8() + "z",
        QString(QStringLiteral("Ã")).repeated(90).toUtf8() + "a",
        "Ana\xFF"
        "b",       // a byte that is no UTF-8
        "Ana\xC3", // a sequence cut short
        "\xEF\xBB\xBF"
        "Carla", // a byte-order mark first
        "Carla",
        "amanda",
    };
    const std::vector<QByteArray> ordered = orderedByPtbr(texts);
    ASSERT_EQ(ordered.size(), texts.size());
    expectInCollatorOrder(ordered);
}

// Names as people and other programs write them: accents and a cedilla in either case, composed or as a letter and
// its mark, a hyphen, an apostrophe, a dot, digits, spaces.
TEST(PtbrCollation, OrdersNamesAsTheGridsCollatorDoes) {
    const QStringList pieces = {QStringLiteral("Ana"),        QStringLiteral("ÁLVARO"),     QStringLiteral("álvaro"),
                                QStringLiteral("Conceição"),  QStringLiteral("CONCEICAO"),  QStringLiteral("João"),
                                QStringLiteral("Joa\u0303o"), QStringLiteral("d'Ávila"),    QStringLiteral("D'Avila"),
                                QStringLiteral("Maria-José"), QStringLiteral("Maria José"), QStringLiteral("Zé"),
                                QStringLiteral("ze"),         QStringLiteral("Élida 2"),    QStringLiteral("Elida 10"),
                                QStringLiteral("Jr."),        QStringLiteral("Çá"),         QStringLiteral("ça")};
    std::vector<QByteArray> texts;
    for (const QString& first : pieces)
        for (const QString& second : pieces)
            texts.push_back((first + u' ' + second).toUtf8());
    const std::vector<QByteArray> ordered = orderedByPtbr(texts);
    ASSERT_EQ(ordered.size(), texts.size());
    expectInCollatorOrder(ordered);
}

} // namespace
