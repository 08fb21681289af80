// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/desktop_platform.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "platform/fluid/fluid_midi_synth.h"
#include "platform/posix/user_folders.h"

namespace {

// The settings belong to the program under the name it runs by, so a renamed
// copy starts afresh.
std::string executableBaseName() {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
}

// The player learns once that the choices they make are not kept, and why.
void TellSettingsFailure(MessageBoxes& boxes, Log& log, const std::string& path, const Failure& failure,
                         const char* action, const char* afterwards) {
    log.write(std::string("skyplunge: cannot ") + action + " " + path + ": " + failure.description);
    boxes.show(std::string("Skyplungers cannot ") + action + "\r\n" + path + "\r\n\r\n" + failure.description +
                   "\r\n\r\n" + afterwards,
               MsgButtons::OK, MsgIcon::Critical, "Skyplungers");
}

}  // namespace

DesktopPlatform::DesktopPlatform()
    : settings_(files_, IniSettingsStore::UserIniPath(executableBaseName()), MakeFolders),
      window_(&settings_),
      messages_(keyboard_, window_),
      dialogs_(window_),
      fileDialogs_(keyboard_, window_),
      joystick_(log_),
      midi_(makeFluidMidiSynth(log_)),
      platform_{window_,  messages_, dialogs_,  fileDialogs_, clock_,    events_,   random_, display_,
                process_, keyboard_, joystick_, files_,       settings_, graphics_, *midi_,  log_} {
    keyboard_.watch(window_);
    process_.beforeEnd = [this] { window_.writeSettledSize(); };
    settings_.onFailure = [this](const Failure& failure) {
        TellSettingsFailure(messages_, log_, settings_.path(), failure, "save its settings to",
                            "The options, unlocks and window size chosen now last until the game ends.");
    };
    if (settings_.readFailure()) {
        TellSettingsFailure(messages_, log_, settings_.path(), settings_.readFailure(), "read its settings from",
                            "The game starts with its defaults and leaves the file as it is; the choices made now "
                            "last until the game ends.");
    }
}
