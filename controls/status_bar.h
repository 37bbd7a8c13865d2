#pragma once

#include <QStatusBar>
#include <QString>
#include <QTimer>
#include <vector>

class QLabel;

// The themed status bar: panels numbered from 1, text panels whose text the window sets, and date
// panels that show the program clock's date in their format and follow it past midnight.
class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    enum class PanelStyle { Text, Date };

    explicit StatusBar(QWidget* parent = nullptr);

    // Adds a panel at the right end; `width` in pixels, 0 to share the free room. Its number, from 1.
    int addPanel(PanelStyle style, int width = 0);
    int panelCount() const { return static_cast<int>(m_panels.size()); }
    QString panelText(int panel) const;
    void setPanelText(int panel, const QString& text);
    // Format of the date panels, Qt's date format letters ("dd/MM/yyyy").
    QString dateFormat() const { return m_dateFormat; }
    void setDateFormat(const QString& format);

    // Timer handler: the date panels read the clock again.
    void DateTimer_Timer();

private:
    struct Panel {
        PanelStyle style;
        QLabel* label;
    };
    const Panel* panelAt(int panel) const;

    std::vector<Panel> m_panels;
    QString m_dateFormat = QStringLiteral("dd/MM/yyyy");
    QTimer m_dateTimer;
};
