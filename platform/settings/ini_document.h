// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <optional>
#include <string>
#include <vector>

// The text of a settings INI as the player's file holds it: "[Section]"
// headings and "Key=Value" lines, as the game has always kept them. Every
// other line (comments, blank lines, lines without '=', keys the game does
// not know) is kept as it stands, so that setting a value changes that one
// line and nothing else. Keys before any heading belong to "General".
//
// A value that needs it is written between double quotes with backslash
// escapes ("\n", "\t", "\r", "\0", "\"", "\\"); spaces around an unquoted
// value are not part of it.
class IniDocument {
public:
    static IniDocument Parse(const std::string& text);
    std::string Format() const;

    std::optional<std::string> Get(const std::string& section, const std::string& key) const;
    // Rewrites the key's line, or adds one at the end of its section (a new
    // section at the end of the file when there is none).
    void Set(const std::string& section, const std::string& key, const std::string& value);

private:
    struct Line {
        std::string text;     // as written, without its line break
        std::string section;  // the section the line is in
        std::string key;      // "" when the line holds no value
    };
    std::vector<Line> lines_;
};

// Text no INI holds: a NUL or another control byte than a tab or a line break.
bool LooksBinary(const std::string& text);
