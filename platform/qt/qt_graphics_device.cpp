#include "platform/qt/qt_graphics_device.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QImage>
#include <cerrno>
#include <cstring>

#include "platform/qt/qt_back_buffer.h"
#include "platform/qt/qt_image.h"

namespace {

GraphicsError failure(int number, const std::string& what) {
    return GraphicsError{number, what + ": " + std::strerror(number)};
}

// The reader gives no system error of its own, so ask the file system first:
// a missing file or a folder is reported as what it is.
int accessError(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat info {};
    const int number = ::fstat(fd, &info) != 0 ? errno : (S_ISDIR(info.st_mode) ? EISDIR : 0);
    ::close(fd);
    return number;
}

}  // namespace

std::unique_ptr<BackBufferSurface> QtGraphicsDevice::createBackBuffer(int width, int height, GraphicsError& error) {
    QImage pixels(width, height, QImage::Format_RGB32);
    if (pixels.isNull()) {
        error = failure(ENOMEM,
                        "cannot create the " + std::to_string(width) + " x " + std::to_string(height) + " back buffer");
        return nullptr;
    }
    pixels.fill(0xFF000000u);
    return std::make_unique<QtBackBuffer>(std::move(pixels));
}

std::unique_ptr<ImageSurface> QtGraphicsDevice::loadBitmap(const std::string& path, GraphicsError& error) {
    if (const int number = accessError(path)) {
        error = failure(number, "cannot load the picture " + path);
        return nullptr;
    }
    // The courses are large and needed only once play begins.
    constexpr int kDecodedLaterFromPixels = 512 * 512;
    const std::optional<QSize> plainSize = plainBitmapSize(path);
    if (plainSize && plainSize->width() * plainSize->height() >= kDecodedLaterFromPixels)
        return std::make_unique<QtImage>(*plainSize, decoder_.decode(path));
    QImage picture;
    if (!picture.load(QFile::decodeName(path.c_str()))) {
        error = failure(EINVAL, "cannot load the picture " + path + " (not a readable image)");
        return nullptr;
    }
    return std::make_unique<QtImage>(picture.convertToFormat(QImage::Format_RGB32));
}

uint32_t QtGraphicsDevice::transparentColor() const {
    constexpr uint32_t kRedMask = 0x00FF0000;
    constexpr uint32_t kBlueMask = 0x000000FF;
    return kRedMask + kBlueMask;
}
