// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <QObject>
#include <memory>
#include <string>

#include "platform/log.h"
#include "platform/sdl/virtual_pad.h"

class QSocketNotifier;

// The end-to-end tests' pad: when SKY_TEST_PAD names a FIFO, a virtual pad
// is attached and each line written into the FIFO ("start 1", "start 0",
// "leftx -32768") sets one of its controls, read on the event loop as the
// lines arrive. Without the variable there is nothing: no pad, no file.
class TestPad : public QObject {
public:
    // Null unless the variable names a FIFO and the pad attaches; a variable
    // that cannot be used is said on `log`.
    static std::unique_ptr<TestPad> fromEnvironment(Log& log);

    // Takes both ends of the FIFO.
    TestPad(int fifo, int writer, Log& log);
    ~TestPad() override;
    TestPad(const TestPad&) = delete;
    TestPad& operator=(const TestPad&) = delete;

private:
    void readLines();

    int fifo_;
    int writer_;
    Log& log_;
    VirtualPad pad_;
    QSocketNotifier* notifier_ = nullptr;
    std::string pending_;  // a line not yet ended
};
