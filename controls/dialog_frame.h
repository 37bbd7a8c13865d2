#pragma once

class CaptionBar;
class QDialog;
class QLayout;
class QWidget;

// A fixed dialog frame: a title and a close button, no minimise or maximise, not resizable.
// The size follows the layout; `width`, when given, fixes the width and the height follows it.
void useFixedDialogFrame(QDialog& dialog, int width = 0);

// A window whose own caption bar (controls/caption_bar.h) is its title bar: the desktop draws no frame or title
// bar around it, and the caption bar moves, closes and, where its size is not fixed, maximises it.
void useCaptionBarFrame(QWidget& window);

// A dialog of a fixed size, sized as useFixedDialogFrame sizes it, whose own caption bar is its title bar.
void useCaptionOnlyFrame(QDialog& dialog, int width = 0);

// The caption bar across the top and `body` below it, in a caption-only frame.
void layOutUnderCaptionBar(QDialog& dialog, CaptionBar* captionBar, QLayout* body, int width = 0);
