/*
 * Tests the about window and the support window: their captions, the links they open, and the
 * search for a system information tool in the machine's settings. Settings and tool files are
 * created under the test's temporary folder, then the windows are worked by clicks, keys or direct
 * calls. The host object from the test support stands between the windows and the desktop: it
 * records started programs, opened addresses and message boxes, and can be told to make them fail.
 * A box has to be announced with expectMessage() before the action that raises it.
 */
#include "controls/link_label.h"
#include "core/dlgAbout.h"
#include "core/supContato.h"
#include "tests/support/ui_test.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QTest>

namespace {

const QString kUnavailable = QStringLiteral("System Information Is Unavailable At This Time");

class AboutWindowTest : public UiTest {
protected:
    // Sends system-wide INI settings to the temporary folder, so the tests neither read nor change
    // those of the real machine. The path applies to QSettings objects made afterwards, so it has
    // to be set before a test stores or looks up a value.
    void SetUp() override {
        UiTest::SetUp();
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, tempDir.path() + QStringLiteral("/etc"));
    }

    // Stores a value under key/value, with the key as the group. The QSettings object is local,
    // and its destruction on return writes the file, so a look-up made afterwards finds the value.
    void setMachineValue(const QString& key, const QString& value, const QVariant& data) {
        QSettings settings(QSettings::IniFormat, QSettings::SystemScope, "Horalis", "SharedTools");
        settings.setValue(key + '/' + value, data);
    }

    // Creates the parent folders first, because opening a file for writing does not make them. The
    // owner's execute right is added to the rights the file already has, and the full path is
    // returned for use as a setting.
    QString makeExecutable(const QString& relativePath) {
        const QString path = tempDir.filePath(relativePath);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        file.setPermissions(file.permissions() | QFile::ExeOwner);
        return path;
    }
};

TEST_F(AboutWindowTest, ShowsTitleVersionAndMaker) {
    dlgAbout about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Quorvel Software"));
    EXPECT_EQ(about.lblTitle->text(), QStringLiteral("Horalis v3.0"));
    EXPECT_EQ(about.lblVersion->text(), QStringLiteral("Versão 3.012"));
    EXPECT_EQ(about.cmdSysInfo->text(), QStringLiteral("&System Info..."));
    // The click handler is called directly; of the address itself only the scheme is checked, so
    // the site may change without touching the test.
    about.lblURL_Click();
    ASSERT_EQ(host.openedUrls().size(), 1);
    EXPECT_EQ(host.openedUrls()[0].scheme(), QStringLiteral("https"));
}

TEST_F(AboutWindowTest, SystemInfoLookUps) {
    struct Case {
        const char* name;
        QString toolPath;     // first key; empty: absent
        QString toolLocation; // second key; empty: absent
        bool toolInLocation;  // an executable "sysinfo" in the second key's folder
        QString started;      // the program expected to start; empty: the failure box
    };
    const QString firstTool = tempDir.filePath("bin/first-tool");
    const QString folder = tempDir.filePath("shared");
    // Once the first key has a value, it alone decides: a path to a missing file ends in the
    // failure box even though the second key's folder holds the tool. A bare name is refused too,
    // although bin/first-tool exists for that row. The second key counts only when the first is
    // absent, and then its folder must contain "sysinfo".
    const Case cases[] = {
        {"first key wins", firstTool, folder, true, firstTool},
        {"second key with the tool", {}, folder, true, folder + "/sysinfo"},
        {"second key without the tool", {}, folder, false, {}},
        {"no key", {}, {}, false, {}},
        {"first key names a missing file", tempDir.filePath("bin/none"), folder, true, {}},
        {"first key is a bare name", "first-tool", {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Wiping the folder removes the tools and also the settings file, which lies under it.
        // Otherwise the first row's key would still be there in the second row and win again.
        QDir(tempDir.path()).removeRecursively();
        QDir().mkpath(tempDir.path());
        makeExecutable("bin/first-tool");
        if (c.toolInLocation) makeExecutable("shared/sysinfo");
        if (!c.toolPath.isEmpty()) setMachineValue(dlgAbout::kToolKey, dlgAbout::kToolValue, c.toolPath);
        if (!c.toolLocation.isEmpty())
            setMachineValue(dlgAbout::kLocationKey, dlgAbout::kLocationValue, c.toolLocation);
        // The host's list grows over the whole loop, so the length before the click marks where
        // this row's programs begin. A failing row must add none.
        const auto startedBefore = host.startedPrograms().size();
        if (c.started.isEmpty()) host.expectMessage(kUnavailable);

        dlgAbout about;
        about.cmdSysInfo->click();

        const QStringList started = host.startedPrograms().mid(startedBefore);
        EXPECT_EQ(started, c.started.isEmpty() ? QStringList() : QStringList{c.started});
    }
    // The four failing rows leave their boxes in the transcript; style and title are checked here
    // for the lot, the text having been announced row by row.
    for (const auto& box : host.transcript()) {
        EXPECT_EQ(box.style, vb::vbOKOnly);
        EXPECT_EQ(box.title, QStringLiteral("Horalis v3.0"));
    }
}

TEST_F(AboutWindowTest, ToolThatFailsToStartGivesTheFailureBox) {
    const QString tool = makeExecutable("bin/tool");
    setMachineValue(dlgAbout::kToolKey, dlgAbout::kToolValue, tool);
    // The file exists and is executable, so the look-up succeeds and the failure comes from the
    // start itself. It must lead to the same box as a tool that was not found.
    host.setFailingPrograms({tool});
    host.expectMessage(kUnavailable);
    dlgAbout about;
    about.StartSysInfo();
}

TEST_F(AboutWindowTest, GetKeyValueReadsTextAndNumbers) {
    // Commas separate list items in Qt's INI format, so a path with ", " in it shows that the
    // value comes back as one text and not cut at the comma.
    setMachineValue("A", "text", QStringLiteral("/opt/x, y/tool"));
    setMachineValue("A", "number", 42);
    QString value = QStringLiteral("old");
    EXPECT_TRUE(dlgAbout::GetKeyValue("A", "text", value));
    EXPECT_EQ(value, QStringLiteral("/opt/x, y/tool"));
    EXPECT_TRUE(dlgAbout::GetKeyValue("A", "number", value));
    EXPECT_EQ(value, QStringLiteral("42"));
    // A missing value returns false and also empties the output, which still held "42" from the
    // call before. A caller cannot rely on its old text surviving a failed look-up.
    EXPECT_FALSE(dlgAbout::GetKeyValue("A", "missing", value));
    EXPECT_EQ(value, QString());
}

TEST_F(AboutWindowTest, EscAndEnterCloseLikeOk) {
    // Either key closes the window, so a new one is made for each. The wait makes sure it is on
    // screen before the key is sent; a window never shown would pass the visibility check for
    // nothing.
    for (const int key : {Qt::Key_Escape, Qt::Key_Return}) {
        dlgAbout about;
        about.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
        QTest::keyClick(&about, static_cast<Qt::Key>(key));
        EXPECT_FALSE(about.isVisible()) << key;
    }
}

TEST_F(AboutWindowTest, SupportWindowListsTheWaysAndMailsSupport) {
    supContato support;
    EXPECT_EQ(support.windowTitle(), QStringLiteral("Contato com o suporte técnico"));
    // The labels count from 0 while their captions count from 1, so index 4 holds the fifth way.
    EXPECT_EQ(support.lblForma[0]->text(), QStringLiteral(" 1º forma: Suporte Online/Chat live Help"));
    EXPECT_EQ(support.lblForma[4]->text(), QStringLiteral(" 5º forma: Móvel  "));
    QTest::mouseClick(support.lblEmail, Qt::LeftButton);
    ASSERT_EQ(host.openedUrls().size(), 1);
    EXPECT_EQ(host.openedUrls()[0].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(host.openedUrls()[0].path(), support.lblEmail->text());
    QTest::mouseClick(support.lblChat, Qt::LeftButton); // the chat label does nothing
    EXPECT_EQ(host.openedUrls().size(), 1);
}

TEST_F(AboutWindowTest, ALinkTheDesktopCannotOpenIsNamedInABox) {
    host.setOpenerFailing(true);
    supContato support;
    dlgAbout about;
    struct Case {
        const char* name;
        LinkLabel* link;
        QString box;
    };
    // Both messages carry the link's own text, so the user can still write to the address or open
    // it by hand. The texts are built from the labels and follow them if they change.
    const Case cases[] = {
        {"support e-mail", support.lblEmail,
         "Não foi possível abrir o programa de e-mail.\nEscreva para:\n" + support.lblEmail->text()},
        {"maker's site", about.lblURL,
         "Não foi possível abrir este endereço:\n" + about.lblURL->text() + "\nAbra-o no navegador."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.expectMessage(c.box);
        QTest::mouseClick(c.link, Qt::LeftButton);
        // The openers are finished before the transcript is read, so that a failure reported only
        // when an opener ends is already in it.
        host.finishOpeners();
        EXPECT_EQ(host.transcript().back().text, c.box);
    }
    // The host records an address even when its opener fails, hence two entries for two failed
    // links.
    EXPECT_EQ(host.openedUrls().size(), 2);
    QTest::mouseClick(support.lblChat, Qt::LeftButton); // opens nothing, so nothing can fail
    EXPECT_EQ(host.transcript().size(), 2u);
}

TEST_F(AboutWindowTest, SupportMailLinkLightsUpUnderTheMouse) {
    supContato support;
    support.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&support));
    // Sends a button-less mouse move straight to the widget, at a point just inside it. No enter
    // or leave event goes with it, so the highlight must follow from the moves alone.
    auto moveOver = [](QWidget* widget) {
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
    };
    EXPECT_FALSE(support.lblEmail->highlighted());
    moveOver(support.lblEmail);
    EXPECT_TRUE(support.lblEmail->highlighted());
    EXPECT_TRUE(support.lblEmail->font().underline());
    EXPECT_EQ(support.lblEmail->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // The link goes dark when the mouse moves over something else in the window: first a
    // neighbouring label, then the window's bare surface. It is lit again in between, or the
    // second check would pass without testing anything.
    moveOver(support.lblForma[1]);
    EXPECT_FALSE(support.lblEmail->highlighted());
    moveOver(support.lblEmail);
    moveOver(&support);
    EXPECT_FALSE(support.lblEmail->highlighted());
}

} // namespace
