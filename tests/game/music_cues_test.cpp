// SPDX-License-Identifier: GPL-2.0-or-later
#include "game_fixture.h"

namespace {

class MusicCuesTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot();
    }
    // Returns every file the fake MIDI player has loaded, in order, so a restart shows as one more
    // entry and the newest tune as the last one.
    std::vector<std::string> Loads() { return fp.midi.loads(); }
    const std::string logo = "/game/sound/logo.mid";
    const std::string title = "/game/sound/s_plunge.mid";
    const std::string end = "/game/sound/end.mid";
};

TEST_F(MusicCuesTest, ASessionCuesEachTuneAtItsMoment) {
    // The start sequence makes two loads, the logo tune and then the title tune.
    form.RunStartSequence();
    EXPECT_EQ(Loads(), (std::vector<std::string>{logo, title}));
    EXPECT_EQ(fp.midi.prepared(), std::vector<std::string>{title}) << "made ready while the logo shows";
    EXPECT_EQ(fp.midi.count("stop"), 1) << "the logo tune is stopped before the title tune";

    // While the title tune plays, three passes add no load; once endTune reports it finished, one
    // pass loads it again, giving three loads.
    Passes(3);
    EXPECT_EQ(Loads().size(), 2u) << "the title tune is not restarted while it plays";
    fp.midi.endTune();
    Passes(1);
    EXPECT_EQ(Loads().back(), title);
    EXPECT_EQ(Loads().size(), 3u);

    // On the selection screen a finished tune stays finished: two passes bring no load and nothing
    // plays.
    form.mnuNewGame_Click();
    fp.midi.endTune();
    Passes(2);
    EXPECT_EQ(Loads().size(), 3u) << "the selection screen does not restart the tune";
    EXPECT_TRUE(fp.midi.playing() == false);

    // The title tune is started by hand so that choosing a faller with Space has something to
    // stop.
    form.Tunes().PlayMidiFile(title);
    Hold(vbKeySpace);
    Passes(1);
    Release(vbKeySpace);
    EXPECT_FALSE(fp.midi.playing()) << "choosing a faller stops the music";
    Passes(2);
    EXPECT_EQ(fp.midi.prepared(), (std::vector<std::string>{title, end})) << "the landing's tune, on the introduction";
    while (form.GameState == StateIntro) Passes(1);
    // The load count is taken after the introduction, so the single extra load can only come from
    // the landing, which must happen within 100 frames.
    form.MapWidth = form.MapHeight = 1399;
    const size_t before = Loads().size();
    FramesUntil(100, [&] { return form.Landed == True; });
    EXPECT_EQ(Loads().size(), before + 1);
    EXPECT_EQ(Loads().back(), end);

    // Back on the title: the end tune plays out before the title tune returns.
    form.GameState = StateTitle;
    Passes(2);
    EXPECT_EQ(Loads().back(), end);
    fp.midi.endTune();
    Passes(1);
    EXPECT_EQ(Loads().back(), title);

    // The empty path makes the open dialog come back cancelled; the stop count taken first
    // isolates the stop caused by the Load click.
    const int stops = fp.midi.count("stop");
    fp.fileDialogs.nextOpenPath = "";
    fp.window.click(MenuItem::Load);
    EXPECT_EQ(fp.midi.count("stop"), stops + 1) << "Load Game stops the music even when cancelled";
}

// Clicking MIDI before the start sequence switches the music off, so the start, the selection
// screen and choosing a faller load no tune, and MusicFinished stays 0.
TEST_F(MusicCuesTest, MusicOffBeforeTheLoopLoadsNothingEver) {
    fp.window.click(MenuItem::MIDI);
    form.RunStartSequence();
    Passes(3);
    form.mnuNewGame_Click();
    form.MenuCursor = 0;
    Hold(vbKeySpace);
    Passes(1);
    EXPECT_TRUE(Loads().empty());
    EXPECT_EQ(form.Tunes().MusicFinished(), 0);

    // Checked again with no tune ever loaded: nothing starts on the title.
    fp.window.click(MenuItem::MIDI);
    // The second MIDI click reverses the first before the title is forced.
    form.GameState = StateTitle;
    Passes(2);
    EXPECT_TRUE(Loads().empty());
}

// Switching off stops the title tune at once, and the next pass loads nothing, so there are still
// two loads; switched back on, one pass loads the title tune a third time and it plays.
TEST_F(MusicCuesTest, MusicSwitchedOffAndOnOnTheTitleRestartsTheTune) {
    form.RunStartSequence();
    Passes(1);
    fp.window.click(MenuItem::MIDI);
    EXPECT_FALSE(fp.midi.playing());
    Passes(1);
    EXPECT_EQ(Loads().size(), 2u);
    fp.window.click(MenuItem::MIDI);
    Passes(1);
    EXPECT_EQ(Loads().size(), 3u);
    EXPECT_TRUE(fp.midi.playing());
}

}  // namespace
