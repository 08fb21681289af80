// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "platform/posix/stderr_log.h"
#include "platform/sdl/sdl_joystick.h"

namespace {

// Without a joystick, the option switched on moves nothing.
TEST(SdlJoystick, ReadingWithoutAJoystickLeavesTheStickCentred) {
    StderrLog log;
    SdlJoystick joystick{log};
    // The fields are filled with non-zero values first, so the checks show which ones the call
    // rewrites and which it leaves alone.
    JOYINFOEX info;
    info.dwSize = 52;
    info.dwFlags = 255;
    info.dwButtons = 0xFFFF;
    const uint32_t result = joystick.joyGetPosEx(0, info);
    // Only the no-device path is checked here.
    if (result == 0) GTEST_SKIP() << "a joystick is connected";
    ASSERT_EQ(result, 167u);
    EXPECT_EQ(info.dwXpos, 32767u);
    EXPECT_EQ(info.dwYpos, 32767u);
    EXPECT_EQ(info.dwButtons, 0u);
    EXPECT_EQ(info.dwSize, 52u);
    EXPECT_EQ(info.dwFlags, 255u);
    // A second read gives the same result.
    EXPECT_EQ(joystick.joyGetPosEx(0, info), 167u);
}

}  // namespace
