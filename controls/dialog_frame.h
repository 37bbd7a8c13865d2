#pragma once

class CaptionBar;
class QDialog;
class QLayout;

// A fixed dialog frame: a title and a close button, no minimise or maximise, not resizable.
// The size follows the layout; `width`, when given, fixes the width and the height follows it.
void useFixedDialogFrame(QDialog& dialog, int width = 0);

// A window whose own caption bar closes it: a title only, no system menu.
void useCaptionOnlyFrame(QDialog& dialog, int width = 0);

// The caption bar across the top and `body` below it, in a caption-only frame.
void layOutUnderCaptionBar(QDialog& dialog, CaptionBar* captionBar, QLayout* body, int width = 0);
