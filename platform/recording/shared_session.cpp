// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/recording/shared_session.h"

#include <algorithm>

#include "platform/recording/session_script.h"

void KeptText::Keep(const char* s, size_t count) {
    if (overflowed_) return;
    if (text_.size() + count > cap_) {
        // Past the cap the text is of no use: what was kept goes too.
        overflowed_ = true;
        std::string().swap(text_);
        return;
    }
    text_.append(s, count);
}

KeptText::int_type KeptText::overflow(int_type ch) {
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    const char c = traits_type::to_char_type(ch);
    Keep(&c, 1);
    if (alsoTo_ && traits_type::eq_int_type(alsoTo_->sputc(c), traits_type::eof())) return traits_type::eof();
    return ch;
}

std::streamsize KeptText::xsputn(const char* s, std::streamsize count) {
    Keep(s, static_cast<size_t>(count));
    return alsoTo_ ? alsoTo_->sputn(s, count) : count;
}

int KeptText::sync() { return alsoTo_ ? alsoTo_->pubsync() : 0; }

SharedSession::SharedSession(MainWindow& window, std::ostream* alsoTo)
    : window_(window), kept_(kLargestRecording, alsoTo ? alsoTo->rdbuf() : nullptr), stream_(&kept_) {
    window_.setEnabled(MenuItem::ShareSession, false);
}

void SharedSession::NotePass(bool jumping) {
    if (offered_ || !jumping) return;
    offered_ = true;
    window_.setEnabled(MenuItem::ShareSession, true);
}

std::string SharedSession::TooLongToShare() {
    return "This session is too long to share: its recording is more than the " +
           std::to_string(kLargestRecording / (1024 * 1024)) + " MiB a replay reads.";
}
