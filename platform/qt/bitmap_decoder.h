#pragma once
#include <QImage>
#include <QSize>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

// Large pictures are decoded on a thread of their own, so that the start of the
// game, which needs only the small logo first, does not wait for the courses.
// Only files whose decoding cannot fail are handed over: see plainBitmapSize.
class BitmapDecoder {
public:
    BitmapDecoder() = default;
    ~BitmapDecoder();
    BitmapDecoder(const BitmapDecoder&) = delete;
    BitmapDecoder& operator=(const BitmapDecoder&) = delete;

    // The picture in RGB32 once decoded, in the order asked for. Should the file
    // change meanwhile and no longer decode, the result is a null image.
    std::shared_future<QImage> decode(const std::string& path);

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<std::string, std::promise<QImage>>> waiting_;
    bool quit_ = false;
    std::thread thread_;  // started with the first picture
};

// The size of an uncompressed 24-bit bitmap whose pixel rows all lie inside the
// file, as read from its headers; nothing for any other file. Such a file
// always decodes, so handing it to another thread defers no error.
std::optional<QSize> plainBitmapSize(const std::string& path);
