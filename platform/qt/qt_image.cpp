// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/qt_image.h"

void QtImage::setColorKey(uint32_t pixel) {
    key_ = pixel;
    keyPresent_.reset();
}

const QImage& QtImage::pixels() const {
    if (decoding_.valid()) {
        pixels_ = decoding_.get();
        decoding_ = {};
        // A file that changed after its headers were read stays a black picture of its size.
        if (pixels_.size() != size_) {
            pixels_ = QImage(size_, QImage::Format_RGB32);
            pixels_.fill(0xFF000000u);
        }
    }
    return pixels_;
}

SharedPixels QtImage::shared() const {
    if (!shared_) shared_ = std::make_shared<const QImage>(pixels());
    const QImage& image = *shared_;
    const ConstPixelView view{reinterpret_cast<const uint32_t*>(image.constBits()), image.width(), image.height(),
                              image.bytesPerLine() / static_cast<qsizetype>(sizeof(uint32_t))};
    return SharedPixels{view, shared_};
}

// Looked for once, when first asked: the pixels may still be on their way.
bool QtImage::keyPresent() const {
    if (!key_) return false;
    if (keyPresent_) return *keyPresent_;
    const QImage& image = pixels();
    const uint32_t rgb = *key_ & 0x00FFFFFF;
    bool found = false;
    for (int y = 0; y < image.height() && !found; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((row[x] & 0x00FFFFFF) == rgb) {
                found = true;
                break;
            }
        }
    }
    keyPresent_ = found;
    return found;
}
