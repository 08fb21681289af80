#include "platform/qt/qt_keyboard.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

#include "platform/qt/virtual_keys.h"

namespace {
constexpr int16_t kHeld = static_cast<int16_t>(0xFF80);
}

QtKeyboard::QtKeyboard() {
    QCoreApplication::instance()->installEventFilter(this);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) clear();
    });
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
        if (!window) clear();
    });
}

QtKeyboard::~QtKeyboard() {
    if (auto* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

int16_t QtKeyboard::GetKeyState(int virtualKey) { return held_.count(virtualKey) ? kHeld : 0; }

// The same event passes the filter once for the window and again for each
// widget it propagates to, so presses and releases only set and reset.
bool QtKeyboard::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const std::optional<int> code = key->isAutoRepeat() ? std::nullopt : virtualKeyFor(key->key());
        if (code && type == QEvent::KeyPress) held_.insert(*code);
        if (code && type == QEvent::KeyRelease) held_.erase(*code);
    }
    return QObject::eventFilter(watched, event);
}
