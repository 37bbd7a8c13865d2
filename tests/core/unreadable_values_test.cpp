// The boxes that name what the program cannot read, as one person would write them: one value, month or row is spoken
// of in the singular, several in the plural, and the advice names the days to save again.
#include "core/month_rows.h"
#include "core/unreadable_values.h"

#include <gtest/gtest.h>

namespace {

using namespace unreadable_values;

// Each case calls one of the text builders and compares its whole result, so punctuation, blank
// lines and the order of the paragraphs are held as well as the grammar. Singular or plural is
// decided sentence by sentence, from the entries that sentence lists. In the run over three
// months, one month kept its totals ("deste mês"), two values were cleared ("estes valores") and
// one value is beyond the limits ("Este valor"), all in the same box.
TEST(UnreadableValueBoxes, OneIsSpokenOfInTheSingularAndSeveralInThePlural) {
    // Callers hand over finished phrases like this one. The same variable goes into the call and
    // into the expected text, so a match also shows that the builder puts the phrase in unchanged
    // and adds only what surrounds it, with "; " between two entries.
    const QString day5 = QStringLiteral("o saldo do dia 5 ('xyz')");
    // A phrase that is itself feminine and plural. The words around it follow the number of
    // entries and not the grammar of the phrase, so a single entry of this form is still announced
    // as "este valor".
    const QString day9 = QStringLiteral("as horas trabalhadas do dia 9 ('oito')");
    // The closing advice when exactly one day is to be mended and nothing passes the limits. The
    // days come from daysToMend, not from the phrases: {5} gives "abra o dia 5 e grave-o", while
    // {5, 9, 12} gives "abra os dias 5, 9 e 12 e grave-os", with commas and a final "e". Once a
    // value beyond a day's limits is present, the wording changes to saving the day again, with a
    // hint for a day that does not open by double click.
    const QString mendDay5 = QStringLiteral("Para corrigir, abra o dia 5 e grave-o outra vez com os valores certos: "
                                            "eles tomam o lugar do que não pode ser lido, e os totais do mês são "
                                            "recalculados.");
    // Only the texts of monthsWritten carry this: they send the reader to these two places to open
    // the day, while the advice of dayWritten names the day alone.
    const QString elsewhere = QStringLiteral("\"Manual...\" ou \"A calcular...\"");
    // Passed without a full stop because dayWritten decides how the sentence goes on: ", mas os
    // totais do mês ..." when the totals could not be redone, or a plain "." when values were only
    // cleared and the totals were recalculated.
    const QString saved = QStringLiteral("O dia 10/02/2024 foi gravado");
    // February 2024 has 29 days, so no calendar day holds day 30 and it belongs in the cleared
    // list; day 31 of 04/2024 is the same case. Clearing alone lets the totals be recalculated,
    // but a value left in unreadable beside it still keeps them as they were.
    const QString day30 = QStringLiteral("o saldo do dia 30 ('abc')");
    // A sum past the limits is listed together with the unreadable values and counts with them:
    // alone it gives "este valor", beside day5 it gives "estes valores". When it comes with no day
    // to mend, the advice speaks in general of the days whose values are too large.
    const QString pastLimits = QStringLiteral("o total trabalhado (a soma passa dos limites do Horalis)");
    // The largest signed 32-bit number, far past the 10.080 minutes (7 × 24 × 60, the dot
    // separating thousands) that the text gives as a day's limit. Such values get a sentence of
    // their own and are not added to the list of unreadable ones, so the two sentences can differ
    // in number.
    const QString beyond1 = QStringLiteral("as horas trabalhadas do dia 1 (2147483647)");
    // The cases name only the report fields they need, and the others keep their defaults.
    // Designated initializers must follow the order in which the fields are declared, so a new
    // case has to keep the sequence used here: unreadable, sumsPastLimits, beyondDayLimits,
    // daysToMend, then absentDaysToMend or cleared. A day in absentDaysToMend adds a separate
    // closing passage, since no window can open it.
    const struct {
        const char* name;
        // Filled in while the table is being built, so every builder has run before the first
        // comparison; an exception from one of them ends the test without any case being compared.
        QString shown;
        // Written out in full except for the shared phrases above. Where a literal is split over
        // several lines, the pieces join with nothing between them, so the space between two words
        // has to stand inside the quotes.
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
        {"a day saved beside one value", dayWritten(saved, "02/2024", {.unreadable = {day5}, .daysToMend = {5}}),
         "O dia 10/02/2024 foi gravado, mas os totais do mês 02/2024 ficaram como estavam, porque o Horalis não pode "
         "ler este valor do mês: " +
             day5 + ".\r\n\r\n" + mendDay5},
        {"a day saved beside values of three days",
         dayWritten(saved, "02/2024",
                    {.unreadable = {day5, day9, "o saldo do dia 12 ('z')"}, .daysToMend = {5, 9, 12}}),
         "O dia 10/02/2024 foi gravado, mas os totais do mês 02/2024 ficaram como estavam, porque o Horalis não pode "
         "ler estes valores do mês: " +
             day5 + "; " + day9 +
             "; o saldo do dia 12 ('z').\r\n\r\nPara corrigir, abra os dias 5, 9 e 12 e grave-os outra vez com os "
             "valores certos: eles tomam o lugar do que não pode ser lido, e os totais do mês são recalculados."},
        {"a day saved where a day beyond a day's limits carries the sum past the program's",
         dayWritten(saved, "03/2009",
                    {.sumsPastLimits = {pastLimits}, .beyondDayLimits = {beyond1}, .daysToMend = {1}}),
         "O dia 10/02/2024 foi gravado, mas os totais do mês 03/2009 ficaram como estavam, porque o Horalis não pode "
         "ler este valor do mês: " +
             pastLimits + ".\r\n\r\nEste valor passa dos limites de um dia (de -10.080 a 10.080 minutos): " + beyond1 +
             ". Para corrigir, grave o dia 1 outra vez com os valores certos (se ele não abrir com um duplo clique, "
             "abra "
             "outro dia e troque a data pela dele): eles tomam o lugar do que passa dos limites, e os totais do mês "
             "são "
             "recalculados."},
        {"a day saved where the days add up past the limits and no day is named",
         dayWritten(saved, "02/2024", {.sumsPastLimits = {pastLimits}}),
         "O dia 10/02/2024 foi gravado, mas os totais do mês 02/2024 ficaram como estavam, porque o Horalis não pode "
         "ler este valor do mês: " +
             pastLimits +
             ".\r\n\r\nPara corrigir, abra os dias de valores grandes demais e grave-os outra vez com os valores "
             "certos: os totais do mês são então recalculados."},
        {"a day saved beside a value and a day beyond the limits in a day the month does not have",
         dayWritten(saved, "02/2024",
                    {.unreadable = {day5},
                     .sumsPastLimits = {pastLimits},
                     .beyondDayLimits = {"as horas trabalhadas do dia 30 (2147483647)"},
                     .daysToMend = {5},
                     .absentDaysToMend = {30}}),
         "O dia 10/02/2024 foi gravado, mas os totais do mês 02/2024 ficaram como estavam, porque o Horalis não pode "
         "ler estes valores do mês: " +
             day5 + "; " + pastLimits +
             ".\r\n\r\nEste valor passa dos limites de um dia (de -10.080 a 10.080 minutos): as horas trabalhadas do "
             "dia 30 (2147483647). Para corrigir, grave o dia 5 outra vez com os valores certos (se ele não abrir com "
             "um "
             "duplo clique, abra outro dia e troque a data pela dele): eles tomam o lugar do que não pode ser lido ou "
             "passa dos limites, e os totais do mês são recalculados. O mês não tem o "
             "dia 30, que nenhuma janela abre: para corrigir o que ele guarda, apague as horas do funcionário nesse "
             "mês "
             "em \"Zerar horas\" e lance os dias outra vez, ou corrija-o no programa que o gravou."},
        {"a day saved that cleared a value", dayWritten(saved, "02/2024", {.cleared = {day30}}),
         "O dia 10/02/2024 foi gravado.\r\n\r\nO Horalis apagou este valor, que não podia ler: " + day30 +
             ". Ele foi apagado porque nenhum dia do calendário de 02/2024 o guarda, e nenhuma janela abre esse dia "
             "para corrigi-lo. Os totais do mês foram recalculados."},
        {"a day saved that cleared two values beside one it cannot clear",
         dayWritten(
             saved, "02/2024",
             {.unreadable = {day5}, .daysToMend = {5}, .cleared = {day30, "as horas trabalhadas do dia 31 ('x')"}}),
         "O dia 10/02/2024 foi gravado, mas os totais do mês 02/2024 ficaram como estavam, porque o Horalis não pode "
         "ler este valor do mês: " +
             day5 + ".\r\n\r\nO Horalis apagou estes valores, que não podia ler: " + day30 +
             "; as horas trabalhadas do dia 31 ('x'). Eles foram apagados porque nenhum dia do calendário de 02/2024 "
             "os "
             "guarda, e nenhuma janela abre esses dias para corrigi-los.\r\n\r\n" +
             mendDay5},
        {"a run beside one value", monthsWritten({{"Ana", "02/2024", {.unreadable = {day5}, .daysToMend = {5}}}}),
         "Os totais deste mês ficaram como estavam, porque o Horalis não pode ler este valor de outro dia dele: Ana em "
         "02/2024 (" +
             day5 + ").\r\n\r\nPara corrigir, abra esse dia em " + elsewhere +
             " e grave-o outra vez com os valores certos: eles tomam o lugar do que não pode ser lido, e os totais do "
             "mês são recalculados."},
        {"a run beside values of two months",
         monthsWritten({{"Ana", "02/2024", {.unreadable = {day5}, .daysToMend = {5}}},
                        {"Bruno", "03/2024", {.unreadable = {day9}, .daysToMend = {9}}}}),
         "Os totais destes meses ficaram como estavam, porque o Horalis não pode ler estes valores de outros dias "
         "deles: Ana em 02/2024 (" +
             day5 + "); Bruno em 03/2024 (" + day9 + ").\r\n\r\nPara corrigir, abra esses dias em " + elsewhere +
             " e grave-os outra vez com os valores certos: eles tomam o lugar do que não pode ser lido, e os totais do "
             "mês são recalculados."},
        {"a run that cleared values of two months and met a day beyond the limits in a third",
         monthsWritten(
             {{"Ana", "02/2024", {.cleared = {day30}}},
              {"Bruno", "04/2024", {.cleared = {"o saldo do dia 31 ('x')"}}},
              {"Carla", "03/2009", {.sumsPastLimits = {pastLimits}, .beyondDayLimits = {beyond1}, .daysToMend = {1}}}}),
         "Os totais deste mês ficaram como estavam, porque o Horalis não pode ler este valor: Carla em 03/2009 (" +
             pastLimits + ").\r\n\r\nO Horalis apagou estes valores, que não podia ler: Ana em 02/2024 (" + day30 +
             "); Bruno em 04/2024 (o saldo do dia 31 ('x')). Eles foram apagados porque nenhum dia do calendário "
             "desses "
             "meses os guarda, e nenhuma janela abre esses dias para corrigi-los.\r\n\r\nEste valor passa dos limites "
             "de um dia (de -10.080 a 10.080 minutos): Carla em 03/2009 (" +
             beyond1 + "). Para corrigir, grave esse dia outra vez em " + elsewhere +
             " com os valores certos (se ele não abrir com um duplo clique, abra outro dia e troque a data pela dele): "
             "eles tomam o lugar do que passa dos limites, e os totais do mês são recalculados."},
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
        // A mismatch does not stop the loop, so one run reports each box that differs. The last
        // two cases differ from the rest in how they join entries: two rows are linked by " e "
        // instead of "; ", and the flag passed to RefusedBesideUnreadableKey switches "não gravou"
        // to "não criou".
        EXPECT_EQ(c.shown, c.expected);
    }
}

} // namespace
