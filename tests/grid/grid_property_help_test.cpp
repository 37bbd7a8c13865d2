/*
 * Checks the help texts of the grid's properties and the way a host reaches those properties by
 * name. One test looks texts up by property name and compares them with literal copies; the next
 * walks the names that have a text and finds each in CellGrid's Qt meta-object. The last writes to
 * a live grid through QObject::setProperty and records the keys its PropertyChanged signal
 * carries.
 */
#include "grid/CellGrid.h"
#include "grid/grid_property_help.h"

#include <QMetaProperty>
#include <gtest/gtest.h>

namespace {

TEST(PropertyHelp, TextsAreTheControlsOwnWordForWord) {
    struct Case {
        const char* property;
        const char16_t* text;
    };
    const Case cases[] = {
        {"AllowColumnDrag",
         u"Returns/sets a value that determines whether the user is allow to change the Column order by Dragging"},
        {"CacheIncrement", u"Increase arrays by ? - larger number makes it run faster but uses more memory"},
        {"DisplayEllipsis",
         u"Returns/sets a value that determines whether to show \u2026 if a cell's text is truncated "
         u"because of the column size"},
        {"FocusRectHide", u"Returns/sets a value that determines whether the Focus Rectangle is visible when the grid "
                          u"losses the focus"},
        {"Font", u"Font Object"},
        {"FreezeAtCol", u"Freeze columns 0 through ? so that they are always displayed.  Enter -1 to unfreeze."},
        {"Redraw", u"Allow grid to update.  Turned this off when data is being added to prevent multiple redraws and "
                   u"increase speed. (True/False).  This is False by default and must be turned on."},
        {"ScaleUnits", u"User defined scale units"},
        {"ShowRowNumbersVary", u"Returns/sets a value that determines the Row numbers width (True = Width varies based "
                               u"on the largest row number displayed; False = width based on the largest row number "
                               u"in the grid)"},
        {"Row", u""},
        {"NoSuchProperty", u""},
    };
    // The last two cases expect an empty text, so a name without help text is answered like an
    // unknown one, with no error. QString compares a null and an empty string as equal, so either
    // passes.
    for (const Case& c : cases)
        EXPECT_EQ(grid::PropertyHelpText(QString::fromLatin1(c.property)), QString::fromUtf16(c.text)) << c.property;
}

// A designer finds each described property on the control under the same name, and can set it.
TEST(PropertyHelp, EveryDescribedPropertyIsOneTheControlOffers) {
    const QMetaObject& meta = CellGrid::staticMetaObject;
    for (const QString& name : grid::PropertiesWithHelpText()) {
        // indexOfProperty gives -1 for a name the class does not declare. The assertion stops the
        // test there, before the index is used to fetch the property.
        const int index = meta.indexOfProperty(name.toLatin1().constData());
        ASSERT_GE(index, 0) << name;
        EXPECT_TRUE(meta.property(index).isWritable()) << name;
    }
}

TEST(PropertyHelp, PropertiesSetByNameGoThroughTheirSetters) {
    CellGrid grid;
    QStringList changed;
    QObject::connect(&grid, &CellGrid::PropertyChanged, [&](const QString& key) { changed << key; });
    // setProperty returns true only for a declared property; for an undeclared name it would store
    // a dynamic property and return false.
    ASSERT_TRUE(grid.setProperty("AllowEdit", true));
    EXPECT_TRUE(grid.AllowEdit());
    EXPECT_EQ(grid.FocusRectMode(), 2);
    ASSERT_TRUE(grid.setProperty("Caption", QStringLiteral("Funcionários")));
    EXPECT_EQ(grid.property("Caption").toString(), "Funcionários");
    // Writing AllowEdit is announced under the key Editable, not under the property's own name.
    // The lists must match exactly, so a second signal from either write, or another order, fails
    // the test.
    EXPECT_EQ(changed, QStringList({"Editable", "Caption"}));
}

} // namespace
