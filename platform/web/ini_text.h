// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <map>
#include <string>
#include <utility>

// The player's settings as the text of an INI file: "[Section]" headings and
// "key=value" lines. Values keep '=', ';' and inner spaces; spaces around a
// value are not kept (a file edited by hand often has them). A line break in
// a value is written as "\n" and a backslash as "\\". Other lines are ignored.
class IniText {
public:
    static IniText Parse(const std::string& text);
    std::string Format() const;

    // The value, or `defaultValue` when the key is not there.
    std::string Get(const std::string& section, const std::string& key, const std::string& defaultValue) const;
    void Set(const std::string& section, const std::string& key, const std::string& value);

private:
    std::map<std::pair<std::string, std::string>, std::string> values_;
};
