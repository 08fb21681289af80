// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/bitmap_decoder.h"

#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr size_t kHeadersSize = 54;  // file header and BITMAPINFOHEADER
// Sizes beyond any picture of the game: the headers of a damaged file may say anything.
constexpr int64_t kLargestSide = 32768;
constexpr int kDecoderNice = 10;

// Little-endian, as bitmap headers are stored; every offset read here lies inside the 54 bytes
// checked first.
uint32_t readU32(const std::vector<uint8_t>& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value |= uint32_t(bytes[at + i]) << (8 * i);
    return value;
}

uint16_t readU16(const std::vector<uint8_t>& bytes, size_t at) { return uint16_t(bytes[at] | (bytes[at + 1] << 8)); }

QImage decodeNow(const std::vector<uint8_t>& bytes) {
    QImage picture;
    picture.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "BMP");
    return picture.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

std::optional<QSize> plainBitmapSize(const std::vector<uint8_t>& bytes) {
    const int64_t fileSize = static_cast<int64_t>(bytes.size());
    if (fileSize < static_cast<int64_t>(kHeadersSize)) return std::nullopt;
    // Offsets 14, 26, 28 and 30 hold the info header's size, plane count, bits per pixel and
    // compression: at least 40 bytes, one plane, 24 bits and no compression.
    const bool plain = bytes[0] == 'B' && bytes[1] == 'M' && readU32(bytes, 14) >= 40 && readU16(bytes, 26) == 1 &&
                       readU16(bytes, 28) == 24 && readU32(bytes, 30) == 0;
    if (!plain) return std::nullopt;
    const int64_t width = static_cast<int32_t>(readU32(bytes, 18));
    // A negative height marks rows stored top-down; only its size matters here.
    const int64_t height = std::abs(static_cast<int64_t>(static_cast<int32_t>(readU32(bytes, 22))));
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) return std::nullopt;
    // Rows are padded to four bytes: a width of 5 needs 15 bytes, padded to 16.
    const int64_t rowBytes = (width * 3 + 3) / 4 * 4;
    const int64_t pixelsAt = readU32(bytes, 10);
    // The pixels must start after the info header and every row must end inside the file; 64 bits
    // keep 32768 rows of 98304 bytes from overflowing.
    if (pixelsAt < 14 + static_cast<int64_t>(readU32(bytes, 14)) || pixelsAt + rowBytes * height > fileSize)
        return std::nullopt;
    return QSize(static_cast<int>(width), static_cast<int>(height));
}

// The bytes are taken by value and moved into the queue, so the caller's buffer may go at once.
std::shared_future<QImage> BitmapDecoder::decode(std::vector<uint8_t> bytes) {
    std::promise<QImage> promise;
    std::shared_future<QImage> result = promise.get_future().share();
    {
        std::lock_guard lock(mutex_);
        waiting_.emplace_back(std::move(bytes), std::move(promise));
        // The thread starts with the first request and runs until the destructor joins it.
        if (!thread_.joinable()) thread_ = std::thread(&BitmapDecoder::run, this);
    }
    wake_.notify_one();
    return result;
}

// Whatever was asked for is decoded before the thread ends.
BitmapDecoder::~BitmapDecoder() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void BitmapDecoder::run() {
    // The pictures are needed only once play begins: the start-up goes first.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kDecoderNice);
    for (;;) {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return quit_ || !waiting_.empty(); });
        // Reached only when quitting with nothing queued, so every promise is kept first.
        if (waiting_.empty()) return;
        auto [bytes, promise] = std::move(waiting_.front());
        waiting_.pop_front();
        // Unlocked while decoding, so decode() can queue more pictures meanwhile.
        lock.unlock();
        promise.set_value(decodeNow(bytes));
    }
}
