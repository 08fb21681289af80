// Times the drawing paths of one game frame: the keyed course map, the
// background, a colour gradient and the presentation in the window.
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <functional>

#include "platform/qt/qt_back_buffer.h"
#include "platform/qt/qt_graphics_device.h"
#include "platform/qt/qt_image.h"
#include "platform/qt/qt_main_window.h"

namespace {

// Calls body once before the clock starts, so first-call setup is left out of the timing, then
// returns the mean microseconds over runs further calls; runs must be positive.
double microsecondsPerRun(int runs, const std::function<void()>& body) {
    body();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i) body();
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / runs;
}

// Where withKeyHoles is set, a pixel is a hole whenever (x/7 + y/5) % 3 == 0, so (0,0) is a hole
// and (7,0) is not. Every other pixel takes an opaque colour made from x*31 + y*17.
QImage pattern(int width, int height, bool withKeyHoles) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y,
                           withKeyHoles && (x / 7 + y / 5) % 3 == 0 ? 0xFFFF00FFu : 0xFF000000u | (x * 31 + y * 17));
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QtGraphicsDevice device;
    std::unique_ptr<BackBufferSurface> buffer;
    // A true result means no back buffer was made, so the program exits with 1.
    if (device.createBackBuffer(640, 480, buffer)) return 1;
    buffer->setClipRect({0, 0, 383, 381});

    QtImage course(pattern(700, 700, true));
    course.setColorKey(device.transparentColor());
    QtImage background(pattern(390, 380, false));

    // This rectangle spans 895 - (-505) = 1400 by 890 - (-510) = 1400, and most of it lies outside
    // the 383x381 clip.
    const double courseUs = microsecondsPerRun(500, [&] { buffer->blit({-505, -510, 895, 890}, course, true); });
    const double backgroundUs = microsecondsPerRun(500, [&] { buffer->blit({1, 1, 391, 381}, background, true); });
    const double gradientUs = microsecondsPerRun(500, [&] {
        // Draws 256 one-pixel lines, going from colour 255 at x = 0 down to colour 0 at x = 255.
        for (int i = 0; i < 256; ++i) {
            buffer->setForeColor(static_cast<Color>(255 - i));
            buffer->drawLine(i, 0, i, 520);
        }
    });

    QtMainWindow window;
    window.show();
    window.refresh();
    // This rectangle is 380 - 3 = 377 wide and 378 - 41 = 337 high, which is the size the printout
    // reports.
    const double presentUs = microsecondsPerRun(500, [&] { window.present(*buffer, {3, 41, 380, 378}); });

    std::printf("keyed 1400x1400 course clipped to 383x381: %8.1f us\n", courseUs);
    std::printf("390x380 background:                       %8.1f us\n", backgroundUs);
    std::printf("256-line gradient:                         %8.1f us\n", gradientUs);
    // The window system's platform name is printed because presentation times depend on it.
    std::printf("present 377x337 (%s):               %8.1f us\n", qPrintable(QGuiApplication::platformName()),
                presentUs);
    return 0;
}
