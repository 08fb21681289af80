#include "platform/qt/qt_main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QThread>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

#include "platform/posix/game_files_folder.h"
#include "platform/qt/client_area.h"
#include "platform/qt/qt_back_buffer.h"
#include "platform/qt/window_placement.h"
#include "platform/qt/window_settings.h"

namespace {

constexpr int kExposeWaitMs = 1000;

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
Presentation presentation() {
    static const Presentation chosen = [] {
        const char* asked = std::getenv("SKY_PRESENT");
        const PresentationChoice choice = choosePresentation(asked ? asked : "");
        if (asked) std::fprintf(stderr, "skyplunge: %s\n", choice.why.c_str());
        return choice.presentation;
    }();
    return chosen;
}

}  // namespace

QtMainWindow::QtMainWindow(SettingsStore* settings) : settings_(settings) {
    setWindowTitle(QStringLiteral("Skyplungers"));
    setWindowIcon(programIcon());
    client_ = new ClientArea(this, presentation());
    setCentralWidget(client_);
    menu_ = std::make_unique<MainMenu>(*menuBar(), [this](MenuItem item) { menuClicked(item); });
    addFullScreenKeys();
    addWholeMultiplesOnly();
}

QtMainWindow::~QtMainWindow() = default;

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
void QtMainWindow::addWholeMultiplesOnly() {
    wholeMultiplesOnly_ = &menu_->addWindowOption(QStringLiteral("&Whole Multiples Only"), [this](bool on) {
        client_->setWholeMultiplesOnly(on);
        if (settings_) saveWholeMultiplesOnly(*settings_, on);
    });
    const QSignalBlocker quiet(wholeMultiplesOnly_);  // read, not written back
    const bool on = settings_ && loadWholeMultiplesOnly(*settings_);
    wholeMultiplesOnly_->setChecked(on);
    client_->setWholeMultiplesOnly(on);
}

// The menu bar stays in full screen: the game's commands live there.
void QtMainWindow::toggleFullScreen() {
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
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
// the window opens centred at that size, then goes full screen if it was.
void QtMainWindow::showFirstTime() {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QSize available = screen ? screen->availableGeometry().size() : kPictureSize;
    const QSize firstRun = firstRunClientSize(kPictureSize, available.height());
    WindowSettings kept{firstRun, false};
    const QSize largest = available - (sizeHint() - client_->sizeHint());  // less the menu bar
    if (settings_) kept = loadWindowSettings(*settings_, firstRun, kPictureSize, largest);
    keptClientSize_ = kept.clientSize;
    keptFullScreen_ = kept.fullScreen;
    resizeClientTo(kept.clientSize);
    centreOnScreen(*this);
    if (kept.fullScreen)
        showFullScreen();
    else
        QMainWindow::show();
}

// The window's own size hint is its menu bar above the client's hint, the
// size asked for, whatever height the menu bar has on this desktop.
void QtMainWindow::resizeClientTo(QSize size) {
    client_->setPreferredSize(size);
    client_->updateGeometry();
    layout()->invalidate();
    resize(sizeHint());
}

void QtMainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    rememberClientSize();
}

// Only a window of its own size is kept: full screen and maximised are states
// of their own, and leaving them returns to the kept size.
void QtMainWindow::rememberClientSize() {
    if (!settings_ || !shownBefore_ || (windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized))) return;
    const QSize size = client_->size();
    if (size == keptClientSize_) return;
    keptClientSize_ = size;
    saveClientSize(*settings_, size);
}

void QtMainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !settings_ || !shownBefore_) return;
    if (isFullScreen() == keptFullScreen_) return;
    keptFullScreen_ = isFullScreen();
    saveFullScreen(*settings_, keptFullScreen_);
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
