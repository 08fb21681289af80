#include "platform/qt/qt_main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLayout>
#include <QThread>
#include <QWindow>

#include "platform/posix/game_files_folder.h"
#include "platform/qt/client_area.h"
#include "platform/qt/qt_back_buffer.h"
#include "platform/qt/window_placement.h"

namespace {

constexpr int kExposeWaitMs = 1000;

QRect toQRect(const Rect& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }

// Minimise and close, but no maximise: the window's size never changes.
Qt::WindowFlags fixedWindowFlags() {
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
}

QIcon programIcon() {
    const QString folder =
        QString::fromStdString(GameFilesFolder(QCoreApplication::applicationDirPath().toStdString()));
    const QString path = folder + QStringLiteral("/skyplunge.png");
    return QFileInfo::exists(path) ? QIcon(path) : QIcon();
}

}  // namespace

QtMainWindow::QtMainWindow() : QMainWindow(nullptr, fixedWindowFlags()) {
    setWindowTitle(QStringLiteral("Skyplungers"));
    setWindowIcon(programIcon());
    client_ = new ClientArea(this);
    setCentralWidget(client_);
    menu_ = std::make_unique<MainMenu>(*menuBar(), [this](MenuItem item) { menuClicked(item); });
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QtMainWindow::~QtMainWindow() = default;

void QtMainWindow::show() {
    QMainWindow::show();
    if (!shownBefore_) {
        shownBefore_ = true;
        adjustSize();
        centreOnScreen(*this);
    }
}

bool QtMainWindow::checked(MenuItem item) const { return action(item).isChecked(); }
void QtMainWindow::setChecked(MenuItem item, bool on) { action(item).setChecked(on); }
bool QtMainWindow::enabled(MenuItem item) const { return action(item).isEnabled(); }
void QtMainWindow::setEnabled(MenuItem item, bool on) { action(item).setEnabled(on); }

void QtMainWindow::printText(int x, int y, const std::string& text) {
    client_->addText(x, y, QString::fromStdString(text));
}

// Start-up calls this before any event loop has run, so the window may not be
// on the screen yet: let the window system map it first, taking no input.
void QtMainWindow::refresh() {
    waitUntilExposed();
    client_->repaint();
}

void QtMainWindow::waitUntilExposed() {
    if (!isVisible()) return;
    const QDeadlineTimer deadline(kExposeWaitMs);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    while (windowHandle() && !windowHandle()->isExposed() && !deadline.hasExpired()) {
        QThread::msleep(2);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void QtMainWindow::clearText() { client_->clearAll(); }

void QtMainWindow::present(const BackBufferSurface& backBuffer, const Rect& source) {
    const auto* buffer = dynamic_cast<const QtBackBuffer*>(&backBuffer);
    if (buffer) client_->showFrame(buffer->pixels(), toQRect(source));
}

void QtMainWindow::menuClicked(MenuItem item) {
    if (handler_) handler_->MenuClick(item);
}

// The game decides: the only way out is its own Exit command.
void QtMainWindow::closeEvent(QCloseEvent* event) {
    if (handler_ && handler_->QueryUnload())
        event->ignore();
    else
        event->accept();
}
