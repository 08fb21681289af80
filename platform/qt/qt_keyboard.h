// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <QObject>
#include <QPointer>

#include "platform/input.h"
#include "platform/keys/key_tracker.h"

class QWidget;
class QWindow;

// The keys the game's main window receives. An application-wide event filter
// sees every key event before any widget can take it; presses that go to
// another window (a dialog's text box, an open menu) are not the game's.
class QtKeyboard : public QObject, public Keyboard {
public:
    QtKeyboard();
    ~QtKeyboard() override;

    // The window whose key presses count; none count before it is set.
    void watch(QWidget& mainWindow) { mainWindow_ = &mainWindow; }
    // Where a key the player presses, in any of the program's windows, is told.
    void noteUseIn(LastInputDevice& devices) { devices_ = &devices; }

    KeyPoll pollKey(int virtualKey) override { return keys_.poll(virtualKey); }
    void holdBack() override { keys_.holdBack(); }
    // Forgets every held key: a release can be lost while another window
    // (a modal box, another program) holds the keyboard.
    void clear() { keys_.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inMainWindow(QObject* receiver) const;
    bool isMainWindow(const QWindow* window) const;

    QPointer<QWidget> mainWindow_;
    LastInputDevice* devices_ = nullptr;
    KeyTracker keys_;
};
