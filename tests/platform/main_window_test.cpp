// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <vector>

#include "app/desktop_platform.h"
#include "platform/fake/fake_platform.h"
#include "platform/posix/ini_settings_store.h"
#include "platform/posix/posix_file_system.h"
#include "platform/qt/client_area.h"
#include "platform/qt/keys_box.h"
#include "platform/qt/qt_back_buffer.h"
#include "platform/qt/qt_graphics_device.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/window_placement.h"

namespace {

struct RecordingHandler : MainWindowEvents {
    void MenuClick(MenuItem item) override {
        clicks.push_back(item);
        checkedAtClick.push_back(window->checked(item));
    }
    bool QueryUnload() override { return refuseClose; }
    void FocusLost() override { ++focusLosses; }

    QtMainWindow* window = nullptr;
    bool refuseClose = true;
    int focusLosses = 0;
    std::vector<MenuItem> clicks;
    std::vector<bool> checkedAtClick;
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        handler.window = &window;
        window.setEventHandler(&handler);
    }

    QtMainWindow window;
    RecordingHandler handler;
};

struct MenuEntry {
    const char* caption;  // "-" for a separator
    const char* shortcut;
    bool checkable;
    bool checked;
    bool visible;
};

struct MenuSpec {
    const char* title;
    std::vector<MenuEntry> entries;
};

const std::vector<MenuSpec> kMenus = {
    {"&Game",
     {{"New Game", "F2", false, false, true},
      {"&Pause", "F3", true, false, true},
      {"-", "", false, false, true},
      {"&Save Game...", "F5", false, false, true},
      {"&Load Game...", "F7", false, false, true},
      {"-", "", false, false, true},
      {"S&hare This Session...", "", false, false, true},
      {"-", "", false, false, true},
      {"E&xit Game...", "Ctrl+X", false, false, true}}},
    {"&Options",
     {{"&Difficulty...", "", false, false, true},
      {"-", "", false, false, true},
      {"&Joystick / Gamepad Enabled", "F4", true, false, true},
      {"&Music", "", true, true, true},
      {"&Color Gradient Effects", "", true, true, true},
      {"-", "", false, false, false},
      {"-", "", false, false, false},
      {"&Log Operations", "", true, false, false},
      {"-", "", false, false, true},
      {"&Whole Multiples Only", "", true, false, true}}},
    {"&Help",
     {{"&How To Play...", "", false, false, true},
      {"&Keys...", "", false, false, true},
      {"About...", "", false, false, true}}},
};

TEST_F(MainWindowTest, MenuBarMatchesTheGameMenuTable) {
    const QList<QAction*> menus = window.menuBar()->actions();
    ASSERT_EQ(menus.size(), static_cast<qsizetype>(kMenus.size()));
    for (size_t m = 0; m < kMenus.size(); ++m) {
        EXPECT_EQ(menus[m]->text().toStdString(), kMenus[m].title);
        const QList<QAction*> items = menus[m]->menu()->actions();
        ASSERT_EQ(items.size(), static_cast<qsizetype>(kMenus[m].entries.size())) << kMenus[m].title;
        for (qsizetype i = 0; i < items.size(); ++i) {
            const MenuEntry& want = kMenus[m].entries[static_cast<size_t>(i)];
            const QAction& got = *items[i];
            SCOPED_TRACE(std::string(kMenus[m].title) + " / " + want.caption);
            EXPECT_EQ(got.isSeparator(), std::string(want.caption) == "-");
            if (!got.isSeparator()) {
                EXPECT_EQ(got.text().toStdString(), want.caption);
            }
            EXPECT_EQ(got.shortcut().toString().toStdString(), want.shortcut);
            EXPECT_EQ(got.isCheckable(), want.checkable);
            EXPECT_EQ(got.isChecked(), want.checked);
            EXPECT_EQ(got.isVisible(), want.visible);
            EXPECT_EQ(got.isEnabled(), want.visible);  // Qt disables what it hides
        }
    }
}

TEST_F(MainWindowTest, ItemsAreFoundByTheirGameNames) {
    EXPECT_EQ(window.action(MenuItem::Exit).text(), QStringLiteral("E&xit Game..."));
    EXPECT_EQ(window.action(MenuItem::MIDI).text(), QStringLiteral("&Music"));
    EXPECT_EQ(window.action(MenuItem::Debug).text(), QStringLiteral("&Log Operations"));
    window.setEnabled(MenuItem::Pause, false);
    EXPECT_FALSE(window.enabled(MenuItem::Pause));
    EXPECT_FALSE(window.action(MenuItem::Pause).isEnabled());
}

// The game's command toggles the mark itself; it must find it as the player saw it.
TEST_F(MainWindowTest, ClickOnACheckableItemReachesTheGameOnceWithTheMarkUnchanged) {
    window.action(MenuItem::MIDI).trigger();
    ASSERT_EQ(handler.clicks, std::vector<MenuItem>{MenuItem::MIDI});
    EXPECT_TRUE(handler.checkedAtClick[0]);
    EXPECT_TRUE(window.checked(MenuItem::MIDI));

    window.action(MenuItem::Pause).trigger();
    ASSERT_EQ(handler.clicks.size(), 2u);
    EXPECT_FALSE(handler.checkedAtClick[1]);
    EXPECT_FALSE(window.checked(MenuItem::Pause));
}

TEST_F(MainWindowTest, CloseRequestIsRefusedWhenTheGameSaysSo) {
    window.show();
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    handler.refuseClose = false;
    EXPECT_TRUE(window.close());
}

// The test screen is 800 x 800: twice the picture and the menu bar fit on it.
TEST_F(MainWindowTest, OpensAtTheFirstRunSizeAndFollowsThePlayer) {
    window.show();
    EXPECT_EQ(window.clientArea().size(), QSize(754, 674));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Skyplungers"));
    window.resize(window.size() - QSize(377, 337));
    EXPECT_EQ(window.clientArea().size(), QSize(377, 337));
    window.resize(100, 100);
    EXPECT_EQ(window.clientArea().size(), QSize(377, 337)) << "never smaller than the picture";
}

QAction* actionWithKey(QWidget& widget, const QKeySequence& key) {
    for (QAction* action : widget.actions())
        if (action->shortcuts().contains(key)) return action;
    return nullptr;
}

TEST_F(MainWindowTest, FullScreenKeysSwitchFullScreenAndTheMenuBarStays) {
    window.show();
    for (const QKeySequence& key : {QKeySequence(Qt::Key_F11), QKeySequence(Qt::ALT | Qt::Key_Return)}) {
        SCOPED_TRACE(key.toString().toStdString());
        QAction* action = actionWithKey(window, key);
        ASSERT_TRUE(action);
        action->trigger();
        EXPECT_TRUE(window.isFullScreen());
        EXPECT_TRUE(window.menuBar()->isVisible());
        action->trigger();
        EXPECT_FALSE(window.isFullScreen());
        EXPECT_EQ(window.clientArea().size(), QSize(754, 674));
    }
    EXPECT_EQ(handler.clicks, std::vector<MenuItem>{}) << "no game command";
}

TEST_F(MainWindowTest, MinimisingTellsTheGameItLostTheFocus) {
    window.show();
    window.showMinimized();
    EXPECT_GE(handler.focusLosses, 1);
}

// Every key the menus name is in the Keys box, with the game's own keys.
TEST_F(MainWindowTest, KeysBoxNamesEveryShortcutAndTheGameKeys) {
    const QString text = keysBoxText();
    for (QAction* title : window.menuBar()->actions()) {
        for (QAction* item : title->menu()->actions()) {
            if (!item->isVisible() || item->shortcut().isEmpty()) continue;
            EXPECT_TRUE(text.contains(item->shortcut().toString())) << item->shortcut().toString().toStdString();
        }
    }
    for (const char* key : {"Arrow keys", "Space", "Tab", "F11", "Alt+Return", "D-pad", "A, B, X, Y"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(key))) << key;
}

// A menu closed with Escape gives the keyboard back to the game, not to the
// menu bar (where the next arrow would open a menu again).
TEST_F(MainWindowTest, MenuClosedWithEscapeGivesTheKeysBack) {
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QMenu* game = window.menuBar()->actions().first()->menu();
    window.menuBar()->setActiveAction(window.menuBar()->actions().first());
    QCoreApplication::processEvents();
    ASSERT_TRUE(game->isVisible());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(game, &escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(game->isVisible());
    EXPECT_FALSE(window.menuBar()->hasFocus());
    EXPECT_TRUE(window.clientArea().hasFocus());
}

TEST(WindowPlacement, FirstRunSizeIsTheLargestDeviceMultipleWhoseWindowFits) {
    struct Case {
        QSize available;  // logical pixels
        QSize chrome;     // frame and menu bar
        double ratio;
        QSize client;  // logical pixels
    };
    const QSize chrome(10, 57);
    const Case cases[] = {
        {{1366, 738}, chrome, 1.0, {754, 674}},     // 1366 x 768 with a panel: 2x
        {{1366, 730}, chrome, 1.0, {377, 337}},     // a taller panel: 2x no longer fits
        {{1280, 752}, chrome, 1.0, {754, 674}},     // a 1280 x 800 handheld with a panel: 2x, texts 24 pixels
        {{1920, 1050}, chrome, 1.0, {754, 674}},    // 1080p: 3x is 18 pixels too tall
        {{3840, 2130}, chrome, 1.0, {2262, 2022}},  // 2160p: 6x
        {{1920, 1050}, chrome, 2.0, {943, 843}},    // 2160p at 2: 5x in device pixels
        {{1280, 690}, chrome, 1.5, {503, 450}},     // 1080p at 1.5: 2x, half a pixel over
        {{1536, 834}, chrome, 1.25, {604, 540}},    // 1080p at 1.25: 2x
        {{300, 200}, chrome, 1.0, {377, 337}},      // never below one picture
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.available.width() << "x" << c.available.height() << " at " << c.ratio);
        EXPECT_EQ(firstRunClientSize(QSize(377, 337), c.available, c.chrome, c.ratio), c.client);
    }
}

// A kept size that no longer fits with its frame and menu bar (chrome 10 x 57
// here) shrinks, a whole multiple to a smaller whole multiple.
TEST(WindowPlacement, KeptSizeThatDoesNotFitShrinksToTheLargestThatDoes) {
    struct Case {
        QSize kept;
        QSize available;
        double ratio;
        QSize client;
    };
    const Case cases[] = {
        {{1508, 1348}, {1920, 1016}, 1.0, {754, 674}},   // 4x, on 1080p with a panel: 2x
        {{1006, 899}, {1280, 690}, 1.5, {503, 450}},     // 4x at 1.5 (1508 device pixels): 2x
        {{1200, 1100}, {1920, 1016}, 1.0, {1200, 959}},  // no multiple: as tall as fits
        {{2000, 500}, {1920, 1016}, 1.0, {1910, 500}},   // no multiple: as wide as fits
        {{800, 700}, {1920, 1016}, 1.0, {800, 700}},     // fits: as kept
        {{754, 674}, {300, 200}, 1.0, {377, 337}},       // never below one picture
        {{1000, 1000}, {300, 200}, 1.0, {377, 337}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kept.width() << "x" << c.kept.height() << " in " << c.available.width()
                                        << "x" << c.available.height());
        EXPECT_EQ(fitKeptClientSize(c.kept, QSize(377, 337), c.available, QSize(10, 57), c.ratio), c.client);
    }
}

// A window that keeps its state in the settings file of a private home.
// The window's settings in the test's INI file.
struct KeptSettings {
    explicit KeptSettings(const QString& path) : ini(files, path.toStdString()) {}
    PosixFileSystem files{"", ""};
    IniSettingsStore ini;
};

class KeptWindowTest : public ::testing::Test {
protected:
    QString iniPath() const { return home.filePath(QStringLiteral("skyplunge_window.ini")); }
    void writeSettingsFile(const QByteArray& text) {
        QFile file(home.filePath(QStringLiteral("skyplunge_window.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QTemporaryDir home;
};

TEST_F(KeptWindowTest, SizeAndFullScreenSurviveARestart) {
    {
        KeptSettings store(iniPath());
        QtMainWindow first(&store.ini);
        first.show();
        first.resize(first.size() - QSize(377, 337));  // 1x, smaller than a first start
        first.toggleFullScreen();
        EXPECT_TRUE(first.isFullScreen());
    }
    KeptSettings store(iniPath());
    QtMainWindow second(&store.ini);
    second.show();
    EXPECT_TRUE(second.isFullScreen());
    second.toggleFullScreen();
    EXPECT_EQ(second.clientArea().size(), QSize(377, 337)) << "full screen left for the kept size";

    QtMainWindow third(&store.ini);
    third.show();
    EXPECT_FALSE(third.isFullScreen());
    EXPECT_EQ(third.clientArea().size(), QSize(377, 337));
}

TEST_F(KeptWindowTest, MaximisedSurvivesFullScreenAndARestart) {
    {
        KeptSettings store(iniPath());
        QtMainWindow first(&store.ini);
        first.show();
        first.showMaximized();
        first.toggleFullScreen();
        first.toggleFullScreen();
        EXPECT_TRUE(first.isMaximized()) << "full screen left for the state before it";
    }
    {
        KeptSettings store(iniPath());
        QtMainWindow second(&store.ini);
        second.show();
        EXPECT_TRUE(second.isMaximized());
        second.showNormal();
    }
    KeptSettings store(iniPath());
    QtMainWindow third(&store.ini);
    third.show();
    EXPECT_FALSE(third.isMaximized());
}

// The window's own option: never a game command (so never recorded), kept
// under [Options] beside the game's options, read back at the next start.
TEST_F(KeptWindowTest, WholeMultiplesOnlyIsTheWindowsAndIsKept) {
    {
        KeptSettings store(iniPath());
        QtMainWindow first(&store.ini);
        RecordingHandler handler;
        handler.window = &first;
        first.setEventHandler(&handler);
        EXPECT_FALSE(first.clientArea().wholeMultiplesOnly());
        first.action(MenuItem::WholeMultiplesOnly).trigger();
        EXPECT_TRUE(first.action(MenuItem::WholeMultiplesOnly).isChecked());
        EXPECT_TRUE(first.clientArea().wholeMultiplesOnly());
        EXPECT_EQ(handler.clicks, std::vector<MenuItem>{});
        EXPECT_EQ(store.ini.GetSetting("Options", "WholeMultiplesOnly", ""), "True");
    }
    KeptSettings store(iniPath());
    QtMainWindow second(&store.ini);
    EXPECT_TRUE(second.action(MenuItem::WholeMultiplesOnly).isChecked());
    EXPECT_TRUE(second.clientArea().wholeMultiplesOnly());
    second.action(MenuItem::WholeMultiplesOnly).trigger();
    EXPECT_FALSE(second.clientArea().wholeMultiplesOnly());
    EXPECT_EQ(store.ini.GetSetting("Options", "WholeMultiplesOnly", ""), "False");
}

TEST_F(KeptWindowTest, UnreadableOrImpossibleSettingsGiveAWindowThatFits) {
    const QByteArray firstRunCases[] = {
        "[Window]\nWidth=abc\nHeight=674\nFullScreen=maybe\n",
        "[Window]\nWidth=10\nHeight=10\nFullScreen=\n",
        QByteArray("\xff\xfe\0[[[Window\n=\n\x01Width", 20),
    };
    for (const QByteArray& ini : firstRunCases) {
        SCOPED_TRACE(ini.toStdString());
        writeSettingsFile(ini);
        KeptSettings store(iniPath());
        QtMainWindow window(&store.ini);
        window.show();
        EXPECT_FALSE(window.isFullScreen());
        EXPECT_EQ(window.clientArea().size(), QSize(754, 674));
    }

    writeSettingsFile("[Window]\nWidth=99999\nHeight=99999\n");  // kept on a larger screen
    KeptSettings store(iniPath());
    QtMainWindow window(&store.ini);
    window.show();
    EXPECT_EQ(window.size(), window.screen()->availableGeometry().size());
}

// Only sizes the player gives the window are written, once the resizing has
// settled: a first start's size is the screen's choice, written by nobody.
TEST(WindowSizeWrites, OnlyThePlayersLastSizeIsWrittenOnceTheResizingSettles) {
    MemorySettings store;
    QtMainWindow window(&store);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(store.saved, std::vector<std::string>{}) << "a first start writes its size";
    for (int step = 0; step < 5; ++step) window.resize(window.size() + QSize(10, 10));
    QCoreApplication::processEvents();
    EXPECT_EQ(store.saved, std::vector<std::string>{}) << "written while the size still changes";
    const QSize last = window.clientArea().size();
    const QDeadlineTimer deadline(5000);
    while (store.saved.empty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(store.saved, (std::vector<std::string>{"Window/Width=" + std::to_string(last.width()),
                                                     "Window/Height=" + std::to_string(last.height())}));
}

// A 4x window kept on a larger screen opens at the largest multiple that fits
// on the 800 x 800 test screen, and the player's 4x stays kept for that
// screen; a size still settling when the program ends is written at the end.
TEST(WindowSizeWrites, KeptSizeTooLargeOpensShrunkAndTheLastSizeIsWrittenAtTheEnd) {
    MemorySettings store;
    store.values = {{"Window/Width", "1508"}, {"Window/Height", "1348"}};
    QtMainWindow window(&store);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.clientArea().size(), QSize(754, 674));
    EXPECT_EQ(store.saved, std::vector<std::string>{});

    window.resize(window.size() - QSize(377, 337));
    window.writeSettledSize();  // as the program's end does
    EXPECT_EQ(store.saved, (std::vector<std::string>{"Window/Width=377", "Window/Height=337"}));
}

// Back-buffer point (3, 41) is the client area's top-left corner.
TEST_F(MainWindowTest, PresentShowsTheSourceRectangleAtTheClientOrigin) {
    QtGraphicsDevice device;
    std::unique_ptr<BackBufferSurface> buffer;
    ASSERT_FALSE(device.createBackBuffer(640, 480, buffer));
    ASSERT_TRUE(buffer);
    buffer->colorFill({3, 41, 4, 42}, 0x00FF00);
    buffer->colorFill({379, 377, 380, 378}, 0x0000FF);
    buffer->colorFill({2, 40, 3, 41}, 0xFF0000);
    window.show();
    window.resize(window.size() - QSize(377, 337));  // 1x
    window.present(*buffer, {3, 41, 380, 378});

    const QImage shown = window.clientArea().grab().toImage();
    ASSERT_EQ(shown.size(), QSize(377, 337));
    EXPECT_EQ(shown.pixel(0, 0) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(shown.pixel(376, 336) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(shown.pixel(1, 1) & 0xFFFFFF, 0u);
}

TEST_F(MainWindowTest, StartUpTextStaysUntilCleared) {
    window.show();
    window.printText(10, 10, "Loading Skyplungers v2.6...");
    window.refresh();
    auto whitePixels = [&] {
        const QImage shown = window.clientArea().grab().toImage();
        int count = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) count += (shown.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
        return count;
    };
    EXPECT_GT(whitePixels(), 50);
    window.clearText();
    EXPECT_EQ(whitePixels(), 0);
}

}  // namespace

namespace {

// main() builds the bundle, hands the window its handler, and the game shows it.
TEST(DesktopPlatformBundle, WindowExistsHiddenUntilTheGameShowsIt) {
    DesktopPlatform desktop;
    Platform& platform = desktop.platform();
    EXPECT_EQ(&platform.window, static_cast<MainWindow*>(&desktop.window()));
    EXPECT_FALSE(desktop.window().isVisible());
    platform.window.show();
    EXPECT_TRUE(desktop.window().isVisible());
}

}  // namespace
