// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <csignal>

#include "platform/qt/ending_signals.h"

namespace {

// SIGTERM and SIGHUP reach the program as events: nothing of the end runs in
// the signal handler, it runs once at the next handling of events. The
// default actions come back with each watcher gone, and a new one takes the
// signals again.
TEST(EndingSignals, TermAndHupEndTheProgramAtTheNextEvents) {
    for (const int number : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(number);
        int ends = 0;
        EndingSignals watcher([&ends] { ++ends; });
        ASSERT_EQ(std::raise(number), 0);
        EXPECT_EQ(ends, 0) << "ran inside the signal handler";
        const QDeadlineTimer deadline(5000);
        while (ends == 0 && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        QCoreApplication::processEvents();
        EXPECT_EQ(ends, 1);
    }
}

}  // namespace
