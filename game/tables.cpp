// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/frm_main.h"
#include "game/landing_targets.h"
#include "game/level_captions.h"

namespace {

// A roster entry is built from five fields. Agility and weight later size the select screen's bars
// at 20 pixels per point.
Faller RosterFaller(const char* country, int16_t agility, int16_t weight, const char* name, const char* sprite) {
    Faller faller;
    faller.Country = country;
    faller.Agility = agility;
    faller.Weight = weight;
    faller.Name = name;
    faller.Sprite = sprite;
    return faller;
}

// The table is indexed directly by level, with entry 0 as a blank pad, so level n reads
// kCaptions[n]. The number is the caption's x position on the intro screen.
const LevelCaption kCaptions[] = {
    {"", 0},
    {"120 Miles Northeast of Nova Scotia", 89},
    {"5 Miles South of Barbados", 117},
    {"32 Miles West of Ireland", 117},
    {"128 Miles North of Norway", 117},
    {"64 Miles South of Abu Dhabi", 116},
};

}  // namespace

// Levels outside 1 to 5 give null, and the intro screen then draws neither a caption nor a course
// picture.
const LevelCaption* CaptionOfLevel(int16_t level) {
    if (level < 1 || level > 5) return nullptr;
    return &kCaptions[level];
}

void frmMain::Define_Levels() {
    // The names match the picture keys course_1 to course_5. Index 0 is left unset.
    for (int level = 1; level <= 5; ++level) CourseNames[level] = "course_" + std::to_string(level);
    Targets = kLevelTargets;
    WarningSize = 64;
}

void frmMain::Define_Fallers() {
    Faller1 = RosterFaller("United Kingdom", 4, 4, "Corvan Ashdown", "cor_fall");
    Faller2 = RosterFaller("Ireland", 5, 2, "Darragh Kilbride", "dar_fall");
    Faller3 = RosterFaller("Vietnam", 3, 3, "Khanh Lieu", "kha_fall");
}
