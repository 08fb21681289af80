#pragma once
#include <QMainWindow>
#include <memory>

#include "platform/main_window.h"
#include "platform/qt/main_menu.h"

class ClientArea;

// The game's main window: fixed size, black, its menu bar above a client area
// of exactly 377 x 337 pixels that shows the back buffer.
class QtMainWindow : public QMainWindow, public MainWindow {
public:
    QtMainWindow();
    ~QtMainWindow() override;

    void setEventHandler(MainWindowEvents* handler) override { handler_ = handler; }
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

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void menuClicked(MenuItem item);
    void waitUntilExposed();

    MainWindowEvents* handler_ = nullptr;
    ClientArea* client_ = nullptr;
    std::unique_ptr<MainMenu> menu_;
    bool shownBefore_ = false;
};
