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
        const std::string prefix = fp.files.dir + "/graphics/course_";
        for (const std::string& path : fp.graphics.expected) {
            if (path.starts_with(prefix)) courses.push_back(std::stoi(path.substr(prefix.size())));
        }
        return courses;
    }
    // The other pictures the game has said come next, by name, in order.
    std::vector<std::string> Grounds() const {
        std::vector<std::string> names;
        const std::string folder = fp.files.dir + "/graphics/";
        for (const std::string& path : fp.graphics.expected) {
            if (!path.starts_with(folder + "course_")) names.push_back(path.substr(folder.size()));
        }
        return names;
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

// The jump's ground is asked for on each introduction, never before: a visit
// fetches the course first, and the last bonus site's sand only if it gets there.
TEST_F(CourseAheadTest, EachIntroductionAsksForItsJumpsGround) {
    Passes(3);
    NewGame();
    Passes(1);
    EXPECT_TRUE(Grounds().empty()) << "nothing but the course before the introduction";
    fp.keyboard.tap(vbKeySpace);
    PassesUntil(20, [&] { return form.GameState == StateIntro; });
    EXPECT_TRUE(Grounds().empty()) << "nothing before the introduction has drawn the course";
    Passes(2);
    EXPECT_EQ(Grounds(), std::vector<std::string>{"water.bmp"}) << "once, on the introduction";
    for (int16_t level : {2, 5}) {
        form.GameState = StateTitle;
        Passes(1);
        form.Level = level;
        form.GameState = StateIntro;
        form.IntroCount = 0;
        Passes(1);
    }
    EXPECT_EQ(Grounds(), (std::vector<std::string>{"water.bmp", "water.bmp", "sand.bmp"}));
}

}  // namespace
