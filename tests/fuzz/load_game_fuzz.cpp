// SPDX-License-Identifier: GPL-2.0-or-later
// Any bytes as the file the player picks for Load Game, run through the whole
// command on the stand-in platform: a refused file leaves every game field as
// it was and says why in one message; a taken file leads to an introduction
// and a first jump frame that draw the loaded faller.
#include "fuzz_support.h"
#include "game/frm_main.h"

namespace {

// The fields Load Game may change, and those a refusal must leave alone.
struct Snapshot {
    Faller player;
    int16_t level, score, state, scrollX, scrollY, mapWidth, mapHeight, introCount;
    Boolean chuteOpen, landed, bonusSites;
    int16_t highScore;
    std::string highScoreName;

    explicit Snapshot(const frmMain& f)
        : player(f.Player),
          level(f.Level),
          score(f.Score),
          state(f.GameState),
          scrollX(f.ScrollX),
          scrollY(f.ScrollY),
          mapWidth(f.MapWidth),
          mapHeight(f.MapHeight),
          introCount(f.IntroCount),
          chuteOpen(f.ChuteOpen),
          landed(f.Landed),
          bonusSites(f.BonusSites),
          highScore(f.HighScore),
          highScoreName(f.HighScoreName) {}

    bool operator==(const Snapshot& o) const {
        const Faller& p = player;
        const Faller& q = o.player;
        return p.Name == q.Name && p.Country == q.Country && p.Agility == q.Agility && p.Weight == q.Weight &&
               p.Sprite == q.Sprite && p.Width == q.Width && p.Height == q.Height && level == o.level &&
               score == o.score && state == o.state && scrollX == o.scrollX && scrollY == o.scrollY &&
               mapWidth == o.mapWidth && mapHeight == o.mapHeight && introCount == o.introCount &&
               chuteOpen == o.chuteOpen && landed == o.landed && bonusSites == o.bonusSites &&
               highScore == o.highScore && highScoreName == o.highScoreName;
    }
};

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// A game in the middle of a jump on level 3, with a tune playing.
void MidJump(FakePlatform& fp, frmMain& form) {
    fp.addGamePictures();
    form.StartUp();
    form.Player = form.Faller2;
    form.Player.Width = 40;
    form.Player.Height = 40;
    form.Level = 3;
    form.Score = 321;
    form.GameState = StateJump;
    form.ScrollX = 17;
    form.ScrollY = -9;
    form.MapWidth = 600;
    form.MapHeight = 600;
    form.ChuteOpen = True;
    form.HighScore = 900;
    form.HighScoreName = "Holder";
    form.Tunes().PlayMidiFile("/game/sound/s_plunge.mid");
}

bool Drew(const RecordingBackBuffer& buffer, const std::string& picture) {
    for (const DrawOp& op : buffer.blits()) {
        if (op.image == picture) return true;
    }
    return false;
}

// The stand-in's files, except the picked file: that one is on disk and read
// through the real file system.
class PickedFromDisk : public MemoryFileSystem {
public:
    PickedFromDisk(const MemoryFileSystem& memory, fuzz::RealFile& real) : MemoryFileSystem(memory), real_(real) {}
    Failure readAll(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes) override {
        if (path == real_.path) return real_.files.readAll(path, maxBytes, bytes);
        return MemoryFileSystem::readAll(path, maxBytes, bytes);
    }

private:
    fuzz::RealFile& real_;
};

// Load Game of the same bytes as a real file on disk: the messages shown and
// the game it leaves.
Snapshot LoadFromDisk(const uint8_t* data, size_t size, size_t& messages) {
    fuzz::RealFile real(data, size);
    FakePlatform fp;
    fp.addGamePictures();
    PickedFromDisk files(fp.files, real);
    Platform platform = fp.platform.with({.files = &files});
    frmMain form{platform};
    MidJump(fp, form);
    fp.fileDialogs.nextOpenPath = real.path;
    form.LoadGame();
    messages = fp.messages.shown.size();
    real.RequireUntouched(std::vector<uint8_t>(data, data + size));
    return Snapshot(form);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = "/game/picked.spg";
    FakePlatform fp;
    frmMain form{fp.platform};
    MidJump(fp, form);
    fp.files.files[path] = std::vector<uint8_t>(data, data + size);
    const size_t filesBefore = fp.files.files.size();
    const int writesBefore = fp.files.writes;
    const Snapshot before(form);

    fp.fileDialogs.nextOpenPath = path;
    form.LoadGame();

    FUZZ_REQUIRE(!fp.midi.playing());
    FUZZ_REQUIRE(fp.files.writes == writesBefore && fp.files.files.size() == filesBefore);
    FUZZ_REQUIRE(fp.files.files.at(path) == std::vector<uint8_t>(data, data + size));
    size_t diskMessages = 0;
    FUZZ_REQUIRE(LoadFromDisk(data, size, diskMessages) == Snapshot(form));
    FUZZ_REQUIRE(diskMessages == fp.messages.shown.size());
    if (!fp.messages.shown.empty()) {
        FUZZ_REQUIRE(fp.messages.shown.size() == 1);
        FUZZ_REQUIRE(Snapshot(form) == before);
        return 0;
    }

    FUZZ_REQUIRE(form.GameState == StateIntro);
    FUZZ_REQUIRE(InRange(form.Level, 1, 5));
    FUZZ_REQUIRE(InRange(form.Player.Agility, 1, 10) && InRange(form.Player.Weight, 1, 10));
    FUZZ_REQUIRE(form.Graphics().Images().Contains(form.Player.Sprite));
    FUZZ_REQUIRE(form.ScrollX == 0 && form.ScrollY == 0 && form.ChuteOpen == False && form.Landed == False);
    FUZZ_REQUIRE(form.HighScore == before.highScore && form.HighScoreName == before.highScoreName);

    // Five introduction passes, then the first frame of the loaded jump.
    for (int pass = 0; pass < 5; ++pass) form.MainLoopPass();
    FUZZ_REQUIRE(form.GameState == StateJump);
    fp.graphics.backBuffer->clear();
    form.MainLoopPass();
    // Picture keys ignore letter case: the picture drawn is the one the key finds.
    const auto* sprite = static_cast<const RecordingImage*>(form.Graphics().Images().Find(form.Player.Sprite));
    FUZZ_REQUIRE(Drew(*fp.graphics.backBuffer, sprite->name));
    FUZZ_REQUIRE(fp.messages.shown.empty());
    return 0;
}
