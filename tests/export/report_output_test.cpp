// How a report leaves the program: the orientation it states, the preview or the print run, and the printer object
// released on return.
#include "controls/button.h"
#include "document/qcFormatBlock.h"
#include "export/report_output.h"
#include "printing/dialogs/frmPreview.h"
#include "printing/dialogs/frmPrint.h"
#include "printing/dialogs/frmPrinting.h"
#include "tests/export/report_test.h"
#include "tests/printing/print_dialogs_script.h"

#include <stdexcept>

namespace {

using report_output::Destination;
using report_output::Orientation;

class ReportOutputTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        printer.reset(); // each report makes its own
        report_output::setPreviewCall([this](qcPrinter& shown) {
            previewed.push_back(&shown);
            previewedPages = shown.Document().Pages();
        });
    }
    void TearDown() override {
        report_output::setPreviewCall(nullptr);
        ReportTest::TearDown();
    }

    // A report of one block that notes the printer it was built on, its orientation and the block.
    std::function<bool(qcPrinter&)> oneBlockReport(const QString& text) {
        return [this, text](qcPrinter& built) {
            builtOn = &built;
            orientationWhenBuilt = built.Orientation();
            built.Document().AddFormatBlock(text);
            block = built.Document().DocumentItems().RecentFormatBlock();
            return true;
        };
    }

    std::vector<qcPrinter*> previewed;
    int16_t previewedPages = 0;
    qcPrinter* builtOn = nullptr;
    int32_t orientationWhenBuilt = 0;
    std::weak_ptr<qcFormatBlock> block;
};

TEST_F(ReportOutputTest, APreviewShowsTheBuiltDocumentAndReleasesIt) {
    report_output::run(Destination::Preview, Orientation::Portrait, oneBlockReport(QStringLiteral("Saldo")));
    ASSERT_EQ(previewed.size(), 1u);
    EXPECT_EQ(previewed.front(), builtOn);
    EXPECT_EQ(previewedPages, 1);
    EXPECT_TRUE(block.expired()) << "the printer object and its document are released on return";
}

// Without a call of the test's own, the preview is the preview window, from the first page, with its print button.
TEST_F(ReportOutputTest, ThePreviewIsThePreviewWindow) {
    report_output::setPreviewCall(nullptr);
    int32_t pagesShown = 0;
    bool printOffered = false;
    host.onModal(QStringLiteral("frmPreview"), [&](QDialog& shown) {
        auto& window = static_cast<frmPreview&>(shown);
        window.show();
        window.Form_Activate();
        pagesShown = window.pageCount();
        printOffered = window.cmdPrint->isVisible();
        if (window.isVisible()) window.cmdClose_Click();
        return 0;
    });
    report_output::run(Destination::Preview, Orientation::Portrait, oneBlockReport(QStringLiteral("Saldo")));
    EXPECT_EQ(host.modalsShown(), QStringList{"frmPreview"});
    EXPECT_EQ(pagesShown, 1);
    EXPECT_TRUE(printOffered);
    EXPECT_TRUE(block.expired());
}

// The printer keeps the orientation the last report left; every report states its own, and is built in it.
TEST_F(ReportOutputTest, EveryReportIsBuiltInTheOrientationItStates) {
    const struct {
        Orientation stated;
        int32_t left;
    } cases[] = {
        {Orientation::Landscape, orientation::kPortrait},
        {Orientation::Portrait, orientation::kLandscape},
        {Orientation::Portrait, orientation::kPortrait},
        {Orientation::Landscape, orientation::kLandscape},
    };
    for (const auto& c : cases) {
        paper.setOrientation(c.left);
        report_output::run(Destination::Preview, c.stated, oneBlockReport(QStringLiteral("Extrato")));
        EXPECT_EQ(orientationWhenBuilt, int32_t(c.stated)) << "left " << c.left;
        EXPECT_EQ(paper.orientation(), int32_t(c.stated)) << "left " << c.left;
    }
}

TEST_F(ReportOutputTest, AnAbandonedReportIsNeitherShownNorPrinted) {
    report_output::run(Destination::Preview, Orientation::Portrait, [](qcPrinter&) { return false; });
    report_output::run(Destination::Printer, Orientation::Portrait, [](qcPrinter&) { return false; });
    EXPECT_TRUE(previewed.empty());
    EXPECT_TRUE(host.modalsShown().isEmpty());
}

TEST_F(ReportOutputTest, AFailureWhileBuildingReachesTheCallerAndReleasesThePrinter) {
    const auto failing = [this](qcPrinter& built) -> bool {
        oneBlockReport(QStringLiteral("Meio"))(built);
        throw std::runtime_error("falhou");
    };
    EXPECT_THROW(report_output::run(Destination::Preview, Orientation::Portrait, failing), std::runtime_error);
    EXPECT_TRUE(previewed.empty());
    EXPECT_TRUE(block.expired());
}

// Printing goes through the print-options dialog, which decides, and then the progress dialog.
TEST_F(ReportOutputTest, PrintingGoesThroughThePrintOptionsAndProgressDialogs) {
    host.onModal(QStringLiteral("frmPrint"), [](QDialog& shown) {
        auto& dialog = static_cast<frmPrint&>(shown);
        dialog.cmdPrint->click();
        return dialog.result();
    });
    print_dialogs_script::progressRunsToItsEnd(host);
    report_output::run(Destination::Printer, Orientation::Portrait, oneBlockReport(QStringLiteral("Impresso")));
    EXPECT_EQ(host.modalsShown(), QStringList({"frmPrint", "frmPrinting"}));
    EXPECT_TRUE(previewed.empty());
    std::vector<QString> drawn;
    for (const DrawCall& call : paper.calls())
        if (call.kind == DrawCall::Kind::Text && call.text.trimmed().size() > 0) drawn.push_back(call.text);
    EXPECT_EQ(drawn, std::vector<QString>{"Impresso"});
    EXPECT_TRUE(block.expired());
}

} // namespace
