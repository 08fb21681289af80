// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/course_ahead.h"

#include "game/frm_main.h"
#include "game/game_state.h"

namespace {

// The normal sites are jumps 1 to 3, the bonus sites jumps 4 and 5.
constexpr int16_t kFirstBonusLevel = 4;
constexpr int16_t kLastNormalLevel = 3;
constexpr int16_t kLastBonusLevel = 5;

int16_t SiteLevel(int16_t level, bool bonusSites) {
    return bonusSites && level < kFirstBonusLevel ? kFirstBonusLevel : level;
}

int16_t CourseOrNone(int16_t level, int16_t last) { return level >= 1 && level <= last ? level : 0; }

}  // namespace

int16_t CourseAhead(int16_t gameState, int16_t level, bool bonusSites) {
    switch (gameState) {
        // A saved game may start any course, whichever sites it came from.
        case StateIntro: return CourseOrNone(SiteLevel(level, bonusSites), kLastBonusLevel);
        case StateJump:
            return CourseOrNone(static_cast<int16_t>(SiteLevel(level, bonusSites) + 1),
                                bonusSites ? kLastBonusLevel : kLastNormalLevel);
        default: return bonusSites ? kFirstBonusLevel : 1;
    }
}

const char* GroundOf(int16_t level) { return level == kLastBonusLevel ? "sand" : "water"; }

// Said once for each course as it comes into view, so a platform that fetches
// pictures only when asked has it by the time the introduction draws it.
void frmMain::ExpectCourseAhead() {
    const int16_t course = CourseAhead(GameState, Level, BonusSites == True);
    if (course == 0 || course == courseExpected_) return;
    courseExpected_ = course;
    dx_.ExpectImage(CourseNames[course]);
}

// The introduction shows the course; what only the jump needs, its ground
// and the landing's tune, is asked for once it has (its first pass has drawn
// the course), while the rest of the introduction plays: never in the way of
// the course.
void frmMain::ExpectJumpAhead() {
    if (GameState != StateIntro || IntroCount == 0) {
        jumpExpected_ = 0;
        return;
    }
    if (jumpExpected_ == Level) return;
    jumpExpected_ = Level;
    dx_.ExpectImage(GroundOf(Level));
    if (Checked(MenuItem::MIDI)) music_.PrepareMidiFile(ProgramPath("sound/end.mid"));
}
