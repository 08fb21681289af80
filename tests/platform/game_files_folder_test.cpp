// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/posix/game_files_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/scratch_folder.h"

namespace {

// A scratch tree per case: `folders` made under it, the program in `program`.
class GameFilesFolderTest : public ::testing::Test {
protected:
    ScratchFolder scratch{"gamefiles"};
    const std::string root = scratch.string();  // without links, as the program sees its folder

    // Creates each component in turn, like mkdir -p, ignoring errors so existing parents are fine:
    // "case1/usr/games" makes case1, then case1/usr, then case1/usr/games under root.
    void make(const std::string& path) {
        std::string so_far = root;
        for (size_t start = 0; start < path.size();) {
            const size_t slash = path.find('/', start);
            so_far += "/" + path.substr(start, slash - start);
            ::mkdir(so_far.c_str(), 0755);
            // When no slash is left, start jumps to the end and the loop stops after the last
            // component.
            start = slash == std::string::npos ? path.size() : slash + 1;
        }
    }
};

TEST_F(GameFilesFolderTest, FindsThePicturesBesideTheProgramOrWhereTheLayoutPutThem) {
    struct Case {
        const char* layout;
        std::vector<std::string> folders;
        std::string program;
        std::string expected;  // under the case's root
    };
    const Case cases[] = {
        {"build folder", {"build/graphics"}, "build", "build"},
        {"installed", {"usr/games", "usr/share/games/skyplunge/graphics"}, "usr/games", "usr/share/games/skyplunge"},
        {"both: the program's own wins",
         {"usr/games/graphics", "usr/share/games/skyplunge/graphics"},
         "usr/games",
         "usr/games"},
        {"installed folder without pictures",
         {"usr/games", "usr/share/games/skyplunge/sound"},
         "usr/games",
         "usr/games"},
        {"no pictures anywhere", {"opt/bin"}, "opt/bin", "opt/bin"},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        // Each case gets its own caseN subtree, so folders made for earlier cases cannot affect
        // later ones.
        const std::string caseRoot = "case" + std::to_string(row++);
        for (const std::string& folder : c.folders) make(caseRoot + "/" + folder);
        const std::string base = root + "/" + caseRoot + "/";
        // The second argument leads from the program's folder to the installed data, as in
        // usr/games/../share/games/skyplunge; the expected folder is the one holding graphics, the
        // program's own folder when both or neither do.
        EXPECT_EQ(GameFilesFolder(base + c.program, "../share/games/skyplunge"), base + c.expected);
    }
}

}  // namespace
