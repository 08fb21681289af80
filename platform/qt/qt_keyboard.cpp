// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/qt_keyboard.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include "platform/qt/virtual_keys.h"

QtKeyboard::QtKeyboard() {
    QCoreApplication::instance()->installEventFilter(this);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) clear();
    });
    // Keys held when the focus leaves the main window are the game's no more.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
        if (!isMainWindow(window)) clear();
    });
}

QtKeyboard::~QtKeyboard() {
    if (auto* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool QtKeyboard::isMainWindow(const QWindow* window) const {
    return window && mainWindow_ && window == mainWindow_->windowHandle();
}

// A key event goes first to the focused window, then to its focus widget and
// that widget's parents: every one of them lies in the window with the focus.
bool QtKeyboard::inMainWindow(QObject* receiver) const {
    if (!mainWindow_) return false;
    if (auto* widget = qobject_cast<QWidget*>(receiver)) return widget->window() == mainWindow_;
    return isMainWindow(qobject_cast<QWindow*>(receiver));
}

// The same event passes the filter once for the window and again for each
// widget it propagates to, so presses and releases only set and reset. A
// release counts wherever it goes, so that no key stays down for ever.
bool QtKeyboard::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const std::optional<int> code = key->isAutoRepeat() ? std::nullopt : virtualKeyFor(key->key());
        // The pad's presses in a box come as keys the program sends itself.
        if (type == QEvent::KeyPress && event->spontaneous() && devices_) devices_->note(InputDevice::Keyboard);
        if (code && type == QEvent::KeyPress && inMainWindow(watched)) keys_.press(*code);
        if (code && type == QEvent::KeyRelease) keys_.release(*code);
    }
    return QObject::eventFilter(watched, event);
}
