// One window printed both ways into one PDF with the real fonts, and read back with an independent reader: on
// page 1 placed where its controls stand (centred, inputs framed, blocks grown to their text), on page 2 as
// flowing rows. With HORALIS_ARTIFACTS the PDF and its pages are left there to be looked at.
#include "controls/picture_box.h"
#include "document/page_values.h"
#include "document/qcDocument.h"
#include "document/qcFormatBlock.h"
#include "printing/dialogs/qcPrinter.h"
#include "tests/printing/printed_pdf.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace {

constexpr double kTwipsPerPoint = 20;

class FormPdfTest : public PdfPrintingTest {
protected:
    void SetUp() override {
        PdfPrintingTest::SetUp();
        printerObject = std::make_unique<qcPrinter>();
        buildForm();
    }
    void TearDown() override {
        printerObject.reset();
        PdfPrintingTest::TearDown();
    }

    template <class Widget> Widget* add(const char* name, const QRect& pixels, QWidget* parent = nullptr) {
        auto* widget = new Widget(parent ? parent : &form);
        widget->setObjectName(QString::fromLatin1(name));
        widget->setGeometry(pixels);
        return widget;
    }

    // A small employee form: names, a wrapping remark, a tick, a shift chosen among three, days and a stamp.
    void buildForm() {
        form.setObjectName(QStringLiteral("frmFuncionario"));
        form.setFont(QFont(QStringLiteral("Arial"), 10));
        form.resize(480, 260);
        add<QLabel>("lblNome", QRect(10, 10, 90, 20))->setText(QStringLiteral("Nome:"));
        add<QLineEdit>("txtNome", QRect(100, 10, 200, 22))->setText(QString::fromUtf8("João da Conceição"));
        add<QLabel>("lblCargo", QRect(10, 40, 90, 20))->setText(QStringLiteral("Cargo:"));
        add<QLineEdit>("txtCargo", QRect(100, 40, 200, 22))->setText(QStringLiteral("Analista"));
        auto* remark = add<QLabel>("lblObs", QRect(10, 70, 290, 20));
        remark->setText(QString::fromUtf8("Observação: compensa as horas a mais no fim do mês, conforme o acordo "
                                          "coletivo firmado com o sindicato."));
        remark->setWordWrap(true);
        auto* active = add<QCheckBox>("chkAtivo", QRect(10, 100, 120, 20));
        active->setText(QStringLiteral("Ativo"));
        active->setChecked(true);
        auto* shift = add<QGroupBox>("fraTurno", QRect(10, 130, 290, 60));
        add<QRadioButton>("optManha", QRect(10, 25, 80, 20), shift)->setText(QString::fromUtf8("Manhã"));
        add<QRadioButton>("optTarde", QRect(100, 25, 80, 20), shift)->setText(QStringLiteral("Tarde"));
        add<QRadioButton>("optNoite", QRect(190, 25, 80, 20), shift)->setText(QStringLiteral("Noite"));
        form.findChild<QRadioButton*>(QStringLiteral("optTarde"))->setChecked(true);
        add<QListWidget>("lstDias", QRect(320, 10, 150, 80))->addItems({"Segunda", "Quarta", "Sexta"});
        QImage stamp(60, 60, QImage::Format_RGB32);
        stamp.fill(Qt::blue);
        add<PictureBox>("picFoto", QRect(320, 110, 60, 60))->setPicture(stamp);
    }

    // Page 1 the window placed, page 2 the same window as rows.
    void buildBothWays() {
        printerObject->FormPrint(form, nullptr, 1, true, 0, true);
        qcDocument& doc = printerObject->Document();
        doc.AddFormatBlock(QString());
        doc.DocumentItems().RecentFormatBlock()->setNewPage(2); // the rows begin on page 2
        printerObject->FormDocument(form, QString(), nullptr, 0, true, true);
    }

    std::vector<PdfPage> printAndRead() {
        return printAndReadPdf(printerObject->Document(), sheet, pathInProgramFolder("formulario.pdf"),
                               QStringLiteral("form_both_ways"));
    }

    std::unique_ptr<qcPrinter> printerObject;
    QWidget form;
};

TEST_F(FormPdfTest, TheWindowPrintsPlacedOnOnePageAndAsRowsOnTheNext) {
    if (!pdfReaderAvailable()) GTEST_SKIP() << "Poppler's Qt 6 binding is not installed";
    buildBothWays();
    ASSERT_EQ(printerObject->Document().Pages(), 2);
    const std::vector<PdfPage> pages = printAndRead();
    ASSERT_EQ(pages.size(), 2u);
    for (const PdfPage& page : pages) {
        for (const char* word : {"Nome:", "Analista", "Ativo", "Tarde", "Segunda", "Sexta", "sindicato."})
            EXPECT_TRUE(wordOn(page, QString::fromUtf8(word))) << word << " in " << page.text;
        EXPECT_TRUE(page.text.contains(QString::fromUtf8("João da Conceição")));
        EXPECT_FALSE(page.text.contains(QString::fromUtf8("Manhã"))) << "only the chosen option";
    }

    // Placed: centred on the printable width, each control where it stands on the window.
    const PageValues& values = pageValues();
    const double offset = (values.AvailWidthTwip - 480 * 15) / 2;
    const PdfWord* name = wordOn(pages[0], QStringLiteral("Nome:"));
    const PdfWord* job = wordOn(pages[0], QStringLiteral("Cargo:"));
    const PdfWord* jobValue = wordOn(pages[0], QStringLiteral("Analista"));
    ASSERT_TRUE(name && job && jobValue);
    EXPECT_NEAR(name->box.left(), (values.MarginLeftTwip + offset + 10 * 15) / kTwipsPerPoint, 1.5);
    EXPECT_NEAR(job->box.left(), name->box.left(), 0.5);
    // Inside its frame: one printer pixel of line and 60 twips of margin.
    EXPECT_NEAR(jobValue->box.left(), (values.MarginLeftTwip + offset + 100 * 15 + 2.4 + 60) / kTwipsPerPoint, 1.5);
    // The remark wrapped to a second line and pushed the tick below it down.
    const PdfWord* active = wordOn(pages[0], QStringLiteral("Ativo"));
    const PdfWord* remarkEnd = wordOn(pages[0], QStringLiteral("sindicato."));
    ASSERT_TRUE(active && remarkEnd);
    EXPECT_LT(remarkEnd->box.bottom(), active->box.top());

    // As rows: the name's label beside its box, the remark on a row of its own below them.
    const PdfWord* rowName = wordOn(pages[1], QStringLiteral("Nome:"));
    const PdfWord* rowValue = wordOn(pages[1], QStringLiteral("Analista"));
    const PdfWord* rowJob = wordOn(pages[1], QStringLiteral("Cargo:"));
    ASSERT_TRUE(rowName && rowValue && rowJob);
    EXPECT_LT(rowName->box.top(), rowJob->box.top());
    EXPECT_NEAR(rowJob->box.top(), rowValue->box.top(), 4) << "the label and its box on one row";
}

} // namespace
