// Every window of the program, opened as the program opens it, its texts set and its load's boxes answered, shows
// each caption, label, button, check box, option button, group box title and menu item whole: none needs more room
// than its box gives (cut_texts.h says how each is measured). What a window hides is not read: a control that
// shows only in some state (a notice while the program works, the buttons of an edit, the preview's total while it
// prints) is read in a row that brings the window into that state. A new window, or a new state that shows other
// texts, gets a row in kWindows; a window an opener shows must have one, which a window the main window's menu table
// opens has without a row written here.
#include "app/window_registry.h"
#include "controls/button.h"
#include "controls/text_box.h"
#include "core/app_state.h"
#include "core/config_file.h"
#include "core/frmSenha.h"
#include "core/frmSenhaNova.h"
#include "entries/FrmLancar1.h"
#include "entries/FrmLancar2.h"
#include "entries/lAuto.h"
#include "entries/month_window.h"
#include "main/FrmMain.h"
#include "main/cadEmpresas.h"
#include "main/cadFuncionariosBasico.h"
#include "main/window_openers.h"
#include "platform/brazilian_locale.h"
#include "platform/file_dialog.h"
#include "printing/dialogs/frmPreview.h"
#include "tests/app/cut_texts.h"
#include "tests/app/pdf_printer_only.h"
#include "tests/app/window_openings.h"
#include "tests/support/database_fixture.h"
#include "tests/support/render_artifacts.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTranslator>
#include <functional>
#include <memory>
#include <optional>

namespace {

class WindowTexts;

// What the windows show from the database: names with accents and descenders, a name and a role longer than the
// boxes that list them.
const QStringList kData = {QStringLiteral("Padaria e Confeitaria São João"),
                           QStringLiteral("Ana Beatriz de Araújo Lima"),
                           QStringLiteral("João Carlos Pereira de Albuquerque e Vasconcelos"),
                           QStringLiteral("Érica Gonçalves Jorge"),
                           QStringLiteral("Administração"),
                           QStringLiteral("Produção"),
                           QStringLiteral("Expedição"),
                           QStringLiteral("Auxiliar administrativo"),
                           QStringLiteral("Confeiteiro"),
                           QStringLiteral("Ajudante")};

// A window in a state the user meets it in, and how the user gets there.
struct WindowShown {
    std::string name; // the case: the window and, after it, the state it is in
    QString form;     // the window's objectName
    // What the user does that makes the program show the window.
    std::function<void(WindowTexts&)> open;
    // Once it shows: what the program does when it is activated, or what the user does in it.
    std::function<void(QWidget&)> inWindow = {};

    // The same window after `step`, as the state `state`.
    WindowShown after(const std::string& state, std::function<void(QWidget&)> step) const {
        WindowShown later = *this;
        later.name += "_" + state;
        later.inWindow = [first = inWindow, step](QWidget& window) {
            if (first) first(window);
            step(window);
        };
        return later;
    }
};

void PrintTo(const WindowShown& shown, std::ostream* out) {
    *out << shown.name;
}

class WindowTexts : public DatabaseTest, public ::testing::WithParamInterface<WindowShown> {
public:
    // The texts of `window` as the user sees it: shown, its layouts done.
    void check(QWidget& window) {
        const bool wasShown = window.isVisible();
        window.show();
        QCoreApplication::sendPostedEvents();
        const QString name = QString::fromStdString("texts_" + GetParam().name);
        SaveRenderArtifact(window.grab().toImage(),
                           checked.isEmpty() ? name
                                             : name + u'_' + window.objectName() + QString::number(checked.size()));
        cuts << describe(cutTexts(window, kData));
        checked << window.objectName();
        if (!wasShown) window.hide();
    }
    // Runs `then` in `form` whenever it runs modally, then closes it.
    void whenShown(const QString& form, std::function<void(QDialog&)> then) {
        host.onModal(form, [then](QDialog& dialog) {
            then(dialog);
            return int(QDialog::Rejected);
        });
    }
    // Runs `wait` at each wait of the program, while it works with its window shown.
    void duringWaits(std::function<void()> wait) { host.onProcessEvents(std::move(wait)); }

    // The main window as the program starts it.
    static std::unique_ptr<FrmMain> mainWindow() { return shownMainWindow(); }
    // The window the opener `name` shows, from the main window.
    static void openFromMain(const WindowName& name) { runOpener(name, *mainWindow()); }

    // The program tells the user `text` once.
    void tellsOnce(const QString& text) { host.expectMessage(text); }
    // A print on "PDF" asks where to write the file.
    void printsToFile() { host.expectSaveFile(pathInProgramFolder(QStringLiteral("impresso.pdf"))); }
    // A password set as the user sets it, in the password window.
    void setPassword(const QString& password) {
        frmSenhaNova window;
        window.txtSenha1->setText(password);
        window.txtSenha2->setText(password);
        host.expectMessage(QStringLiteral("Senha configurada."));
        window.cmdOk_Click();
    }

    // The file chooser as the program shows it, over a folder of the files it writes and reads, in its detailed list
    // (names, sizes, types and dates) and its plain one.
    void chooseFile() {
        const QString folder = pathInProgramFolder(QStringLiteral("Documentos"));
        QDir(folder).mkpath(QStringLiteral("Cópias"));
        for (const char* name : {"Espelho - 03-2024.pdf", "Extrato - Érica Jorge.pdf", "Dados.mdb", "Horalis.BKP",
                                 "Saldos - 03-2024.xls"}) {
            QFile file(QDir(folder).filePath(QString::fromUtf8(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("Horalis");
        }
        // Qt's own texts in Portuguese, as the program starts, until the chooser has been read.
        const std::unique_ptr<QTranslator, void (*)(QTranslator*)> qtTexts(
            useBrazilianPortuguese(*QCoreApplication::instance()), [](QTranslator* texts) {
                QCoreApplication::removeTranslator(texts);
                delete texts;
            });
        const std::unique_ptr<FrmMain> owner = mainWindow();
        const std::unique_ptr<QFileDialog> chooser =
            file_dialog::make(owner.get(), QFileDialog::AcceptOpen, QStringLiteral("Abrir"),
                              QStringLiteral("Todos os arquivos (*)"), folder);
        chooser->setObjectName(QStringLiteral("QFileDialog"));
        chooser->setViewMode(QFileDialog::Detail); // as the user left it last
        auto* list = chooser->findChild<QAbstractItemView*>(QStringLiteral("listView"));
        ASSERT_TRUE(list);
        // A small folder is read before the chooser comes up.
        ASSERT_TRUE(QTest::qWaitFor([list] { return list->model()->rowCount(list->rootIndex()) == 6; }, 5000));
        check(*chooser);
        chooser->setViewMode(QFileDialog::List);
        check(*chooser);
    }

    QStringList cuts;
    QStringList checked;

protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        pdfPrinter.emplace();
        clearOpeners();
        dao::Database database = openDatabase();
        const int32_t company = makeCompany(database, kData[0]);
        appState().EmpresaAtiva = static_cast<int16_t>(company);
        const int32_t ana =
            makeEmployee(database, {.Nome = kData[1], .Empresa = company, .DEPTO = kData[4], .CARGO = kData[7]});
        makeEmployee(database, {.Nome = kData[2], .Empresa = company, .DEPTO = kData[5], .CARGO = kData[8]});
        makeEmployee(database, {.Nome = kData[3], .Empresa = company, .DEPTO = kData[6], .CARGO = kData[9]});
        monthRow(database, {.Matricula = ana, .mesano = QStringLiteral("03/2009"), .SaldoFinal = 75});
        writeMesCorrente(QDate(2009, 3, 10));
        registerWindowOpeners();
    }
    void TearDown() override {
        clearOpeners();
        pdfPrinter.reset();
        DatabaseTest::TearDown();
    }

private:
    std::optional<PdfPrinterOnly<>> pdfPrinter;
};

// ---- How the program opens its windows ----

// The window of the opener `name`, from the main window.
WindowShown byOpener(const WindowName& name) {
    return {name.text().toStdString(), name, [name](WindowTexts&) { WindowTexts::openFromMain(name); }};
}

// The window `form`, opened by `step` in the window of the opener `name`.
WindowShown fromWindow(const QString& form, const WindowName& name, std::function<void(QDialog&)> step) {
    return {form.toStdString(), form, [name, step](WindowTexts& test) {
                test.whenShown(name, step);
                WindowTexts::openFromMain(name);
            }};
}

// The window `form`, opened by the main window's menu item `item`.
WindowShown byMenuItem(const QString& form, QAction* FrmMain::*item) {
    return {form.toStdString(), form, [item](WindowTexts&) { (WindowTexts::mainWindow().get()->*item)->trigger(); }};
}

// The one-day dialog of the month's third day, as a double click on its row opens it.
void openThirdDay(QDialog& window) {
    openDay(window, 3);
}

const WindowShown kPreview = fromWindow(QStringLiteral("frmPreview"), opener_names::rlt_Manual, previewStatement)
                                 .after("Counted", activatePreview);
const WindowShown kDayDialog = fromWindow(QStringLiteral("FrmLancar1"), opener_names::lManual, openThirdDay);
const WindowShown kPunchDialog = fromWindow(QStringLiteral("FrmLancar2"), opener_names::lAcalc, openThirdDay);

// The main window, and the states and the windows of later steps that show other texts; the windows its menu table
// opens are read without a row here (everyWindowShown).
const WindowShown kWindows[] = {
    {"FrmMain", QStringLiteral("FrmMain"), [](WindowTexts& test) { test.check(*WindowTexts::mainWindow()); }},
    byOpener(opener_names::cadEmpresas)
        .after("Adding", [](QWidget& window) { static_cast<cadEmpresas&>(window).cNovo->click(); }),
    byOpener(opener_names::cadFuncionariosBasico)
        .after("Adding", [](QWidget& window) { static_cast<cadFuncionariosBasico&>(window).cNOVO->click(); }),
    {"lAuto_Running", QStringLiteral("lAuto"),
     [](WindowTexts& test) {
         test.tellsOnce(QStringLiteral("Lançamento realizado com sucesso."));
         test.duringWaits([&test] {
             if (QWidget* window = shownWindow(QStringLiteral("lAuto"))) test.check(*window);
         });
         WindowTexts::openFromMain(opener_names::lAuto);
     },
     [](QWidget& window) { static_cast<lAuto&>(window).Command3_Click(); }},
    kDayDialog,
    kDayDialog.after("DaySaved", [](QWidget& window) { static_cast<FrmLancar1&>(window).btLANCAR->click(); }),
    kPunchDialog,
    kPunchDialog.after("DaySaved", [](QWidget& window) { static_cast<FrmLancar2&>(window).brINSERE->click(); }),
    fromWindow(QStringLiteral("locOperador"), opener_names::lManual,
               [](QDialog& window) { dynamic_cast<MonthWindow&>(window).Command4_Click(); }),
    kPreview,
    // Read once while it counts the pages, its progress panel shown, and again once it has counted them.
    {"frmPreview_ManyPages", QStringLiteral("frmPreview"),
     [](WindowTexts& test) {
         test.duringWaits([&test, counting = true]() mutable {
             auto* preview = static_cast<frmPreview*>(shownWindow(QStringLiteral("frmPreview")));
             if (!counting || !preview || !preview->picProgress->isVisible()) return;
             counting = false;
             test.check(*preview);
         });
         test.whenShown(opener_names::rlt_Manual2, previewStatement);
         WindowTexts::openFromMain(opener_names::rlt_Manual2);
     },
     activatePreview},
    {"frmPreview_Printing", QStringLiteral("frmPreview"),
     [](WindowTexts& test) {
         test.printsToFile();
         test.whenShown(QStringLiteral("frmPrint"), printOnOptions);
         test.whenShown(QStringLiteral("frmPrinting"), [&test](QDialog& progress) {
             activateProgress(progress);
             test.check(*shownWindow(QStringLiteral("frmPreview")));
         });
         test.whenShown(opener_names::rlt_Manual, previewStatement);
         WindowTexts::openFromMain(opener_names::rlt_Manual);
     },
     [](QWidget& window) {
         activatePreview(window);
         static_cast<frmPreview&>(window).cmdPrint_Click();
     }},
    fromWindow(QStringLiteral("frmPrint"), opener_names::rlt_Manual, printStatement),
    {"frmPrinting", QStringLiteral("frmPrinting"),
     [](WindowTexts& test) {
         test.printsToFile();
         test.whenShown(QStringLiteral("frmPrint"), printOnOptions);
         test.whenShown(opener_names::rlt_Manual, printStatement);
         WindowTexts::openFromMain(opener_names::rlt_Manual);
     },
     activateProgress},
    byMenuItem(QStringLiteral("FrmBackUp"), &FrmMain::Mnucbkp),
    byMenuItem(QStringLiteral("FrmRestaura"), &FrmMain::Mnurbkp),
    byMenuItem(QStringLiteral("frmREDE"), &FrmMain::mnuBase),
    byMenuItem(QStringLiteral("frmSenhaNova"), &FrmMain::MnuSenha),
    byMenuItem(QStringLiteral("supContato"), &FrmMain::mnuContato),
    byMenuItem(QStringLiteral("dlgAbout"), &FrmMain::mnuabout),
    {"avBackup", QStringLiteral("avBackup"), [](WindowTexts&) { WindowTexts::mainWindow()->close(); }},
    {"FileChooser", QStringLiteral("QFileDialog"), [](WindowTexts& test) { test.chooseFile(); }},
    {"frmSenha", QStringLiteral("frmSenha"),
     [](WindowTexts& test) {
         test.setPassword(QStringLiteral("segredo"));
         modHoralis::ValidaSenha(false);
     }},
};

// kWindows, and each window the main window's menus, links and buttons open (its menu table) as the user opens it:
// a window added to that table is read here without a row of its own.
std::vector<WindowShown> everyWindowShown() {
    std::vector<WindowShown> shown(std::begin(kWindows), std::end(kWindows));
    for (const WindowName& window : FrmMain::itemWindows())
        if (!printoutOpeners().contains(window)) shown.push_back(byOpener(window));
    return shown;
}

TEST_P(WindowTexts, ShowsEveryTextWhole) {
    const WindowShown& shown = GetParam();
    host.onModal(shown.form, [this, &shown](QDialog& window) {
        window.show();
        if (shown.inWindow) shown.inWindow(window);
        check(window);
        return int(QDialog::Rejected);
    });
    shown.open(*this);
    ASSERT_TRUE(checked.contains(shown.form)) << shown.form << " was never shown";
    EXPECT_TRUE(cuts.isEmpty()) << cuts.join('\n');
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, WindowTexts, ::testing::ValuesIn(everyWindowShown()),
                         [](const ::testing::TestParamInfo<WindowShown>& info) { return info.param.name; });

TEST(EveryWindow, HasARowForEachWindowAnOpenerShows) {
    clearOpeners();
    registerWindowOpeners();
    QStringList forms;
    for (const WindowShown& shown : everyWindowShown())
        forms << shown.form;
    for (const QString& name : openerNames())
        EXPECT_TRUE(forms.contains(name) || printoutOpeners().contains(name)) << name << " has no row";
    clearOpeners();
}

} // namespace
