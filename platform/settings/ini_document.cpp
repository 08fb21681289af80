// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/settings/ini_document.h"

namespace {

// Reads a settings text into a list of lines, each tagged with its section and its key, and keeps
// each line's text exactly as it was. Format joins those texts back together. Get and Set find a
// line by its section and key. Values are unquoted and unescaped on reading by IniValueText, and
// quoted and escaped on writing by IniWrittenValue only when NeedsQuotes says so. Set rewrites the
// key's own line, inserts a new line after the section's last key or heading, or adds a new
// heading at the end.
const char* const kLooseSection = "General";

// Strips spaces, tabs and carriage returns, so CRLF lines lose their '\r' here: "  a=1\r" becomes
// "a=1".
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool NeedsQuotes(const std::string& text) {
    if (text.empty()) return false;
    // Edge spaces force quotes because IniValueText trims an unquoted value, which would otherwise
    // lose them.
    if (text.front() == ' ' || text.back() == ' ') return true;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || c == '"' || c == ',' || c == ';' || c == '=' || c == '\\') return true;
    }
    return false;
}

bool IsHeading(const std::string& trimmed) {
    return trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']';
}

bool IsComment(const std::string& trimmed) { return !trimmed.empty() && (trimmed[0] == ';' || trimmed[0] == '#'); }

std::string IniValueText(const std::string& written) {
    const std::string value = Trimmed(written);
    // Anything not wrapped in quotes, a lone '"' included, is taken trimmed as it stands.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return value;
    std::string text;
    for (size_t i = 1; i + 1 < value.size(); ++i) {
        // A backslash just before the closing quote has no character to escape and is kept as
        // itself.
        if (value[i] != '\\' || i + 2 >= value.size()) {
            text += value[i];
            continue;
        }
        switch (value[++i]) {
            case 'n': text += '\n'; break;
            case 't': text += '\t'; break;
            case 'r': text += '\r'; break;
            case '0': text += '\0'; break;
            default: text += value[i]; break;
        }
    }
    return text;
}

std::string IniWrittenValue(const std::string& text) {
    if (!NeedsQuotes(text)) return text;
    std::string written = "\"";
    for (char c : text) {
        switch (c) {
            case '"': written += "\\\""; break;
            case '\\': written += "\\\\"; break;
            case '\n': written += "\\n"; break;
            case '\t': written += "\\t"; break;
            case '\r': written += "\\r"; break;
            case '\0': written += "\\0"; break;
            default: written += c; break;
        }
    }
    return written + "\"";
}

}  // namespace

bool LooksBinary(const std::string& text) {
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // DEL (0x7f) counts as well as the C0 controls.
        if ((byte < 0x20 && c != '\t' && c != '\n' && c != '\r') || byte == 0x7f) return true;
    }
    return false;
}

IniDocument IniDocument::Parse(const std::string& text) {
    IniDocument ini;
    std::string section = kLooseSection;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        Line line{text.substr(start, end - start), "", ""};
        // The last line is taken even without a line break. A text ending in '\n' gives no extra
        // empty line, so Format returns it unchanged.
        start = end + 1;
        const std::string trimmed = Trimmed(line.text);
        if (IsHeading(trimmed)) {
            // "[ Options ]" names the section "Options". The heading line itself is tagged with
            // the new section.
            section = Trimmed(trimmed.substr(1, trimmed.size() - 2));
        } else if (!IsComment(trimmed)) {
            const size_t equals = trimmed.find('=');
            // The key is the trimmed text before the first '='. Lines without '=' keep an empty
            // key and are never matched.
            if (equals != std::string::npos) line.key = Trimmed(trimmed.substr(0, equals));
        }
        line.section = section;
        ini.lines_.push_back(std::move(line));
    }
    return ini;
}

std::string IniDocument::Format() const {
    std::string text;
    for (const Line& line : lines_) text += line.text + "\n";
    return text;
}

std::optional<std::string> IniDocument::Get(const std::string& section, const std::string& key) const {
    for (const Line& line : lines_) {
        if (!line.key.empty() && line.key == key && line.section == section) {
            // The first matching line wins when a key is written twice, and its value is
            // everything after its first '='.
            return IniValueText(line.text.substr(line.text.find('=') + 1));
        }
    }
    return std::nullopt;
}

void IniDocument::Set(const std::string& section, const std::string& key, const std::string& value) {
    const std::string text = key + "=" + IniWrittenValue(value);
    size_t after = lines_.size();  // the line the new one follows, when there is no line yet
    for (size_t i = 0; i < lines_.size(); ++i) {
        Line& line = lines_[i];
        if (line.section != section) continue;
        if (!line.key.empty() && line.key == key) {
            line.text = text;
            return;
        }
        // The end of the section's values, before the blank lines that part it from the next.
        if (!line.key.empty() || IsHeading(Trimmed(line.text))) after = i + 1;
    }
    // A section with no line gets a blank separator when the last line is not already blank, then
    // its heading. Loose "General" lines have no heading, so a new General key is just appended
    // after them.
    if (after == lines_.size() && (lines_.empty() || lines_.back().section != section)) {
        if (!lines_.empty() && !Trimmed(lines_.back().text).empty()) lines_.push_back({"", lines_.back().section, ""});
        lines_.push_back({"[" + section + "]", section, ""});
        after = lines_.size();
    }
    lines_.insert(lines_.begin() + static_cast<long>(after), Line{text, section, ""});
    lines_[after].key = key;
}
