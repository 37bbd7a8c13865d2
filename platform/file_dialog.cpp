#include "platform/file_dialog.h"

#include "platform/work_area.h"

#include <QDateTime>
#include <QEvent>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLayout>
#include <QLocale>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace file_dialog {

namespace {

// The columns of the names and the dates in the dialog's detailed list, as QFileSystemModel numbers its columns.
constexpr int kNameColumn = 0;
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

// Qt sizes the detailed list's columns once, for its English titles, and leaves them so: a folder's types are cut
// ("Do...DF") and its long names cut in the middle while room stays blank right of the last column. The columns share
// the list's width instead: the size, the type and the date as wide as their titles and what they show, the name
// the rest. The dialog grows, within the work area, until the names of the folder it shows are whole too; grown
// while shown, it keeps its centre.
class ColumnSharing : public QObject {
public:
    ColumnSharing(QFileDialog& dialog, QTreeView& view) : QObject(&dialog), m_dialog(dialog), m_view(view) {
        QHeaderView& header = *view.header();
        header.setStretchLastSection(false);
        header.setSectionResizeMode(QHeaderView::Interactive);
        header.setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
        // Rows come from a worker as the folder is read, and again for every folder the user opens.
        const QAbstractItemModel* files = view.model();
        connect(files, &QAbstractItemModel::rowsInserted, this, &ColumnSharing::fitLater);
        connect(files, &QAbstractItemModel::layoutChanged, this, &ColumnSharing::fitLater);
        connect(files, &QAbstractItemModel::modelReset, this, &ColumnSharing::fitLater);
        // The dialog puts back the columns the user left as it is shown, and the list is shown again whenever the
        // user turns to the detailed view.
        dialog.installEventFilter(this);
        view.installEventFilter(this);
        m_fitTimer.setSingleShot(true);
        m_fitTimer.setInterval(0);
        connect(&m_fitTimer, &QTimer::timeout, this, &ColumnSharing::fit);
        fit();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((watched == &m_dialog || watched == &m_view) && event->type() == QEvent::Show) fitLater();
        return false;
    }

private:
    // Once the view has taken in what changed; by a timer, which runs even while a box waits inside a posted event.
    void fitLater() { m_fitTimer.start(); }

    // A column's width for its title and every text it shows; the dates at least as wide as the widest date.
    int neededWidth(int column) const {
        const int padding = 2 * m_view.style()->pixelMetric(QStyle::PM_HeaderMargin) + m_view.indentation();
        const QAbstractItemView& rows = m_view; // QTreeView keeps its measure protected, its base does not
        int width = std::max(m_view.header()->sectionSizeHint(column), rows.sizeHintForColumn(column));
        if (column == kDateColumn) {
            const QString widestDate = dateText(QDateTime(QDate(2028, 12, 28), QTime(23, 58)));
            width = std::max(width, m_view.fontMetrics().horizontalAdvance(widestDate) + padding);
        }
        return width;
    }

    void fit() {
        m_view.doItemsLayout(); // the rows just read, measured
        QHeaderView& header = *m_view.header();
        int needed = 0;
        for (int column = 0; column < header.count(); ++column) {
            if (header.isSectionHidden(column)) continue;
            const int width = neededWidth(column);
            if (column != kNameColumn) header.resizeSection(column, width);
            needed += width;
        }
        growBy(needed - roomForColumns());
    }

    // The width the list gives its columns, as the dialog's layout makes it now: the pages of the two lists, laid out
    // even while the plain list shows, less the list's frame and its scroll bar.
    int roomForColumns() const {
        if (QLayout* layout = m_dialog.layout()) layout->activate();
        const auto* pages = m_dialog.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
        const QScrollBar* bar = m_view.verticalScrollBar();
        const int page = pages ? pages->contentsRect().width() : m_view.width();
        return page - 2 * m_view.frameWidth() - (bar->isVisible() ? bar->width() : 0);
    }

    void growBy(int missing) {
        if (missing <= 0) return;
        const QRect area = work_area::of(m_dialog);
        const QMargins frame = work_area::expectedFrame(m_dialog);
        const int widest =
            area.isEmpty() ? m_dialog.width() + missing : area.width() * 9 / 10 - frame.left() - frame.right();
        const int grown = std::min(m_dialog.width() + missing, widest) - m_dialog.width();
        if (grown <= 0) return;
        if (!m_dialog.isVisible() || area.isEmpty()) {
            m_dialog.resize(m_dialog.width() + grown, m_dialog.height());
            return;
        }
        QRect own = m_dialog.geometry();
        own.setWidth(own.width() + grown);
        const QRect room = area.marginsRemoved(frame);
        own.moveLeft(
            std::clamp(own.left() - grown / 2, room.left(), std::max(room.left(), room.right() + 1 - own.width())));
        m_dialog.setGeometry(own);
    }

    QFileDialog& m_dialog;
    QTreeView& m_view;
    QTimer m_fitTimer;
};

// The dialog as wide as the side bar and the detailed list's columns need, within the work area; the list's columns
// share its width from then on.
void fitDetailedList(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view) return;
    dialog.resize(dialog.sizeHint());
    dialog.layout()->activate();
    new ColumnSharing(dialog, *view);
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
    fitDetailedList(*dialog);
    return dialog;
}

} // namespace file_dialog
