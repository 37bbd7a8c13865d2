// The month window's one box of what it could not read, as the clerk reads it: one value is spoken of in the singular,
// several in the plural, and a previous balance that cannot be read comes with how it is mended.
#include "tests/entries/month_window_fixture.h"

#include "entries/lManual.h"

namespace {

class UnreadableBoxTexts : public MonthWindowTest {
protected:
    void SetUp() override {
        MonthWindowTest::SetUp();
        writeMesCorrente(QDate(2024, 2, 10));
    }
};

TEST_F(UnreadableBoxTexts, OneValueIsSpokenOfInTheSingularAndSeveralInThePlural) {
    const QString unreadableOne = QStringLiteral("O Horalis não pode ler este valor de Ana em 02/2024: %1.\r\n\r\nEle "
                                                 "aparece como \"ilegível\", e também os totais que o incluem.");
    const QString unreadableMany = QStringLiteral("O Horalis não pode ler estes valores de Ana em 02/2024: %1.\r\n\r\n"
                                                  "Eles aparecem como \"ilegível\", e também os totais que os "
                                                  "incluem.");
    const QString recountedOne =
        QStringLiteral("O Horalis não pode ler este total gravado de Ana em 02/2024: %1.\r\n\r\n"
                       "Ele o recalculou a partir dos dias do mês e gravou no lugar dele o "
                       "que os dias somam.");
    const QString recountedMany = QStringLiteral("O Horalis não pode ler estes totais gravados de Ana em 02/2024: "
                                                 "%1.\r\n\r\nEle os recalculou a partir dos dias do mês e gravou no "
                                                 "lugar deles o que os dias somam.");
    const struct {
        const char* name;
        const char* february; // what Ana's February stores, set over a month of two days of 08:00 worked to 09:00
        const char* january;  // her January's balance; none: no row
        QString box;
    } cases[] = {
        {"one day's value", "Saldo_5 = 'xyz'", nullptr, unreadableOne.arg("o saldo do dia 5 ('xyz')")},
        {"two values of one day", "Saldo_5 = 'xyz', Trab_5 = 'nove'", nullptr,
         unreadableMany.arg("as horas trabalhadas do dia 5 ('nove'); o saldo do dia 5 ('xyz')")},
        {"a value of each of two days", "Saldo_5 = 'xyz', Saldo_6 = 'abc'", nullptr,
         unreadableMany.arg("o saldo do dia 5 ('xyz'); o saldo do dia 6 ('abc')")},
        {"one stored total", "SaldoFinal = 'abc'", nullptr, recountedOne.arg("o saldo do mês ('abc'), agora 02:00")},
        {"two stored totals", "SaldoFinal = 'abc', Total_Trab = 'def'", nullptr,
         recountedMany.arg("o total trabalhado ('def'), agora 18:00; o saldo do mês ('abc'), agora 02:00")},
        {"the previous balance", "", "'abc'",
         unreadableOne.arg("o pré-saldo, saldo gravado de 01/2024 ('abc')") +
             QStringLiteral("\r\n\r\nPara corrigi-lo, mostre o mês 01/2024 nesta janela: o Horalis recalcula o "
                            "saldo desse mês a partir dos dias dele e o grava no lugar do que não pode ler.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().Execute("DELETE FROM HORAS");
        db().Execute("INSERT INTO HORAS (Empresa, Matricula, mesano, Total_ATrab, Total_Trab, SaldoFinal) "
                     "VALUES (?, ?, '02/2024', 960, 1080, 120)",
                     {company, ana});
        setDay(ana, "02/2024", 5, 480, 540, 60);
        setDay(ana, "02/2024", 6, 480, 540, 60);
        if (*c.february) db().Execute(QStringLiteral("UPDATE HORAS SET %1").arg(QLatin1String(c.february)));
        if (c.january)
            db().Execute(QStringLiteral("INSERT INTO HORAS (Empresa, Matricula, mesano, SaldoFinal) VALUES (?, ?, "
                                        "'01/2024', %1)")
                             .arg(QLatin1String(c.january)),
                         {company, ana});
        const size_t before = host.transcript().size();
        host.expectMessage(c.box);
        lManual window;
        window.Form_Load();
        ASSERT_EQ(host.transcript().size(), before + 1);
        EXPECT_EQ(host.transcript().back().text, c.box);
    }
}

} // namespace
