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
    // completeBaseName drops only the last suffix, so "skyplunge.bin" keeps its settings under
    // "skyplunge".
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
}

}  // namespace

// Members are built in the order the header declares them, not in this list's order. platform_
// bundles references to the members declared before it, so they already exist when it is made.
DesktopPlatform::DesktopPlatform()
    : settings_(files_, IniSettingsStore::UserIniPath(executableBaseName()), MakeFolders),
      window_(&settings_, &log_),
      messages_(keyboard_, window_),
      dialogs_(window_),
      fileDialogs_(keyboard_, window_),
      joystick_(log_),
      testPad_(TestPad::fromEnvironment(log_)),
      midi_(makeFluidMidiSynth(log_)),
      platform_{window_,   messages_, dialogs_,    fileDialogs_, clock_,    events_,   random_, display_, process_,
                keyboard_, joystick_, lastDevice_, files_,       settings_, graphics_, *midi_,  log_} {
    keyboard_.watch(window_);
    keyboard_.noteUseIn(lastDevice_);
    pad_.noteUseIn(lastDevice_);
    // Writes the window's size just before the process ends.
    process_.beforeEnd = [this] { window_.writeSettledSize(); };
    // Runs last, once the message boxes exist to tell any failure from reading the settings.
    tellSettingsFailures(settings_, messages_, log_);
}
