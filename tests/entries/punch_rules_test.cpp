#include "entries/punch_rules.h"

#include <gtest/gtest.h>

namespace {

using namespace punch_rules;

TEST(PunchRules, TheNormaliserPutsABoxRightAsItIsLeft) {
    const struct {
        const char* typed;
        NormalisedPunch expected;
    } cases[] = {
        {"", {"", PunchOutcome::Empty}},                       // a: nothing typed
        {"7:5", {"07:05", PunchOutcome::Valid}},               // b
        {"07:30", {"07:30", PunchOutcome::Valid}},             // b, already right
        {"1:2:3", {"01:02", PunchOutcome::Valid}},             // b, the seconds dropped
        {"25:00", {"25:00", PunchOutcome::LeftForCorrection}}, // c
        {"7:60", {"7:60", PunchOutcome::LeftForCorrection}},   // c
        {"730", {"07:30", PunchOutcome::Valid}},               // d, then b
        {"999", {"09:99", PunchOutcome::LeftForCorrection}},   // d, then c
        {"0730", {"07:30", PunchOutcome::Valid}},              // e, then b
        {"2359", {"23:59", PunchOutcome::Valid}},              // e, then b
        {"2500", {"", PunchOutcome::Invalid}},                 // e refused
        {"0760", {"", PunchOutcome::Invalid}},                 // e refused
        {"12", {"", PunchOutcome::Invalid}},                   // f
        {"7", {"", PunchOutcome::Invalid}},                    // f
        {"12345", {"12345", PunchOutcome::LeftForCorrection}}, // g
    };
    for (const auto& c : cases)
        EXPECT_EQ(normalisePunch(QString::fromLatin1(c.typed)), c.expected) << c.typed;
}

TEST(PunchRules, EnterReshapesDigitsMovesOnWithAColonAndClosesOnlyFromAnEmptyLaterEntry) {
    const struct {
        const char* text;
        bool closesWhenEmpty;
        EnterOutcome expected;
    } cases[] = {
        {"0730", false, {EnterAction::MoveOn, "07:30"}},   {"730", false, {EnterAction::MoveOn, "07:30"}},
        {"2500", false, {EnterAction::MoveOn, "25:00"}}, // the normaliser leaves it for correction
        {"073", false, {EnterAction::Nothing, "073"}},   // three beginning with "0"
        {"7:30", false, {EnterAction::MoveOn, "7:30"}},  // leaving the box puts it right
        {"7:3", false, {EnterAction::MoveOn, "7:3"}},      {"0:3", false, {EnterAction::Nothing, "0:3"}},
        {"07:30", false, {EnterAction::Nothing, "07:30"}}, {"12", false, {EnterAction::Nothing, "12"}},
        {"", false, {EnterAction::Nothing, ""}},           {"", true, {EnterAction::CloseDialog, ""}},
        {"7", true, {EnterAction::Nothing, "7"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(enterInPunchBox(QString::fromLatin1(c.text), c.closesWhenEmpty), c.expected) << c.text;
}

TEST(PunchRules, OnlyDigitsAndColonsEnterABox) {
    EXPECT_EQ(punchCharacters("07.30"), "07:30");
    EXPECT_EQ(punchCharacters("7h30 min"), "730");
    EXPECT_EQ(punchCharacters(QString::fromUtf8("٣:3a")), ":3"); // digits of other scripts are no punch
}

TEST(PunchRules, PairsMakeTheWorkedTimeAndAnEntryWithoutItsExitIsNamed) {
    const struct {
        Punches boxes;
        PunchDay expected;
    } cases[] = {
        {{"07:00", "11:00", "13:00", "17:00", "", ""}, {480, true, std::nullopt}},
        {{"22:00", "06:00", "", "", "", ""}, {480, true, std::nullopt}}, // overnight
        {{"08:00", "08:00", "", "", "", ""}, {0, true, std::nullopt}},   // equal punches
        {{"07:00", "19:00", "19:00", "07:00", "", ""}, {1440, true, std::nullopt}},
        {{"07:00", "19:00", "19:00", "07:00", "07:00", "08:00"}, {1500, true, std::nullopt}},
        {{"", "11:00", "", "", "", ""}, {0, true, std::nullopt}},       // an exit alone raises nothing
        {{"07:00", "", "", "", "", ""}, {0, true, 1}},                  // pair 1
        {{"07:00", "11:00", "13:00", "25:00", "", ""}, {240, true, 3}}, // an exit left uncorrected is none
        {{"", "", "", "", "18:00", ""}, {0, true, 5}},
        {{"", "", "", "", "", ""}, {0, false, std::nullopt}}, // the absence question
        {{"25:00", "", "", "", "", ""}, {0, false, std::nullopt}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readPunches(c.boxes), c.expected) << c.boxes[0] << "-" << c.boxes[1];
}

TEST(PunchRules, ThePunchFieldHasSixSlotsOfFiveCharacters) {
    EXPECT_EQ(punchField({"07:00", "11:00", "13:00", "17:00", "", ""}),
              QStringLiteral("07:0011:0013:0017:00") + QString(10, ' '));
    EXPECT_EQ(punchField({"", "", "", "", "", ""}), QString(30, ' '));
    EXPECT_EQ(punchField({"", "7:3", "", "", "", "25:00"}), QStringLiteral("     7:3                 25:00"));
}

} // namespace
