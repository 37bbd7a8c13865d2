/*
 * Builds a fixed-frame dialog that lists the ways to reach support, each a shaded heading row with
 * indented detail lines below. The constructor does all the building and wiring; afterwards the
 * window only reacts to the user. A mouse move over the e-mail link lights it, through an event
 * filter, while a move over the first two headings or the dialog's own background puts it out. A
 * click on the link hands a mail address to openOrTellWhere, and the button closes the dialog.
 */
#include "core/supContato.h"

#include "controls/dialog_frame.h"
#include "controls/link_label.h"
#include "core/maker_contact.h"
#include "platform/ui_host.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QWidget* colouredBand(QWidget* content, const QColor& colour) {
    auto* band = new QWidget;
    // A plain QWidget does not paint its palette's Window colour unless told to, so without this
    // the band would look like its parent.
    band->setAutoFillBackground(true);
    QPalette fill = band->palette();
    fill.setColor(QPalette::Window, colour);
    band->setPalette(fill);
    auto* layout = new QHBoxLayout(band);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(content, 1);
    return band;
}

QWidget* headingRow(QLabel* heading, QStyle::StandardPixmap iconKind) {
    auto* row = new QWidget;
    row->setAutoFillBackground(true);
    QPalette fill = row->palette();
    fill.setColor(QPalette::Window, QColor(0xDC, 0xE6, 0xF5));
    // The heading has no palette of its own, so as a child of the row it inherits this text
    // colour.
    fill.setColor(QPalette::WindowText, QColor(0x1F, 0x3F, 0x7A));
    row->setPalette(fill);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* icon = new QLabel;
    icon->setPixmap(QApplication::style()->standardIcon(iconKind).pixmap(16, 16));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(icon);
    layout->addWidget(heading, 1);
    return row;
}

// The 26-pixel indent sets the line under the heading's text: in headingRow a 4-pixel margin and a
// 16-pixel icon end at 20, and the layout's spacing follows.
QLabel* detail(const QString& text) {
    auto* label = new QLabel(text);
    label->setContentsMargins(26, 0, 0, 0);
    return label;
}

} // namespace

supContato::supContato(QWidget* parent)
    : QDialog(parent),
      lblTopo(new QLabel(QStringLiteral("Estas são as formas de contato com o suporte técnico deste software. "
                                        "Recomendamos enviar seu problema ou sugestão via email pois temos um ótimo "
                                        "tempo de resposta."))),
      lblChat(new QLabel(QStringLiteral("Clique aqui para falar com o suporte via chat"))),
      lblEmail(new LinkLabel(maker_contact::kSupportEmail)), cmdFechar(new QPushButton(QStringLiteral("Fechar"))) {
    setObjectName(QStringLiteral("supContato"));
    setWindowTitle(QStringLiteral("Contato com o suporte técnico"));
    const QStringList headings = {QStringLiteral(" 1º forma: Suporte Online/Chat live Help"),
                                  QStringLiteral(" 2º forma: E-MAIL"), QStringLiteral(" 3º forma: VNC/Ass. Remota"),
                                  QStringLiteral(" 4º forma: TELEFONE / FAX "), QStringLiteral(" 5º forma: Móvel  ")};
    // The headings, icons and details are matched by position: index 1 gives the second heading,
    // SP_FileIcon and the e-mail link. A further way needs an entry in each, in the same place,
    // and room in lblForma.
    const QStyle::StandardPixmap icons[] = {QStyle::SP_MessageBoxQuestion, QStyle::SP_FileIcon, QStyle::SP_ComputerIcon,
                                            QStyle::SP_DriveNetIcon, QStyle::SP_DesktopIcon};
    for (size_t i = 0; i < lblForma.size(); ++i)
        lblForma[i] = new QLabel(headings[static_cast<int>(i)]);
    lblTopo->setWordWrap(true);
    // The chat was never offered: the label keeps its hand pointer and does nothing.
    lblChat->setCursor(Qt::PointingHandCursor);
    lblChat->setContentsMargins(26, 0, 0, 0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    layout->addWidget(colouredBand(lblTopo, QColor(0xFF, 0xF4, 0xC8)));
    auto* ways = new QVBoxLayout;
    ways->setContentsMargins(10, 6, 10, 0);
    const QList<QList<QWidget*>> details = {
        {lblChat, detail(QStringLiteral("08:00 as 18:00 de Segunda a Sexta ( Exceto feriados )"))},
        {lblEmail},
        {detail(QStringLiteral("Envie-nos um email solicitando este suporte"))},
        {detail(maker_contact::kSupportPhone),
         detail(QStringLiteral("08:00 as 12:00 e 13:30 as 17:30 de Segunda a Sexta."))},
        {detail(maker_contact::kSupportMobile), detail(QStringLiteral("De 08:00 as 18:00 (segunda a sexta)"))}};
    lblEmail->setContentsMargins(26, 0, 0, 0);
    for (size_t i = 0; i < lblForma.size(); ++i) {
        ways->addWidget(headingRow(lblForma[i], icons[i]));
        for (QWidget* line : details[static_cast<int>(i)])
            ways->addWidget(line);
        ways->addSpacing(6);
    }
    // The rows in this inner layout have no parent until here; adding it to the window's layout
    // makes them children of the dialog, which then deletes them.
    layout->addLayout(ways);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(cmdFechar);
    buttonRow->setContentsMargins(10, 6, 10, 0);
    layout->addLayout(buttonRow);

    // Without tracking, Qt sends moves only while a button is held, so hovering would change
    // nothing. The dialog needs it for its own background, the labels for the filter.
    setMouseTracking(true);
    for (QWidget* watched :
         {static_cast<QWidget*>(lblEmail), static_cast<QWidget*>(lblForma[0]), static_cast<QWidget*>(lblForma[1])}) {
        watched->setMouseTracking(true);
        watched->installEventFilter(this);
    }
    connect(lblEmail, &LinkLabel::clicked, this, &supContato::lblEmail_Click);
    connect(cmdFechar, &QPushButton::clicked, this, &supContato::cmdFechar_Click);
    useFixedDialogFrame(*this, 480);
}

bool supContato::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        if (watched == lblEmail) {
            lblEmail_MouseMove();
            // Handled here: passed on, the move would reach the window's background and switch it off again.
            event->accept();
            return true;
        }
        // These moves are not consumed: they go on to the base filter and then to the label
        // itself.
        for (int i = 0; i < 2; ++i)
            if (watched == lblForma[static_cast<size_t>(i)]) lblForma_MouseMove(i);
    }
    return QDialog::eventFilter(watched, event);
}

void supContato::mouseMoveEvent(QMouseEvent* event) {
    Form_MouseMove();
    QDialog::mouseMoveEvent(event);
}

void supContato::lblEmail_MouseMove() {
    lblEmail->setHighlighted(true);
}

void supContato::Form_MouseMove() {
    lblEmail->setHighlighted(false);
}

void supContato::lblForma_MouseMove(int index) {
    if (index == 0 || index == 1) lblEmail->setHighlighted(false);
}

void supContato::lblEmail_Click() {
    openOrTellWhere(QUrl(QStringLiteral("MAILTO:") + maker_contact::kSupportEmail));
}

void supContato::cmdFechar_Click() {
    // Hides the dialog and ends a running exec() with the result Accepted.
    accept();
}
