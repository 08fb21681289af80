// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/qt_main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLayout>
#include <QMenu>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <cstdlib>

#include "platform/posix/game_files_folder.h"
#include "platform/posix/stderr_log.h"
#include "platform/qt/client_area.h"
#include "platform/qt/keys_box.h"
#include "platform/qt/qt_back_buffer.h"
#include "platform/qt/window_placement.h"
#include "platform/qt/window_settings.h"

namespace {

constexpr int kExposeWaitMs = 1000;
constexpr int kFrameWaitMs = 3000;
constexpr int kFrameCheckMs = 50;
// A drag of the window's edge is a stream of sizes: the last one is written
// once no other has come for this long.
constexpr int kSizeSettleMs = 500;
const QSize kNoFrame(0, 0);  // before the frame is known (QSize() is -1 x -1)

QRect toQRect(const Rect& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }

const QSize kPictureSize(ClientArea::kWidth, ClientArea::kHeight);

QIcon programIcon() {
    const QString folder =
        QString::fromStdString(GameFilesFolder(QCoreApplication::applicationDirPath().toStdString()));
    const QString path = folder + QStringLiteral("/skyplunge.png");
    return QFileInfo::exists(path) ? QIcon(path) : QIcon();
}

// Decided once per run, before the first window: SKY_PRESENT asks for a path;
// the choice is told when it was asked for.
Presentation presentation(Log& log) {
    static const Presentation chosen = [&log] {
        const char* asked = std::getenv("SKY_PRESENT");
        const PresentationChoice choice = choosePresentation(asked ? asked : "");
        if (asked) log.write("skyplunge: " + choice.why);
        return choice.presentation;
    }();
    return chosen;
}

}  // namespace

QtMainWindow::QtMainWindow(SettingsStore* settings, Log* log) : settings_(settings) {
    setWindowTitle(QStringLiteral("Skyplungers"));
    setWindowIcon(programIcon());
    Log& told = log ? *log : StandardErrorLog();
    client_ = new ClientArea(this, presentation(told), &told);
    setCentralWidget(client_);
    menu_ = std::make_unique<MainMenu>(*menuBar(), [this](MenuItem item) { menuClicked(item); });
    addFullScreenKeys();
    addWholeMultiplesOnly();
    giveKeysBackAfterMenus();
    sizeSettles_ = new QTimer(this);
    sizeSettles_->setSingleShot(true);
    sizeSettles_->setInterval(kSizeSettleMs);
    connect(sizeSettles_, &QTimer::timeout, this, &QtMainWindow::writeSettledSize);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) tellFocusLost();
    });
}

QtMainWindow::~QtMainWindow() { writeSettledSize(); }

// Keys of the window itself, not menu items: the game's menus stay as they are.
void QtMainWindow::addFullScreenKeys() {
    auto* action = new QAction(this);
    action->setShortcuts(
        {QKeySequence(Qt::Key_F11), QKeySequence(Qt::ALT | Qt::Key_Return), QKeySequence(Qt::ALT | Qt::Key_Enter)});
    connect(action, &QAction::triggered, this, &QtMainWindow::toggleFullScreen);
    addAction(action);
}

// Like full screen, a choice of the window and not of the game: the game
// never hears of it, so recordings do not carry it.
void QtMainWindow::addWholeMultiplesOnly() { showWholeMultiplesOnly(settings_ && loadWholeMultiplesOnly(*settings_)); }

void QtMainWindow::showWholeMultiplesOnly(bool on) {
    action(MenuItem::WholeMultiplesOnly).setChecked(on);
    client_->setWholeMultiplesOnly(on);
}

// A menu closed with Escape leaves the menu bar holding the keyboard, so the
// next arrow would open a menu again: whatever closes a menu, the keys go
// back to the game once no other menu has opened in its place.
void QtMainWindow::giveKeysBackAfterMenus() {
    client_->setFocusPolicy(Qt::StrongFocus);
    client_->setFocus();
    for (QAction* title : menuBar()->actions()) {
        if (!title->menu()) continue;
        connect(title->menu(), &QMenu::aboutToHide, this, [this] {
            QTimer::singleShot(0, this, [this] {
                if (!QApplication::activePopupWidget()) client_->setFocus(Qt::PopupFocusReason);
            });
        });
    }
}

// The menu bar stays in full screen: the game's commands live there. Leaving
// full screen returns to the window as it was, maximised or not.
void QtMainWindow::toggleFullScreen() {
    fullScreenAsked_ = !isFullScreen();
    if (fullScreenAsked_)
        showFullScreen();
    else if (keptMaximized_)
        showMaximized();
    else
        showNormal();
}

void QtMainWindow::show() {
    if (shownBefore_) {
        QMainWindow::show();
        return;
    }
    shownBefore_ = true;
    showFirstTime();
}

// The size kept from the last run, else the first-run size for this screen;
// the window opens centred at that size, then goes maximised or full screen
// if it was.
void QtMainWindow::showFirstTime() {
    WindowSettings kept{clientSizeToFit(kNoFrame)};
    if (settings_) kept = loadWindowSettings(*settings_, kept.clientSize, kPictureSize);
    keptClientSize_ = kept.clientSize;
    sizeKept_ = kept.sizeKept;
    keptFullScreen_ = kept.fullScreen;
    keptMaximized_ = kept.maximized;
    resizeClientTo(clientSizeToFit(kNoFrame));
    centreOnScreen(*this);
    fullScreenAsked_ = kept.fullScreen;
    if (kept.fullScreen) {
        showFullScreen();
    } else if (kept.maximized) {
        showMaximized();
    } else {
        QMainWindow::show();
        fitToFrame();
    }
}

// The client size whose whole window (the frame given, the menu bar and the
// client) fits where windows go on this screen: the kept size, shrunk if it
// does not fit; without one, the largest whole multiple of the picture, in
// device pixels.
QSize QtMainWindow::clientSizeToFit(QSize frame) const {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return sizeKept_ ? keptClientSize_ : kPictureSize;
    const QSize chrome = sizeHint() - client_->sizeHint() + frame;  // the menu bar and the frame
    const QSize area = areaForWindows(*screen);
    const double ratio = screen->devicePixelRatio();
    return sizeKept_ ? fitKeptClientSize(keptClientSize_, kPictureSize, area, chrome, ratio)
                     : firstRunClientSize(kPictureSize, area, chrome, ratio);
}

// The window's frame (the window manager's, or on Wayland Qt's own title bar)
// is known only some time after the window is on the screen: watched for a
// while, without holding the game up, a window that no longer fits with it
// shrinks, and the window is centred again, frame and all. Without a frame
// nothing changes.
void QtMainWindow::fitToFrame() {
    auto* watch = new QTimer(this);
    const QDeadlineTimer deadline(kFrameWaitMs);
    connect(watch, &QTimer::timeout, this, [this, watch, deadline] {
        const QSize frame = frameGeometry().size() - geometry().size();
        const bool framed = frame.width() > 0 || frame.height() > 0;
        if (!framed && !deadline.hasExpired()) return;
        watch->deleteLater();
        watch->stop();
        if (!framed || isFullScreen() || isMaximized()) return;
        const QSize fitting = clientSizeToFit(frame);
        if (fitting != client_->size()) resizeClientTo(fitting);
        centreWithFrame();
    });
    watch->start(kFrameCheckMs);
}

// The window's own size hint is its menu bar above the client's hint, the
// size asked for, whatever height the menu bar has on this desktop.
void QtMainWindow::resizeClientTo(QSize size) {
    askedClientSize_ = size;
    client_->setPreferredSize(size);
    client_->updateGeometry();
    layout()->invalidate();
    resize(sizeHint());
}

// Centred with its frame, which it was not before the frame was known. The
// window itself is placed: a window manager may read a frame position given
// before it framed the window as the window's own.
void QtMainWindow::centreWithFrame() {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QMargins frame(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                         frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
    QRect framed(QPoint(), size().grownBy(frame));
    framed.moveCenter(screen->availableGeometry().center());
    setGeometry(framed - frame);
}

void QtMainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    rememberClientSize();
}

// Only a size the player gives the window is kept, once the resizing has
// settled: a size the window picks itself for this screen (a first start's,
// a kept one shrunk to fit) is not, so a larger screen later gets a larger
// window, and the player's own size comes back there. Full screen and
// maximised are states of their own, and leaving them returns to the kept
// size; on the way into full screen a window manager may report passing
// sizes that are no choice of the player's.
void QtMainWindow::rememberClientSize() {
    if (!settings_ || !shownBefore_ || fullScreenAsked_ ||
        (windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized)))
        return;
    const QSize size = client_->size();
    if (size == askedClientSize_) return;
    askedClientSize_ = QSize();
    if (sizeKept_ && size == keptClientSize_) {
        settlingSize_ = QSize();  // back to the size written
        sizeSettles_->stop();
        return;
    }
    settlingSize_ = size;
    sizeSettles_->start();
}

void QtMainWindow::writeSettledSize() {
    sizeSettles_->stop();
    if (!settlingSize_.isValid() || !settings_) return;
    keptClientSize_ = settlingSize_;
    sizeKept_ = true;
    settlingSize_ = QSize();
    saveClientSize(*settings_, keptClientSize_);
}

void QtMainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    if (isMinimized()) tellFocusLost();
    rememberWindowStates();
}

// Maximised is kept only outside full screen: it is what leaving full screen
// returns to. A minimised window keeps the states it had. On the way into
// full screen a window manager may report a passing state that is neither
// maximised nor full screen: while full screen is asked for, that is no
// choice of the player's.
void QtMainWindow::rememberWindowStates() {
    if (!shownBefore_ || isMinimized()) return;
    if (isFullScreen() != keptFullScreen_) {
        keptFullScreen_ = isFullScreen();
        if (settings_) saveFullScreen(*settings_, keptFullScreen_);
    }
    if (!isFullScreen() && !fullScreenAsked_ && isMaximized() != keptMaximized_) {
        keptMaximized_ = isMaximized();
        if (settings_) saveMaximized(*settings_, keptMaximized_);
    }
}

void QtMainWindow::tellFocusLost() {
    if (handler_) handler_->FocusLost();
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

// The window's own items change nothing in the game, which never hears of them.
void QtMainWindow::menuClicked(MenuItem item) {
    if (IsGameCommand(item)) {
        if (handler_) handler_->MenuClick(item);
    } else if (item == MenuItem::Keys) {
        showKeysBox(this);
        if (isVisible()) activateWindow();
    } else if (item == MenuItem::ShareSession) {
        if (onShareSession) onShareSession();
        if (isVisible()) activateWindow();
    } else if (item == MenuItem::WholeMultiplesOnly) {
        const bool on = !checked(item);
        showWholeMultiplesOnly(on);
        if (settings_) saveWholeMultiplesOnly(*settings_, on);
    }
}

// The close box, the window system's close key and a desktop logging out:
// the game asks its Exit question, and ends itself on Yes.
void QtMainWindow::closeEvent(QCloseEvent* event) {
    if (handler_ && handler_->QueryUnload())
        event->ignore();
    else
        event->accept();
}
