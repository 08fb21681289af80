// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <QMainWindow>
#include <functional>
#include <memory>

#include "platform/main_window.h"
#include "platform/qt/main_menu.h"

class ClientArea;
class QTimer;
class SettingsStore;
class Log;

// The game's main window: black, its menu bar above a client area that shows
// the back buffer's 377 x 337 picture as large as it fits. The player may
// resize it, maximise it and switch it to full screen (F11, Alt+Return);
// with a settings store it keeps its size, maximised and full-screen states
// for the next run.
class QtMainWindow : public QMainWindow, public MainWindow {
public:
    // `log` (standard error when none) hears the choice of presentation asked for.
    explicit QtMainWindow(SettingsStore* settings = nullptr, Log* log = nullptr);
    ~QtMainWindow() override;

    void setEventHandler(MainWindowEvents* handler) override { handler_ = handler; }
    // Where the window keeps its size from now on (a replay keeps it apart
    // from the player's own); before the window is first shown.
    void keepSettingsIn(SettingsStore* settings) { settings_ = settings; }
    void show() override;
    bool checked(MenuItem item) const override;
    void setChecked(MenuItem item, bool on) override;
    bool enabled(MenuItem item) const override;
    void setEnabled(MenuItem item, bool on) override;
    void printText(int x, int y, const std::string& text) override;
    void refresh() override;
    void clearText() override;
    void present(const BackBufferSurface& backBuffer, const Rect& source) override;

    QAction& action(MenuItem item) const { return menu_->action(item); }
    ClientArea& clientArea() const { return *client_; }

    // Game -> Share This Session... was chosen.
    std::function<void()> onShareSession;

    void toggleFullScreen();
    // Writes the size the player last gave the window if its write still
    // waits for the resizing to settle: before the program ends.
    void writeSettledSize();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void menuClicked(MenuItem item);
    void waitUntilExposed();
    void addFullScreenKeys();
    void giveKeysBackAfterMenus();
    void addWholeMultiplesOnly();
    void showWholeMultiplesOnly(bool on);
    void showFirstTime();
    QSize clientSizeToFit(QSize frame) const;
    void fitToFrame();
    void centreWithFrame();
    void resizeClientTo(QSize size);
    void rememberClientSize();
    void rememberWindowStates();
    void tellFocusLost();

    SettingsStore* settings_ = nullptr;
    QSize keptClientSize_;           // as the settings hold it, or a first start's
    bool sizeKept_ = false;          // the settings hold a size
    QSize askedClientSize_;          // set by the window itself, until the player sets another
    QSize settlingSize_;             // the player's last size, not written yet
    QTimer* sizeSettles_ = nullptr;  // runs while it waits for the resizing to settle
    bool keptFullScreen_ = false;
    bool fullScreenAsked_ = false;  // by F11 or the kept state, until F11 leaves it
    bool keptMaximized_ = false;    // also the state full screen returns to

    MainWindowEvents* handler_ = nullptr;
    ClientArea* client_ = nullptr;
    std::unique_ptr<MainMenu> menu_;
    bool shownBefore_ = false;
};
