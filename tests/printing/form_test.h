/*
 * Gives print tests a small form and the printer object whose document receives it. The helpers
 * add named child widgets at pixel positions, on the form itself unless another parent is passed.
 * After a conversion, the lookups read the result back from the document: absolute items by key,
 * flowing ones by position. The document belongs to the printer object, which exists only between
 * SetUp and TearDown, so the lookups work only inside a test.
 */
#pragma once

#include "document/qcFormatBlock.h"
#include "document/qcImage.h"
#include "printing/dialogs/qcPrinter.h"
#include "tests/printing/printing_test.h"

#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QWidget>
#include <memory>

// Windows built in code for the form conversions, on the paper printer with fixed metrics: a window "frmTeste"
// in Arial 10 (every character 100 twips wide, a line 200 high), positions in pixels of 15 twips. Its printer
// object is made once the test's printer is in place.
class FormTest : public PrintingTest {
protected:
    void SetUp() override {
        PrintingTest::SetUp();
        form.setObjectName(QStringLiteral("frmTeste"));
        form.setFont(QFont(QStringLiteral("Arial"), 10));
        form.resize(400, 300);
        printerObject = std::make_unique<qcPrinter>();
    }
    void TearDown() override {
        // Released before the base teardown, so the printer object is gone by the time the
        // printing environment it was made in is taken down.
        printerObject.reset();
        PrintingTest::TearDown();
    }

    // The parent owns the widget, so callers use the returned pointer without deleting it. The
    // rectangle counts from the parent's corner, so inside a frame it is relative to that frame.
    template <class Widget> Widget* add(const QString& name, const QRect& pixels, QWidget* parent = nullptr) {
        auto* widget = new Widget(parent ? parent : &form);
        widget->setObjectName(name);
        widget->setGeometry(pixels);
        return widget;
    }
    QLabel* label(const QString& name, const QString& caption, const QRect& pixels, QWidget* parent = nullptr) {
        QLabel* made = add<QLabel>(name, pixels, parent);
        made->setText(caption);
        return made;
    }
    QLineEdit* textBox(const QString& name, const QString& text, const QRect& pixels, QWidget* parent = nullptr) {
        QLineEdit* made = add<QLineEdit>(name, pixels, parent);
        made->setText(text);
        return made;
    }
    QGroupBox* frame(const QString& name, const QRect& pixels, QWidget* parent = nullptr) {
        return add<QGroupBox>(name, pixels, parent);
    }
    // The parent has no default here: Qt makes radio buttons exclude each other among siblings, so
    // the parent decides which options form a group.
    QRadioButton* option(const QString& name, const QString& caption, const QRect& pixels, QWidget* parent,
                         bool chosen = false) {
        QRadioButton* made = add<QRadioButton>(name, pixels, parent);
        made->setText(caption);
        made->setChecked(chosen);
        return made;
    }
    // A picture of `width` × `height` pixels in one colour.
    static QPixmap pixmap(int width, int height, Qt::GlobalColor color = Qt::red) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(color);
        return QPixmap::fromImage(image);
    }

    qcDocument& document() { return printerObject->Document(); }
    std::shared_ptr<qcFormatBlock> placedBlock(const QString& key) {
        return asFormatBlock(document().AbsoluteItems().Item(key));
    }
    std::shared_ptr<qcImage> placedPicture(const QString& key) {
        return asPicture(document().AbsoluteItems().Item(key));
    }
    std::shared_ptr<qcFormatBlock> flowingBlock(int32_t position) {
        return asFormatBlock(document().DocumentItems().Item(position));
    }

    QWidget form;
    std::unique_ptr<qcPrinter> printerObject;
};
