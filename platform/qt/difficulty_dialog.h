// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <QWidget>
#include <functional>

class QPushButton;
class QScrollBar;

// The difficulty chooser: a scroll bar from Simple (1) to Mad (5). Modeless;
// it deletes itself once closed. Escape does nothing: neither button is a
// cancel button.
class DifficultyDialog : public QWidget {
public:
    DifficultyDialog(QWidget* parent, int value, std::function<void(int)> onOk, std::function<void()> onClosed);

    QScrollBar& scrollBar() const { return *scroll_; }
    QPushButton& okButton() const { return *ok_; }
    QPushButton& cancelButton() const { return *cancel_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void addLabel(const QString& caption, const QRect& place, Qt::Alignment alignment);
    QPushButton* addButton(const QString& caption, const QRect& place);

    QScrollBar* scroll_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    std::function<void(int)> onOk_;
    std::function<void()> onClosed_;
};
