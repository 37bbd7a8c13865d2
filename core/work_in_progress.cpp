#include "core/work_in_progress.h"

#include "platform/program_info.h"
#include "platform/work_area.h"

#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// The work goes on whatever the user does with its window: closing it would only hide what is still being done.
class WorkWindow : public QWidget {
public:
    explicit WorkWindow(const QString& line)
        : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint) {
        setObjectName(WorkInProgress::kName);
        setWindowTitle(program_info::applicationTitle());
        auto* text = new QLabel(line);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(24, 18, 24, 18);
        layout->addWidget(text);
    }

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

} // namespace

WorkInProgress::WorkInProgress(const QString& line) : m_window(std::make_unique<WorkWindow>(line)) {
    m_window->adjustSize();
    work_area::centre(*m_window);
    uiHost().showPainted(*m_window);
}

WorkInProgress::~WorkInProgress() = default;

void WorkInProgress::stillWorking() {
    m_window->repaint();
    uiHost().processEvents();
}
