#include "platform/file_dialog.h"

#include "platform/work_area.h"

#include <QDateTime>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>

#include <algorithm>

namespace file_dialog {

namespace {

// The column of the dates in the dialog's detailed list, as QFileSystemModel numbers its columns.
constexpr int kDateColumn = 3;

QString dateText(const QDateTime& when) {
    return QLocale().toString(when, QStringLiteral("dd/MM/yyyy HH:mm"));
}

// Qt writes a file's date in the machine's locale, whatever the program's: "15 Dec 2026" under the C locale.
// The dialog's lists show each date written again from the file's own time.
class PortugueseDates : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        if (index.column() == kDateColumn && role == Qt::DisplayRole)
            if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel()))
                return dateText(files->lastModified(mapToSource(index)));
        return QIdentityProxyModel::data(index, role);
    }
};

// Qt sizes the detailed list's columns for its English titles and dates; the Portuguese titles are longer.
void widenColumns(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view) return;
    QHeaderView& header = *view->header();
    const int padding = 2 * view->style()->pixelMetric(QStyle::PM_HeaderMargin) + view->indentation();
    for (int column = 0; column < header.count(); ++column)
        header.resizeSection(column, std::max(header.sectionSize(column), header.sectionSizeHint(column)));
    const int widestDate =
        view->fontMetrics().horizontalAdvance(dateText(QDateTime(QDate(2028, 12, 28), QTime(23, 58))));
    header.resizeSection(kDateColumn, std::max(header.sectionSize(kDateColumn), widestDate + padding));
    // The dialog wide enough for the side bar and every column, within the screen.
    const auto* sideBar = dialog.findChild<QWidget*>(QStringLiteral("sidebar"));
    const int wanted = header.length() + (sideBar ? sideBar->sizeHint().width() : 0) + 4 * padding;
    const QRect area = work_area::of(dialog);
    const QSize hint = dialog.sizeHint();

    dialog.resize(std::min(std::max(hint.width(), wanted), area.isEmpty() ? wanted : area.width() * 9 / 10),
                  hint.height());
}

} // namespace

std::unique_ptr<QFileDialog> make(QWidget* parent, QFileDialog::AcceptMode mode, const QString& title,
                                  const QString& filter, const QString& startDir) {
    auto dialog = std::make_unique<QFileDialog>(parent, title, startDir, filter);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog->setProxyModel(new PortugueseDates(dialog.get()));
    widenColumns(*dialog);
    return dialog;
}

} // namespace file_dialog
