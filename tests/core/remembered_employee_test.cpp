#include "core/remembered_employee.h"
#include "core/settings_keys.h"
#include "tests/support/ui_test.h"

#include <QComboBox>

namespace {

class RememberedEmployee : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        for (const auto& [name, code] : {std::pair{"Ana", 7}, {"Bruno", 3}, {"Carla", 12}})
            list.addItem(QString::fromLatin1(name), code);
    }
    static void store(const QString& position, const QString& code) {
        writeSetting(settings_keys::kLastsFuncAtivo, position);
        writeSetting(settings_keys::kLastsFuncAtivoCodigo, code);
    }
    QComboBox list;
};

TEST_F(RememberedEmployee, TheStoredCodeWinsOverThePosition) {
    struct Case {
        const char* position;
        const char* code;
        int selected;
    };
    const Case cases[] = {
        {"0", "12", 2},  // an employee added before him moved his position; his code still names him
        {"2", "99", -1}, // not listed (another company): nobody, not whoever stands at the position
        {"1", "", 1},    // stored by the earlier version: the position
        {"7", "", -1},   // a position outside the list
        {"-1", "", -1},  // closed with nobody chosen
        {"x", "", -1},
    };
    for (const Case& c : cases) {
        store(QString::fromLatin1(c.position), QString::fromLatin1(c.code));
        list.setCurrentIndex(0);
        selectRememberedEmployee(list);
        EXPECT_EQ(list.currentIndex(), c.selected) << c.position << " / " << c.code;
    }
}

TEST_F(RememberedEmployee, NothingStoredSelectsTheFirst) {
    list.setCurrentIndex(-1);
    selectRememberedEmployee(list);
    EXPECT_EQ(list.currentIndex(), 0);
}

TEST_F(RememberedEmployee, StoresPositionAndCodeOrNobody) {
    list.setCurrentIndex(1);
    storeRememberedEmployee(list);
    EXPECT_EQ(readSetting(settings_keys::kLastsFuncAtivo), "1");
    EXPECT_EQ(readSetting(settings_keys::kLastsFuncAtivoCodigo), "3");
    list.setCurrentIndex(-1);
    storeRememberedEmployee(list);
    EXPECT_EQ(readSetting(settings_keys::kLastsFuncAtivo), "-1");
    EXPECT_EQ(readSetting(settings_keys::kLastsFuncAtivoCodigo), "");
    selectRememberedEmployee(list);
    EXPECT_EQ(list.currentIndex(), -1);
}

} // namespace
