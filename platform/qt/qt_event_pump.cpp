// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/qt_event_pump.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>

namespace {

void deliverDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void holdWhileMenuOpen() {
    while (QApplication::activePopupWidget()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        deliverDeferredDeletes();
    }
}

}  // namespace

bool QtEventPump::deliveredRecently() {
    constexpr int64_t kMinDeliveryGapNs = 1'000'000;
    const int64_t now =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    if (now - lastDeliveryNs_ < kMinDeliveryGapNs) return true;
    lastDeliveryNs_ = now;
    return false;
}

void QtEventPump::yield() {
    if (deliveredRecently()) {
        holdWhileMenuOpen();
        return;
    }
    deliverDeferredDeletes();
    QCoreApplication::processEvents();
    holdWhileMenuOpen();
    deliverDeferredDeletes();
}

// The loop's pacing wait: asleep in the event loop until an event or the end
// of the wait, so an idle game costs next to no processor time.
void QtEventPump::waitEvents(int milliSeconds) {
    deliverDeferredDeletes();
    if (milliSeconds > 0) {
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(milliSeconds);
        loop.exec();
    } else {
        QCoreApplication::processEvents();
    }
    holdWhileMenuOpen();
    deliverDeferredDeletes();
}
