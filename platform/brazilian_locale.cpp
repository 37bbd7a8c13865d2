#include "platform/brazilian_locale.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// The texts of Qt's file chooser that Qt's own Portuguese file lacks: the type it gives a folder, a drive or a
// link in the detailed list ("Folder" beside the Portuguese names of the file types).
class FileTypeTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return {};
        static const QHash<QByteArray, QString> texts{
            {"Drive", QStringLiteral("Unidade")},       {"File", QStringLiteral("Arquivo")},
            {"File Folder", QStringLiteral("Pasta")},   {"Folder", QStringLiteral("Pasta")},
            {"Shortcut", QStringLiteral("Atalho")},     {"Alias", QStringLiteral("Atalho")},
            {"Unknown", QStringLiteral("Desconhecido")}};
        return texts.value(QByteArray(sourceText));
    }
};

} // namespace

QTranslator* useBrazilianPortuguese(QCoreApplication& app) {
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brazil);
    QCoreApplication::installTranslator(new FileTypeTexts(&app));
    auto* qtTexts = new QTranslator(&app);
    if (!qtTexts->load(brazil, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(qtTexts)) {
        delete qtTexts;
        return nullptr;
    }
    return qtTexts;
}
