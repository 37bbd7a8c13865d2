/*
 * Checks the text rules of the registers: formatting of phones, postal codes and tax numbers, the
 * reading of dismissal dates, and the completion of a department name. Each test runs a table of
 * inputs and expected results through plain functions, so no database or window is needed.
 * SCOPED_TRACE names the failing row, and a new case is one more row.
 */
#include "main/department_completion.h"
#include "main/register_formats.h"

#include <gtest/gtest.h>

namespace {

using namespace register_formats;

// The length alone picks the format: ten characters make a phone with area code, eight make a
// short phone or a postal code, and other lengths come back as typed. That is why text already
// formatted, fourteen characters long, is not formatted twice.
TEST(RegisterFormats, TelephonesPostalCodesAndMasks) {
    struct Case {
        const char* name;
        QString typed;
        QString phone;
        QString postalCode;
    };
    const Case cases[] = {
        {"ten characters", "1133334444", "(11) 3333-4444", "1133334444"},
        {"eight characters", "33334444", "3333-4444", "33.334-444"},
        {"nine characters", "933334444", "933334444", "933334444"},
        {"eleven characters", "11933334444", "11933334444", "11933334444"},
        {"already formatted (fourteen)", "(11) 3333-4444", "(11) 3333-4444", "(11) 3333-4444"},
        {"empty", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(phoneFormat(c.typed), c.phone);
        EXPECT_EQ(postalCodeFormat(c.typed), c.postalCode);
    }
    // Each @ takes the next character and the other signs are copied, so 01, 310 and 100 fall into
    // the three groups. An @ with no character left adds nothing.
    EXPECT_EQ(applyMask("@@.@@@-@@@", "01310100"), "01.310-100");
    EXPECT_EQ(applyMask("(@@) x", "1"), "(1) x"); // a short text leaves the rest of the mask's literals
}

TEST(RegisterFormats, TheSearchTextOfAQuickSearch) {
    struct Case {
        const char* name;
        QString answer;
        QString searched;
    };
    // The signs . / and - are dropped before counting: 14 characters left get the CNPJ signs, 11
    // the CPF signs, and another count stays bare. So 529/982/247-25 becomes 52998224725 and then
    // 529.982.247-25.
    const Case cases[] = {
        {"a CNPJ with its signs", "11.222.333/0001-81", "11.222.333/0001-81"},
        {"a CNPJ without them", "11222333000181", "11.222.333/0001-81"},
        {"a CPF with its signs", "529.982.247-25", "529.982.247-25"},
        {"a CPF without them", "52998224725", "529.982.247-25"},
        {"a CPF typed with a slash", "529/982/247-25", "529.982.247-25"},
        {"the start of a number", "11.222", "11222"},
        {"pattern characters stay as they are", "%_[", "%_["},
        {"signs only", "./-", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(taxIdSearchText(c.answer), c.searched);
    }
}

TEST(RegisterFormats, DismissalDates) {
    struct Case {
        const char* name;
        QString text;
        DismissalKind kind;
        // Holds a value only for the kind Date; both Empty and Invalid give no date, so the kind
        // is needed to tell them apart.
        std::optional<QDate> date;
    };
    // A mask with nothing but its slashes counts as empty, but one digit in it makes an incomplete
    // date invalid. 2024 is a leap year and 2023 is not, hence the two results for 29/02.
    const Case cases[] = {
        {"empty", "", DismissalKind::Empty, std::nullopt},
        {"the empty mask", "  /  /    ", DismissalKind::Empty, std::nullopt},
        {"a real day", "29/02/2024", DismissalKind::Date, QDate(2024, 2, 29)},
        {"the 31st of February", "31/02/2024", DismissalKind::Invalid, std::nullopt},
        {"the 29th of February of a common year", "29/02/2023", DismissalKind::Invalid, std::nullopt},
        {"a half-filled mask", "12/03/    ", DismissalKind::Invalid, std::nullopt},
        {"a day only", "12/  /    ", DismissalKind::Invalid, std::nullopt},
        {"month thirteen", "01/13/2024", DismissalKind::Invalid, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dismissalKind(c.text), c.kind);
        EXPECT_EQ(dismissalDate(c.text), c.date);
    }
}

TEST(DepartmentCompletion, TheFirstDepartmentThatBeginsWithTheTypedText) {
    const QStringList departments = {"Administração", "Almoxarifado", "Vendas", "Vendas Externas", "[Projetos]"};
    struct Case {
        const char* name;
        department_completion::Typed typed;
        std::optional<department_completion::Typed> shown;
    };
    // The numbers are the cursor position and the selection length. The typed letters keep their
    // case and the rest comes from the list: "a" becomes "administração", 13 characters, with 12
    // selected after position 1. A department equal to the typed text adds nothing and is passed
    // over. With "Vx" and the cursor at 1, "V" is completed and x kept, and the selection runs to
    // the end: 7 - 1 = 6.
    const Case cases[] = {
        {"one letter", {"a", 1, 0}, department_completion::Typed{"administração", 1, 12}},
        {"a second letter typed over the suggestion",
         {"al", 2, 0},
         department_completion::Typed{"almoxarifado", 2, 10}},
        {"a whole department finds the longer one",
         {"vendas", 6, 0},
         department_completion::Typed{"vendas Externas", 6, 9}},
        {"the whole longer department", {"VENDAS EXTERNAS", 15, 0}, std::nullopt},
        {"nothing begins so", {"x", 1, 0}, std::nullopt},
        {"a bracket is a character", {"[", 1, 0}, department_completion::Typed{"[Projetos]", 1, 9}},
        {"a pattern is no pattern", {"v*", 2, 0}, std::nullopt},
        {"empty", {"", 0, 0}, std::nullopt},
        {"typed before the end: the rest stays after the completed part",
         {"Vx", 1, 0},
         department_completion::Typed{"Vendasx", 1, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<department_completion::Typed> shown = department_completion::complete(departments, c.typed);
        ASSERT_EQ(shown.has_value(), c.shown.has_value());
        // Both sides are empty at this point, so there is nothing to dereference or compare.
        if (!shown) continue;
        EXPECT_EQ(shown->text, c.shown->text);
        EXPECT_EQ(shown->selStart, c.shown->selStart);
        EXPECT_EQ(shown->selLength, c.shown->selLength);
    }
}

} // namespace
