// SPDX-License-Identifier: GPL-2.0-or-later
// A shared session's link: what the game writes it reads back, in any form
// a player may paste, and nothing else; never more than the cap inflated.
#include "app/session_link.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/recording/session_layer.h"

namespace {

// Every link made here must begin with this text followed by "#session=".
constexpr const char* kSite = "https://example.org/sky/";

// Returns the link from its '#' on; the links given here always hold one.
std::string Fragment(const std::string& link) { return link.substr(link.find('#')); }

TEST(SessionLink, WhatIsSharedComesBackWhateverPartOfTheLinkIsGiven) {
    std::string bytes;
    // All 256 byte values, including NUL and bytes that are not valid UTF-8, must travel through
    // unchanged.
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    // Every length of the last base64 group, and a text long enough to deflate well.
    for (const std::string& text : {std::string("p"), std::string("pa"), std::string("pas"), bytes,
                                    std::string(100000, 'x') + "pass keys=space\n"}) {
        const std::string link = SessionLink(kSite, text);
        // rfind at position 0 tests that the link starts with the site and "#session=".
        ASSERT_EQ(link.rfind(std::string(kSite) + "#session=", 0), 0u) << link.substr(0, 80);
        const std::string fragment = Fragment(link);
        // The search starts after "#session=" because that prefix itself holds an '='.
        EXPECT_EQ(fragment.find_first_of("+/=", std::string("#session=").size()), std::string::npos) << "URL-safe";
        // A player may paste the whole link, only the fragment, the fragment without '#', the link
        // with spaces or a newline around it, or the session among other &-joined fields.
        for (const std::string& given : {link, fragment, fragment.substr(1), " " + link + "\n",
                                         std::string(kSite) + "#x=1&" + fragment.substr(1) + "&y=2"}) {
            std::string back;
            // An empty answer means the link was read; any other text is the problem.
            EXPECT_EQ(InflateSessionLink(given, back), "") << given.substr(0, 80);
            EXPECT_EQ(back, text);
        }
    }
}

TEST(SessionLink, ALinkThatCannotBeReadSaysWhy) {
    const std::string good = Fragment(SessionLink(kSite, "version 1\npass keys=space\n"));
    const std::string payload = good.substr(std::string("#session=").size());
    const struct {
        std::string link;
        std::string why;
    } cases[] = {
        {kSite, "it holds no session"},
        {std::string(kSite) + "#sessions=" + payload, "it holds no session"},
        {"#session=", "its session is empty"},
        {"#session=" + payload + "=", "not written in URL-safe base64"},
        {"#session=" + payload.substr(0, 10) + "+" + payload.substr(11), "not written in URL-safe base64"},
        {"#session=AAAAA", "not written in URL-safe base64"},                             // a length base64 never has
        {"#session=" + payload.substr(0, payload.size() - 4), "its session is damaged"},  // cut short
        {"#session=" + payload + "AAAA", "its session is damaged"},                       // bytes after the end
        {"#session=SGVsbG8sIHdvcmxkIQ", "its session is damaged"},                        // base64, but not deflated
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        // Starts non-empty so the check below proves a failed read clears the output.
        std::string back = "left over";
        const std::string problem = InflateSessionLink(c.link, back);
        EXPECT_EQ(problem.rfind("cannot replay the shared link: ", 0), 0u) << problem;
        EXPECT_NE(problem.find(c.why), std::string::npos) << problem;
        EXPECT_EQ(back, "");
    }
}

// A short link can inflate to gigabytes: inflating stops at the cap.
TEST(SessionLink, ALinkThatInflatesPastTheCapIsRefusedAtTheCap) {
    // Text one byte over the cap still makes a link under 20000 characters, and it is refused with
    // the same message an oversized file gets.
    const std::string bomb = SessionLink(kSite, std::string(kLargestRecording + 1, 'p'));
    EXPECT_LT(bomb.size(), 20000u);
    std::string back;
    EXPECT_EQ(InflateSessionLink(bomb, back), RecordingTooLarge(kSharedLinkName));
    EXPECT_EQ(back, "");
    // With a cap of 1000 passed in, 1001 bytes are refused and exactly 1000 accepted, so the cap
    // itself is allowed.
    EXPECT_EQ(InflateSessionLink(SessionLink(kSite, std::string(1001, 'p')), back, 1000),
              RecordingTooLarge(kSharedLinkName));
    EXPECT_EQ(InflateSessionLink(SessionLink(kSite, std::string(1000, 'p')), back, 1000), "");
}

TEST(SessionLink, AReplayReadsTheRecordingItCarries) {
    ReplayScript script;
    EXPECT_EQ(ReadSessionLink(SessionLink(kSite, "version 1\npass menu=NewGame\npass keys=space\n"), script), "");
    EXPECT_EQ(script.steps.size(), 2u);
    // An empty recording inflates without trouble but holds no pass, and the problem starts with
    // the shared-link prefix.
    EXPECT_EQ(ReadSessionLink(SessionLink(kSite, ""), script),
              "cannot replay the shared link: it holds no pass of the game");
    EXPECT_NE(ReadSessionLink(SessionLink(kSite, "version 1\npass keys=jump\n"), script).find("unknown key"),
              std::string::npos);
}

}  // namespace
