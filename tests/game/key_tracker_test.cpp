// SPDX-License-Identifier: GPL-2.0-or-later
// How presses and releases become what the game's polls find. Both the
// desktop's keyboard and the browser's feed this one tracker, so its rules
// are checked here once, as sequences of events and polls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"
#include "platform/keys/key_tracker.h"

namespace {

// The five things a row can do to the tracker. Only Poll checks a result; the other four only
// change the tracker's state.
enum class Op { Press, Release, Clear, HoldBack, Poll };

// A step of a row. The key and the expected poll have defaults, so Clear and HoldBack need nothing
// but their op, and expected is read only for Poll.
struct Step {
    Op op;
    int key = 0;
    KeyPoll expected = KeyPoll::Up;  // for Poll
};

// These builders let each row of the table read as a script of events.
Step Press(int key) { return {Op::Press, key}; }
Step Release(int key) { return {Op::Release, key}; }
Step Poll(int key, KeyPoll expected) { return {Op::Poll, key, expected}; }
// Clear and HoldBack act on every key at once, so their key stays at its default of 0.
const Step kClear{Op::Clear};
const Step kHoldBack{Op::HoldBack};

struct Sequence {
    const char* name;
    std::vector<Step> steps;
};

// Short aliases keep the long rows below readable.
constexpr KeyPoll Up = KeyPoll::Up, Pressed = KeyPoll::Pressed, Held = KeyPoll::Held;

// Each row is replayed step by step on a fresh tracker. The first row shows the basic rule. Before
// the press, Space polls Up. Its first poll after the press gives Pressed and the next gives Held,
// while Left, never pressed, stays Up. After the release Space polls Up again.
const Sequence kSequences[] = {
    {"press_counts_at_the_next_poll_and_holds_until_released",
     {Poll(vbKeySpace, Up), Press(vbKeySpace), Poll(vbKeySpace, Pressed), Poll(vbKeySpace, Held), Poll(vbKeyLeft, Up),
      Release(vbKeySpace), Poll(vbKeySpace, Up)}},
    {"a_tap_between_two_polls_counts_once",
     {Press(vbKeyTab), Release(vbKeyTab), Poll(vbKeyTab, Pressed), Poll(vbKeyTab, Up)}},
    {"repeated_delivery_of_one_event_is_harmless",
     {Press(vbKeyUp), Press(vbKeyUp), Poll(vbKeyUp, Pressed), Press(vbKeyUp), Poll(vbKeyUp, Held), Release(vbKeyUp),
      Release(vbKeyUp), Poll(vbKeyUp, Up)}},
    {"clear_forgets_held_keys_and_unpolled_taps",
     {Press(vbKeyRight), Press(vbKeyDown), Release(vbKeyDown), kClear, Poll(vbKeyRight, Up), Poll(vbKeyDown, Up)}},
    {"a_key_held_across_a_screen_change_waits_for_its_release",
     {Press(vbKeySpace), kHoldBack, Poll(vbKeySpace, Up), Poll(vbKeySpace, Up), Release(vbKeySpace), Press(vbKeySpace),
      Poll(vbKeySpace, Pressed)}},
    {"a_tap_made_on_the_old_screen_never_reaches_the_new_one",
     {Press(vbKeyTab), Release(vbKeyTab), kHoldBack, Poll(vbKeyTab, Up)}},
    {"keys_held_back_are_only_those_held_at_the_change",
     {Press(vbKeyLeft), kHoldBack, Press(vbKeyRight), Poll(vbKeyLeft, Up), Poll(vbKeyRight, Pressed)}},
};

class KeyTrackerSequence : public ::testing::TestWithParam<Sequence> {};

// A new tracker for each row, so nothing one sequence leaves behind reaches the next.
TEST_P(KeyTrackerSequence, PollsFindWhatThePlayerDid) {
    KeyTracker keys;
    // Counts every step, not only polls, so the message names the failing step's 0-based position
    // in its row.
    int index = 0;
    for (const Step& step : GetParam().steps) {
        switch (step.op) {
            case Op::Press: keys.press(step.key); break;
            case Op::Release: keys.release(step.key); break;
            case Op::Clear: keys.clear(); break;
            case Op::HoldBack: keys.holdBack(); break;
            // EXPECT rather than ASSERT, so one wrong poll still lets the rest of the row run and
            // report.
            case Op::Poll: EXPECT_EQ(keys.poll(step.key), step.expected) << "step " << index; break;
        }
        ++index;
    }
}

// RowName from the fixture header builds each instance's name from its row.
INSTANTIATE_TEST_SUITE_P(Rows, KeyTrackerSequence, ::testing::ValuesIn(kSequences), RowName());

}  // namespace
