// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/difficulty_dialog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "platform/qt/window_placement.h"

DifficultyDialog::DifficultyDialog(QWidget* parent, int value, std::function<void(int)> onOk,
                                   std::function<void()> onClosed)
    : QWidget(parent, toolDialogFlags()), onOk_(std::move(onOk)), onClosed_(std::move(onClosed)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Difficulty"));
    setFixedSize(289, 109);

    addLabel(QStringLiteral("Simple"), QRect(8, 16, 49, 33), Qt::AlignLeft);
    addLabel(QStringLiteral("Novice"), QRect(40, 16, 65, 33), Qt::AlignHCenter);
    addLabel(QStringLiteral("Intermediate"), QRect(112, 16, 65, 33), Qt::AlignHCenter);
    addLabel(QStringLiteral("Expert"), QRect(176, 16, 81, 33), Qt::AlignHCenter);
    addLabel(QStringLiteral("Mad"), QRect(248, 16, 33, 33), Qt::AlignRight);

    scroll_ = new QScrollBar(Qt::Horizontal, this);
    scroll_->setGeometry(8, 40, 273, 17);
    scroll_->setRange(1, 5);
    scroll_->setSingleStep(1);
    scroll_->setPageStep(2);
    scroll_->setValue(value);
    scroll_->setFocusPolicy(Qt::StrongFocus);
    // Qt's scroll bars invert their keys by default, so Right would step
    // towards Simple; the difficulty grows to the right, with the arrow keys.
    scroll_->setInvertedControls(false);

    ok_ = addButton(QStringLiteral("&OK"), QRect(64, 72, 73, 25));
    cancel_ = addButton(QStringLiteral("&Cancel"), QRect(152, 72, 73, 25));
    setTabOrder(scroll_, ok_);
    setTabOrder(ok_, cancel_);
    // The scroll bar has the keyboard when the dialog opens: the arrow keys choose.
    scroll_->setFocus();

    connect(ok_, &QPushButton::clicked, this, [this] {
        const int chosen = scroll_->value();
        if (onOk_) onOk_(chosen);
        close();
    });
    connect(cancel_, &QPushButton::clicked, this, &QWidget::close);
    centreOnScreen(*this);
}

void DifficultyDialog::addLabel(const QString& caption, const QRect& place, Qt::Alignment alignment) {
    auto* label = new QLabel(caption, this);
    // The boxes were measured for a smaller font than ours: a centred caption
    // that does not fit grows to both sides about the same centre, so every
    // name under the scroll bar reads whole.
    QRect box = place;
    const int needed = label->fontMetrics().horizontalAdvance(caption) + 2;
    if (alignment == Qt::AlignHCenter && needed > box.width()) {
        box.adjust(-(needed - box.width()) / 2, 0, (needed - box.width() + 1) / 2, 0);
    }
    label->setGeometry(box);
    label->setAlignment(alignment | Qt::AlignTop);
}

QPushButton* DifficultyDialog::addButton(const QString& caption, const QRect& place) {
    auto* button = new QPushButton(caption, this);
    button->setGeometry(place);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

void DifficultyDialog::closeEvent(QCloseEvent* event) {
    event->accept();
    if (onClosed_) onClosed_();
}
