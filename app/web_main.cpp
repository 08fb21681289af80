// The page's program until the browser's own services are in place: it boots
// the game on the stand-in platform, runs the title screen for a while and
// says on the console where the game got to, which proves the compiler, the
// exceptions and the libraries work in the browser.
#include <cstdio>

#include "game/frm_main.h"
#include "platform/fake/fake_platform.h"

namespace {

constexpr int kPasses = 100;

}  // namespace

int main() {
    FakePlatform fp;
    fp.addGamePictures();
    frmMain form(fp.platform);
    fp.window.setEventHandler(&form);
    form.Difficulty = 1;
    form.Graphics().InitDirectDraw();
    form.Graphics().LoadGraphics();
    form.Define_Levels();
    form.Define_Fallers();
    for (int pass = 0; pass < kPasses; ++pass) form.MainLoopPass();
    std::printf("Skyplungers %s: %d passes run, game state %d, %zu draw calls made\n", SKYPLUNGE_VERSION, kPasses,
                form.GameState, fp.graphics.backBuffer ? fp.graphics.backBuffer->ops.size() : size_t{0});
    return 0;
}
