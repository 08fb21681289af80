// SPDX-License-Identifier: GPL-2.0-or-later
// The test programs' main under Node: emscripten's runtime starts with a umask
// of 0777, which would leave every file a test writes unreadable.
#include <gtest/gtest.h>
#include <sys/stat.h>

int main(int argc, char** argv) {
    umask(022);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
