#include "game/frm_main.h"
#include "game/level_captions.h"

namespace {

TargetZone Zone(int16_t minX, int16_t maxX, int16_t minY, int16_t maxY) {
    TargetZone zone;
    zone.MaxX = maxX;
    zone.MaxY = maxY;
    zone.MinX = minX;
    zone.MinY = minY;
    return zone;
}

Faller RosterFaller(const char* country, int16_t agility, int16_t weight, const char* name, const char* sprite) {
    Faller faller;
    faller.Country = country;
    faller.Agility = agility;
    faller.Weight = weight;
    faller.Name = name;
    faller.Sprite = sprite;
    return faller;
}

const LevelCaption kCaptions[] = {
    {"", 0},
    {"120 Miles Northeast of Nova Scotia", 89},
    {"5 Miles South of Barbados", 117},
    {"32 Miles West of Ireland", 117},
    {"128 Miles North of Norway", 117},
    {"64 Miles South of Abu Dhabi", 116},
};

}  // namespace

const LevelCaption* CaptionOfLevel(int16_t level) {
    if (level < 1 || level > 5) return nullptr;
    return &kCaptions[level];
}

void frmMain::Define_Levels() {
    for (int level = 1; level <= 5; ++level) CourseNames[level] = "course_" + std::to_string(level);
    // The bonus sites reuse the targets of levels 1 and 3.
    Targets[1] = Zone(75, 130, 75, 130);
    Targets[2] = Zone(365, 435, -335, -275);
    Targets[3] = Zone(-584, -519, 544, 604);
    Targets[4] = Zone(75, 130, 75, 130);
    Targets[5] = Zone(-584, -519, 544, 604);
    WarningSize = 64;
}

void frmMain::Define_Fallers() {
    Faller1 = RosterFaller("United Kingdom", 4, 4, "Corvan Ashdown", "cor_fall");
    Faller2 = RosterFaller("Ireland", 5, 2, "Darragh Kilbride", "dar_fall");
    Faller3 = RosterFaller("Vietnam", 3, 3, "Khanh Lieu", "kha_fall");
}
