#include "platform/qt_ui_host.h"

#include "platform/brazilian_locale.h"
#include "platform/work_area.h"

#include "tests/support/render_artifacts.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QTreeView>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the real box showed, read while it is open and then answered with its first button.
struct ShownBox {
    Qt::TextFormat format = Qt::AutoText;
    QString text;
    QString title;
    int width = 0;
    QImage picture;
};

ShownBox showAndAnswer(const QString& text, std::optional<QString> title = std::nullopt, int style = vb::vbOKOnly) {
    ShownBox shown;
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        shown.format = box->textFormat();
        shown.text = box->text();
        shown.title = box->windowTitle();
        shown.width = box->width();
        shown.picture = box->grab().toImage();
        box->buttons().first()->click();
    });
    Message message;
    message.text = text;
    message.title = std::move(title);
    message.style = style;
    QtUiHost host;
    host.message(message);
    return shown;
}

TEST(QtUiHostTest, ABoxShowsATextFromDataAsWrittenNeverAsMarkup) {
    const ShownBox shown = showAndAnswer(QStringLiteral("Funcionário <b>Ana</b> & <i>Cia</i>\r\nexcluído."));
    EXPECT_EQ(shown.format, Qt::PlainText);
    EXPECT_EQ(shown.text, QStringLiteral("Funcionário <b>Ana</b> & <i>Cia</i>\nexcluído."));
}

// What a window manager's title bar takes for `title`: the title in the desktop's title font, bold as title bars
// draw it, and at least three buttons (minimise, maximise, close) as high as the bar.
int titleBarNeeds(const QString& title) {
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    const int bar = std::max(QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight), metrics.height());
    return metrics.horizontalAdvance(title) + 3 * bar;
}

TEST(QtUiHostTest, ANarrowBoxIsWideEnoughForItsWholeTitle) {
    const struct {
        const char* name;
        QString text;
        std::optional<QString> title;
        int style;
    } cases[] = {
        {"program_title", QStringLiteral("OK."), std::nullopt, vb::vbOKOnly},
        {"program_title_question", QString::fromUtf8("Excluir?"), std::nullopt, vb::vbYesNo | vb::vbQuestion},
        {"own_title", QStringLiteral("Falhou."), QString::fromUtf8("Erro - Ajude-nos a resolver."),
         vb::vbOKOnly | vb::vbCritical},
        {"long_text", QString(40, u'x') + QStringLiteral(" ") + QString(40, u'y'), std::nullopt, vb::vbOKOnly},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ShownBox shown = showAndAnswer(c.text, c.title, c.style);
        EXPECT_EQ(shown.title, c.title.value_or(QStringLiteral("Horalis v3.0")));
        EXPECT_GE(shown.width, titleBarNeeds(shown.title)) << shown.title;
        SaveRenderArtifact(shown.picture, QStringLiteral("message_box_%1").arg(QString::fromLatin1(c.name)));
    }
}

// Qt's own file chooser as the program shows it, under whatever locale the machine has: its texts, the types of
// folders and the dates are Portuguese, its columns hold their titles, the type list names the earlier version's
// file as a user reads it, and the file is offered and taken in any letter case.
TEST(QtUiHostTest, TheFileChooserIsPortugueseAndOffersTheOldFileInAnyLetterCase) {
    QTranslator* qtTexts = useBrazilianPortuguese(*QCoreApplication::instance());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QDir(folder.path()).mkdir(QString::fromUtf8("Cópias"));
    for (const char* name : {"vuruved.mdb", "VURUVED.MDB", "VuruvEd.mdb.bak", "Dados.mdb"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QDateTime modified = QFileInfo(folder.filePath(QStringLiteral("vuruved.mdb"))).lastModified();
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        SCOPED_TRACE("in the chooser");
        EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->currentText(), "VuruvEd.MDB");
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("lookInLabel"))->text(), QStringLiteral("Procurar em:"));
        QTest::mouseClick(dialog->findChild<QToolButton*>(QStringLiteral("detailModeButton")), Qt::LeftButton);
        auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_TRUE(list && list->isVisible());
        const QAbstractItemModel& files = *list->model();
        const QModelIndex root = list->rootIndex();
        EXPECT_TRUE(QTest::qWaitFor([&] { return files.rowCount(root) == 3; }, 5000));
        QMap<QString, QStringList> rows;
        for (int row = 0; row < files.rowCount(root); ++row)
            for (int column = 1; column < files.columnCount(root); ++column)
                rows[files.index(row, 0, root).data().toString()] << files.index(row, column, root).data().toString();
        EXPECT_EQ(rows.keys(), QStringList({QString::fromUtf8("Cópias"), "VURUVED.MDB", "vuruved.mdb"}));
        EXPECT_EQ(rows.value(QString::fromUtf8("Cópias")).value(1), QStringLiteral("Pasta"));
        EXPECT_EQ(rows.value(QStringLiteral("vuruved.mdb")).value(2),
                  QLocale(QLocale::Portuguese, QLocale::Brazil).toString(modified, QStringLiteral("dd/MM/yyyy HH:mm")));
        QHeaderView& header = *list->header();
        for (int column = 0; column < header.count(); ++column)
            EXPECT_GE(header.sectionSize(column), header.sectionSizeHint(column))
                << files.headerData(column, Qt::Horizontal).toString() << " is cut";
        SaveRenderArtifact(dialog->grab().toImage(), QStringLiteral("file_chooser"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("VURUVED.MDB"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    const std::optional<QString> chosen = QtUiHost().openFile(
        QStringLiteral("Abrir banco de dados."), QStringLiteral("VuruvEd.MDB (VuruvEd.mdb)"), folder.path());
    EXPECT_EQ(chosen, folder.filePath(QStringLiteral("VURUVED.MDB")));
    QCoreApplication::removeTranslator(qtTexts);
    delete qtTexts;
}

// The detailed list of the file chooser shares its width among its columns: the type, size and date as wide as what
// they show, the name the rest, to the list's edge; the dialog grows so the names are whole too, as far as the work
// area lets it. Also run on a real display (tests/tools/run_on_display.sh).
TEST(FileChooserColumns, ShareTheListsWidthSoNamesAndTypesAreWhole) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The chooser as it first opens, without the columns and view a user left in Qt's settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.filePath(QStringLiteral(".settings")));
    const auto usersSettings = qScopeGuard([] {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    });
    const QStringList names = {QString::fromUtf8("Espelho de Ponto - Érica Gonçalves Jorge - 03-2024.pdf"),
                               QString::fromUtf8("Saldo por funcionário - 03-2024.xls"), QStringLiteral("Dados.mdb")};
    for (const QString& name : names) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    bool checked = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        const auto close = qScopeGuard([dialog] { dialog->reject(); });
        dialog->setViewMode(QFileDialog::Detail);
        auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_TRUE(list && list->isVisible());
        const QAbstractItemModel& files = *list->model();
        ASSERT_TRUE(QTest::qWaitFor([&] { return files.rowCount(list->rootIndex()) == names.size(); }, 5000));
        QCoreApplication::sendPostedEvents(); // the list fitted to the rows just read
        QApplication::processEvents();
        SaveRenderArtifact(dialog->grab().toImage(), QStringLiteral("file_chooser_columns"));
        const QHeaderView& header = *list->header();
        const QAbstractItemView& rows = *list;
        int total = 0;
        for (int column = 0; column < header.count(); ++column) {
            const QString title = files.headerData(column, Qt::Horizontal).toString();
            const int needed = std::max(header.sectionSizeHint(column), rows.sizeHintForColumn(column));
            total += header.sectionSize(column);
            // A name may stay cut only in a dialog as wide as the program makes one: nine tenths of the work area.
            const QMargins frame = work_area::frameOf(*dialog);
            const int outerWidth = dialog->width() + frame.left() + frame.right();
            if (column == 0 && outerWidth >= work_area::of(*dialog).width() * 9 / 10 - 1) continue;
            EXPECT_GE(header.sectionSize(column), needed) << title << " is cut";
        }
        EXPECT_EQ(total, list->viewport()->width()) << "the columns end at the list's edge";
        checked = true;
    });
    QtUiHost().openFile(QStringLiteral("Abrir"), QStringLiteral("Todos os arquivos (*)"), folder.path());
    EXPECT_TRUE(checked);
}

// The desktop's opener as the program runs it: a stand-in for xdg-open, first on the search path, which writes
// down the arguments it was given and ends as each case says. No browser is started.
class DesktopOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        searchPath = qgetenv("PATH");
    }
    void TearDown() override { qputenv("PATH", searchPath); }

    // An opener ended by `ending` (a shell command); without one, no opener at all is on the search path.
    void useOpener(const std::optional<QString>& ending) {
        QDir(folder.path()).mkpath(QStringLiteral("bin"));
        const QString bin = folder.filePath(QStringLiteral("bin"));
        if (ending) {
            const QString script = bin + QStringLiteral("/xdg-open");
            QFile file(script);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '%1'\n%2\n")
                           .arg(argumentsFile(), *ending)
                           .toUtf8());
            file.close();
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", bin.toLocal8Bit());
    }
    QString argumentsFile() const { return folder.filePath(QStringLiteral("arguments")); }

    // Hands `url` to the desktop and lets the program go on until the opener has ended and its end been heard.
    // Whether the failure was told.
    bool failsToOpen(const QUrl& url) {
        QtUiHost host;
        bool failed = false;
        host.openUrl(url, [&failed] { failed = true; });
        EXPECT_FALSE(failed) << "the failure is told from the event loop, once the opener has ended";
        const auto openers = [] { return QCoreApplication::instance()->findChildren<QProcess*>().size(); };
        EXPECT_TRUE(QTest::qWaitFor([&] { return openers() == 0 || failed; }, 10000)) << "the opener never ended";
        QCoreApplication::sendPostedEvents(); // the report, posted as the opener ended
        for (QProcess* stuck : QCoreApplication::instance()->findChildren<QProcess*>()) {
            stuck->disconnect(); // its report would outlive `failed`
            delete stuck;
        }
        return failed;
    }

    QTemporaryDir folder;
    QByteArray searchPath;
};

TEST_F(DesktopOpenerTest, AnOpenerThatFailsOrIsMissingIsToldAndOneThatOpensIsNot) {
    const QString page = QStringLiteral("/tmp/Relatório de horas; $(touch nada) 'x'.html");
    const struct {
        const char* name;
        std::optional<QString> ending;
        bool failed;
    } cases[] = {
        {"opened", QStringLiteral("exit 0"), false},
        {"no browser (xdg-open's status 4)", QStringLiteral("exit 4"), true},
        {"no program for the file (status 3)", QStringLiteral("exit 3"), true},
        {"killed", QStringLiteral("kill -9 $$"), true},
        {"no opener installed", std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(argumentsFile());
        useOpener(c.ending);
        EXPECT_EQ(failsToOpen(QUrl::fromLocalFile(page)), c.failed);
        if (c.ending) {
            EXPECT_EQ(QString::fromUtf8(readAll(argumentsFile())), QStringLiteral("1\n") + page + "\n");
        }
    }
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(QStringLiteral("nada")))) << "a shell read the name";
}

TEST_F(DesktopOpenerTest, AnAddressIsHandedOverWhole) {
    useOpener(QStringLiteral("exit 0"));
    for (const char* address : {"mailto:suporte@example.com", "https://example.com/a?b=1&c=2"}) {
        EXPECT_FALSE(failsToOpen(QUrl(QString::fromLatin1(address))));
        EXPECT_EQ(QString::fromUtf8(readAll(argumentsFile())), QStringLiteral("1\n%1\n").arg(address));
    }
}

} // namespace
