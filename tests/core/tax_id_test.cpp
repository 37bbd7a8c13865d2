/*
 * Runs modGENERAL::ValidaCNPJCPF on a line edit for a table of typed texts and checks its three
 * effects together: the returned verdict, the text left in the box and the message shown. The
 * fixture's host takes the place of the user, so a message has to be announced to it before the
 * call that raises it. Its transcript grows from case to case, which is why the test compares
 * counts instead of absolute sizes.
 */
#include "core/tax_id.h"
#include "tests/support/ui_test.h"

#include <QLineEdit>

namespace {

// The table expects this for five digits and for all zeros, while ten or thirteen digits get the
// wrong-length text.
const char* kNotTyped = "O CNPJ não foi digitado corretamente.";
const char* kWrongLength = "O código digitado não é válido para o uso do CNPJ/CPF. Digite Novamente.";
const char* kWrongCpf = "O CPF digitado não está correto. Digite novamente";
const char* kWrongCnpj = "O CNPJ digitado não está correto. Digite novamente";
const char* kOnlyCnpj = "Neste campo só é permitido código do CNPJ";
const char* kOnlyCpf = "Neste campo só é permitido código do CPF";

struct Case {
    const char* typed;
    // "J" admits only a CNPJ and "C" only a CPF, with "c" also taking a CPF; empty admits both.
    const char* kind;
    bool valid;
    const char* message; // nullptr: no message
    // A refusal can still reformat the box: 11222333000181 with kind "C" fails yet becomes
    // 11.222.333/0001-81, whereas a text of the wrong length stays as typed.
    const char* boxAfter;
};

class ValidaCNPJCPFTest : public UiTest {};

TEST_F(ValidaCNPJCPFTest, ChecksDigitsAndRewritesTheBox) {
    // The check digits of 123456789 can be worked by hand: weights 10 down to 2 give 210,
    // remainder 1 by 11, so 0; weights 11 down to 2, with that 0 included, give 255, remainder 2,
    // so 9.
    const Case cases[] = {
        {"12345678909", "", true, nullptr, "123.456.789-09"},
        {"123.456.789-09", "c", true, nullptr, "123.456.789-09"},
        {"  12345678909  ", "", true, nullptr, "123.456.789-09"},
        {"123.456.789-00", "", false, kWrongCpf, "123.456.789-00"},
        {"11222333000181", "", true, nullptr, "11.222.333/0001-81"},
        {"11222333000181", "J", true, nullptr, "11.222.333/0001-81"},
        {"11222333000181", "C", false, kOnlyCpf, "11.222.333/0001-81"},
        {"12345678909", "J", false, kOnlyCnpj, "123.456.789-09"},
        {"11.222.333/0001-80", "", false, kWrongCnpj, "11.222.333/0001-80"},
        {"000.000.000-00", "", false, kNotTyped, "000.000.000-00"},
        {"1234567890", "", false, kWrongLength, "1234567890"},
        {"1234567890123", "", false, kWrongLength, "1234567890123"},
        {"12345", "", false, kNotTyped, "12345"},
        {"", "", false, nullptr, ""},
        {"    ", "", false, nullptr, "    "},
        // Repeated digits pass the arithmetic but are refused.
        {"111.111.111-11", "", false, kWrongCpf, "111.111.111-11"},
        {"99999999999", "", false, kWrongCpf, "99999999999"},
        {"11.111.111/1111-11", "", false, kWrongCnpj, "11.111.111/1111-11"},
        {"00.000.000/0000-00", "", false, kNotTyped, "00.000.000/0000-00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QLineEdit box(QString::fromUtf8(c.typed));
        if (c.message) host.expectMessage(QString::fromUtf8(c.message));
        const size_t shownBefore = host.transcript().size();
        EXPECT_EQ(modGENERAL::ValidaCNPJCPF(box, QString::fromLatin1(c.kind)), c.valid);
        EXPECT_EQ(box.text(), QString::fromUtf8(c.boxAfter));
        // A blank box is refused silently, so false does not imply a message; the count also
        // catches a second one.
        EXPECT_EQ(host.transcript().size() - shownBefore, c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(host.transcript().back().text, QString::fromUtf8(c.message));
            EXPECT_EQ(host.transcript().back().title, QString::fromUtf8("Atenção"));
            EXPECT_EQ(host.transcript().back().style, vb::vbOKOnly | vb::vbInformation);
        }
    }
}

} // namespace
