// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A session shared as a link: the site's address, then a fragment
// "#session=" followed by the session's recording, deflated (raw DEFLATE, as
// the browser's CompressionStream('deflate-raw') makes it) and written in
// URL-safe base64 without padding. The fragment never reaches a server, so
// opening the link fetches nothing but the game. The page makes and reads the
// same links (platform/web/page/sky_page.js).
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/recording/session_script.h"
#include "platform/recording/shared_session.h"

// The link that replays `recording`, on the site at `site`.
std::string SessionLink(std::string_view site, std::string_view recording);

// The recording a link carries: `link` the whole link or only its fragment,
// with or without '#'. Never inflates more than `cap` bytes, whatever the
// link holds. The problem, for the player, when it carries none; else empty.
std::string InflateSessionLink(std::string_view link, std::string& recording, size_t cap = kLargestRecording);

// The same, read as a recording to replay (ReadRecordingText's checks).
std::string ReadSessionLink(std::string_view link, ReplayScript& script);
