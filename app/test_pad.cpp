// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/test_pad.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/shown_text.h"

namespace {

constexpr char kVariable[] = "SKY_TEST_PAD";
// A test writes a few short lines; more than this unended is not one of its.
constexpr size_t kMaxLine = 256;

std::string Said(const char* path, const std::string& what) {
    return std::string(kVariable) + ": " + ShownText(path) + what;
}

// Read without waiting, and only a FIFO: nothing else is a test's channel.
int OpenFifo(const char* path, Log& log) {
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        log.write(Said(path, std::string(": ") + std::strerror(errno)));
        return -1;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISFIFO(status.st_mode)) {
        log.write(Said(path, " is not a FIFO; no test pad"));
        ::close(fd);
        return -1;
    }
    return fd;
}

// The program's own writing end, never written: a FIFO whose last writer
// has gone reads as ended for ever, which would wake the notifier for ever.
int HoldWritingEnd(const char* path, int readingEnd) {
    const int fd = ::open(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat reading {};
    struct stat writing {};
    if (fd >= 0 && (::fstat(readingEnd, &reading) != 0 || ::fstat(fd, &writing) != 0 ||
                    reading.st_ino != writing.st_ino || reading.st_dev != writing.st_dev)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

std::unique_ptr<TestPad> TestPad::fromEnvironment(Log& log) {
    const char* path = std::getenv(kVariable);
    if (!path || !*path) return nullptr;
    const int fd = OpenFifo(path, log);
    if (fd < 0) return nullptr;
    const int writer = HoldWritingEnd(path, fd);
    if (writer < 0) {
        log.write(Said(path, " cannot be held open; no test pad"));
        ::close(fd);
        return nullptr;
    }
    auto pad = std::make_unique<TestPad>(fd, writer, log);
    if (!pad->pad_.attached()) {
        log.write(Said(path, ": SDL did not attach a virtual pad"));
        return nullptr;
    }
    log.write(Said(path, ": a virtual pad reads it"));
    return pad;
}

TestPad::TestPad(int fifo, int writer, Log& log) : fifo_(fifo), writer_(writer), log_(log) {
    notifier_ = new QSocketNotifier(fifo_, QSocketNotifier::Read, this);
    QObject::connect(notifier_, &QSocketNotifier::activated, this, [this] { readLines(); });
}

TestPad::~TestPad() {
    delete notifier_;
    ::close(writer_);
    ::close(fifo_);
}

void TestPad::readLines() {
    char buffer[512];
    ssize_t got;
    while ((got = ::read(fifo_, buffer, sizeof buffer)) > 0) pending_.append(buffer, static_cast<size_t>(got));
    size_t end;
    while ((end = pending_.find('\n')) != std::string::npos) {
        const std::string line = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        if (!pad_.apply(line)) log_.write(std::string(kVariable) + ": not a control of the pad: " + line);
    }
    if (pending_.size() > kMaxLine) pending_.clear();
}
