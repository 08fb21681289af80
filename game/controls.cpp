// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/frm_main.h"
#include "game/game_math.h"

namespace {

// The joystick's windows on each axis, inclusive.
constexpr int32_t kLowWindowEnd = 10000;
constexpr int32_t kHighWindowStart = 55024;
constexpr int32_t kHighWindowEnd = 65535;  // full deflection right or down steers too

bool InWindow(uint32_t position, int32_t low, int32_t high) {
    const auto value = static_cast<int32_t>(position);
    return value >= low && value <= high;
}

}  // namespace

// The joystick first, as the game has always read it, then the keys.
void frmMain::PollControls() {
    // An open box takes the pad's presses (the name box's letter picker, the
    // difficulty's slider): the game does not read it meanwhile.
    const bool boxHasPad = platform_.dialogs.highScoreOpen() || platform_.dialogs.difficultyOpen();
    if (Checked(MenuItem::Joystick) && !boxHasPad) {
        CheckJoystick();
    } else {
        joyDownSince_.clear();
    }
    CheckKeys();
}

void frmMain::CheckKeys() {
    static constexpr int16_t kOrder[] = {vbKeySpace, vbKeyLeft, vbKeyRight, vbKeyUp, vbKeyDown, vbKeyTab};
    WatchScreenChange();  // a joystick response of this pass may have changed it
    for (int16_t key : kOrder) {
        if (!KeyActsThisPass(key)) continue;
        int16_t KeyCode = key;
        ControlResponse(KeyCode);
        WatchScreenChange();
    }
}

// A key acts on every pass on which it is down, with one exception: on the
// selection screen Up, Down and Tab act when first found down and repeat only
// once held for kMenuRepeatDelayMs, so that a tap moves the cursor one row.
bool frmMain::KeyActsThisPass(int16_t key) { return ActsThisPass(key, platform_.keyboard.pollKey(key), keyDownSince_); }

// The pad's directions and buttons follow the keys' rule, each reading
// standing for one poll: held since the last reading, or newly down.
bool frmMain::JoyActsThisPass(int16_t key, bool down) {
    const KeyPoll found = !down ? KeyPoll::Up : joyDownSince_.count(key) ? KeyPoll::Held : KeyPoll::Pressed;
    return ActsThisPass(key, found, joyDownSince_);
}

bool frmMain::ActsThisPass(int16_t key, KeyPoll found, std::map<int16_t, int64_t>& downSince) {
    if (found == KeyPoll::Up) {
        downSince.erase(key);
        return false;
    }
    const int64_t now = platform_.clock.nowMs();
    const auto since = downSince.find(key);
    if (found == KeyPoll::Pressed || since == downSince.end()) {
        downSince[key] = now;
        return true;
    }
    const bool menuKey = key == vbKeyUp || key == vbKeyDown || key == vbKeyTab;
    if (GameState != StateSelect || !menuKey) return true;
    return now - since->second >= kMenuRepeatDelayMs;
}

// A key that changed the screen must be released before it acts again: the
// keys held when GameState changes are not seen by the new screen.
void frmMain::WatchScreenChange() {
    if (GameState == keysScreen_) return;
    keysScreen_ = GameState;
    ++screenVisit_;
    platform_.keyboard.holdBack();
}

void frmMain::CheckJoystick() {
    JoyInfo.dwSize = sizeof(JOYINFOEX);
    JoyInfo.dwFlags = 255;
    platform_.joystick.joyGetPosEx(0, JoyInfo);
    int16_t KeyCode = 0;
    auto respond = [&](int16_t key, bool down) {
        if (!JoyActsThisPass(key, down)) return;
        KeyCode = key;
        ControlResponse(KeyCode);
    };
    const uint32_t fire = JoyInfo.dwButtons & ~kJoyTabButton;
    respond(vbKeySpace, static_cast<int32_t>(fire) > 0);
    respond(vbKeyTab, (JoyInfo.dwButtons & kJoyTabButton) != 0);
    respond(vbKeyRight, InWindow(JoyInfo.dwXpos, kHighWindowStart, kHighWindowEnd));
    respond(vbKeyDown, InWindow(JoyInfo.dwYpos, kHighWindowStart, kHighWindowEnd));
    respond(vbKeyLeft, InWindow(JoyInfo.dwXpos, 0, kLowWindowEnd));
    respond(vbKeyUp, InWindow(JoyInfo.dwYpos, 0, kLowWindowEnd));
}

void frmMain::ControlResponse(int16_t& KeyCode) {
    if (GameState == StateSelect) {
        switch (KeyCode) {
            case vbKeyDown: MenuCursor = MenuCursor == 2 ? 0 : static_cast<int16_t>(MenuCursor + 1); break;
            case vbKeyUp: MenuCursor = MenuCursor == 0 ? 2 : static_cast<int16_t>(MenuCursor - 1); break;
            case vbKeyTab:
                if (BonusOpen == True) BonusSites = static_cast<Boolean>(~BonusSites);
                break;
            case vbKeySpace: {
                if (MenuCursor < 0 || MenuCursor > 2) break;
                const Faller* chosen = MenuCursor == 0 ? &Faller1 : MenuCursor == 1 ? &Faller2 : &Faller3;
                Player.Name = chosen->Name;
                Player.Country = chosen->Country;
                Player.Agility = chosen->Agility;
                Player.Weight = chosen->Weight;
                Player.Sprite = chosen->Sprite;
                GameState = StateIntro;
                ChoosingFaller = False;
                music_.StopMidi();
                break;
            }
            default: break;
        }
        return;
    }

    if (KeyCode == vbKeySpace) {
        if (GameState == StateComplete) GameState = StateTitle;
        const bool atGround = MapHeight >= kGroundSize && MapWidth != 0;
        if (atGround) {
            // A failed landing decided by Space before its verdict keeps its record.
            if (ChuteOpen == False) {
                GameState = StateTitle;
                CheckHighScore();
                return;
            }
            if (InTarget()) {
                ResetJumpState();
                ++Level;
                if (BonusSites == True && Level < 4) Level = 4;
                GameState = StateIntro;
                if (BonusSites == False) {
                    if (Level >= 4) GameState = StateComplete;
                    UnlockFallerInPlay();
                    CheckIfBonusOpen();
                } else if (Level >= 6) {
                    GameState = StateComplete;
                }
                return;
            }
            GameState = StateTitle;
            CheckHighScore();
        }
        if (Landed == True) return;
        ChuteOpen = True;
        return;
    }

    const bool steering = KeyCode == vbKeyLeft || KeyCode == vbKeyRight || KeyCode == vbKeyUp || KeyCode == vbKeyDown;
    if (!steering || Landed == True || Player.Width < 64) return;
    const int step = 3 + IntDiv(Player.Agility, 2);
    switch (KeyCode) {
        case vbKeyLeft: AddClamped(ScrollX, step); break;
        case vbKeyRight: AddClamped(ScrollX, -step); break;
        case vbKeyUp: AddClamped(ScrollY, step); break;
        case vbKeyDown: AddClamped(ScrollY, -step); break;
        default: break;
    }
}
