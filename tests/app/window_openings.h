#pragma once

#include "main/window_openers.h"

#include <QString>
#include <QStringList>
#include <memory>

class FrmMain;
class QDialog;
class QWidget;

// How the tests of the program's windows open them as the user does: the main window as the program starts it,
// each window its menu table opens (FrmMain::itemWindows) through the openers app/ registers, and the steps a user
// takes in those windows to reach the windows they open in turn.

// The main window as the program starts it: shown, and the active window.
std::unique_ptr<FrmMain> shownMainWindow();

// The openers that show no window of their own but a printout, in the preview (frmPreview).
const QStringList& printoutOpeners();

// The form that opening `name` shows: the window of that name, or the preview of its printout.
QString formOpenedBy(const WindowName& name);

// The one-day dialog of `day` in a month window, as a double click on its row opens it.
void openDay(QDialog& monthWindow, int day);
// A statement window's "&Visualizar" and "&Imprimir".
void previewStatement(QDialog& statementWindow);
void printStatement(QDialog& statementWindow);
// The print-options dialog's "Imprimir".
void printOnOptions(QDialog& printOptions);
// The preview counts its pages when it is activated; the progress dialog starts printing when it is.
void activatePreview(QWidget& preview);
void activateProgress(QWidget& progress);

// The top-level window `form` while it is shown; null when none is.
QWidget* shownWindow(const QString& form);
