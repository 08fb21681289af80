// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Every picture the game draws, by the key it loads it under (the file
// graphics/KEY.bmp beside the game), with the size it is painted at. The
// picture generator paints exactly these, the build lists them as its
// outputs, and the stand-in platform offers them to the tests.
#include <array>

enum class PictureRole {
    Ground,  // a jump background or course map: opaque, the jump's texts pass over it
    Sprite,  // drawn with the transparent colour skipped, so it must use it
    Opaque,  // drawn as it is: no pixel may be the transparent colour
};

struct GamePicture {
    const char* key;
    int width;
    int height;
    PictureRole role;
};

// The build reads the keys from this table (tools/picgen/CMakeLists.txt).
inline constexpr auto kGamePictures = std::to_array<GamePicture>({
    {"logo", 89, 89, PictureRole::Opaque},          {"water", 390, 380, PictureRole::Ground},
    {"sand", 390, 380, PictureRole::Ground},        {"course_1", 1400, 1400, PictureRole::Ground},
    {"course_2", 1400, 1400, PictureRole::Ground},  {"course_3", 1400, 1400, PictureRole::Ground},
    {"course_4", 1400, 1400, PictureRole::Ground},  {"course_5", 1400, 1400, PictureRole::Ground},
    {"cor_fall", 64, 64, PictureRole::Sprite},      {"dar_fall", 64, 64, PictureRole::Sprite},
    {"kha_fall", 64, 64, PictureRole::Sprite},      {"chute", 64, 64, PictureRole::Sprite},
    {"warning", 256, 64, PictureRole::Sprite},      {"arrow", 32, 32, PictureRole::Sprite},
    {"corvan", 64, 64, PictureRole::Sprite},        {"darragh", 64, 64, PictureRole::Sprite},
    {"khanh", 64, 64, PictureRole::Sprite},         {"bar", 100, 8, PictureRole::Sprite},
    {"picStatusBar", 390, 20, PictureRole::Opaque},
});
