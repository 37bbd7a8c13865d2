// The preview window run as the program runs it, through qcPrinter::Preview, with the scripted host playing the
// user inside the modal show: activation, navigation, zoom, keys and wheel, Save and Close.
#include "controls/button.h"
#include "controls/text_box.h"
#include "printing/dialogs/frmPreview.h"
#include "printing/dialogs/preview_layout.h"
#include "printing/dialogs/qcPrinter.h"
#include "printing/dialogs/scaled_page_view.h"
#include "printing/engine/preview_picture.h"
#include "tests/printing/printing_test.h"
#include "tests/support/render_artifacts.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <functional>

namespace {

// Owns the printer object whose Preview opens the window. A test fills its document with addPages,
// then acts on the window in the function it passes to preview.
class PreviewTest : public PrintingTest {
protected:
    void SetUp() override {
        PrintingTest::SetUp();
        object = std::make_unique<qcPrinter>();
    }
    void TearDown() override {
        object.reset();
        PrintingTest::TearDown();
    }

    // Pages whose first line names them, forty lines each.
    void addPages(int pages) {
        // The new-page setting goes only on blocks that have a successor: with five pages, blocks
        // 1 to 4 get it and block 5 does not, which keeps the count at 5.
        for (int page = 1; page <= pages; ++page) {
            QStringList lines{QStringLiteral("Folha%1").arg(page)};
            for (int line = 1; line < 40; ++line)
                lines << QStringLiteral("linha %1").arg(line);
            object->Document().AddFormatBlock(lines.join(QStringLiteral("\r\n")));
            if (page < pages) object->Document().DocumentItems().RecentFormatBlock()->setNewPage(2);
        }
        // Blocks added since the last layout count only once the pages are laid out again, which
        // this flag asks for.
        pageValues().LayoutDirty = true;
    }

    // Previews from `startPage`; `user` acts in the shown, activated window and leaves it open or closed.
    void preview(const std::function<void(frmPreview&)>& user, int16_t startPage = 1, bool maximize = false) {
        // The scripted host runs this function in place of the modal show, inside the Preview call
        // below, so it has to be registered first. Capturing by reference is enough, because
        // `user` is still alive while Preview runs.
        host.onModal(QStringLiteral("frmPreview"), [&](QDialog& shown) {
            auto& window = static_cast<frmPreview&>(shown);
            window.show();
            // Activation is called directly, so the test does not wait for the window system to
            // send an activation event.
            window.Form_Activate();
            user(window);
            // A test may have closed the window itself; closing again is left out when it is
            // already hidden.
            if (window.isVisible()) window.cmdClose_Click();
            return 0;
        });
        object->Preview(startPage, maximize, -1, true);
    }

    // Filling the edit line is not enough to change the zoom. The Return key is what makes the
    // window read the typed text.
    static void pressEnter(QComboBox& zoom, const QString& typed) {
        zoom.setEditText(typed);
        QTest::keyClick(&zoom, Qt::Key_Return);
    }

    std::unique_ptr<qcPrinter> object;
};

// The start page passed is 0, below the first page, and the window opens on page 1. There the two
// backward buttons are off and the forward ones on.
TEST_F(PreviewTest, OpensOnPageOneWithThePagesCountedAndItsCaptions) {
    addPages(5);
    preview(
        [](frmPreview& window) {
            EXPECT_EQ(window.CurrentPage(), 1) << "a start page of 0";
            EXPECT_EQ(window.pageCount(), 5);
            EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Visualizar Impressão"));
            EXPECT_EQ(window.cmdClose->text(), "&Fechar");
            EXPECT_EQ(window.lblView->text(), "Visualizar:");
            EXPECT_EQ(window.lblTotal->text(), " / 5");
            EXPECT_EQ(window.txtPage->text(), "1");
            EXPECT_FALSE(window.cmdStart->isEnabled());
            EXPECT_FALSE(window.cmdPrevious->isEnabled());
            EXPECT_TRUE(window.cmdNext->isEnabled());
            EXPECT_TRUE(window.cmdEnd->isEnabled());
            EXPECT_TRUE(window.cmdGo->isEnabled());
            EXPECT_TRUE(window.picProgress->isHidden());
            // Other tests choose a zoom by its index, so the order of the entries matters to them:
            // 0 is 100 %, 2 is 50 %, 3 the whole page and 4 the page width.
            ASSERT_EQ(window.cboZoom->count(), 5);
            EXPECT_EQ(window.cboZoom->itemText(3), QString::fromUtf8("Página completa"));
            EXPECT_EQ(window.cboZoom->itemText(4), QString::fromUtf8("Largura da página"));
            EXPECT_EQ(window.cboZoom->currentText(), "100 %");
            // The page drawn at full size at 15 twips a pixel, shown at 100 %.
            EXPECT_NEAR(window.fullPage().image().width() * 15, pageValues().PageWidthTwip, 15);
            EXPECT_EQ(window.picDoc->width(), window.fullPage().image().width());
            // Edges are compared with each other and not with fixed positions, so the order from
            // left to right is held without overlap whatever widths the captions need.
            EXPECT_LT(window.cboZoom->x() + window.cboZoom->width(), window.cmdStart->x());
            EXPECT_LT(window.cmdGo->x() + window.cmdGo->width(), window.cmdSave->x());
            EXPECT_LT(window.cmdPrint->x() + window.cmdPrint->width(), window.cmdClose->x());
            SaveRenderArtifact(window.grab().toImage(), QStringLiteral("preview_page1"));
        },
        0);
}

// The page box and Go are disabled together with the four buttons, since 1 is the only page that
// could be asked for.
TEST_F(PreviewTest, AOnePageDocumentOffersNoNavigation) {
    addPages(1);
    preview([](frmPreview& window) {
        // The casts give the braced list a single element type; without them the loop could not
        // deduce one from pointers to different classes.
        for (QWidget* control : {static_cast<QWidget*>(window.cmdStart), static_cast<QWidget*>(window.cmdPrevious),
                                 static_cast<QWidget*>(window.cmdNext), static_cast<QWidget*>(window.cmdEnd),
                                 static_cast<QWidget*>(window.txtPage), static_cast<QWidget*>(window.cmdGo)})
            EXPECT_FALSE(control->isEnabled()) << control->metaObject()->className();
    });
}

TEST_F(PreviewTest, ATypedZoomUpTo200IsTakenAndAnyOtherRestoresTheBox) {
    addPages(2);
    preview([](frmPreview& window) {
        const int fullWidth = window.fullPage().image().width();
        pressEnter(*window.cboZoom, QStringLiteral("200"));
        EXPECT_EQ(window.zoom(), 200);
        EXPECT_EQ(window.cboZoom->currentText(), "200 %");
        EXPECT_EQ(window.picDoc->width(), fullWidth * 2);
        // 201 lies just above the accepted range, 0 just below it, and the last is no number. Each
        // time both the zoom and the text fall back to the 200 taken before.
        for (const char* refused : {"201", "0", "abc"}) {
            pressEnter(*window.cboZoom, QString::fromLatin1(refused));
            EXPECT_EQ(window.zoom(), 200) << refused;
            EXPECT_EQ(window.cboZoom->currentText(), "200 %") << refused;
        }
        // setCurrentIndex is a change made by code, for which a QComboBox emits no activated
        // signal, so the test calls the handler itself.
        window.cboZoom->setCurrentIndex(2);
        window.cboZoom_Click();
        EXPECT_EQ(window.zoom(), 50);
        // The text restored is that of the zoom in force now, 50 %, and not the 200 typed earlier.
        pressEnter(*window.cboZoom, QStringLiteral("x"));
        EXPECT_EQ(window.cboZoom->currentText(), "50 %") << "the chosen entry's text";
    });
}

TEST_F(PreviewTest, GoShowsATypedPageWithinTheDocumentAndIgnoresAnyOther) {
    addPages(5);
    preview([](frmPreview& window) {
        // With five pages, 0 and 6 are the nearest numbers outside the document. Refused input
        // leaves the current page as it was.
        for (const char* ignored : {"0", "6", "x"}) {
            window.txtPage->setText(QString::fromLatin1(ignored));
            window.cmdGo_Click();
            EXPECT_EQ(window.CurrentPage(), 1) << ignored;
        }
        window.txtPage->setText(QStringLiteral("2"));
        // Return in the page box does what Go does, so this covers the second way to the same
        // move.
        QTest::keyClick(window.txtPage, Qt::Key_Return);
        EXPECT_EQ(window.CurrentPage(), 2);
        EXPECT_EQ(window.txtPage->text(), "2");
        // Page 2 of 5 has pages on both sides, so all four moves are open.
        for (Button* move : {window.cmdStart, window.cmdPrevious, window.cmdNext, window.cmdEnd})
            EXPECT_TRUE(move->isEnabled());
        // These clicks go through the buttons and so also cover their connections to the handlers.
        // The page goes from 2 to 5, back to 4 and then to 1.
        window.cmdEnd->click();
        EXPECT_EQ(window.CurrentPage(), 5);
        EXPECT_FALSE(window.cmdNext->isEnabled());
        window.cmdPrevious->click();
        EXPECT_EQ(window.CurrentPage(), 4);
        window.cmdStart->click();
        EXPECT_EQ(window.CurrentPage(), 1);
    });
}

TEST_F(PreviewTest, KeysAndTheWheelScrollThePageWithinItsBars) {
    addPages(1);
    preview([](frmPreview& window) {
        QScrollBar& bar = *window.vsPreview;
        ASSERT_FALSE(bar.isHidden()) << "a page at 100 % is taller than the window";
        const int maximum = bar.maximum();
        // The step depends on the bar's maximum, so the expectation asks the layout code for it
        // and holds for other page sizes too.
        const int step = preview_layout::keyStep(maximum);
        // The release alone is enough to scroll. The keys go to the scroll area, the page box and
        // the zoom box in turn, because scrolling has to work whichever of them has the focus.
        QTest::keyRelease(window.picScroll, Qt::Key_PageDown);
        EXPECT_EQ(bar.value(), step);
        // The picture moves up as the bar goes down. The bar's value times 14.4 gives twips, and
        // 15 twips make a pixel: a value of 100 would give 1440 twips, so y would be -96.
        EXPECT_EQ(window.picHold->y(), -static_cast<int>(std::lround(step * 14.4 / 15)));
        for (int press = 0; press < 4; ++press)
            QTest::keyRelease(window.txtPage, Qt::Key_Down);
        EXPECT_EQ(bar.value(), maximum) << "Page Down at the bottom stays there";
        for (int press = 0; press < 5; ++press)
            QTest::keyRelease(window.cboZoom, Qt::Key_PageUp);
        EXPECT_EQ(bar.value(), 0) << "Page Up at the top stays there";
        // Qt counts one wheel notch as 120, and a negative delta scrolls the page down. sendEvent
        // delivers the event before it returns, so the bar can be read straight after a turn.
        const auto turn = [&window](int delta) {
            QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(window.picDoc, &wheel);
        };
        turn(-120);
        // One notch moves the bar by 120. The minimum keeps the expectation right for a page that
        // leaves less than that to scroll.
        EXPECT_EQ(bar.value(), std::min(120, maximum));
        turn(-60);
        EXPECT_EQ(bar.value(), std::min(120, maximum)) << "half a notch waits for the other half";
        // The two halves of -60 add up to a full notch, so the bar moves only now, from 120 to 240
        // unless the maximum comes first.
        turn(-60);
        EXPECT_EQ(bar.value(), std::min(240, maximum));
        // Forty notches ask for 4800, enough to run into the end, where the bar has to stop at its
        // maximum.
        for (int notch = 0; notch < 40; ++notch)
            turn(-120);
        EXPECT_EQ(bar.value(), maximum);
        turn(120);
        EXPECT_EQ(bar.value(), maximum - 120);
    });
}

// Checks the arithmetic on its own first, with made-up sizes in twips, and then the same rule on a
// real window.
TEST_F(PreviewTest, TheWholePageTakesTheHorizontalBarAndIsScaledAgainForTheLowerRoom) {
    preview_layout::ZoomInput input;
    input.width = 3000;
    input.height = 9000;
    input.pageWidth = 11906;
    input.pageHeight = 16838;
    input.zoom = preview_layout::kWholePage;
    input.horizontalBarHeight = 255;
    input.verticalBarWidth = 255;
    const preview_layout::ZoomLayout layout = preview_layout::layOutZoom(input);
    EXPECT_TRUE(layout.horizontalBar);
    EXPECT_FALSE(layout.verticalBar);
    // The horizontal bar takes 255 of the 9000, leaving 8745, and the page is 480 less, 8265 high.
    // In the page's proportions that is about 5844 wide, more than the 3000 there are, so the bar
    // is still needed.
    EXPECT_DOUBLE_EQ(layout.viewHeight, 9000 - 255);
    EXPECT_DOUBLE_EQ(layout.scaledHeight, 9000 - 255 - 480);

    addPages(1);
    preview([](frmPreview& window) {
        window.resize(300, 700);
        window.cboZoom->setCurrentIndex(3);
        window.cboZoom_Click();
        EXPECT_FALSE(window.hsPreview->isHidden());
        EXPECT_TRUE(window.vsPreview->isHidden());
        // The 32 pixels are the same 480 twips that the layout leaves around the page, at 15 twips
        // a pixel.
        EXPECT_EQ(window.picDoc->height() + 32, window.picScroll->height() - window.hsPreview->height());
        window.cboZoom->setCurrentIndex(4);
        window.cboZoom_Click();
        // For the page width zoom() gives -1, a marker and not a percentage, so callers must not
        // calculate with it.
        EXPECT_EQ(window.zoom(), -1);
        EXPECT_TRUE(window.hsPreview->isHidden()) << "the page width fits the width";
    });
}

// A window wider than the page shows it in the middle, with the window's colour on both sides: probed just inside
// and just outside each edge of where the page belongs, computed from the view and the page's scaled size.
TEST_F(PreviewTest, AWideWindowShowsThePageInTheMiddle) {
    addPages(1);
    preview([](frmPreview& window) {
        // Wider than the page at both zooms tried below, so there is window colour to find on
        // either side.
        window.resize(1600, 1000);
        const struct {
            int zoomEntry;
            bool centredDown;
        } zooms[] = {{0, false}, {2, true}}; // 100 %, taller than the view; 50 %, shorter
        for (const auto& zoom : zooms) {
            window.cboZoom->setCurrentIndex(zoom.zoomEntry);
            window.cboZoom_Click();
            // Mapped into the window's coordinates, because the probes read an image grabbed from
            // the whole window.
            const QRect view(window.picShow->mapTo(&window, QPoint(0, 0)), window.picShow->size());
            const QSize page = window.picDoc->size();
            const int left = view.left() + (view.width() - page.width()) / 2;
            // A page shorter than the view is centred from top to bottom as well. A taller one
            // starts 16 pixels below the top of the view, since centring it would put its
            // beginning out of sight.
            const int top = zoom.centredDown ? view.top() + (view.height() - page.height()) / 2 : view.top() + 16;
            // The last column that still belongs to the page: a page starting at 400 and 800 wide
            // ends at 1199.
            const int right = left + page.width() - 1;
            const QImage shown = window.grab().toImage();
            const auto white = [&shown](int x, int y) { return shown.pixel(x, y) == qRgb(255, 255, 255); };
            const QString at = "at " + window.cboZoom->currentText();
            // Every probe inside the page lies in its blank margins.
            EXPECT_TRUE(white(left + 2, top + 5)) << at;
            EXPECT_FALSE(white(left - 3, top + 5)) << at;
            EXPECT_TRUE(white(right - 2, top + 5)) << at;
            EXPECT_FALSE(white(right + 3, top + 5)) << at;
            EXPECT_TRUE(white(left + 5, top + 2)) << at;
            EXPECT_FALSE(white(left + 5, top - 3)) << at;
            // At 100 % the bottom edge lies below the view and cannot be probed, so only the
            // centred page is checked there.
            if (zoom.centredDown) {
                const int bottom = top + page.height() - 1;
                EXPECT_TRUE(white(left + 5, bottom - 2)) << at;
                EXPECT_FALSE(white(left + 5, bottom + 3)) << at;
            }
            SaveRenderArtifact(shown, QStringLiteral("preview_wide_%1").arg(zoom.zoomEntry));
        }
    });
}

// Five previews in a row, each opening a new window. What passes from one to the next is the place
// and state kept when the window before it closed.
TEST_F(PreviewTest, ASecondPreviewOpensWhereAndAsTheFirstClosed) {
    addPages(1);
    QRect closedAt;
    preview([&](frmPreview& window) {
        window.setGeometry(40, 30, 500, 400);
        // Read back from the window, so later comparisons use the rectangle it really got.
        closedAt = window.geometry();
    });
    preview([&](frmPreview& window) { EXPECT_EQ(window.geometry(), closedAt); });
    preview([&](frmPreview& window) { window.showMaximized(); });
    preview([&](frmPreview& window) {
        EXPECT_TRUE(window.isMaximized()) << "closed maximised, opened maximised";
        // Back to normal before it closes, so the last preview must open normal, and on the
        // rectangle of the first one, not the maximised size.
        window.showNormal();
    });
    preview([&](frmPreview& window) {
        EXPECT_FALSE(window.isMaximized());
        EXPECT_EQ(window.geometry(), closedAt) << "the normal rectangle kept while it was maximised";
    });
}

TEST_F(PreviewTest, AWindowTooLowKeepsItsScrollAreaAndTheToolbarFollowsTheWidth) {
    addPages(1);
    preview([](frmPreview& window) {
        window.resize(700, 500);
        const QRect area = window.picScroll->geometry();
        // The toolbar has the top 29 pixels and the scroll area all the rest, 471 of the 500.
        EXPECT_EQ(area, QRect(0, 29, 700, 500 - 29));
        EXPECT_EQ(window.picControl->width(), 700);
        // Below the toolbar only 6 of the 35 pixels would be left. The scroll area then keeps its
        // old geometry, even the width of 700, while the toolbar still narrows to 650.
        window.resize(650, 35); // 525 twips: no room for the page
        EXPECT_EQ(window.picScroll->geometry(), area);
        EXPECT_EQ(window.picControl->width(), 650);
    });
}

TEST_F(PreviewTest, TheCloseBoxHidesTheWindowAndLeavesTheUnloadToTheCaller) {
    addPages(1);
    preview([](frmPreview& window) {
        // Closing hides the window and marks it as closing but does not destroy it, so it can
        // still be asked here. The helper then finds it hidden and does not close it a second
        // time.
        window.close();
        EXPECT_FALSE(window.isVisible());
        EXPECT_TRUE(window.closing());
    });
}

TEST_F(PreviewTest, SaveWritesTheDocumentAsHtmlAndACancelledSaveNothing) {
    addPages(2);
    preview([this](frmPreview& window) {
        // An empty answer stands for a cancelled file dialog. Answers are set before the click,
        // because the dialog runs inside it.
        host.expectSaveFile(std::nullopt);
        window.cmdSave->click();
        // Folders are listed too, so an images folder left by the cancelled save would also be
        // noticed.
        EXPECT_TRUE(QDir(programFolder()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
        host.expectSaveFile(pathInProgramFolder("folhas.htm"));
        window.cmdSave->click();
        // The window shows page 1, so finding the second page's first line proves that the whole
        // document was written and not just the page on view.
        EXPECT_TRUE(readFile(pathInProgramFolder("folhas.htm")).contains("Folha2"));
        EXPECT_TRUE(QFileInfo(pathInProgramFolder("folhas_Images")).isDir());
    });
    ASSERT_FALSE(host.fileDialogsShown().empty());
    EXPECT_EQ(host.fileDialogsShown()[0].title, "Save Arquivo Html");
    EXPECT_EQ(host.fileDialogsShown()[0].filter, "Arquivo Html(*.htm);;All Files (*)");
}

TEST_F(PreviewTest, SaveProposesTheDocumentsFileTitle) {
    addPages(1);
    object->Document().setTitle(QStringLiteral("Extrato de Horas"));
    // Title and file title differ, so the proposed name tells which of them was used. The
    // extension is added to it.
    object->Document().setFileTitle(QStringLiteral("Extrato de Horas - Bruno Costa - 2024"));
    preview([this](frmPreview& window) {
        host.expectSaveFile(std::nullopt);
        window.cmdSave->click();
    });
    ASSERT_FALSE(host.fileDialogsShown().empty());
    EXPECT_EQ(QFileInfo(host.fileDialogsShown()[0].startDir).fileName(), "Extrato de Horas - Bruno Costa - 2024.htm");
}

TEST_F(PreviewTest, AFailedSaveIsToldAndLeavesTheOldPage) {
    addPages(1);
    // The picture exists while it is added and is removed before the save. Saving needs its source
    // file, so it fails with the document already built.
    const QString source = pathInProgramFolder("foto.png");
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(source, "PNG"));
    object->Document().AddImage(false, nullptr, source);
    QFile::remove(source);
    writeFile(pathInProgramFolder("folhas.htm"), "antiga");
    preview([this](frmPreview& window) {
        host.expectSaveFile(pathInProgramFolder("folhas.htm"));
        // The colon is passed along with the file name so that it follows the path. The cause that
        // comes after it in the message is not compared.
        host.expectMessage(QStringLiteral("Não foi possível salvar o arquivo ") + pathInProgramFolder("folhas.htm:"));
        window.cmdSave_Click();
    });
    EXPECT_EQ(readFile(pathInProgramFolder("folhas.htm")), "antiga");
}

TEST_F(PreviewTest, CloseWhileCountingEndsTheActivationWithoutShowingAnything) {
    addPages(5);
    // Null whenever there is no window to act on. The callback below can run outside the modal
    // show too and must then leave at once.
    frmPreview* shown = nullptr;
    QStringList ticks;
    host.onProcessEvents([&] {
        if (shown == nullptr || shown->closing()) return;
        // A tick of the progress timer shows the pages counted so far.
        if (shown->tmrProgress.isActive()) {
            // Called by hand, so the number is read without real time passing. It comes before the
            // close below, so the tick at two pages is still recorded.
            shown->tmrProgress_Timer();
            ticks << shown->lblProgTotal->text();
        }
        // Closes in the middle of the count, with two or more of the five pages laid out.
        if (object->Document().PagesSoFar() >= 2) shown->cmdClose_Click();
    });
    host.onModal(QStringLiteral("frmPreview"), [&](QDialog& dialog) {
        shown = static_cast<frmPreview*>(&dialog);
        pageValues().LayoutDirty = true; // the document changed since the start page was drawn
        shown->show();
        shown->Form_Activate();
        EXPECT_FALSE(shown->isVisible());
        EXPECT_TRUE(shown->closing());
        EXPECT_EQ(shown->pageCount(), 0) << "nothing shown after the count";
        EXPECT_FALSE(shown->tmrProgress.isActive());
        // A handler that arrives after the close must do nothing, as there is no document left to
        // move through.
        shown->cmdNext_Click();
        EXPECT_EQ(shown->CurrentPage(), 1) << "the window let its document go";
        // Cleared before the window goes away, because the document is counted again below and
        // event processing there must not reach it.
        shown = nullptr;
        return 0;
    });
    object->Preview(1, false, -1, true);
    EXPECT_EQ(ticks.value(0), "1");
    EXPECT_EQ(ticks.last(), "2");
    // Giving up the count in the window leaves the document usable: asked again, it counts all
    // five pages.
    EXPECT_EQ(object->Document().Pages(), 5) << "the printer object is whole and previews again";
}

} // namespace
