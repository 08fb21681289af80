// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/qt_file_dialogs.h"

#include <QFileDialog>

#include "platform/qt/modal_return.h"
#include "platform/qt/name_filters.h"

std::string QtFileDialogs::showSave(const FileDialogSetup& setup) {
    // The dialog takes the main window as parent only while that window is visible.
    QFileDialog dialog(mainWindow_.isVisible() ? &mainWindow_ : nullptr);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    return run(dialog, setup);
}

std::string QtFileDialogs::showOpen(const FileDialogSetup& setup) {
    QFileDialog dialog(mainWindow_.isVisible() ? &mainWindow_ : nullptr);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return run(dialog, setup);
}

// No default suffix: a name is written exactly as the player typed it.
std::string QtFileDialogs::run(QFileDialog& dialog, const FileDialogSetup& setup) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDefaultSuffix(QString());
    dialog.setDirectory(QFile::decodeName(setup.initialDir.c_str()));
    const QStringList filters = qtNameFilters(setup.filter);
    dialog.setNameFilters(filters);
    // filterIndex counts from 1: with three filters, 2 selects filters[1], while 0 or 4 keeps the
    // dialog's default selection.
    if (setup.filterIndex >= 1 && setup.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[setup.filterIndex - 1]);

    // An accepted dialog with no selected file is treated as cancelled.
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    // Runs after every dialog, chosen or cancelled, before the result is returned.
    restoreAfterModal(keyboard_, mainWindow_);
    if (!chosen) return std::string();
    // An empty string means nothing was chosen; otherwise the absolute path in the local file-name
    // encoding.
    return QFile::encodeName(QFileInfo(dialog.selectedFiles().first()).absoluteFilePath()).toStdString();
}
