// SPDX-License-Identifier: GPL-2.0-or-later
#include "game_fixture.h"

namespace {

class CourseAheadTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot();
    }
    // The courses the game has said come next, by number, in order.
    std::vector<int> Expected() const {
        std::vector<int> courses;
        for (const std::string& path : fp.graphics.expected) {
            const std::string prefix = fp.files.dir + "/graphics/course_";
            EXPECT_TRUE(path.starts_with(prefix) && path.ends_with(".bmp")) << path;
            courses.push_back(std::stoi(path.substr(prefix.size())));
        }
        return courses;
    }
};

TEST_F(CourseAheadTest, EachCourseIsAskedForOnceAJumpAheadAndNoneAfterTheLastNormalJump) {
    Passes(3);
    EXPECT_EQ(Expected(), std::vector<int>{1}) << "the title asks for a new game's first course, once";
    StartJump(0);
    EXPECT_EQ(Expected(), (std::vector<int>{1, 2})) << "the first jump asks for the second course";
    form.Level = 2;  // as a landing in the target leaves it
    Passes(1);
    form.Level = 3;
    Passes(1);
    EXPECT_EQ(Expected(), (std::vector<int>{1, 2, 3})) << "no course follows the third jump";
    form.GameState = StateTitle;
    Passes(1);
    EXPECT_EQ(Expected(), (std::vector<int>{1, 2, 3, 1})) << "back at the title a new game's first course again";
}

TEST_F(CourseAheadTest, BonusSitesAskForCourseFourWhenChosenThenCourseFive) {
    form.BonusOpen = True;
    NewGame();
    fp.keyboard.tap(vbKeyTab);
    Passes(1);
    ASSERT_EQ(form.BonusSites, True);
    EXPECT_EQ(Expected(), std::vector<int>{4});
    fp.keyboard.tap(vbKeySpace);
    PassesUntil(20, [&] { return form.GameState == StateJump; });
    Passes(1);
    EXPECT_EQ(form.Level, 4);
    EXPECT_EQ(Expected(), (std::vector<int>{4, 5}));
}

}  // namespace
