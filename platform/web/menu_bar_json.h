// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The menu table as the page builds its menu bar from it, at start-up.
#include <string>
#include <string_view>

// {"menus":[{"caption":"&Game","rows":[{"kind":"command","number":0,
// "name":"NewGame","caption":"New Game","shortcut":"F2","checked":false,
// "hidden":false,"needs":""},{"kind":"separator","hidden":false},...]},...]}
// `number` is the MenuItem the page sends back; `needs` is "", "recording"
// or "no-recording". Every row shown in the browser, in menu order.
std::string MenuBarJson();

// `text` as a JSON string, quotes included.
std::string JsonString(std::string_view text);
