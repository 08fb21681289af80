// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/web_file_dialogs.h"

#include "platform/web/file_names.h"
#include "platform/web/modal_wait.h"

namespace {

// Uploads larger than this are not read into memory at all: every file the
// game reads is far smaller, so the game refuses them by their size.
constexpr double kLargestUpload = 16.0 * 1024 * 1024;

}  // namespace

std::string WebFileDialogs::showSave(const FileDialogSetup& setup) {
    sky_modal_save(("Skyplungers" + FilterExtension(setup.filter)).c_str());
    const ModalAnswer answer = WaitForModal(clock_, keyboard_);
    const std::string name = PlainFileName(TakeText(sky_modal_text()));
    if (answer != ModalAnswer::Ok || name.empty()) return {};
    return std::string(kDownloads) + "/" + name;
}

std::string WebFileDialogs::showOpen(const FileDialogSetup&) {
    sky_modal_open(kLargestUpload);
    const ModalAnswer answer = WaitForModal(clock_, keyboard_);
    const std::string name = PlainFileName(TakeText(sky_modal_text()));
    if (answer != ModalAnswer::Ok || name.empty()) return {};
    return std::string(kUploads) + "/" + name;
}
