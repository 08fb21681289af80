// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/ending_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <initializer_list>

namespace {

constexpr std::initializer_list<int> kEndingSignals = {SIGTERM, SIGHUP};

// The pipe from the handler to the event loop: [0] read by the loop, [1]
// written by the handler. Both ends close on exec and never block.
int endPipe[2] = {-1, -1};

// Only async-signal-safe calls here. A full pipe already holds a wake-up.
void onEndingSignal(int number) {
    const int saved = errno;
    const char byte = static_cast<char>(number);
    [[maybe_unused]] const ssize_t written = ::write(endPipe[1], &byte, 1);
    errno = saved;
}

void handleEndingSignals(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : kEndingSignals) sigaction(number, &action, nullptr);
}

}  // namespace

EndingSignals::EndingSignals(std::function<void()> onEnd) : onEnd_(std::move(onEnd)) {
    // Without the pipe the signals keep their default action: the program
    // ends at once, as it always could.
    if (endPipe[0] >= 0 || ::pipe2(endPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    notifier_ = new QSocketNotifier(endPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &EndingSignals::signalled);
    handleEndingSignals(onEndingSignal);
}

EndingSignals::~EndingSignals() {
    if (!notifier_) return;
    handleEndingSignals(SIG_DFL);
    delete notifier_;
    ::close(endPipe[0]);
    ::close(endPipe[1]);
    endPipe[0] = endPipe[1] = -1;
}

void EndingSignals::signalled() {
    char bytes[16];
    while (::read(endPipe[0], bytes, sizeof bytes) > 0) {}
    if (onEnd_) onEnd_();
}
