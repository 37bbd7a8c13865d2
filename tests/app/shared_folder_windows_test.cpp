// The README's recipe for a program folder that several desktop users share, followed to the letter with two real
// users of one group, who use the program in turn: each starts it from the shared folder, opens every window the
// main window's menu table opens, and writes through it as a user does. What one saves the other sees, nobody is
// told of an error, and the program's files in the folder stay the group's.
#include "app/window_registry.h"
#include "controls/button.h"
#include "controls/date_picker.h"
#include "controls/text_box.h"
#include "controls/time_box.h"
#include "core/startup.h"
#include "entries/FrmLancar1.h"
#include "entries/month_window.h"
#include "main/FrmMain.h"
#include "main/cadEmpresas.h"
#include "main/window_openers.h"
#include "platform/program_info.h"
#include "tests/app/pdf_printer_only.h"
#include "tests/app/window_openings.h"
#include "tests/printing/print_dialogs_script.h"
#include "tests/support/child_work.h"
#include "tests/support/fixture_builders.h"
#include "tests/support/two_users.h"

#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QTime>
#include <cstdio>
#include <functional>
#include <map>

namespace {

// The month the users type their days in.
const QDate kMonth(2026, 3, 1);
const QString kCompanyTaxId = QStringLiteral("11.222.333/0001-81");

// What one session of a user writes: a company saved in its register, a day of kMonth typed in the month window
// with the hours worked on it, and the month's statement printed to a PDF file.
struct Session {
    QString folder;
    QString company;
    int day = 0;
    QTime worked;
    QString pdf;

    QStringList arguments() const {
        return {folder, company, QString::number(day), worked.toString(QStringLiteral("HH:mm")), pdf};
    }
    static Session from(const QStringList& arguments) {
        return {arguments.at(0), arguments.at(1), arguments.at(2).toInt(),
                QTime::fromString(arguments.at(3), QStringLiteral("HH:mm")), arguments.at(4)};
    }
};

void tell(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// ---- What the user does in the windows that write ----

void saveCompany(QDialog& window, const QString& name) {
    auto& companies = static_cast<cadEmpresas&>(window);
    companies.cNovo->click();
    companies.cRAZAO->setText(name);
    companies.cCNPJ->setText(kCompanyTaxId);
    companies.cGrava->click();
}

// In the month window: kMonth chosen, the session's day typed and saved in its one-day dialog, and the window
// closed with "&Fechar", which remembers the month in Config.cfg. The hours the month shows as worked are told
// before and after.
void saveDay(ScriptedUiHost& host, QDialog& window, const Session& session) {
    auto& month = dynamic_cast<MonthWindow&>(window);
    month.DTPicker1->pickDate(kMonth);
    month.DTPicker1_LostFocus();
    const QString before = month.lTRAB->text();
    host.onModal(QStringLiteral("FrmLancar1"), [&session](QDialog& shown) {
        auto& day = static_cast<FrmLancar1&>(shown);
        day.show();
        day.dtTrab->setValue(session.worked);
        day.btLANCAR->click();
        day.close();
        return int(QDialog::Rejected);
    });
    openDay(window, session.day);
    tell(QStringLiteral("trabalhado no mês: %1 antes, %2 depois").arg(before, month.lTRAB->text()));
    month.Command2_Click();
}

// The statement window's "&Imprimir", on "PDF", into the file `pdf`.
void printStatementTo(ScriptedUiHost& host, QDialog& window, const QString& pdf) {
    print_dialogs_script::printOn(host);
    print_dialogs_script::progressRunsToItsEnd(host);
    host.expectSaveFile(pdf);
    printStatement(window);
}

// Every window the main window's menu table opens, opened from it as its item does, shown, used where the
// session writes through it, and closed. The companies the main window lists are told first.
void useEveryWindow(ScriptedUiHost& host, FrmMain& mainWindow, const Session& session) {
    QStringList companies;
    for (int index = 0; index < mainWindow.cbEMPRESA->count(); ++index)
        companies << mainWindow.cbEMPRESA->itemText(index);
    tell(QStringLiteral("empresas: ") + companies.join(QStringLiteral(" | ")));

    const std::map<QString, std::function<void(QDialog&)>> uses = {
        {opener_names::cadEmpresas, [&session](QDialog& window) { saveCompany(window, session.company); }},
        {opener_names::lManual, [&host, &session](QDialog& window) { saveDay(host, window, session); }},
        {opener_names::rlt_Manual, [&host, &session](QDialog& window) { printStatementTo(host, window, session.pdf); }},
        {opener_names::ListaComSaldos, activatePreview},
    };
    for (const WindowName& name : FrmMain::itemWindows()) {
        const auto use = uses.find(name);
        host.onModal(formOpenedBy(name), [use, unused = uses.end()](QDialog& window) {
            window.show();
            if (use != unused) use->second(window);
            window.close();
            return int(QDialog::Rejected);
        });
        runOpener(name, mainWindow);
    }
}

// The child's side, as the user it runs as: the program started from the shared folder as it starts, every window
// used, and the program ended from its main window, whose back-up reminder is closed.
const bool kSessionRegistered = registerChildWork(QStringLiteral("sessao"), [](const QStringList& arguments) {
    const Session session = Session::from(arguments);
    AnsweringHost host;
    setUiHost(&host);
    program_info::setFolderOverride(session.folder);
    program_info::setExeNameOverride(QStringLiteral("Horalis"));
    registerWindowOpeners();
    const PdfPrinterOnly<> pdfPrinter;
    host.onModal(QStringLiteral("avBackup"), [](QDialog&) { return int(QDialog::Rejected); });
    try {
        std::unique_ptr<FrmMain> mainWindow;
        modHoralis::Main([&mainWindow] { mainWindow = shownMainWindow(); });
        if (!mainWindow || host.ending()) {
            tell(QStringLiteral("falha: o programa terminou ao iniciar"));
            return 1;
        }
        useEveryWindow(host, *mainWindow, session);
        mainWindow->close();
    } catch (const UnexpectedUi& unexpected) {
        tell(QStringLiteral("falha: ") + QString::fromStdString(unexpected.what()));
        return 1;
    }
    return 0;
});

class SharedFolderWindows : public SharedProgramFolder {
protected:
    void SetUp() override {
        SharedProgramFolder::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The office's data before the users begin: one company and one employee of it.
        dao::Database database =
            dao::Database::open(inFolder(QStringLiteral("Dados.mdb")), QStringLiteral(";pwd=358024"));
        makeEmployee(database, {.Nome = QStringLiteral("Ana Lima"),
                                .Empresa = makeCompany(database, QStringLiteral("Escritório Central"))});
    }

    // A session of `user` from the shared folder; what it said.
    QString use(const QString& user, const Session& session) {
        WorkingChild& child = startAs(user, QStringLiteral("sessao"), session.arguments());
        EXPECT_TRUE(child.waitForEnd()) << user << ":\n" << child.output();
        return child.output();
    }
    Session sessionOf(const QString& user, const QString& company, int day, QTime worked, const QString& pdf) const {
        return {folder, company, day, worked, homeOf(user) + u'/' + pdf};
    }
};

// Every window the menu table opens, and the windows the session opens from them, were shown; no box told of an
// error.
void expectEveryWindowUsedWithoutAnError(const QString& said) {
    QStringList forms = {QStringLiteral("FrmLancar1"), QStringLiteral("frmPrint"), QStringLiteral("frmPrinting")};
    for (const WindowName& name : FrmMain::itemWindows())
        forms << formOpenedBy(name);
    QStringList notShown;
    for (const QString& form : forms)
        if (!said.contains(QStringLiteral("janela: ") + form + u'\n')) notShown << form;
    EXPECT_EQ(notShown.join(QStringLiteral(", ")), "") << said;
    QStringList errors;
    for (const QString& line : said.split(u'\n'))
        for (const QString& error :
             {QStringLiteral("Error"), QStringLiteral("permissão"), QStringLiteral("não foi possível")})
            if (line.startsWith(QStringLiteral("caixa:")) && line.contains(error, Qt::CaseInsensitive)) {
                errors << line;
                break;
            }
    EXPECT_EQ(errors.join(u'\n'), "");
    EXPECT_FALSE(said.contains(QStringLiteral("falha:"))) << said;
}

// The statement printed in the user's own home, a PDF of that user's.
void expectPrintedBy(const QString& user, const QString& pdf) {
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << pdf;
    EXPECT_TRUE(file.read(4).startsWith("%PDF")) << pdf;
    EXPECT_EQ(statusOf(pdf).owner, userId(user)) << pdf;
}

TEST_F(SharedFolderWindows, TwoUsersOfTheGroupUseEveryWindowInTurnAndEachSeesWhatTheOtherSaved) {
    const QString first = users->names[0];
    const QString second = users->names[1];
    const Session firstSession =
        sessionOf(first, QStringLiteral("Filial de ") + first, 3, QTime(9, 0), QStringLiteral("extrato.pdf"));
    const Session secondSession =
        sessionOf(second, QStringLiteral("Filial de ") + second, 4, QTime(8, 30), QStringLiteral("extrato.pdf"));
    const Session firstAgain = sessionOf(first, QStringLiteral("Segunda filial de ") + first, 5, QTime(7, 0),
                                         QStringLiteral("extrato de novo.pdf"));

    const QString firstSaid = use(first, firstSession);
    expectEveryWindowUsedWithoutAnError(firstSaid);
    expectPrintedBy(first, firstSession.pdf);
    EXPECT_TRUE(firstSaid.contains(QStringLiteral("empresas: Escritório Central\n"))) << firstSaid;
    EXPECT_TRUE(firstSaid.contains(QStringLiteral("trabalhado no mês: 00:00 antes, 09:00 depois\n"))) << firstSaid;
    expectSharedWithTheGroup(QStringLiteral("Dados.mdb"));
    expectSharedWithTheGroup(QStringLiteral("Config.cfg"));
    EXPECT_EQ(statusOf(inFolder(QStringLiteral("Config.cfg"))).owner, userId(first));

    // The second sees the first's company and day, and writes over the first's Config.cfg.
    const QString secondSaid = use(second, secondSession);
    expectEveryWindowUsedWithoutAnError(secondSaid);
    expectPrintedBy(second, secondSession.pdf);
    EXPECT_TRUE(secondSaid.contains(QStringLiteral("empresas: Escritório Central | ") + firstSession.company + u'\n'))
        << secondSaid;
    EXPECT_TRUE(secondSaid.contains(QStringLiteral("trabalhado no mês: 09:00 antes, 17:30 depois\n"))) << secondSaid;
    expectSharedWithTheGroup(QStringLiteral("Dados.mdb"));
    expectSharedWithTheGroup(QStringLiteral("Config.cfg"));
    EXPECT_EQ(statusOf(inFolder(QStringLiteral("Config.cfg"))).owner, userId(second));

    // And the first, again, the second's.
    const QString againSaid = use(first, firstAgain);
    expectEveryWindowUsedWithoutAnError(againSaid);
    expectPrintedBy(first, firstAgain.pdf);
    EXPECT_TRUE(againSaid.contains(QStringLiteral("empresas: Escritório Central | ") + firstSession.company +
                                   QStringLiteral(" | ") + secondSession.company + u'\n'))
        << againSaid;
    EXPECT_TRUE(againSaid.contains(QStringLiteral("trabalhado no mês: 17:30 antes, 24:30 depois\n"))) << againSaid;
    expectSharedWithTheGroup(QStringLiteral("Dados.mdb"));
    expectSharedWithTheGroup(QStringLiteral("Config.cfg"));
}

} // namespace
