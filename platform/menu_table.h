// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The menu bar, written once: every item's caption with its access letter,
// its shortcut, its name in recordings and in the page, its check mark and
// who answers it. The desktop's menus, the page's menu bar and shortcuts and
// the recordings' menu words are all made from this table; adding a command
// is adding a row.
#include <array>
#include <cstddef>
#include <string_view>

enum class MenuItem {
    NewGame,
    Pause,
    Save,
    Load,
    RecordSession,
    SaveRecording,
    ReplayRecording,
    Exit,
    Difficulty,
    Joystick,
    MIDI,
    Gradients,
    Debug,
    WholeMultiplesOnly,
    HowToPlay,
    Keys,
    About,
    ShareSession,
};

// The menus of the bar, left to right, and their captions.
enum class Menu { Game, Options, Help };
inline constexpr const char* kMenuCaptions[] = {"&Game", "&Options", "&Help"};

enum class MenuRowKind { Command, Toggle, Separator };

// Who answers a click: the game (a command it runs and a recording carries),
// or the window itself (the game never hears of it, so no recording does).
enum class MenuOwner { Game, Window };

// Where a row shows: in both menu bars, or on the page only (the desktop
// records and replays from its command line).
enum class MenuPlace { Everywhere, PageOnly };

// What a window item needs to be enabled.
enum class MenuNeeds { Nothing, Recording, NoRecording };

struct MenuRow {
    Menu menu = Menu::Game;
    MenuRowKind kind = MenuRowKind::Separator;
    MenuItem item{};
    // The item's word in recordings (`menu=Name`) and in the page: renaming
    // one makes older recordings unreadable.
    std::string_view name{};
    std::string_view caption{};   // '&' before the access letter
    std::string_view shortcut{};  // "F2", "Ctrl+X": Qt's portable text
    MenuOwner owner = MenuOwner::Game;
    bool checkedAtStart = false;  // before the game restores the player's options
    bool hidden = false;
    MenuPlace place = MenuPlace::Everywhere;
    MenuNeeds needs = MenuNeeds::Nothing;

    constexpr MenuRow Checked() const {
        MenuRow row = *this;
        row.checkedAtStart = true;
        return row;
    }
    constexpr MenuRow Hidden() const {
        MenuRow row = *this;
        row.hidden = true;
        return row;
    }
    constexpr MenuRow OfWindow() const {
        MenuRow row = *this;
        row.owner = MenuOwner::Window;
        return row;
    }
    constexpr MenuRow OnPageOnly() const {
        MenuRow row = *this;
        row.place = MenuPlace::PageOnly;
        return row;
    }
    constexpr MenuRow Needing(MenuNeeds what) const {
        MenuRow row = *this;
        row.needs = what;
        return row;
    }
    constexpr bool isItem() const { return kind != MenuRowKind::Separator; }
};

constexpr MenuRow MenuCommand(Menu menu, MenuItem item, std::string_view name, std::string_view caption,
                              std::string_view shortcut = {}) {
    return {.menu = menu,
            .kind = MenuRowKind::Command,
            .item = item,
            .name = name,
            .caption = caption,
            .shortcut = shortcut};
}

// An item with a check mark. A click never flips the mark itself: its owner
// sets it, so the game's command finds the mark as the player saw it.
constexpr MenuRow MenuToggle(Menu menu, MenuItem item, std::string_view name, std::string_view caption,
                             std::string_view shortcut = {}) {
    MenuRow row = MenuCommand(menu, item, name, caption, shortcut);
    row.kind = MenuRowKind::Toggle;
    return row;
}

constexpr MenuRow MenuSeparator(Menu menu) { return {.menu = menu}; }

// The bar in menu order. All items start enabled; the game enables and
// disables Difficulty and Pause as its screens change, the session being
// shared (platform/recording/shared_session.h) Share This Session....
inline constexpr MenuRow kMenuTable[] = {
    MenuCommand(Menu::Game, MenuItem::NewGame, "NewGame", "New Game", "F2"),
    MenuToggle(Menu::Game, MenuItem::Pause, "Pause", "&Pause", "F3"),
    MenuSeparator(Menu::Game),
    MenuCommand(Menu::Game, MenuItem::Save, "Save", "&Save Game...", "F5"),
    MenuCommand(Menu::Game, MenuItem::Load, "Load", "&Load Game...", "F7"),
    MenuSeparator(Menu::Game),
    MenuCommand(Menu::Game, MenuItem::RecordSession, "RecordSession", "&Record a New Session")
        .OfWindow()
        .OnPageOnly()
        .Needing(MenuNeeds::NoRecording),
    MenuCommand(Menu::Game, MenuItem::SaveRecording, "SaveRecording", "Sa&ve Recording")
        .OfWindow()
        .OnPageOnly()
        .Needing(MenuNeeds::Recording),
    MenuCommand(Menu::Game, MenuItem::ReplayRecording, "ReplayRecording", "Replay &a Recording...")
        .OfWindow()
        .OnPageOnly(),
    // A link that replays the session just played: the window makes it, so
    // recordings never carry it. Offered from the first jump on.
    MenuCommand(Menu::Game, MenuItem::ShareSession, "ShareSession", "S&hare This Session...").OfWindow(),
    MenuSeparator(Menu::Game),
    MenuCommand(Menu::Game, MenuItem::Exit, "Exit", "E&xit Game...", "Ctrl+X"),

    MenuCommand(Menu::Options, MenuItem::Difficulty, "Difficulty", "&Difficulty..."),
    MenuSeparator(Menu::Options),
    MenuToggle(Menu::Options, MenuItem::Joystick, "Joystick", "&Joystick / Gamepad Enabled", "F4"),
    MenuToggle(Menu::Options, MenuItem::MIDI, "Music", "&Music").Checked(),
    MenuToggle(Menu::Options, MenuItem::Gradients, "Gradients", "&Color Gradient Effects").Checked(),
    MenuSeparator(Menu::Options).Hidden(),
    MenuSeparator(Menu::Options).Hidden(),
    MenuToggle(Menu::Options, MenuItem::Debug, "Debug", "&Log Operations").Hidden(),
    MenuSeparator(Menu::Options),
    // How the picture is scaled: a choice of the window, kept in its settings.
    MenuToggle(Menu::Options, MenuItem::WholeMultiplesOnly, "WholeMultiplesOnly", "&Whole Multiples Only").OfWindow(),

    MenuCommand(Menu::Help, MenuItem::HowToPlay, "HowToPlay", "&How To Play..."),
    MenuCommand(Menu::Help, MenuItem::Keys, "Keys", "&Keys...").OfWindow(),
    MenuCommand(Menu::Help, MenuItem::About, "About", "About..."),
};

// The row of an item.
constexpr const MenuRow& MenuRowOf(MenuItem item) {
    for (const MenuRow& row : kMenuTable) {
        if (row.isItem() && row.item == item) return row;
    }
    return kMenuTable[0];  // every item has a row; the table's test says so
}

// The check marks a new window shows before the game restores the player's options.
constexpr bool CheckedAtStart(MenuItem item) { return MenuRowOf(item).checkedAtStart; }

constexpr bool IsGameCommand(MenuItem item) { return MenuRowOf(item).owner == MenuOwner::Game; }

namespace menu_table_detail {

template <typename Keep>
constexpr std::size_t CountItems(Keep keep) {
    std::size_t count = 0;
    for (const MenuRow& row : kMenuTable) count += row.isItem() && keep(row) ? 1 : 0;
    return count;
}

template <std::size_t N, typename Keep>
constexpr std::array<MenuItem, N> ItemsWhere(Keep keep) {
    std::array<MenuItem, N> items{};
    std::size_t next = 0;
    for (const MenuRow& row : kMenuTable) {
        if (row.isItem() && keep(row)) items[next++] = row.item;
    }
    return items;
}

constexpr bool AnyItem(const MenuRow&) { return true; }
constexpr bool RecordedToggle(const MenuRow& row) {
    return row.kind == MenuRowKind::Toggle && row.owner == MenuOwner::Game;
}

}  // namespace menu_table_detail

// Every item of the menu bar, in menu order.
inline constexpr auto kMenuItems =
    menu_table_detail::ItemsWhere<menu_table_detail::CountItems(menu_table_detail::AnyItem)>(
        menu_table_detail::AnyItem);

// The game's items with a check mark, in menu order: a recording starts with
// their marks.
inline constexpr auto kGameToggles =
    menu_table_detail::ItemsWhere<menu_table_detail::CountItems(menu_table_detail::RecordedToggle)>(
        menu_table_detail::RecordedToggle);
