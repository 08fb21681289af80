#include "platform/qt/qt_image.h"

void QtImage::setColorKey(uint32_t pixel) {
    key_ = pixel;
    keyPresent_ = false;
    const uint32_t rgb = pixel & 0x00FFFFFF;
    const int width = pixels_.width();
    const int height = pixels_.height();
    for (int y = 0; y < height && !keyPresent_; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(pixels_.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if ((row[x] & 0x00FFFFFF) == rgb) {
                keyPresent_ = true;
                break;
            }
        }
    }
}
