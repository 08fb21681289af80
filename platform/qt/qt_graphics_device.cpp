// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/qt_graphics_device.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/posix/regular_file.h"
#include "platform/qt/qt_back_buffer.h"
#include "platform/qt/qt_image.h"

namespace {

// The largest picture the game loads, in pixels each way.
constexpr int kLargestSide = 4096;
// The largest picture file: the largest picture at 32 bits a pixel, with room
// for its header and palette. A larger file is refused before it is read.
constexpr size_t kLargestFile = size_t{kLargestSide} * kLargestSide * 4 + 64 * 1024;

std::string SizeText(const QSize& size) {
    return std::to_string(size.width()) + " x " + std::to_string(size.height()) + " pixels";
}

bool TooLarge(const QSize& size) { return size.width() > kLargestSide || size.height() > kLargestSide; }

Failure TooLargeFailure(const std::string& path, const QSize& size) {
    return Failure{EFBIG, "cannot load the picture " + path + ": it is " + SizeText(size) + ", more than the " +
                              SizeText(QSize(kLargestSide, kLargestSide)) + " the game loads"};
}

}  // namespace

Failure QtGraphicsDevice::createBackBuffer(int width, int height, std::unique_ptr<BackBufferSurface>& buffer) {
    QImage pixels(width, height, QImage::Format_RGB32);
    if (pixels.isNull()) {
        return Failure{ENOMEM, "cannot create the " + std::to_string(width) + " x " + std::to_string(height) +
                                   " back buffer: " + std::strerror(ENOMEM)};
    }
    pixels.fill(0xFF000000u);
    buffer = std::make_unique<QtBackBuffer>(std::move(pixels));
    return {};
}

// The file is read through the game's one checked path, so a pipe, a device
// or a huge file is refused with its reason; the picture's size is read from
// its header before any pixel is decoded.
Failure QtGraphicsDevice::loadBitmap(const std::string& path, std::unique_ptr<ImageSurface>& image) {
    std::vector<uint8_t> bytes;
    if (Failure failure = ReadRegularFile(path, kLargestFile, bytes)) return failure;
    QByteArray data =
        QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    QBuffer device(&data);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device);
    const QSize declared = reader.size();
    if (declared.isValid() && TooLarge(declared)) return TooLargeFailure(path, declared);
    // The courses are large and needed only once play begins. Only a file whose
    // headers the reader takes as well can be decoded later: any other fails
    // now, with its reason, instead of becoming a black picture.
    constexpr int kDecodedLaterFromPixels = 512 * 512;
    const std::optional<QSize> plainSize = plainBitmapSize(bytes);
    if (plainSize && *plainSize == declared && plainSize->width() * plainSize->height() >= kDecodedLaterFromPixels) {
        image = std::make_unique<QtImage>(*plainSize, decoder_.decode(std::move(bytes)));
        return {};
    }
    QImage picture;
    if (!reader.read(&picture)) {
        return Failure{EINVAL,
                       "cannot load the picture " + path + ": " + std::strerror(EINVAL) + " (not a readable image)"};
    }
    if (TooLarge(picture.size())) return TooLargeFailure(path, picture.size());
    image = std::make_unique<QtImage>(picture.convertToFormat(QImage::Format_RGB32));
    return {};
}

uint32_t QtGraphicsDevice::transparentColor() const {
    constexpr uint32_t kRedMask = 0x00FF0000;
    constexpr uint32_t kBlueMask = 0x000000FF;
    return kRedMask + kBlueMask;
}
