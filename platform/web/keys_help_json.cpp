// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/keys_help_json.h"

#include "platform/keys_help.h"
#include "platform/web/menu_bar_json.h"

// The check json.size() > 1 holds only once a group follows the opening "[", so commas fall
// between groups. Each help line becomes a two-string array, keys then action.
std::string KeysHelpJson() {
    std::string json = "[";
    for (const KeyHelpGroup& group : kKeyHelp) {
        if (json.size() > 1) json += ",";
        json += "{\"heading\":" + JsonString(group.heading) + ",\"lines\":[";
        for (size_t i = 0; i < group.lines.size(); ++i) {
            if (i > 0) json += ",";
            json += "[" + JsonString(group.lines[i].keys) + "," + JsonString(group.lines[i].action) + "]";
        }
        json += "]}";
    }
    return json + "]";
}
