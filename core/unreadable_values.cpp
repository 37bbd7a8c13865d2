#include "core/unreadable_values.h"

#include "core/field_text.h"
#include "core/row_limits.h"
#include "platform/dao/schema_object.h"
#include "platform/ui_host.h"

#include <QLocale>
#include <algorithm>

namespace unreadable_values {

namespace {

// A text of any length may stand where a number should.
constexpr qsizetype kShownLength = 20;
// A damaged database may hold a thousand such values; the first few tell the user where to look.
constexpr qsizetype kItemsNamed = 5;

// The first few items, and how many more.
QString listed(const QStringList& items) {
    QString text = items.mid(0, kItemsNamed).join(QStringLiteral("; "));
    if (items.size() > kItemsNamed) text += QStringLiteral(" e mais %1").arg(items.size() - kItemsNamed);
    return text;
}

// "o dia 5", "os dias 4 e 5", "os dias 4, 5 e 9"; empty for none.
QString namedDays(const std::vector<int>& days) {
    QStringList numbers;
    for (const int day : days)
        numbers << QString::number(day);
    if (numbers.isEmpty()) return QString();
    if (numbers.size() == 1) return QStringLiteral("o dia ") + numbers.front();
    const QString last = numbers.takeLast();
    return QStringLiteral("os dias %1 e %2").arg(numbers.join(QStringLiteral(", ")), last);
}

// How the values that kept a month's totals as stored are put right.
struct Mending {
    size_t days = 0;             // days of the month to save again
    QString whichDays{};         // how the box names them: "o dia 5", "esses dias"
    std::vector<int> absentDays; // days the months do not have that hold values beyond a day's limits
    bool oneMonth = true;        // of the absent days
    bool unreadable = false;     // among the values, some that cannot be read
    bool beyond = false;         // and some beyond a day's limits
};

// Each day saved again (opened `where`) takes what is typed in place of what it held. A value that cannot be read
// opens as none; one beyond a day's limits may be 24 hours or more, which a double click does not open, but the date
// of a dialog opened on another day can be changed to it. A day the month does not have opens in no window, so the
// advice for it names what does put it right.
QString mending(const Mending& mend, const QString& where = QString()) {
    QStringList sentences;
    const bool one = mend.days == 1;
    if (mend.days > 0 && !mend.beyond)
        sentences << QStringLiteral("Para corrigir, abra %1%2 e %3 outra vez com os valores certos: eles tomam o lugar "
                                    "do que não pode ser lido, e os totais do mês são recalculados.")
                         .arg(mend.whichDays, where, one ? QStringLiteral("grave-o") : QStringLiteral("grave-os"));
    if (mend.days > 0 && mend.beyond)
        sentences << QStringLiteral("Para corrigir, grave %1 outra vez%2 com os valores certos (se %3 não abrir com um "
                                    "duplo clique, abra outro dia e troque a data pela %4): eles tomam o lugar do que "
                                    "%5, e os totais do mês são recalculados.")
                         .arg(mend.whichDays, where, one ? QStringLiteral("ele") : QStringLiteral("um deles"),
                              one ? QStringLiteral("dele") : QStringLiteral("desse dia"),
                              mend.unreadable ? QStringLiteral("não pode ser lido ou passa dos limites")
                                              : QStringLiteral("passa dos limites"));
    if (!mend.absentDays.empty()) {
        const bool oneDay = mend.absentDays.size() == 1;
        sentences << QStringLiteral("%1 %2, que nenhuma janela abre: para corrigir o que %3, apague as horas do "
                                    "funcionário %4 em \"Zerar horas\" e lance os dias outra vez, ou corrija-o no "
                                    "programa que o gravou.")
                         .arg(mend.oneMonth ? QStringLiteral("O mês não tem") : QStringLiteral("Esses meses não têm"),
                              namedDays(mend.absentDays),
                              oneDay ? QStringLiteral("ele guarda") : QStringLiteral("eles guardam"),
                              mend.oneMonth ? QStringLiteral("nesse mês") : QStringLiteral("nesses meses"));
    }
    // Every sum past the limits has a day beyond them; should none be named, the box says what to look for.
    if (sentences.isEmpty())
        sentences << QStringLiteral("Para corrigir, abra%1 os dias de valores grandes demais e grave-os outra vez com "
                                    "os valores certos: os totais do mês são então recalculados.")
                         .arg(where);
    return sentences.join(u' ');
}

// The values beyond a day's limits that carried a month's sum past the program's.
QString beyondDayLimits(const QStringList& items) {
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    return QStringLiteral("%1 dos limites de um dia (de %2 a %3 minutos): %4. ")
        .arg(items.size() == 1 ? QStringLiteral("Este valor passa") : QStringLiteral("Estes valores passam"),
             brazil.toString(-row_limits::kDayMinutes), brazil.toString(row_limits::kDayMinutes), listed(items));
}

// Values that could not be read in days their month does not have, cleared by a write: no window opens such a day to
// save it again, and the month's sum counts all 31 days, so left there they would keep its totals as stored forever.
QString cleared(const QStringList& items, const QString& ofMonth) {
    if (items.size() == 1)
        return QStringLiteral("O Horalis apagou este valor, que não podia ler: %1. Ele foi apagado porque nenhum dia "
                              "do calendário %2 o guarda, e nenhuma janela abre esse dia para corrigi-lo.")
            .arg(listed(items), ofMonth);
    return QStringLiteral("O Horalis apagou estes valores, que não podia ler: %1. Eles foram apagados porque nenhum "
                          "dia do calendário %2 os guarda, e nenhuma janela abre esses dias para corrigi-los.")
        .arg(listed(items), ofMonth);
}

// A key as the box names it: a blob's bytes as the text they spell when they are a short readable text.
QString storedKey(const QVariant& key) {
    if (key.typeId() != QMetaType::QByteArray) return stored(key);
    const QByteArray bytes = key.toByteArray();
    const QString text = QString::fromUtf8(bytes);
    const bool readable =
        bytes.size() <= kShownLength && text.toUtf8() == bytes &&
        std::none_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
    if (!readable || text.isEmpty()) return stored(key);
    return QStringLiteral("%1 ('%2')").arg(stored(key), text);
}

} // namespace

QString shownName(const QString& employee) {
    const QString shown = dao::shownFromFile(employee);
    return shown.isEmpty() ? QStringLiteral("(sem nome)") : shown;
}

QString stored(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return QStringLiteral("vazio");
    case QMetaType::QByteArray:
        return QStringLiteral("dados binários");
    case QMetaType::QString: {
        QString text = value.toString();
        // A NUL or a line break in the box would hide what follows it.
        for (QChar& c : text)
            if (c.category() == QChar::Other_Control) c = u' ';
        if (text.size() > kShownLength) {
            qsizetype kept = kShownLength;
            if (text[kept - 1].isHighSurrogate()) --kept;
            text = text.left(kept) + u'…';
        }
        return u'\'' + text + u'\'';
    }
    default:
        return value.toString();
    }
}

QString monthBalance(const QString& employee, const QString& monthKey, const QVariant& value) {
    return QStringLiteral("o saldo de %1 em %2 (%3)").arg(shownName(employee), monthKey, stored(value));
}

QString employeeCode(const QString& employee, const QVariant& value) {
    return QStringLiteral("o código de %1 (%2)").arg(shownName(employee), stored(value));
}

QString monthKey(const QString& employee, const QVariant& key) {
    const QString whose = employee.isEmpty() ? QString() : QStringLiteral(" de %1").arg(shownName(employee));
    return QStringLiteral("um mês%1 gravado como %2").arg(whose, storedKey(key));
}

QString fractionCodeMonth(const QString& employee, const QVariant& key, const QVariant& code) {
    const QString whose =
        employee.isEmpty() ? QString() : QStringLiteral(", que pode ser de %1").arg(shownName(employee));
    return QStringLiteral("um mês gravado como %1 com o código de funcionário %2%3")
        .arg(storedKey(key), stored(code), whose);
}

QString message(const QStringList& items, const QString& of) {
    if (items.size() == 1)
        return QStringLiteral("O Horalis não pode ler este valor %1: %2.\r\n\r\nEle aparece como \"%3\", e também os "
                              "totais que o incluem.")
            .arg(of.isEmpty() ? QStringLiteral("gravado no banco de dados") : of, listed(items), kMark);
    return QStringLiteral("O Horalis não pode ler estes valores %1: %2.\r\n\r\nEles aparecem como \"%3\", e também os "
                          "totais que os incluem.")
        .arg(of.isEmpty() ? QStringLiteral("gravados no banco de dados") : of, listed(items), kMark);
}

QString recomputedMessage(const QStringList& items, const QString& of) {
    const QString where = of.isEmpty() ? QStringLiteral("no banco de dados") : of;
    if (items.size() == 1)
        return QStringLiteral("O Horalis não pode ler este total gravado %1: %2.\r\n\r\nEle o recalculou a partir "
                              "dos dias do mês e gravou no lugar dele o que os dias somam.")
            .arg(where, listed(items));
    return QStringLiteral("O Horalis não pode ler estes totais gravados %1: %2.\r\n\r\nEle os recalculou a partir "
                          "dos dias do mês e gravou no lugar deles o que os dias somam.")
        .arg(where, listed(items));
}

QString monthsMessage(const QStringList& unreadable, const QStringList& recomputed, const QString& of,
                      const QStringList& mending) {
    QStringList parts;
    if (!unreadable.isEmpty()) parts << message(unreadable, of);
    if (!recomputed.isEmpty()) parts << recomputedMessage(recomputed, of);
    if (!parts.isEmpty()) parts << mending;
    return parts.join(QStringLiteral("\r\n\r\n"));
}

QString previousBalanceMending(const QString& previousKey) {
    return QStringLiteral("Para corrigi-lo, mostre o mês %1 nesta janela: o Horalis recalcula o saldo desse mês a "
                          "partir dos dias dele e o grava no lugar do que não pode ler.")
        .arg(previousKey);
}

QString absentDaysMending() {
    return QStringLiteral("O que o Horalis não pode ler em dias que o mês não tem, que nenhuma janela abre, é apagado "
                          "quando qualquer dia do mês é gravado.");
}

QString codeOutOfRange(const QString& employee, const QVariant& code) {
    return QStringLiteral("%1, cujo código (%2) está fora dos limites do Horalis (de 1 a %3)")
        .arg(shownName(employee), stored(code))
        .arg(row_limits::kHighestEmployeeCode);
}

QString companyUnreadable(const QString& employee, int32_t code, const QVariant& company) {
    return QStringLiteral("%1 (código %2), cuja empresa (%3) o Horalis não pode ler, e que por isso não está na lista "
                          "de nenhuma empresa")
        .arg(shownName(employee))
        .arg(code)
        .arg(stored(company));
}

QString unownedMonth(const QVariant& matricula, const QVariant& monthKey) {
    return QStringLiteral("as horas do mês %1 gravadas com o código de funcionário %2, que não pode ser de nenhum "
                          "funcionário do Horalis")
        .arg(storedKey(monthKey), stored(matricula));
}

QString fractionCodeRow(const QVariant& matricula, const QVariant& monthKey, const QStringList& employees) {
    if (employees.isEmpty()) return unownedMonth(matricula, monthKey);
    QStringList whose;
    for (const QString& employee : employees)
        whose << QStringLiteral("o de %1").arg(shownName(employee));
    return QStringLiteral("as horas do mês %1 gravadas com o código de funcionário %2, que não é um número inteiro e "
                          "pode ser %3, %4 como \"%5\"")
        .arg(storedKey(monthKey), stored(matricula), whose.join(QStringLiteral(" ou ")),
             employees.size() > 1 ? QStringLiteral("cujos saldos aparecem") : QStringLiteral("cujo saldo aparece"),
             kMark);
}

QString leftOutMessage(const QStringList& items) {
    return QStringLiteral("O Horalis deixou de fora o que não pode ler: %1.\r\n\r\nO resto aparece como está, e nada "
                          "foi alterado no banco de dados.")
        .arg(listed(items));
}

QString monthsNotWritten(const QStringList& items) {
    if (items.size() == 1)
        return QStringLiteral(
                   "O Horalis não gravou neste mês, porque o funcionário tem, ao lado dele, um mês gravado de "
                   "um jeito que o Horalis não pode ler e que pode ser o mesmo mês: %1.\r\n\r\nEsse mês "
                   "ficou como estava; os outros foram lançados.")
            .arg(listed(items));
    return QStringLiteral("O Horalis não gravou nestes meses, porque cada funcionário tem, ao lado deles, um mês "
                          "gravado de um jeito que o Horalis não pode ler e que pode ser o mesmo mês: %1.\r\n\r\nEsses "
                          "meses ficaram como estavam; os outros foram lançados.")
        .arg(listed(items));
}

QString dayWritten(const QString& saved, const QString& monthKey, const WriteFindings& found) {
    QStringList parts;
    const QStringList kept = found.unreadable + found.sumsPastLimits;
    if (kept.isEmpty())
        parts << saved + u'.';
    else
        parts << QStringLiteral("%1, mas os totais do mês %2 ficaram como estavam, porque o Horalis não pode ler %3 do "
                                "mês: %4.")
                     .arg(saved, monthKey,
                          kept.size() == 1 ? QStringLiteral("este valor") : QStringLiteral("estes valores"),
                          listed(kept));
    if (!found.cleared.isEmpty())
        parts << cleared(found.cleared, QStringLiteral("de ") + monthKey) +
                     (kept.isEmpty() ? QStringLiteral(" Os totais do mês foram recalculados.") : QString());
    if (!kept.isEmpty()) {
        const QString beyond = found.beyondDayLimits.isEmpty() ? QString() : beyondDayLimits(found.beyondDayLimits);
        parts << beyond + mending({.days = found.daysToMend.size(),
                                   .whichDays = namedDays(found.daysToMend),
                                   .absentDays = found.absentDaysToMend,
                                   .unreadable = !found.unreadable.isEmpty(),
                                   .beyond = !found.beyondDayLimits.isEmpty()});
    }
    return parts.join(QStringLiteral("\r\n\r\n"));
}

QString monthsWritten(const std::vector<WrittenMonth>& months) {
    QStringList keptItems, clearedItems, beyondItems;
    qsizetype keptValues = 0;
    int clearedMonths = 0, absentMonths = 0;
    bool sumsPast = false;
    Mending mend;
    for (const WrittenMonth& month : months) {
        const WriteFindings& found = month.found;
        const auto ofMonth = [&month](const QStringList& values) {
            return QStringLiteral("%1 em %2 (%3)")
                .arg(shownName(month.employee), month.monthKey, values.join(QStringLiteral("; ")));
        };
        const QStringList kept = found.unreadable + found.sumsPastLimits;
        if (!kept.isEmpty()) keptItems << ofMonth(kept);
        if (!found.cleared.isEmpty()) clearedItems << ofMonth(found.cleared);
        if (!found.beyondDayLimits.isEmpty()) beyondItems << ofMonth(found.beyondDayLimits);
        keptValues += kept.size();
        clearedMonths += found.cleared.isEmpty() ? 0 : 1;
        absentMonths += found.absentDaysToMend.empty() ? 0 : 1;
        sumsPast = sumsPast || !found.sumsPastLimits.isEmpty();
        mend.days += found.daysToMend.size();
        mend.unreadable = mend.unreadable || !found.unreadable.isEmpty();
        mend.beyond = mend.beyond || !found.beyondDayLimits.isEmpty();
        for (const int day : found.absentDaysToMend)
            if (std::find(mend.absentDays.begin(), mend.absentDays.end(), day) == mend.absentDays.end())
                mend.absentDays.push_back(day);
    }
    std::sort(mend.absentDays.begin(), mend.absentDays.end());
    mend.oneMonth = absentMonths <= 1;
    mend.whichDays = mend.days == 1 ? QStringLiteral("esse dia") : QStringLiteral("esses dias");

    QStringList parts;
    if (!keptItems.isEmpty()) {
        const bool oneMonth = keptItems.size() == 1;
        // A sum past the limits is no value of a day.
        const QString ofDays =
            sumsPast || mend.days == 0
                ? QString()
                : QStringLiteral(" de %1 %2")
                      .arg(mend.days == 1 ? QStringLiteral("outro dia") : QStringLiteral("outros dias"),
                           oneMonth ? QStringLiteral("dele") : QStringLiteral("deles"));
        parts << QStringLiteral("Os totais %1 ficaram como estavam, porque o Horalis não pode ler %2%3: %4.")
                     .arg(oneMonth ? QStringLiteral("deste mês") : QStringLiteral("destes meses"),
                          keptValues == 1 ? QStringLiteral("este valor") : QStringLiteral("estes valores"), ofDays,
                          listed(keptItems));
    }
    if (!clearedItems.isEmpty())
        parts << cleared(clearedItems,
                         clearedMonths == 1 ? QStringLiteral("desse mês") : QStringLiteral("desses meses"));
    if (!keptItems.isEmpty())
        parts << (beyondItems.isEmpty() ? QString() : beyondDayLimits(beyondItems)) +
                     mending(mend, QStringLiteral(" em \"Manual...\" ou \"A calcular...\""));
    return parts.join(QStringLiteral("\r\n\r\n"));
}

QString findingsMessage(const QStringList& unreadable, const QStringList& leftOut) {
    QStringList parts;
    if (!unreadable.isEmpty()) parts << message(unreadable);
    if (!leftOut.isEmpty()) parts << leftOutMessage(leftOut);
    return parts.join(QStringLiteral("\r\n\r\n"));
}

std::optional<int32_t> LeftOutEmployees::codeOf(const QVariant& code, const QVariant& name) {
    const std::optional<int32_t> readable = row_limits::readableEmployeeCode(code);
    if (!readable) m_items << codeOutOfRange(modGENERAL::SemNulo(name), code);
    return readable;
}

void LeftOutEmployees::tell() const {
    if (!m_items.isEmpty()) msgBox(leftOutMessage(m_items), vb::vbOKOnly | vb::vbExclamation);
}

void LeftOutEmployees::tellOnce(QStringList& told) const {
    QStringList untold;
    for (const QString& item : m_items)
        if (!told.contains(item)) untold << item;
    if (untold.isEmpty()) return;
    told << untold;
    msgBox(leftOutMessage(untold), vb::vbOKOnly | vb::vbExclamation);
}

} // namespace unreadable_values
