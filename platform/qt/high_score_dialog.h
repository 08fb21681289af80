// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <QWidget>
#include <functional>
#include <string>

#include "platform/keys/pad_commands.h"

class QLineEdit;
class QPushButton;

// The name box of a new high score. Modeless; it deletes itself once closed.
// Enter in the box presses OK. A name the game could not store leaves the box
// open with the name, to try again. Under the box a letter picker line: Up
// and Down (keys or pad) turn the character at the cursor, Left and Right
// move between places, the pad's A presses OK.
class HighScoreDialog : public QWidget {
public:
    // Answers whether the name was taken; the box stays open when it was not.
    using OkHandler = std::function<bool(const std::string&)>;

    HighScoreDialog(QWidget* parent, OkHandler onOk, std::function<void()> onClosed);

    // A new score while the box is open: its OK stores the newest one.
    void setOkHandler(OkHandler onOk) { onOk_ = std::move(onOk); }
    QLineEdit& nameBox() const { return *name_; }
    QPushButton& okButton() const { return *ok_; }
    void setVisible(bool visible) override;
    // A press of the pad while the box has it.
    void padKey(PadKey key);

    static constexpr int kPickerHeight = 18;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void accept();

    QLineEdit* name_ = nullptr;
    QPushButton* ok_ = nullptr;
    OkHandler onOk_;
    std::function<void()> onClosed_;
};
