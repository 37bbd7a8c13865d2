#pragma once

class QDialog;

// A fixed dialog frame: a title and a close button, no minimise or maximise, not resizable.
// The size follows the layout; `width`, when given, fixes the width and the height follows it.
void useFixedDialogFrame(QDialog& dialog, int width = 0);

// A window whose own caption bar closes it: a title only, no system menu.
void useCaptionOnlyFrame(QDialog& dialog, int width = 0);
