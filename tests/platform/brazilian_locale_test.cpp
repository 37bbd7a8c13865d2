/*
 * Checks that installing the Brazilian translator turns Qt's own dialog texts into Portuguese and
 * makes pt_BR the default locale.
 */
#include "platform/brazilian_locale.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

TEST(BrazilianLocale, QtsOwnDialogsSpeakPortuguese) {
    QTranslator* qtTexts = useBrazilianPortuguese(*QCoreApplication::instance());
    ASSERT_NE(qtTexts, nullptr);
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QString::fromUtf8("Procurar em:"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8("Cancelar"));
    EXPECT_EQ(QLocale().name(), "pt_BR");
    // The translator belongs to the caller, who takes it off the application before deleting it.
    QCoreApplication::removeTranslator(qtTexts);
    delete qtTexts;
}

} // namespace
