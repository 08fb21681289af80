// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <QWidget>
#include <functional>
#include <string>

class QLineEdit;
class QPushButton;

// The name box of a new high score. Modeless; it deletes itself once closed.
// Enter in the box presses OK. A name the game could not store leaves the box
// open with the name, to try again.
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

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void accept();

    QLineEdit* name_ = nullptr;
    QPushButton* ok_ = nullptr;
    OkHandler onOk_;
    std::function<void()> onClosed_;
};
