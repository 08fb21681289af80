// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <QImage>
#include <QSize>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// Large pictures are decoded on a thread of their own, so that the start of the
// game, which needs only the small logo first, does not wait for the courses.
// Only files whose decoding cannot fail are handed over: see plainBitmapSize.
class BitmapDecoder {
public:
    BitmapDecoder() = default;
    ~BitmapDecoder();
    BitmapDecoder(const BitmapDecoder&) = delete;
    BitmapDecoder& operator=(const BitmapDecoder&) = delete;

    // The picture in RGB32 once decoded from the file's bytes, in the order asked for.
    std::shared_future<QImage> decode(std::vector<uint8_t> bytes);

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<std::vector<uint8_t>, std::promise<QImage>>> waiting_;
    bool quit_ = false;
    std::thread thread_;  // started with the first picture
};

// The size of an uncompressed 24-bit bitmap whose pixel rows all lie inside the
// file's bytes, as read from its headers; nothing for any other file. Such a
// file, if the picture reader takes its headers too, always decodes, so
// handing it to another thread defers no error.
std::optional<QSize> plainBitmapSize(const std::vector<uint8_t>& bytes);
