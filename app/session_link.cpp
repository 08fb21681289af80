// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/session_link.h"

#include <zlib.h>

#include <array>
#include <cctype>
#include <optional>

#include "platform/recording/session_layer.h"

namespace {

constexpr std::string_view kFragmentKey = "session=";
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// Negative window bits select raw DEFLATE with a 32 KiB window; the same value is used for
// deflating and for inflating.
constexpr int kRawDeflate = -15;  // window bits: no zlib header, as 'deflate-raw'
constexpr size_t kInflateStep = 64 * 1024;

// Six bits at a time are taken from an accumulator, and only its lowest bits matter. A leftover of
// 2 or 4 bits is padded with zeros into one more character, and no '=' is added: 1 byte gives 2
// characters, 2 bytes give 3, and 3 bytes give 4.
std::string Base64Url(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    uint32_t bits = 0;
    int held = 0;
    for (unsigned char byte : bytes) {
        bits = (bits << 8) | byte;
        held += 8;
        while (held >= 6) {
            held -= 6;
            out += kAlphabet[(bits >> held) & 63];
        }
    }
    if (held > 0) out += kAlphabet[(bits << (6 - held)) & 63];
    return out;
}

// Nothing when `text` holds a character out of the alphabet, or a length no
// base64 text has.
std::optional<std::string> FromBase64Url(std::string_view text) {
    // A length of 4n+1 leaves 6 bits, too few for a byte: 5 characters make 30 bits, which are 3
    // bytes and 6 bits over. Leftover bits are dropped without being checked.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3 + 2);
    uint32_t bits = 0;
    int held = 0;
    for (char c : text) {
        const size_t value = kAlphabet.find(c);
        if (value == std::string_view::npos) return std::nullopt;
        bits = (bits << 6) | static_cast<uint32_t>(value);
        held += 6;
        if (held >= 8) {
            held -= 8;
            out += static_cast<char>((bits >> held) & 0xFF);
        }
    }
    return out;
}

std::string Deflate(std::string_view text) {
    z_stream stream{};
    // Uses the best compression and memory level 9. deflateBound sizes the output so that the
    // single Z_FINISH call can finish the stream; any other result gives an empty string.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kRawDeflate, 9, Z_DEFAULT_STRATEGY) != Z_OK) return "";
    std::string out(deflateBound(&stream, static_cast<uLong>(text.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return result == Z_STREAM_END ? out : "";
}

enum class Inflated { Whole, Damaged, TooLarge };

// Inflates a piece at a time, so a small link that would inflate to far
// more than the cap stops at the cap.
Inflated Inflate(std::string_view bytes, std::string& out, size_t cap) {
    z_stream stream{};
    if (inflateInit2(&stream, kRawDeflate) != Z_OK) return Inflated::Damaged;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::array<char, kInflateStep> piece;
    // Starts as Damaged, so every exit through a failing inflate keeps that verdict.
    Inflated verdict = Inflated::Damaged;
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef*>(piece.data());
        stream.avail_out = static_cast<uInt>(piece.size());
        const int result = inflate(&stream, Z_NO_FLUSH);
        const size_t made = piece.size() - stream.avail_out;
        // The cap is checked before appending, so out never passes it, though it may reach it
        // exactly. With a cap of 100 KiB, the second 64 KiB piece would make 128 KiB, so TooLarge
        // is returned with 64 KiB kept.
        if (out.size() + made > cap) {
            verdict = Inflated::TooLarge;
            break;
        }
        out.append(piece.data(), made);
        if (result == Z_STREAM_END) {
            // Bytes after the stream's end are not of a link the game made.
            verdict = stream.avail_in == 0 ? Inflated::Whole : Inflated::Damaged;
            break;
        }
        if (result != Z_OK) break;  // damaged, or cut short (Z_BUF_ERROR: no input left)
    }
    inflateEnd(&stream);
    return verdict;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// The base64 text of the fragment's "session=" part; nothing without one.
std::optional<std::string_view> SessionPart(std::string_view link) {
    // Without a '#', the whole text is read as the fragment, so "session=abc" alone works;
    // otherwise only what follows the first '#' is read. The parts are split at '&', and the first
    // one starting with "session=" wins: "site#a=1&session=abc" gives "abc".
    link = Trimmed(link);
    const size_t hash = link.find('#');
    std::string_view fragment = hash == std::string_view::npos ? link : link.substr(hash + 1);
    while (!fragment.empty()) {
        const size_t end = fragment.find('&');
        const std::string_view part = fragment.substr(0, end);
        if (part.substr(0, kFragmentKey.size()) == kFragmentKey) return part.substr(kFragmentKey.size());
        if (end == std::string_view::npos) break;
        fragment.remove_prefix(end + 1);
    }
    return std::nullopt;
}

}  // namespace

std::string SessionLink(std::string_view site, std::string_view recording) {
    // The site is used exactly as given; the fragment follows it directly.
    return std::string(site) + "#" + std::string(kFragmentKey) + Base64Url(Deflate(recording));
}

std::string InflateSessionLink(std::string_view link, std::string& recording, size_t cap) {
    // Cleared first, and again on each failure, so a caller that receives a problem also receives
    // empty text.
    recording.clear();
    const std::optional<std::string_view> part = SessionPart(link);
    // The checks run from the coarsest to the finest, so each message names the first stage that
    // failed.
    if (!part) return SharedLinkProblem("it holds no session (no #session= in it)");
    if (part->empty()) return SharedLinkProblem("its session is empty");
    const std::optional<std::string> bytes = FromBase64Url(*part);
    if (!bytes)
        return SharedLinkProblem(
            "its session is not written in URL-safe base64; the link may have been cut or changed");
    switch (Inflate(*bytes, recording, cap)) {
        case Inflated::Whole: return "";
        // The text inflated up to the cap is discarded, not kept as a partial recording.
        case Inflated::TooLarge: recording.clear(); return RecordingTooLarge(kSharedLinkName);
        case Inflated::Damaged: break;
    }
    recording.clear();
    return SharedLinkProblem("its session is damaged; the link may have been cut or changed");
}

std::string ReadSessionLink(std::string_view link, ReplayScript& script) {
    std::string text;
    // Uses the default cap of kLargestRecording.
    const std::string problem = InflateSessionLink(link, text);
    if (!problem.empty()) return problem;
    // kSharedLinkName stands for the file name in the messages of ReadRecordingText.
    return ReadRecordingText(kSharedLinkName, text, script);
}
