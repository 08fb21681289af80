// Skyplungers: start-up of the program. The game itself runs inside the main
// window's load handler and never returns; it ends only through Exit Game or
// a fatal start-up failure, both of which end the process directly.
#include <QApplication>

#include "game/frm_main.h"
#include "platform/fluid/fluid_midi_synth.h"
#include "platform/qt/qt_platform.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("skyplunge");
    QApplication::setApplicationDisplayName("Skyplungers");
    // The window must not vanish with its last closed dialog: only Exit Game ends the game.
    QApplication::setQuitOnLastWindowClosed(false);

    std::unique_ptr<MidiSynth> synth = makeFluidMidiSynth();
    QtPlatform platform(*synth);
    frmMain form(platform.platform());
    platform.window().setEventHandler(&form);
    form.Form_Load();
    return 0;
}
