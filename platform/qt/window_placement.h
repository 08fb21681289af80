#pragma once
#include <QSize>
#include <Qt>

class QWidget;

// Window flags of the small fixed dialogs: a narrow caption with a close box
// only, kept above the main window and out of the taskbar.
Qt::WindowFlags toolDialogFlags();

// Moves a top-level window so that its frame is centred on its screen.
void centreOnScreen(QWidget& window);

// The client size of a first start: the largest whole multiple of `picture`
// whose height fits in two thirds of the screen's available height, at least 1.
QSize firstRunClientSize(QSize picture, int availableHeight);
