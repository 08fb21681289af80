#pragma once
#include <QObject>
#include <set>

#include "platform/input.h"

// Held keys as the program's own windows receive them. An application-wide
// event filter sees every key event of the main window and of the dialogs
// alike, before any widget can take it.
class QtKeyboard : public QObject, public Keyboard {
public:
    QtKeyboard();
    ~QtKeyboard() override;

    int16_t GetKeyState(int virtualKey) override;
    // Forgets every held key: a release can be lost while another window
    // (a modal box, another program) holds the keyboard.
    void clear() { held_.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::set<int> held_;
};
