// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/recording/shared_session.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <vector>

#include "platform/recording/session_script.h"

// The cap is checked before anything is appended, so a write that would cross it drops all that
// was kept, even the part that would still fit. Once overflowed, every later write is ignored and
// the flag never clears.
void KeptText::Keep(const char* s, size_t count) {
    if (overflowed_) return;
    if (text_.size() + count > cap_) {
        // Past the cap the text is of no use: what was kept goes too.
        overflowed_ = true;
        // Swapping with an empty string gives the memory back; clear() would keep the capacity.
        std::string().swap(text_);
        return;
    }
    text_.append(s, count);
}

// No put area is ever set, so each single character written arrives here. An EOF is only a flush
// request: it is reported as success and nothing is kept.
KeptText::int_type KeptText::overflow(int_type ch) {
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    const char c = traits_type::to_char_type(ch);
    Keep(&c, 1);
    // The character is kept even when the player's own buffer fails; the failure still reaches the
    // stream.
    if (alsoTo_ && traits_type::eq_int_type(alsoTo_->sputc(c), traits_type::eof())) return traits_type::eof();
    return ch;
}

std::streamsize KeptText::xsputn(const char* s, std::streamsize count) {
    Keep(s, static_cast<size_t>(count));
    // The count returned is the player's buffer's, so a short write to their file shows on the
    // stream, not the kept text's.
    return alsoTo_ ? alsoTo_->sputn(s, count) : count;
}

int KeptText::sync() { return alsoTo_ ? alsoTo_->pubsync() : 0; }

namespace {

// The fields whose value begins with a recorded path (escaped, so it holds no
// blank and no ':').
constexpr std::string_view kPathFields[] = {"save=", "open=", "exists=", "read="};

// "dir/" of every recorded path in `recording` that has a folder.
std::set<std::string> RecordedFolders(const std::string& recording) {
    // A field counts only at the start of a word. Its path ends at ':' or a blank. For example,
    // "read=/game/a.spg:0a" gives "/game/". A path whose only slash is its first gives no folder,
    // so "/" itself is never removed.
    std::set<std::string> folders;
    for (std::string_view field : kPathFields) {
        for (size_t at = recording.find(field); at != std::string::npos; at = recording.find(field, at + 1)) {
            const bool wordStart = at == 0 || recording[at - 1] == ' ' || recording[at - 1] == '\t';
            if (!wordStart) continue;
            const size_t start = at + field.size();
            const size_t end = recording.find_first_of(": \t\r\n", start);
            const std::string_view path =
                std::string_view(recording).substr(start, end == std::string::npos ? std::string::npos : end - start);
            const size_t slash = path.rfind('/');
            if (slash != std::string_view::npos && slash > 0) folders.emplace(path.substr(0, slash + 1));
        }
    }
    return folders;
}

void RemoveAll(std::string& text, const std::string& part) {
    // The search restarts at the same place, because erasing shifts what follows into it.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

}  // namespace

std::string WithoutFolders(const std::string& recording) {
    const std::set<std::string> found = RecordedFolders(recording);
    // The longest first: a folder inside another goes whole.
    std::vector<std::string> folders(found.begin(), found.end());
    std::sort(folders.begin(), folders.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    std::string text = recording;
    for (const std::string& folder : folders) RemoveAll(text, folder);
    return text;
}

SharedSession::SharedSession(MainWindow& window, std::ostream* alsoTo)
    : window_(window), kept_(kLargestRecording, alsoTo ? alsoTo->rdbuf() : nullptr), stream_(&kept_) {
    window_.setEnabled(MenuItem::ShareSession, false);
}

void SharedSession::NotePass(bool jumping) {
    // offered_ keeps the menu from being enabled again on every pass; nothing here disables it
    // later.
    if (offered_ || !jumping) return;
    offered_ = true;
    window_.setEnabled(MenuItem::ShareSession, true);
}

std::optional<std::string> SharedSession::TextToShare(MessageBoxes& messages) const {
    if (!tooLong()) return text();
    // With the 8 MiB cap, the message reads "more than the 8 MiB".
    messages.show("This session is too long to share: its recording is more than the " +
                      std::to_string(kLargestRecording / (1024 * 1024)) + " MiB a replay reads.",
                  MsgButtons::OK, MsgIcon::Information, "Skyplungers");
    return std::nullopt;
}
