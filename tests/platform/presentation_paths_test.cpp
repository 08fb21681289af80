// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "platform/qt/client_area.h"
#include "platform/qt/presentation_choice.h"

// Both presentation paths on a real X server: what reaches the screen must be
// the same picture. Run under Xvfb at depth 24 with Mesa's OpenGL.

namespace {

const QSize kPicture(ClientArea::kWidth, ClientArea::kHeight);

QImage busyFrame() {
    QImage frame(kPicture, QImage::Format_RGB32);
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const uint32_t h = static_cast<uint32_t>(x) * 2654435761u ^ static_cast<uint32_t>(y) * 40503u;
            frame.setPixel(x, y, 0xFF202020u | (h & 0xDFDFDFu));
        }
    return frame;
}

QRgb at(const QImage& image, int x, int y) {
    return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x] | 0xFF000000u;
}

void settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
}

// The window, as the X server holds it, whose client area at `size` lies
// `above` pixels below the window's top and has shown `frames` in turn.
QImage onScreen(Presentation path, QSize size, bool wholeMultiplesOnly, std::initializer_list<QImage> frames,
                int above = 0) {
    QWidget window;
    window.setFixedSize(size + QSize(0, above));
    auto* area = new ClientArea(&window, path);
    area->setWholeMultiplesOnly(wholeMultiplesOnly);
    area->setGeometry(QRect(QPoint(0, above), size));
    window.show();
    QElapsedTimer waited;
    waited.start();
    while ((!window.windowHandle() || !window.windowHandle()->isExposed()) && waited.elapsed() < 5000) settle();
    for (const QImage& frame : frames) {
        area->showFrame(frame, frame.rect());
        settle();
    }
    return QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage onScreen(Presentation path, QSize size, bool wholeMultiplesOnly, const QImage& frame) {
    // Twice: the first may come before the window's first paint.
    return onScreen(path, size, wholeMultiplesOnly, {frame, frame});
}

// Each channel of `value` lies within those of the game pixels it mixes.
bool withinBlend(QRgb value, std::initializer_list<QRgb> mixed) {
    for (int shift : {0, 8, 16}) {
        int low = 255, high = 0;
        for (QRgb p : mixed) {
            low = std::min(low, static_cast<int>((p >> shift) & 0xFF));
            high = std::max(high, static_cast<int>((p >> shift) & 0xFF));
        }
        const int channel = static_cast<int>((value >> shift) & 0xFF);
        if (channel < low || channel > high) return false;
    }
    return true;
}

struct Case {
    QSize client;
    bool wholeMultiplesOnly;
};

TEST(PresentationPaths, OpenGlShowsTheSoftwarePathsPixels) {
    ASSERT_EQ(choosePresentation("opengl").presentation, Presentation::OpenGL)
        << "no OpenGL context here: " << choosePresentation("opengl").why;
    const QImage frame = busyFrame();
    const Case cases[] = {
        {{377, 337}, false}, {{754, 674}, false},  {{1131, 1011}, false}, {{900, 700}, true},
        {{503, 449}, false}, {{1000, 700}, false}, {{1206, 1078}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.client.width() << "x" << c.client.height()
                                        << (c.wholeMultiplesOnly ? " whole multiples only" : ""));
        const QImage software = onScreen(Presentation::Software, c.client, c.wholeMultiplesOnly, frame);
        const QImage opengl = onScreen(Presentation::OpenGL, c.client, c.wholeMultiplesOnly, frame);
        ASSERT_EQ(software.size(), c.client);
        ASSERT_EQ(opengl.size(), c.client);
        const PicturePlacement placement = placePicture(kPicture, c.client, c.wholeMultiplesOnly);
        const QRect& p = placement.rect;
        int differ = 0, outsideBlend = 0, marginNotBlack = 0, pictureBlack = 0, notTheFrame = 0;
        for (int y = 0; y < c.client.height(); ++y)
            for (int x = 0; x < c.client.width(); ++x) {
                const QRgb a = at(software, x, y), b = at(opengl, x, y);
                if (!p.contains(x, y)) {
                    marginNotBlack += (a & 0xFFFFFF) != 0 || (b & 0xFFFFFF) != 0;
                    continue;
                }
                pictureBlack += (a & 0xFFFFFF) == 0 || (b & 0xFFFFFF) == 0;  // the frame has no black
                if (placement.wholeMultiple) {
                    const int k = placement.wholeMultiple;
                    notTheFrame += a != at(frame, (x - p.x()) / k, (y - p.y()) / k);
                }
                if (a == b) continue;
                ++differ;
                // Between whole multiples the paths may round a blended edge
                // pixel differently, never leave what it mixes.
                const int gx = (x - p.x()) * kPicture.width() / p.width();
                const int gy = (y - p.y()) * kPicture.height() / p.height();
                const int gx1 = std::min(gx + 1, kPicture.width() - 1), gy1 = std::min(gy + 1, kPicture.height() - 1);
                outsideBlend +=
                    !withinBlend(b, {at(frame, gx, gy), at(frame, gx1, gy), at(frame, gx, gy1), at(frame, gx1, gy1)});
            }
        EXPECT_EQ(marginNotBlack, 0);
        EXPECT_EQ(pictureBlack, 0);
        EXPECT_EQ(notTheFrame, 0);
        std::printf("%dx%d: %d of %d picture pixels differ between the paths\n", c.client.width(), c.client.height(),
                    differ, p.width() * p.height());
        if (placement.wholeMultiple)
            EXPECT_EQ(differ, 0) << "whole multiples are exact blocks on both paths";
        else
            EXPECT_EQ(outsideBlend, 0) << differ << " pixels differ";
    }
}

}  // namespace

namespace {

// A frame that changes in a few places repaints only there, and a frame like
// the last paints nothing: the window must end up as one that was painted
// whole with the last frame, wherever the area lies in it. Run again at a
// fractional scale, where the area's top edge falls inside a device pixel.
TEST(PresentationPaths, AFrameChangedInPlacesShowsAsIfPaintedWhole) {
    const QImage before = busyFrame();
    const std::initializer_list<QRect> changes[] = {
        {QRect(40, 100, 50, 30), QRect(200, 200, 1, 60)},  // two places in the middle
        {QRect(376, 0, 1, 1)},                             // the top right corner
        {QRect(0, 336, 3, 1)},                             // the bottom left corner
    };
    for (const QSize size : {QSize(754, 674), QSize(566, 505), QSize(1000, 700)})
        for (const int above : {0, 19})
            for (const auto& places : changes) {
                SCOPED_TRACE(testing::Message()
                             << size.width() << "x" << size.height() << ", " << above << " below the top, changed from "
                             << places.begin()->x() << "," << places.begin()->y());
                QImage after = before;
                for (const QRect& place : places)
                    for (int y = place.top(); y <= place.bottom(); ++y)
                        for (int x = place.left(); x <= place.right(); ++x)
                            after.setPixel(x, y, ~before.pixel(x, y) | 0xFF000000u);
                const QImage whole = onScreen(Presentation::Software, size, false, {after, after}, above);
                const QImage inPlaces = onScreen(Presentation::Software, size, false, {before, before, after}, above);
                ASSERT_EQ(inPlaces.size(), whole.size());
                int differ = 0;
                for (int y = 0; y < whole.height(); ++y)
                    for (int x = 0; x < whole.width(); ++x) differ += at(whole, x, y) != at(inPlaces, x, y);
                EXPECT_EQ(differ, 0);
            }
}

}  // namespace
