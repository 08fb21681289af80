// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Every session is recorded in memory as it is played, so that Game -> Share
// This Session... can hand it on as a link. The text is kept up to the cap
// a replay reads (kLargestRecording): a longer session is too long to share,
// and it stops taking memory there. A recording the player asked for (a file,
// a download) is written beside it, whole.
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>

#include "platform/main_window.h"
#include "platform/message_box.h"

// A stream buffer that keeps what is written up to a cap and passes all of it
// on to another buffer, when there is one.
class KeptText : public std::streambuf {
public:
    KeptText(size_t cap, std::streambuf* alsoTo) : cap_(cap), alsoTo_(alsoTo) {}

    const std::string& text() const { return text_; }
    // More was written than the cap: the text stops short of the end.
    bool overflowed() const { return overflowed_; }

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* s, std::streamsize count) override;
    int sync() override;

private:
    void Keep(const char* s, size_t count);

    size_t cap_;
    std::streambuf* alsoTo_;
    std::string text_;
    bool overflowed_ = false;
};

// `recording` with the folders of the files it answers for (save=, open=,
// exists=, read=) taken out wherever they occur, failure texts included.
std::string WithoutFolders(const std::string& recording);

// The name of a shared session's link in the player's messages.
inline constexpr const char* kSharedLinkName = "the shared link";

// What the player is told of a link that does not unpack, the same on the
// desktop and in the page.
inline std::string SharedLinkProblem(const std::string& why) {
    return std::string("cannot replay ") + kSharedLinkName + ": " + why;
}

class SharedSession {
public:
    // `alsoTo`: where the player's own recording of the session goes, or null.
    SharedSession(MainWindow& window, std::ostream* alsoTo);
    SharedSession(const SharedSession&) = delete;
    SharedSession& operator=(const SharedSession&) = delete;

    // Where the session's recorder writes.
    std::ostream& stream() { return stream_; }

    // Each pass of the game: Share This Session... is offered from the
    // first jump on, once there is something worth watching.
    void NotePass(bool jumping);

    // Each pass of `form`'s loop, after what it did before; `jumpState` is
    // the game's jump screen.
    template <typename Game>
    void Attach(Game& form, int jumpState) {
        form.OnPassBegin = [this, &form, jumpState, eachPass = form.OnPassBegin] {
            NotePass(form.GameState == jumpState);
            if (eachPass) eachPass();
        };
    }

    // What a link carries, or the reason it cannot. A link goes to other
    // people: the files it answers for are named without their folders,
    // which name the player (a replay finds each file by its name).
    bool tooLong() const { return kept_.overflowed(); }
    std::string text() const { return WithoutFolders(kept_.text()); }

    // Game -> Share This Session... on either platform: the link's text, or
    // nothing once the player has been told in a box that the session is
    // past the cap.
    std::optional<std::string> TextToShare(MessageBoxes& messages) const;

private:
    MainWindow& window_;
    KeptText kept_;
    std::ostream stream_;
    bool offered_ = false;
};
