// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include "platform/dialogs.h"

class QFileDialog;
class QtKeyboard;
class QWidget;

// Qt's own Open and Save As dialogs (not the desktop's), so they behave the
// same on every machine. Save asks before replacing a file; Open accepts only
// an existing file.
class QtFileDialogs : public FileDialogs {
public:
    QtFileDialogs(QtKeyboard& keyboard, QWidget& mainWindow) : keyboard_(keyboard), mainWindow_(mainWindow) {}

    std::string showSave(const FileDialogSetup& setup) override;
    std::string showOpen(const FileDialogSetup& setup) override;

private:
    std::string run(QFileDialog& dialog, const FileDialogSetup& setup);

    QtKeyboard& keyboard_;
    QWidget& mainWindow_;
};
