// SPDX-License-Identifier: GPL-2.0-or-later
// The jump's texts are pure blue and pass over the backgrounds and course
// maps, so those pictures are light nearly everywhere: at least 95 % of their
// pixels give pure blue a contrast of 3 : 1 or more.
#include "contrast.h"
#include "game/picture_keys.h"
#include "generated_pictures.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<const char*> groundKeys() {
    std::vector<const char*> keys;
    for (const GamePicture& picture : kGamePictures)
        if (picture.role == PictureRole::Ground) keys.push_back(picture.key);
    return keys;
}

class ReadableGround : public testing::TestWithParam<const char*> {};

TEST_P(ReadableGround, GivesPureBlueTextAContrastOfThreeToOneAlmostEverywhere) {
    const QImage image = loadPicture(GetParam());
    ASSERT_FALSE(image.isNull());
    const QRgb blue = qRgb(0, 0, 255);
    long readable = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) readable += contrastRatio(image.pixel(x, y), blue) >= 3.0;
    const double share = double(readable) / (double(image.width()) * image.height());
    RecordProperty("readable_share", std::to_string(share));
    EXPECT_GE(share, 0.95) << GetParam() << ": " << share * 100 << " % of the pixels";
}

INSTANTIATE_TEST_SUITE_P(Pictures, ReadableGround, testing::ValuesIn(groundKeys()),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
