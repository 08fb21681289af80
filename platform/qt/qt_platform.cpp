#include "platform/qt/qt_platform.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// The settings belong to the program under the name it runs by, so a renamed
// copy starts afresh.
std::string executableBaseName() {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
}

}  // namespace

QtPlatform::QtPlatform(MidiSynth& midi)
    : settings_(executableBaseName()),
      window_(&settings_),
      messages_(keyboard_, window_),
      dialogs_(window_),
      fileDialogs_(keyboard_, window_),
      platform_{window_,  messages_, dialogs_,  fileDialogs_, clock_,    events_,   random_, display_,
                process_, keyboard_, joystick_, files_,       settings_, graphics_, midi,    log_} {
    keyboard_.watch(window_);
}
