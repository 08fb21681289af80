// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/menu_bar_json.h"

#include <cstdio>
#include <iterator>

#include "platform/menu_table.h"

namespace {

const char* KindWord(MenuRowKind kind) {
    switch (kind) {
        case MenuRowKind::Command: return "command";
        case MenuRowKind::Toggle: return "toggle";
        case MenuRowKind::Separator: return "separator";
    }
    // A value outside the three kinds reads as a separator.
    return "separator";
}

const char* NeedsWord(MenuNeeds needs) {
    switch (needs) {
        // A row that needs nothing is sent as "needs":"".
        case MenuNeeds::Nothing: return "";
        case MenuNeeds::Recording: return "recording";
        case MenuNeeds::NoRecording: return "no-recording";
    }
    return "";
}

const char* Bool(bool value) { return value ? "true" : "false"; }

// Separators carry only kind and hidden. Item rows add the MenuItem as an int, name, caption,
// shortcut, checked from checkedAtStart, and needs.
std::string RowJson(const MenuRow& row) {
    std::string json = std::string("{\"kind\":\"") + KindWord(row.kind) + "\",\"hidden\":" + Bool(row.hidden);
    if (row.isItem()) {
        json += ",\"number\":" + std::to_string(static_cast<int>(row.item)) + ",\"name\":" + JsonString(row.name) +
                ",\"caption\":" + JsonString(row.caption) + ",\"shortcut\":" + JsonString(row.shortcut) +
                ",\"checked\":" + Bool(row.checkedAtStart) + ",\"needs\":\"" + NeedsWord(row.needs) + "\"";
    }
    return json + "}";
}

}  // namespace

std::string JsonString(std::string_view text) {
    std::string json = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20) {
            char escaped[8];
            // Six characters and the terminator fit the 8-byte buffer.
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            json += escaped;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

// For each caption index the whole table is scanned for rows of that menu. Rows keep their table
// order within a menu, hidden rows are written too, and a row whose menu has no caption is never
// written.
std::string MenuBarJson() {
    std::string json = "{\"menus\":[";
    for (int menu = 0; menu < static_cast<int>(std::size(kMenuCaptions)); ++menu) {
        if (menu > 0) json += ",";
        json += "{\"caption\":" + JsonString(kMenuCaptions[menu]) + ",\"rows\":[";
        bool first = true;
        for (const MenuRow& row : kMenuTable) {
            if (static_cast<int>(row.menu) != menu) continue;
            json += (first ? "" : ",") + RowJson(row);
            first = false;
        }
        json += "]}";
    }
    return json + "]}";
}
