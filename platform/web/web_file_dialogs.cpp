#include "platform/web/web_file_dialogs.h"

#include "platform/web/modal_wait.h"

namespace {

// Uploads larger than this are not read into memory at all: every file the
// game reads is far smaller, so the game refuses them by their size.
constexpr double kLargestUpload = 16.0 * 1024 * 1024;

}  // namespace

std::string PlainFileName(const std::string& name) {
    const size_t slash = name.find_last_of("/\\");
    std::string plain = slash == std::string::npos ? name : name.substr(slash + 1);
    std::string cleaned;
    for (char c : plain) cleaned += static_cast<unsigned char>(c) < 32 ? '_' : c;
    if (cleaned == "." || cleaned == "..") return {};
    return cleaned;
}

std::string FilterExtension(const std::string& filter) {
    const size_t bar = filter.find('|');
    if (bar == std::string::npos) return {};
    const std::string pattern = filter.substr(bar + 1, filter.find_first_of(";|", bar + 1) - bar - 1);
    const size_t dot = pattern.rfind("*.");
    if (dot == std::string::npos) return {};
    const std::string extension = pattern.substr(dot + 1);
    return extension.find_first_of("*? ") == std::string::npos ? extension : std::string();
}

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
