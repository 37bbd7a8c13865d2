#pragma once

#include <QDialog>
#include <array>

class LinkLabel;
class QLabel;
class QPushButton;

// The ways of reaching the maker's technical support; the e-mail address opens the mail client.
class supContato : public QDialog {
    Q_OBJECT
public:
    explicit supContato(QWidget* parent = nullptr);

    void lblEmail_Click();
    // The e-mail link lights up under the mouse and goes back to plain text when the mouse moves
    // over the window's background or the headings of the first two ways.
    void lblEmail_MouseMove();
    void Form_MouseMove();
    void lblForma_MouseMove(int index);
    void cmdFechar_Click();

    QLabel* lblTopo;
    std::array<QLabel*, 5> lblForma{}; // the headings of the five ways, first at index 0
    QLabel* lblChat;
    LinkLabel* lblEmail;
    QPushButton* cmdFechar;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};
