/*
 * Checks how qcolDocItems places, finds and removes items by one-based position or by key, and
 * which item it reports as the recent text, format or image. The tests fill the fixture's
 * collection with items that differ in name and type, then compare the names in position order and
 * the object-error codes raised: 29101 for a position or key that names no item, 29102 for a
 * missing recent item, 29103 for a duplicate key. One test compares the key folding with the
 * collator for pairs of characters, and another runs rounds of removals and additions against a
 * plain vector kept in step with the collection.
 */
#include "document/item_keys.h"
#include "document/object_error.h"
#include "document/qcolDocItems.h"
#include "tests/document/document_test.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// An item of any kind, told apart by a name.
class NamedItem : public qcItem {
public:
    NamedItem(QString name, int32_t type) : m_name(std::move(name)), m_type(type) {}
    const QString& name() const { return m_name; }

    // The type decides which recent marker an added item takes, so tests of the markers pass it
    // explicitly.
    int32_t ItemType() const override { return m_type; }
    // The item carries no key of its own; the keys in these tests come from the second argument of
    // Add.
    QString Key() const override { return QString(); }
    int32_t NewPage() const override { return 0; }
    bool KeepWithNext() const override { return false; }
    bool VAlignNextItem() const override { return false; }
    bool ItemChanged() const override { return false; }
    int32_t AbsPage() const override { return 0; }
    int32_t BlockSpan() const override { return 0; }
    int32_t ColumnSpan() const override { return 1; }

private:
    QString m_name;
    int32_t m_type;
};

// The default type makes an item count as a format block, so an item added without a type also
// becomes the recent format item.
std::shared_ptr<NamedItem> item(const QString& name, int32_t type = item_type::kFormatBlock) {
    return std::make_shared<NamedItem>(name, type);
}

// The static_cast holds because each item put into a collection in these tests comes from item();
// another qcItem type here would be undefined behaviour.
QString nameOf(const qcolDocItems::ItemRef& ref) {
    return static_cast<const NamedItem&>(*ref).name();
}

// The names in position order, as one text: "a b c".
QString order(const qcolDocItems& items) {
    QStringList names;
    // Positions run from 1 to Count() inclusive; position 0 would raise 29101.
    for (int32_t p = 1; p <= items.Count(); ++p)
        names << nameOf(items.Item(p));
    return names.join(u' ');
}

// The object-error code a call raises; 0 when it raises none.
int32_t errorCodeOf(const std::function<void()>& call) {
    // Other exception types pass through and fail the test, so a returned 0 means that the call
    // finished normally.
    try {
        call();
    } catch (const ObjectError& error) {
        return error.code();
    }
    return 0;
}

class CollectionTest : public DocumentTest {
protected:
    // Three items: a, b, c, keyed "ka", "kb", "kc".
    void addThree() {
        items.Add(item("a"), QStringLiteral("ka"));
        items.Add(item("b"), QStringLiteral("kb"));
        items.Add(item("c"), QStringLiteral("kc"));
    }

    // GoogleTest builds a new fixture for each test, so every test starts with an empty
    // collection, but a loop inside one test has to clear it by itself.
    qcolDocItems items;
};

// One call of Add on the items a, b, c: an empty optional stands for an argument not given, and
// order is the expected sequence of names.
struct PlaceCase {
    const char* what;
    std::optional<ItemPlace> before;
    std::optional<ItemPlace> after;
    const char* order;
};

// The two arguments treat positions outside the collection differently at the low end: "before 0"
// appends, while "after 0" puts the item first. Above the end both append, and INT32_MAX checks
// that stepping to the place after it does not overflow. A key that names no item also appends
// instead of raising an error.
TEST_F(CollectionTest, PlacesByPositionOrKey) {
    const PlaceCase cases[] = {
        {"before 0", ItemPlace(0), std::nullopt, "a b c n"},
        {"before -5", ItemPlace(-5), std::nullopt, "a b c n"},
        {"before 4", ItemPlace(4), std::nullopt, "a b c n"},
        {"before 9", ItemPlace(9), std::nullopt, "a b c n"},
        {"before 1", ItemPlace(1), std::nullopt, "n a b c"},
        {"before 2", ItemPlace(2), std::nullopt, "a n b c"},
        {"after 0", std::nullopt, ItemPlace(0), "n a b c"},
        {"after 3", std::nullopt, ItemPlace(3), "a b c n"},
        {"after -1", std::nullopt, ItemPlace(-1), "a b c n"},
        {"after 2", std::nullopt, ItemPlace(2), "a b n c"},
        {"after INT32_MAX", std::nullopt, ItemPlace(INT32_MAX), "a b c n"},
        {"before key kb", ItemPlace(QStringLiteral("KB")), std::nullopt, "a n b c"},
        {"after key ka", std::nullopt, ItemPlace(QStringLiteral("ka")), "a n b c"},
        {"after key kc", std::nullopt, ItemPlace(QStringLiteral("kc")), "a b c n"},
        {"before unknown key", ItemPlace(QStringLiteral("zz")), std::nullopt, "a b c n"},
        {"after unknown key", std::nullopt, ItemPlace(QStringLiteral("zz")), "a b c n"},
        {"before wins over after", ItemPlace(1), ItemPlace(3), "n a b c"},
        {"neither", std::nullopt, std::nullopt, "a b c n"},
    };
    for (const PlaceCase& c : cases) {
        // Without the Clear, the second round would add "ka" again and raise 29103.
        items.Clear();
        addThree();
        items.Add(item("n"), QStringLiteral("kn"), c.before, c.after);
        EXPECT_EQ(order(items), QString::fromUtf8(c.order)) << c.what;
        // Every key still finds its own item after the move.
        for (const char* name : {"a", "b", "c", "n"})
            EXPECT_EQ(nameOf(items.Item(QStringLiteral("k") + QLatin1String(name))), QLatin1String(name)) << c.what;
    }
}

TEST_F(CollectionTest, AnUnknownKeyPlaceAppendsWithoutAnyKeys) {
    items.Add(item("a"));
    // The place is a key although no item in the collection has one, so the lookup must cope with
    // having nothing to search and fall back to appending: "a n".
    items.Add(item("n"), QString(), ItemPlace(QStringLiteral("nenhuma")));
    EXPECT_EQ(order(items), QStringLiteral("a n"));
}

TEST_F(CollectionTest, KeysIgnoreLetterCase) {
    items.Add(item("a"), QStringLiteral("CABECALHO"));
    EXPECT_EQ(nameOf(items.Item(QStringLiteral("cabecalho"))), QStringLiteral("a"));
    EXPECT_TRUE(items.KeyExists(QStringLiteral("Cabecalho")));
    try {
        // The stored key is "CABECALHO" with a plain C, so the cedilla makes this one distinct and
        // b goes in. The next Add differs from the stored key in case alone and raises the error,
        // which leaves "a b".
        items.Add(item("b"), QStringLiteral("cabeçalho")); // a different key: accents count
        items.Add(item("c"), QStringLiteral("Cabecalho"));
        ADD_FAILURE() << "a key differing only in case was added";
    } catch (const ObjectError& error) {
        // The low 16 bits carry the code: 0x71AF is 29103, on top of the base 0x80040000 of object
        // errors.
        EXPECT_EQ(error.number(), static_cast<int32_t>(0x800471AF));
        EXPECT_EQ(error.source(), QStringLiteral("qColClass"));
        // The message quotes the key as the caller wrote it, not as it was first stored.
        EXPECT_EQ(error.description(), QStringLiteral("The Key Cabecalho already exists in the collection"));
    }
    EXPECT_EQ(order(items), QStringLiteral("a b"));
}

// Keys longer than the index folds on the stack: found in any case, and told apart by their last letter.
TEST_F(CollectionTest, LongKeysAreFoundInEveryCaseAndToldApart) {
    // Six letters repeated 50 times give a stem of 300 characters, so the keys differ in character
    // 301 alone.
    const QString stem = QStringLiteral("Coluna").repeated(50);
    items.Add(item("a"), stem + QStringLiteral("Á"));
    items.Add(item("b"), stem + QStringLiteral("B"));
    // The accented last letter must fold too: "á" has to match the stored "Á" behind a stem of the
    // other case.
    EXPECT_EQ(nameOf(items.Item(stem.toUpper() + QStringLiteral("á"))), QStringLiteral("a"));
    EXPECT_EQ(nameOf(items.Item(stem.toLower() + QStringLiteral("b"))), QStringLiteral("b"));
    EXPECT_FALSE(items.KeyExists(stem + QStringLiteral("C")));
    // The duplicate check has to see the long key in full; a comparison that stopped within the
    // stem would also have refused "B" above.
    EXPECT_EQ(errorCodeOf([&] { items.Add(item("c"), stem.toLower() + QStringLiteral("á")); }), 29103);
}

TEST_F(CollectionTest, ADuplicateKeyChangesNothing) {
    addThree();
    // p has no key and becomes the recent picture before the refused Add.
    items.Add(item("p", item_type::kPicture));
    // x is a picture meant for the front, so a key check made after placing or marking would show
    // up as "x a b c p" or as x being the recent image. The key therefore has to be refused before
    // anything is changed.
    EXPECT_EQ(errorCodeOf([&] { items.Add(item("x", item_type::kPicture), QStringLiteral("KA"), ItemPlace(1)); }),
              29103);
    EXPECT_EQ(order(items), QStringLiteral("a b c p"));
    EXPECT_EQ(nameOf(items.RecentImage()), QStringLiteral("p"));
}

TEST_F(CollectionTest, RefusesPositionsAndKeysThatNameNoItem) {
    addThree();
    // d has no key. A lookup with a null key must not match it, and neither must a removal.
    items.Add(item("d"));
    const std::function<void()> calls[] = {
        [&] { items.Item(0); },           [&] { items.Item(5); },
        [&] { items.Item(QString()); },   [&] { items.Item(QStringLiteral("zz")); },
        [&] { items.Remove(-1); },        [&] { items.Remove(QStringLiteral("zz")); },
        [&] { items.Remove(QString()); },
    };
    for (const auto& call : calls)
        EXPECT_EQ(errorCodeOf(call), 29101);
    EXPECT_FALSE(items.KeyExists(QString()));
    EXPECT_EQ(items.Count(), 4);
    try {
        items.Item(9);
    } catch (const ObjectError& error) {
        // 0x71AD is 29101, the same code that errorCodeOf returns for these calls.
        EXPECT_EQ(error.number(), static_cast<int32_t>(0x800471AD));
        EXPECT_EQ(error.source(), QStringLiteral("qColClass"));
        EXPECT_EQ(error.description(), QStringLiteral("Index or Key not found in collection"));
    }
}

// The argument's type decides between key and position, not its text: b stands at position 2 with
// the key "1", so Item("1") gives b while Item(1) gives a, and Remove("1") takes b out and leaves
// a.
TEST_F(CollectionTest, ADigitsOnlyKeyIsAKey) {
    items.Add(item("a"));
    items.Add(item("b"), QStringLiteral("1"));
    EXPECT_TRUE(items.KeyExists(QStringLiteral("1")));
    EXPECT_EQ(nameOf(items.Item(QStringLiteral("1"))), QStringLiteral("b"));
    EXPECT_EQ(nameOf(items.Item(1)), QStringLiteral("a"));
    items.Remove(QStringLiteral("1"));
    EXPECT_EQ(order(items), QStringLiteral("a"));
}

TEST_F(CollectionTest, RecentMarkersFollowTheirItems) {
    items.Add(item("t", item_type::kTextBlock));
    items.Add(item("f", item_type::kFormatBlock));
    // A template counts as a format item too, so m replaces f as the recent one.
    items.Add(item("m", item_type::kTemplate));
    // The insertion at the front moves t from position 1 to 2 and m from 3 to 4, and the markers
    // must still give the same items.
    items.Add(item("p", item_type::kPicture), QString(), ItemPlace(1)); // before the text block
    EXPECT_EQ(order(items), QStringLiteral("p t f m"));
    EXPECT_EQ(nameOf(items.RecentText()), QStringLiteral("t"));
    EXPECT_EQ(nameOf(items.RecentFormat()), QStringLiteral("m"));
    EXPECT_EQ(nameOf(items.RecentImage()), QStringLiteral("p"));

    // This takes p out and moves the others back by one, so the text marker has to follow in the
    // other direction as well, while the image marker is cleared.
    items.Remove(1);
    EXPECT_EQ(nameOf(items.RecentText()), QStringLiteral("t"));
    EXPECT_EQ(errorCodeOf([&] { items.RecentImage(); }), 29102);
}

TEST_F(CollectionTest, RemovingTheRecentPictureClearsItsMarkEvenWithOthersLeft) {
    items.Add(item("p1", item_type::kPicture));
    items.Add(item("p2", item_type::kPicture));
    // p1 is still in the collection, but the marker does not fall back to it: removing the marked
    // item leaves no recent picture at all.
    items.Remove(2);
    try {
        items.RecentImage();
        ADD_FAILURE() << "no error";
    } catch (const ObjectError& error) {
        EXPECT_EQ(error.number(), static_cast<int32_t>(0x800471AE));
        // This error names another source than the key and position errors, which give
        // "qColClass".
        EXPECT_EQ(error.source(), QStringLiteral("DocumentItems"));
        EXPECT_EQ(error.description(), QStringLiteral("No recent Item of specified type found in collection"));
    }
    // Recent means added last, not standing last: p3 goes in front of p1 and still becomes the
    // recent picture.
    items.Add(item("p3", item_type::kPicture), QString(), ItemPlace(1));
    EXPECT_EQ(nameOf(items.RecentImage()), QStringLiteral("p3"));
}

TEST_F(CollectionTest, AnEmptyCollectionHasNoRecentItems) {
    EXPECT_EQ(errorCodeOf([&] { items.RecentText(); }), 29102);
    EXPECT_EQ(errorCodeOf([&] { items.RecentFormat(); }), 29102);
    EXPECT_EQ(errorCodeOf([&] { items.RecentImage(); }), 29102);
}

// u takes position 1 without a key, so "ka" starts at position 2 and "kc" at 4. Removing u must
// lower both by one although no key is removed with it.
TEST_F(CollectionTest, RemovingAnUnkeyedEntryKeepsLaterKeysRight) {
    items.Add(item("u"));
    addThree();
    items.Remove(1);
    EXPECT_EQ(order(items), QStringLiteral("a b c"));
    EXPECT_EQ(nameOf(items.Item(QStringLiteral("kc"))), QStringLiteral("c"));
    EXPECT_EQ(nameOf(items.Item(QStringLiteral("ka"))), QStringLiteral("a"));
}

TEST_F(CollectionTest, RemoveSetsLayoutDirtyAndClearDoesNot) {
    addThree();
    items.Remove(QStringLiteral("kb"));
    EXPECT_TRUE(pageValues().LayoutDirty);
    // Reset by hand, since the flag is still set by the Remove and would hide what Clear does to
    // it.
    pageValues().LayoutDirty = false;
    items.Clear();
    EXPECT_FALSE(pageValues().LayoutDirty);
    EXPECT_EQ(items.Count(), 0);
    EXPECT_FALSE(items.KeyExists(QStringLiteral("ka")));
    EXPECT_EQ(errorCodeOf([&] { items.RecentFormat(); }), 29102);
}

TEST_F(CollectionTest, ARemovedKeyJustLookedUpLeavesNoTrace) {
    addThree();
    // The lookup comes first on purpose of the case tested: a remembered result for "kb" must be
    // dropped when the item goes, or the next Item would give an item that is no longer b.
    EXPECT_EQ(nameOf(items.Item(QStringLiteral("kb"))), QStringLiteral("b"));
    items.Remove(QStringLiteral("kb"));
    EXPECT_EQ(errorCodeOf([&] { items.Item(QStringLiteral("kb")); }), 29101);
    EXPECT_FALSE(items.KeyExists(QStringLiteral("kb")));
    // A key added again under another case is found under both.
    items.Add(item("b2"), QStringLiteral("KB"), ItemPlace(1));
    // The order is now "b2 a c", so "kb" has moved from position 2 to 1 and "kc" stands at 3 again
    // after a removal and an insertion before it.
    EXPECT_EQ(nameOf(items.Item(QStringLiteral("kb"))), QStringLiteral("b2"));
    EXPECT_EQ(nameOf(items.Item(QStringLiteral("kc"))), QStringLiteral("c"));
}

// Every key looked up is remembered, not only the last: each must follow the insertions and removals around it.
TEST_F(CollectionTest, KeysLookedUpBeforeFollowInsertionsAndRemovals) {
    addThree();
    for (const char* key : {"ka", "kb", "kc", "KA"})
        EXPECT_TRUE(items.KeyExists(QString::fromLatin1(key))) << key;
    // Traced by position: adding n gives "n a b c" and moves "kc" from 3 to 4; removing "ka" gives
    // "n b c" and moves it back to 3.
    items.Add(item("n"), QStringLiteral("kn"), ItemPlace(1));
    items.Remove(QStringLiteral("ka"));
    EXPECT_FALSE(items.KeyExists(QStringLiteral("KA")));
    EXPECT_EQ(nameOf(items.Item(QStringLiteral("kb"))), QStringLiteral("b"));
    EXPECT_EQ(nameOf(items.Item(QStringLiteral("kc"))), QStringLiteral("c"));
    EXPECT_EQ(nameOf(items.Item(QStringLiteral("kn"))), QStringLiteral("n"));
    // The place is itself a key whose position has changed twice, so a stale position would put a2
    // in the wrong slot. The right result is "n b a2 c".
    items.Add(item("a2"), QStringLiteral("ka"), ItemPlace(QStringLiteral("kc")));
    EXPECT_EQ(nameOf(items.Item(QStringLiteral("KA"))), QStringLiteral("a2"));
    EXPECT_EQ(order(items), QStringLiteral("n b a2 c"));
}

// A key is found whether it is asked for as it was added or in another case, and removing it under another case
// forgets it under every case, so the same key can be added again.
TEST_F(CollectionTest, AKeyRemovedUnderAnotherCaseIsGoneUnderEveryCase) {
    addThree();
    items.Add(item("r"), QStringLiteral("Rodape"));
    for (const QString& asked : {QStringLiteral("Rodape"), QStringLiteral("RODAPE"), QStringLiteral("rodape")})
        EXPECT_EQ(nameOf(items.Item(asked)), QStringLiteral("r")) << asked;
    items.Remove(QStringLiteral("RODAPE"));
    for (const QString& asked : {QStringLiteral("Rodape"), QStringLiteral("rodape")})
        EXPECT_FALSE(items.KeyExists(asked)) << asked;
    // The key comes back in lower case and at another position, 2 instead of 4, so nothing
    // remembered from the first "Rodape" may be used.
    items.Add(item("r2"), QStringLiteral("rodape"), ItemPlace(QStringLiteral("kb")));
    EXPECT_EQ(nameOf(items.Item(QStringLiteral("Rodape"))), QStringLiteral("r2"));
    EXPECT_EQ(nameOf(items.Item(QStringLiteral("KC"))), QStringLiteral("c"));
    EXPECT_EQ(order(items), QStringLiteral("a r2 b c"));
}

// Folds one UTF-16 unit to one unit, so the length stays the same. The result has meaning for
// plain keys, which the caller checks with isPlain.
QString folded(QString key) {
    for (QChar& unit : key)
        unit = QChar(item_keys::foldPlain(unit.unicode()));
    return key;
}

// Plain keys are found by hash on their folded text, so for every pair of plain characters, alone and inside a key,
// the folded texts must be equal exactly when the collator finds the keys the same.
TEST(ItemKeys, PlainKeysFoldAsTheCollatorComparesThem) {
    // 26 accented letters and the 95 printable ASCII characters make 121, so the loops compare
    // 14,641 pairs, each in two forms.
    QString plain = QStringLiteral("ÀÁÂÃÇÉÊÍÓÔÕÚÜàáâãçéêíóôõúü");
    for (char16_t c = u' '; c <= u'~'; ++c)
        plain += QChar(c);
    for (const QChar a : std::as_const(plain))
        for (const QChar b : std::as_const(plain))
            for (const auto& [x, y] :
                 {std::pair{QString(a), QString(b)},
                  std::pair{QStringLiteral("Data") + a + u'1', QStringLiteral("data") + b + u'1'}}) {
                ASSERT_TRUE(item_keys::isPlain(x) && item_keys::isPlain(y));
                // Both directions count: equal folds for keys the collator separates would refuse
                // a valid key as duplicate, and different folds for keys it finds the same would
                // let a duplicate in. ASSERT ends the test at the first such pair.
                ASSERT_EQ(folded(x) == folded(y), item_keys::same(x, y)) << x << " / " << y;
            }
}

// A key the collator alone can compare (a letter and its accent written apart, a control character, a superscript)
// is found as the collator finds it, among plain keys added before it and after it, which stay found in every case.
TEST_F(CollectionTest, KeysOnlyTheCollatorComparesAreFoundAsItComparesThem) {
    items.Add(item("a"), QStringLiteral("Cabeçalho"));
    items.Add(item("b"), QStringLiteral("ab"));
    // The expected answer is asked of item_keys::same instead of being written down, so the test
    // demands agreement with the collator whatever it decides for these texts.
    for (const QString& asked :
         {QStringLiteral("Cabec\u0327alho"), QStringLiteral("a\u0001b"), QStringLiteral("a\u00b2")})
        EXPECT_EQ(items.KeyExists(asked),
                  item_keys::same(asked, QStringLiteral("Cabeçalho")) || item_keys::same(asked, QStringLiteral("ab")))
            << asked;
    // This key is not plain and goes in between plain ones, so the lookups below have to find both
    // kinds in one collection.
    items.Add(item("c"), QStringLiteral("Rodap\u00e9\u00b2"));
    items.Add(item("d"), QStringLiteral("kd"));
    EXPECT_EQ(nameOf(items.Item(QStringLiteral("CABEÇALHO"))), QStringLiteral("a"));
    EXPECT_EQ(nameOf(items.Item(QStringLiteral("AB"))), QStringLiteral("b"));
    EXPECT_EQ(nameOf(items.Item(QStringLiteral("RODAPÉ\u00b2"))), QStringLiteral("c"));
    EXPECT_EQ(nameOf(items.Item(QStringLiteral("KD"))), QStringLiteral("d"));
    items.Remove(QStringLiteral("ab"));
    EXPECT_FALSE(items.KeyExists(QStringLiteral("AB")));
    EXPECT_EQ(order(items), QStringLiteral("a c d"));
}

// Removing keys leaves marks in the key table that later looks pass over, and the entries of removed keys are used
// again: after rounds of removals, additions at the front and keys added again, every key still finds its item and
// no removed key is found.
TEST_F(CollectionTest, KeysRemovedAndAddedAgainInTurnAreAllFoundWhereTheyStand) {
    std::vector<QString> expected; // names in position order; an item named n has the key "k" + n
    const auto add = [&](const QString& name, bool atFront) {
        if (atFront) {
            items.Add(item(name), QStringLiteral("k") + name, ItemPlace(1));
            expected.insert(expected.begin(), name);
        } else {
            items.Add(item(name), QStringLiteral("k") + name);
            expected.push_back(name);
        }
    };
    // The 1500 appended names "0" to "1499" are purely numeric, so they cannot clash with the
    // "r1n2" style names added in the rounds.
    for (int n = 0; n < 1500; ++n)
        add(QString::number(n), false);
    std::vector<QString> removed;
    for (int round = 0; round < 4; ++round) {
        // expected is left as it is during this loop, so i keeps pointing at the list from before
        // the removals. Round 0 takes out indexes 0, 3, 6 and so on, 500 of 1500, and later rounds
        // start one further on.
        for (size_t i = round; i < expected.size(); i += 3) {
            removed.push_back(expected[i]);
            // Removal asks in upper case, while the keys were added with a small k.
            items.Remove(QStringLiteral("K") + expected[i].toUpper());
        }
        // The collection itself says which names are left; a key lost or kept by mistake then
        // shows up in the count, order or absence checks at the end.
        std::erase_if(expected, [&](const QString& name) { return !items.KeyExists(QStringLiteral("k") + name); });
        // 200 names go to the front and 200 to the back, so the positions of all the older items
        // change.
        for (int n = 0; n < 400; ++n)
            add(QStringLiteral("r%1n%2").arg(round).arg(n), n % 2 == 0);
        // Every second removed name comes back and the others stay out for good. In round 0 that
        // makes 1000 + 400 + 250 = 1650 items.
        for (size_t i = 0; i < removed.size(); i += 2)
            add(removed[i], true);
        removed.clear();
    }
    // The loop below relies on equal sizes, as a position past Count() would raise an error.
    ASSERT_EQ(items.Count(), static_cast<int32_t>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(nameOf(items.Item(static_cast<int32_t>(i) + 1)), expected[i]) << i;
        ASSERT_EQ(nameOf(items.Item(QStringLiteral("K") + expected[i])), expected[i]) << i;
    }
    int absent = 0;
    for (int n = 0; n < 1500; ++n)
        if (std::find(expected.begin(), expected.end(), QString::number(n)) == expected.end()) {
            EXPECT_FALSE(items.KeyExists(QStringLiteral("k%1").arg(n))) << n;
            ++absent;
        }
    // Shows that the loop above did test removed keys and did not pass merely by finding none to
    // ask for.
    EXPECT_GT(absent, 0);
}

TEST_F(CollectionTest, TheThousandAndFirstAddKeepsEverything) {
    // Odd numbers are text blocks and even ones pictures, so 999 and 1000 are the last added of
    // their types.
    for (int n = 1; n <= 1000; ++n)
        items.Add(item(QString::number(n), n % 2 ? item_type::kTextBlock : item_type::kPicture),
                  QStringLiteral("chave%1").arg(n));
    items.Add(item("f"), QStringLiteral("chave1001"), ItemPlace(500));
    ASSERT_EQ(items.Count(), 1001);
    for (int n = 1; n <= 1000; ++n) {
        // f takes position 500: item 499 stays where it is and item 500 moves to 501.
        const int32_t position = n < 500 ? n : n + 1;
        EXPECT_EQ(nameOf(items.Item(position)), QString::number(n));
        EXPECT_EQ(nameOf(items.Item(QStringLiteral("CHAVE%1").arg(n))), QString::number(n));
    }
    EXPECT_EQ(nameOf(items.Item(QStringLiteral("chave1001"))), QStringLiteral("f"));
    EXPECT_EQ(nameOf(items.RecentText()), QStringLiteral("999"));
    EXPECT_EQ(nameOf(items.RecentImage()), QStringLiteral("1000"));
    EXPECT_EQ(nameOf(items.RecentFormat()), QStringLiteral("f"));
}

} // namespace
