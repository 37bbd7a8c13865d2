/*
 * Holds the numbered texts that modGENERAL::TextoRes returns to a fixed contract: exact wording
 * for a sample, equal texts under different numbers, no empty text within 101 to 201 or 2200 to
 * 2222, and a VbError outside those ranges. The tests share no state, so they can run in any
 * order.
 */
#include "core/string_table.h"
#include "platform/vb_error.h"

#include <gtest/gtest.h>

namespace {

TEST(TextoRes, GivesTextsExactlyAsStored) {
    const std::pair<int16_t, const char*> cases[] = {
        {101, "Cadastro de empresas."},
        {117, "&Novo"},
        {121, "O banco de dados já está em uso por outro usuário em modo exclusivo ou o número limite de usuários "
              "já está conectado ao programa."},
        {173, "Mes e Ano"},
        {192, "Horas incluídas com sucesso..."},
        {197, "Digite os horários de trabalho sempre formando pares de marcações (Entrada e saída). \n\n"
              "Exemplo : 07:00 as 11:00"},
        {201, "Espelho de ponto."},
        {2200, "Visualizar Impressão"},
        {2222, "Páginas"},
    };
    for (const auto& [id, text] : cases)
        EXPECT_EQ(modGENERAL::TextoRes(id), QString::fromUtf8(text)) << id;
}

TEST(TextoRes, HoldsRepeatedTextsInEachPlace) {
    // Numbers 120 and 147 are also compared with a literal, which fixes the wording of 2201 and
    // 169 through them.
    EXPECT_EQ(modGENERAL::TextoRes(2201), modGENERAL::TextoRes(120));
    EXPECT_EQ(modGENERAL::TextoRes(120), "&Fechar");
    EXPECT_EQ(modGENERAL::TextoRes(132), modGENERAL::TextoRes(185));
    EXPECT_EQ(modGENERAL::TextoRes(147), modGENERAL::TextoRes(169));
    EXPECT_EQ(modGENERAL::TextoRes(147), QString::fromUtf8("Lançamentos"));
}

TEST(TextoRes, HasAllNumbersOfBothRanges) {
    for (int16_t id = 101; id <= 201; ++id)
        EXPECT_FALSE(modGENERAL::TextoRes(id).isEmpty()) << id;
    for (int16_t id = 2200; id <= 2222; ++id)
        EXPECT_FALSE(modGENERAL::TextoRes(id).isEmpty()) << id;
}

TEST(TextoRes, UnknownNumberRaisesResourceNotFound) {
    // 100 and 202 lie just outside the first range, 2199 and 2223 just outside the second.
    for (int16_t id : {int16_t(0), int16_t(100), int16_t(202), int16_t(2199), int16_t(2223), int16_t(-1)}) {
        try {
            modGENERAL::TextoRes(id);
            // Reached only when the call returned without throwing; the loop still goes on to the
            // remaining numbers.
            ADD_FAILURE() << id << " should not be in the table";
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), vb_errors::kResourceNotFound);
        }
    }
}

} // namespace
