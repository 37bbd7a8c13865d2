// The boxes that name what the program cannot read, as one person would write them: one value, month or row is spoken
// of in the singular, several in the plural, and the advice names the days to save again.
#include "core/month_rows.h"
#include "core/unreadable_values.h"

#include <gtest/gtest.h>

namespace {

using namespace unreadable_values;

TEST(UnreadableValueBoxes, OneIsSpokenOfInTheSingularAndSeveralInThePlural) {
    const QString day5 = QStringLiteral("o saldo do dia 5 ('xyz')");
    const QString day9 = QStringLiteral("as horas trabalhadas do dia 9 ('oito')");
    const QString mendDay5 = QStringLiteral("Para corrigir, abra o dia 5 e grave-o outra vez com os valores certos: "
                                            "eles tomam o lugar do que não pode ser lido, e os totais do mês são "
                                            "recalculados.");
    const QString elsewhere = QStringLiteral("\"Manual...\" ou \"A calcular...\"");
    const struct {
        const char* name;
        QString shown;
        QString expected;
    } cases[] = {
        {"one value stored", message({day5}),
         "O Horalis não pode ler este valor gravado no banco de dados: " + day5 +
             ".\r\n\r\nEle aparece como \"ilegível\", e também os totais que o incluem."},
        {"two values stored", message({day5, day9}, "de Ana em 02/2024"),
         "O Horalis não pode ler estes valores de Ana em 02/2024: " + day5 + "; " + day9 +
             ".\r\n\r\nEles aparecem como \"ilegível\", e também os totais que os incluem."},
        {"one total recounted", recomputedMessage({"o saldo do mês ('abc'), agora 04:00"}),
         "O Horalis não pode ler este total gravado no banco de dados: o saldo do mês ('abc'), agora 04:00.\r\n\r\nEle "
         "o recalculou a partir dos dias do mês e gravou no lugar dele o que os dias somam."},
        {"one month not written", monthsNotWritten({"Bruno em 03/2024 (um mês gravado como 'abc')"}),
         "O Horalis não gravou neste mês, porque o funcionário tem, ao lado dele, um mês gravado de um jeito que o "
         "Horalis não pode ler e que pode ser o mesmo mês: Bruno em 03/2024 (um mês gravado como 'abc').\r\n\r\nEsse "
         "mês ficou como estava; os outros foram lançados."},
        {"two months not written",
         monthsNotWritten({"Ana em 02/2024 (um mês gravado como 'abc')", "Bruno em 03/2024 (um mês gravado como 'x')"}),
         "O Horalis não gravou nestes meses, porque cada funcionário tem, ao lado deles, um mês gravado de um jeito "
         "que "
         "o Horalis não pode ler e que pode ser o mesmo mês: Ana em 02/2024 (um mês gravado como 'abc'); Bruno em "
         "03/2024 (um mês gravado como 'x').\r\n\r\nEsses meses ficaram como estavam; os outros foram lançados."},
        {"a day saved beside one value", totalsKept("O dia 10/02/2024 foi gravado", "02/2024", {day5}, {5}),
         "O dia 10/02/2024 foi gravado, mas os totais do mês 02/2024 ficaram como estavam, porque o Horalis não pode "
         "ler "
         "este valor do mês: " +
             day5 + ".\r\n\r\n" + mendDay5},
        {"a day saved beside values of three days",
         totalsKept("O dia 10/02/2024 foi gravado", "02/2024", {day5, day9, "o saldo do dia 12 ('z')"}, {5, 9, 12}),
         "O dia 10/02/2024 foi gravado, mas os totais do mês 02/2024 ficaram como estavam, porque o Horalis não pode "
         "ler "
         "estes valores do mês: " +
             day5 + "; " + day9 +
             "; o saldo do dia 12 ('z').\r\n\r\nPara corrigir, abra os dias 5, 9 e 12 e grave-os outra vez com os "
             "valores certos: eles tomam o lugar do que não pode ser lido, e os totais do mês são recalculados."},
        {"a day saved where the days add up past the limits",
         totalsKept("O dia 10/02/2024 foi gravado", "02/2024",
                    {"o total trabalhado (a soma passa dos limites do Horalis)"}, {}),
         "O dia 10/02/2024 foi gravado, mas os totais do mês 02/2024 ficaram como estavam, porque o Horalis não pode "
         "ler "
         "este valor do mês: o total trabalhado (a soma passa dos limites do Horalis).\r\n\r\nPara corrigir, abra os "
         "dias de valores grandes demais e grave-os outra vez com os valores certos: os totais do mês são então "
         "recalculados."},
        {"a run beside one value", monthsTotalsKept({{"Ana", "02/2024", {day5}, {5}}}),
         "Os totais deste mês ficaram como estavam, porque o Horalis não pode ler este valor de outro dia dele: Ana em "
         "02/2024 (" +
             day5 + ").\r\n\r\nPara corrigir, abra esse dia em " + elsewhere +
             " e grave-o outra vez com os valores certos: eles tomam o lugar do que não pode ser lido, e os totais do "
             "mês são recalculados."},
        {"a run beside values of two months",
         monthsTotalsKept({{"Ana", "02/2024", {day5}, {5}}, {"Bruno", "03/2024", {day9}, {9}}}),
         "Os totais destes meses ficaram como estavam, porque o Horalis não pode ler estes valores de outros dias "
         "deles: Ana em 02/2024 (" +
             day5 + "); Bruno em 03/2024 (" + day9 + ").\r\n\r\nPara corrigir, abra esses dias em " + elsewhere +
             " e grave-os outra vez com os valores certos: eles tomam o lugar do que não pode ser lido, e os totais do "
             "mês são recalculados."},
        {"a write refused beside one row",
         month_rows::RefusedBesideUnreadableKey("02/2024", {"um mês gravado como 'abc'"}, false).description(),
         "O Horalis não gravou o mês 02/2024 deste funcionário, porque ele tem um mês gravado como 'abc', que o "
         "Horalis não pode ler e que pode ser este mesmo mês. Nada foi gravado."},
        {"a row refused beside two rows",
         month_rows::RefusedBesideUnreadableKey("02/2024", {"um mês gravado como 'abc'", "um mês gravado como vazio"},
                                                true)
             .description(),
         "O Horalis não criou o mês 02/2024 deste funcionário, porque ele tem um mês gravado como 'abc' e um mês "
         "gravado como vazio, que o Horalis não pode ler e que podem ser este mesmo mês. Nada foi gravado."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.shown, c.expected);
    }
}

} // namespace
