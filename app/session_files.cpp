// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/session_files.h"

#include <unistd.h>

#include <cerrno>
#include <new>
#include <streambuf>

#include "platform/posix/regular_file.h"
#include "platform/recording/session_layer.h"

namespace {

// Lines go straight to the descriptor at each flush, so a crash leaves every
// pass written so far.
class DescriptorBuffer : public std::streambuf {
public:
    explicit DescriptorBuffer(int fd) : fd_(fd) {}
    ~DescriptorBuffer() override {
        sync();
        ::close(fd_);
    }

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        pending_ += traits_type::to_char_type(c);
        return c;
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        pending_.append(text, static_cast<size_t>(count));
        return count;
    }
    int sync() override {
        size_t done = 0;
        while (done < pending_.size()) {
            const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                if (n == 0) errno = EIO;
                pending_.clear();  // errno stays the write's for the caller
                return -1;
            }
            done += static_cast<size_t>(n);
        }
        pending_.clear();
        return 0;
    }

private:
    int fd_;
    std::string pending_;
};

class DescriptorRecording : public RecordingFile {
public:
    explicit DescriptorRecording(int fd) : buffer_(fd), stream_(&buffer_) {}
    std::ostream& stream() override { return stream_; }

private:
    DescriptorBuffer buffer_;
    std::ostream stream_;
};

}  // namespace

bool LoadRecording(const std::string& path, ReplayScript& script, std::string& problem) {
    // Opened and checked as one descriptor, and never read past the limit:
    // a file swapped or still growing after a look by name cannot hang or
    // flood the program.
    std::vector<uint8_t> bytes;
    try {
        if (const Failure failure = ReadRegularFile(path, kLargestRecording, bytes)) {
            problem = failure.description;
            return false;
        }
    } catch (const std::bad_alloc&) {
        problem = "cannot replay " + path + ": there is not enough memory to read it";
        return false;
    }
    problem =
        ReadRecordingText(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), script);
    return problem.empty();
}

std::unique_ptr<RecordingFile> CreateRecording(const std::string& path, std::string& problem) {
    int fd = -1;
    if (const Failure failure = CreateRegularFile(path, fd)) {
        problem = failure.description;
        return nullptr;
    }
    return std::make_unique<DescriptorRecording>(fd);
}
