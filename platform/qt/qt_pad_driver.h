// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <QObject>
#include <QTimer>

#include "platform/input.h"
#include "platform/keys/pad_commands.h"

class QLabel;
class QWidget;
class QtMainWindow;

// The pad around the game on the desktop: read a few dozen times a second
// from Qt's event loop (the game's yields, and the loops of its boxes and
// menus), its presses become the window's menu commands, the answers of the
// boxes and moves in the menu bar (see PadCommands). The game itself reads
// the pad only through its joystick.
class QtPadDriver : public QObject, public PadTargets {
public:
    QtPadDriver(PadReader& pad, QtMainWindow& window);
    ~QtPadDriver() override;

    // One reading, as the timer takes it.
    void poll();
    // Where the player's use of the pad is told.
    void noteUseIn(LastInputDevice& devices) { devices_ = &devices; }

    bool joystickOn() const override;
    void menuCommand(MenuItem item) override;
    bool boxHasPad() const override;
    void boxKey(PadKey key) override;
    void openMenuBar() override;
    void tell(const std::string& text) override;

    static constexpr int kReadEveryMs = 25;

private:
    PadReader& pad_;
    QtMainWindow& window_;
    PadCommands commands_;
    LastInputDevice* devices_ = nullptr;
    QTimer timer_;
    QLabel* note_ = nullptr;
    QTimer noteTimer_;
};

// The box that takes the pad's presses now, if any: the open menu, a modal
// box, or the name or difficulty box.
QWidget* BoxWithPad();
