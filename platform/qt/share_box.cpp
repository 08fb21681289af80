// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/share_box.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// Minimum width of the dialog; the wrapped label takes this width, and the dialog may grow wider
// but not narrower.
constexpr int kBoxWidth = 460;
// Number of text rows the link box is tall, whatever the length of the link; a longer link scrolls
// inside it.
constexpr int kLinkLines = 6;

QPlainTextEdit* LinkView(QWidget* parent, const QString& link) {
    auto* view = new QPlainTextEdit(link, parent);
    view->setObjectName(QStringLiteral("link"));
    view->setReadOnly(true);
    view->setWordWrapMode(QTextOption::WrapAnywhere);
    // The fixed height adds the frame and the document margin on both sides, so exactly kLinkLines
    // rows fit; a frame of 1 and a margin of 4 add 10 pixels.
    const int margins = 2 * (view->frameWidth() + static_cast<int>(view->document()->documentMargin()));
    view->setFixedHeight(view->fontMetrics().lineSpacing() * kLinkLines + margins);
    // The whole link starts selected, so it shows as the text to copy.
    view->selectAll();
    return view;
}

}  // namespace

void showShareBox(QWidget* parent, const QString& link) {
    // The dialog lives on the stack and exec() blocks until it closes; the layout, label, view and
    // buttons are its children and go with it.
    QDialog box(parent);
    box.setWindowTitle(QStringLiteral("Share This Session"));
    box.setMinimumWidth(kBoxWidth);
    auto* layout = new QVBoxLayout(&box);
    auto* words = new QLabel(QStringLiteral("Whoever opens this link watches the session you played, in the browser; "
                                            "nothing of theirs changes."),
                             &box);
    words->setWordWrap(true);
    layout->addWidget(words);
    QPlainTextEdit* view = LinkView(&box, link);
    layout->addWidget(view);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &box);
    QPushButton* copy = buttons->addButton(QStringLiteral("&Copy"), QDialogButtonBox::ActionRole);
    // The lambda captures the button pointer and the link by value; the box is the connection's
    // context, so the connection ends with the box.
    QObject::connect(copy, &QPushButton::clicked, &box, [copy, link] {
        QApplication::clipboard()->setText(link);
        // The new label stays until the box closes, and a second click copies again.
        copy->setText(QStringLiteral("Copied"));
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    layout->addWidget(buttons);
    // Enter presses Copy rather than Close.
    copy->setDefault(true);
    copy->setFocus();
    box.exec();
}
