// SPDX-License-Identifier: GPL-2.0-or-later
#include "child_process.h"

#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace child {

namespace {

// Account name looked up with getpwnam, both to drop privileges to and to report whether such a
// user exists on the machine.
constexpr const char* kPlayer = "nobody";

// Scans /proc/self/status for the line that starts with the field name and a colon, and parses the
// number after it: for "VmRSS:    1234 kB", stol skips the spaces, stops at " kB" and gives 1234;
// with no matching line it returns 0.
long StatusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0) return std::stol(line.substr(prefix.size()));
    }
    return 0;
}

// Linux resets the peak resident size on "5" (since 4.0); without that the
// peak inherited from the parent would hide any growth smaller than it.
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// A process that is not root returns true untouched, since permissions already bind it; for root
// the groups are cleared and the gid set before setuid, because once the uid is dropped the
// process may no longer change its groups.
bool BecomePlayer() {
    if (::geteuid() != 0) return true;
    const passwd* player = ::getpwnam(kPlayer);
    return player && ::setgroups(0, nullptr) == 0 && ::setgid(player->pw_gid) == 0 && ::setuid(player->pw_uid) == 0;
}

// Loops because a write to a pipe may take fewer bytes than asked; a failed or zero write stops
// quietly, so the parent then sees a short text.
void WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

// Writes the peak growth as a decimal number on the first line, then the answer verbatim; the
// answer may hold newlines because the parent splits only at the first one. Exit code 3 when
// dropping to the player fails, and _exit keeps the forked copy from running the parent's exit
// handlers.
[[noreturn]] void ChildMain(int out, const std::function<std::string()>& body, bool asPlayer) {
    ResetPeakMemory();
    // The baseline is taken after the peak reset and before the body, so VmHWM minus it is the
    // growth the body caused.
    const long start = StatusKiB("VmRSS");
    if (asPlayer && !BecomePlayer()) ::_exit(3);
    const std::string answer = body();
    WriteAll(out, std::to_string(StatusKiB("VmHWM") - start) + "\n" + answer);
    ::close(out);
    ::_exit(0);
}

// Everything the child writes until it closes the pipe, or until the deadline.
bool ReadUntilClosed(int in, std::chrono::steady_clock::time_point deadline, std::string& text) {
    char buffer[4096];
    for (;;) {
        // Remaining time is recomputed on each pass, so the total wait never exceeds the deadline
        // however many reads it takes.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd watch{in, POLLIN, 0};
        const int ready = ::poll(&watch, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        // Zero from poll is the timeout.
        if (ready <= 0) return false;
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // A read of zero bytes means every write end is closed; a failed read also ends the loop
        // as closed.
        if (n <= 0) return true;
        text.append(buffer, static_cast<size_t>(n));
    }
}

}  // namespace

// Empty string when getpwnam finds no such account.
std::string PlayerName() { return ::getpwnam(kPlayer) ? kPlayer : ""; }

// Not being root is enough, since BecomePlayer then changes nothing.
bool CanRunAsPlayer() { return ::geteuid() != 0 || !PlayerName().empty(); }

// On a failed pipe or fork the default Outcome comes back, with finished false.
Outcome Run(const std::function<std::string()>& body, bool asPlayer, double limitSeconds) {
    Outcome outcome;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return outcome;
    // Flushes every stdio stream so output buffered so far is not copied into the child and
    // written twice.
    std::fflush(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeEnds[0]);
        ChildMain(pipeEnds[1], body, asPlayer);
    }
    ::close(pipeEnds[1]);
    if (pid < 0) {
        ::close(pipeEnds[0]);
        return outcome;
    }
    const auto deadline = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(limitSeconds));
    std::string text;
    // The end of the pipe is seen only because the parent closed its own copy of the write end
    // above; otherwise the read would run to the deadline.
    const bool closed = ReadUntilClosed(pipeEnds[0], deadline, text);
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::close(pipeEnds[0]);
    // Killed only on timeout; waitpid then reaps the child either way, leaving no zombie.
    if (!closed) ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const size_t lineEnd = text.find('\n');
    // A child killed by a signal, one that exited with 3, or text without a newline all count as
    // not finished.
    outcome.finished = closed && WIFEXITED(status) && WEXITSTATUS(status) == 0 && lineEnd != std::string::npos;
    if (outcome.finished) {
        // For text "2048\nabc", lineEnd is 4, so the growth is 2048 KiB and the answer "abc".
        outcome.peakGrowthKiB = std::stol(text.substr(0, lineEnd));
        outcome.answer = text.substr(lineEnd + 1);
    }
    return outcome;
}

}  // namespace child
