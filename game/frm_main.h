// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "display/direct_x.h"
#include "game/game_state.h"
#include "music/music.h"
#include "platform/platform.h"

// The main window of the game: all game state, the main loop, the screens,
// the jump, the controls and the menu commands. The real window is the
// platform's; this object drives it.
class frmMain : public GameGlobals, public MainWindowEvents {
public:
    explicit frmMain(Platform& platform);

    // ---- State of the session and the jump -------------------------------
    std::array<TargetZone, 6> Targets{};  // index 1 to 5
    int16_t ChuteWidth = 0;
    int16_t ChuteHeight = 0;
    Boolean ExitRequested = False;
    int16_t ScrollX = 0;
    int16_t ScrollY = 0;
    Boolean ChuteOpen = False;
    int16_t Score = 0;
    int16_t MapWidth = 0;
    int16_t MapHeight = 0;
    Boolean BonusSites = False;
    Boolean WarningShrinking = False;
    int16_t WarningSize = 0;
    Boolean UnlockedKhanh = False;
    Boolean UnlockedCorvan = False;
    Boolean UnlockedDarragh = False;
    int16_t Level = 0;
    int16_t IntroCount = 0;
    std::string WindDirection;
    Boolean Landed = False;
    JOYINFOEX JoyInfo{};
    // The device the player used last, read once a pass: the texts that
    // name a control name this device's.
    InputDevice DeviceInUse = InputDevice::Keyboard;
    Faller Faller1;
    Faller Faller2;
    Faller Faller3;
    Boolean ChoosingFaller = False;
    int16_t MenuCursor = 0;
    Faller Player;

    // ---- Start-up and shutdown --------------------------------------------
    // The whole program: StartUp, then the game loop, which never returns.
    void Form_Load();
    // Everything before the loop: the display checked, the window shown, the
    // high score and the options read, the pictures loaded, the courses and
    // the fallers defined. Tests, benchmarks and replays start the game here.
    void StartUp();
    std::string DisplayColorDepth();

    // ---- Tables and the loop -----------------------------------------------
    void Define_Levels();
    void Define_Fallers();
    // The logo and the title tune, then the main loop's passes.
    void GameLoop();
    void RunStartSequence();
    void RunLogoAnimation();
    void MainLoopPass();
    // Told as each pass of the main loop begins, before it reads any input:
    // a session recording or replay moves on to its next pass there.
    std::function<void()> OnPassBegin;
    void BlankScreen(int16_t MilliSeconds);

    // ---- The jump and the controls -----------------------------------------
    // One frame of the jump; true when it drew the pause screen.
    bool JumpStep();
    bool GameReplacedSince(int game) const;
    void BlowWind(int16_t& iDistance);
    void ControlResponse(int16_t& KeyCode);
    void CheckKeys();
    void CheckJoystick();
    // Called wherever GameState may have changed (a response, a menu command,
    // a dialog, the end of the introduction).
    void WatchScreenChange();

    // ---- Persistence -------------------------------------------------------
    void CheckIfBonusOpen();
    // The Options menu's choices of the last run, or their defaults.
    void RestoreOptions();
    void CheckHighScore();
    // OK in the name dialog: the name without its outer spaces is stored, and
    // the game goes to the title if it is still on the screen the dialog
    // opened on; false, with the dialog left open, when it could not be stored.
    bool HighScoreOk(const std::string& typed);
    void SaveGame();
    void LoadGame();

    // ---- Menus --------------------------------------------------------------
    void MenuClick(MenuItem item) override;
    // The close box asks what Exit Game asks; the window never closes by
    // itself, Yes ends the program from inside.
    bool QueryUnload() override;
    // A jump in progress pauses, as F3 pauses it.
    void FocusLost() override;
    void mnuNewGame_Click();
    void mnuExit_Click();
    // Exit Game's end after its Yes: the music stops, the display objects are
    // released and the program ends with status 0. The desktop ending the
    // session (logout, SIGTERM) comes here directly, asking nothing.
    [[noreturn]] void ExitGame();
    void mnuJoystick_Click();
    void mnuMIDI_Click();
    void mnuDifficulty_Click();
    void mnuHowToPlay_Click();
    void mnuAbout_Click();

    // The program's files.
    std::string ProgramPath(const std::string& name) const;
    std::string HighScorePath() const { return platform_.files.dataDir() + "/hiscore.dat"; }

    DirectX& Graphics() { return dx_; }
    Music& Tunes() { return music_; }

private:
    void DrawTitleScreen();
    void DrawSelectScreen();
    void DrawIntroScreen();
    void DrawCompleteScreen();
    void DrawMakerLines();
    void ScoreFrame(int points);
    void DrawWarningSign();
    void TouchDown();
    void JudgeLanding();
    void ClearToVerdict(bool failed);
    void DrawGameOver(const char* reason);
    bool InTarget() const;
    // A new jump starts high above the course, centred, parachute packed.
    void ResetJumpState();
    void UnlockFallerInPlay();
    void PollControls();
    void PlayTune(const std::string& file);
    void ToggleCheck(MenuItem item);
    bool Checked(MenuItem item) const { return platform_.window.checked(item); }
    void WaitOutPass(int64_t passStartMs);
    void ExpectCourseAhead();
    void ExpectJumpAhead();
    void ReportFileFailure(const std::string& path, const Failure& error, const std::string& action,
                           const std::string& afterwards = "");

    bool KeyActsThisPass(int16_t key);
    bool JoyActsThisPass(int16_t key, bool down);
    bool ActsThisPass(int16_t key, KeyPoll found, std::map<int16_t, int64_t>& downSince);

    // How long a menu key is held on the selection screen before it repeats.
    static constexpr int64_t kMenuRepeatDelayMs = 300;

    bool highScoreNamedThisPass_ = false;
    bool exitQuestionOpen_ = false;
    bool noPadTold_ = false;                   // the box that F4 found nothing is shown once a session
    int16_t keysScreen_ = StateTitle;          // the screen the held keys belong to
    int16_t courseExpected_ = 0;               // the last course said to come next
    int16_t jumpExpected_ = 0;                 // the level whose jump was last made ready
    int gamesBegun_ = 0;                       // new and loaded games so far
    int64_t screenVisit_ = 0;                  // counts the changes of GameState
    int64_t nameBoxScreen_ = -1;               // screenVisit_ when the name dialog last opened
    std::map<int16_t, int64_t> keyDownSince_;  // first pass each key was found down
    std::map<int16_t, int64_t> joyDownSince_;  // the same for the pad's directions and buttons
    Platform& platform_;
    Music music_;
    DirectX dx_;
};

// Texts the maker's screens and boxes show.
extern const char* const kCopyrightLine;
extern const char* const kWebAddress;
