#pragma once

#include <QFrame>

class QLabel;
class QToolButton;

// The themed frame: a header band with the frame's caption and, where asked, a collapse button. A
// collapsed frame shows its header only; `Collapse` is raised after every collapse or expansion so the
// window can stack its frames again. The frame's controls go into body(), placed by the window.
class CollapsibleFrame : public QFrame {
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 25; // pixels

    CollapsibleFrame(const QString& caption, bool collapsible, QWidget* parent = nullptr);

    QString Caption() const;
    void setCaption(const QString& caption);
    bool Collapsible() const { return m_collapseButton != nullptr; }
    QToolButton* collapseButton() const { return m_collapseButton; }
    QWidget* body() const { return m_body; }

    bool Collapsed() const { return m_collapsed; }
    void setCollapsed(bool collapsed);
    // The height the frame has when expanded; a collapsed frame is as high as its header.
    int expandedHeight() const { return m_expandedHeight; }
    void setExpandedHeight(int pixels);
    int currentHeight() const { return m_collapsed ? kHeaderHeight : m_expandedHeight; }

signals:
    void Collapse();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void updateButton();

    QLabel* m_caption;
    QToolButton* m_collapseButton = nullptr;
    QWidget* m_body;
    bool m_collapsed = false;
    int m_expandedHeight = kHeaderHeight;
};
