// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <QObject>
#include <functional>

class QSocketNotifier;

// SIGTERM and SIGHUP, what a desktop sends to end the programs of a session
// (logging out, shutting down, a terminal closed), turned into an event of
// the program's own loop: the signal handler only writes the signal's number
// to a pipe, and `onEnd` runs on the main thread at the next handling of
// events (the game's next yield, or inside a box that is open). One at a
// time; the default actions come back when it goes.
class EndingSignals : public QObject {
public:
    explicit EndingSignals(std::function<void()> onEnd);
    ~EndingSignals() override;
    EndingSignals(const EndingSignals&) = delete;
    EndingSignals& operator=(const EndingSignals&) = delete;

    void setOnEnd(std::function<void()> onEnd) { onEnd_ = std::move(onEnd); }

private:
    void signalled();

    std::function<void()> onEnd_;
    QSocketNotifier* notifier_ = nullptr;
};
