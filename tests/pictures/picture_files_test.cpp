// SPDX-License-Identifier: GPL-2.0-or-later
// Every picture the screens draw is there, is a 24-bit bitmap of the size it
// was made for, and uses the transparent colour cleanly.
#include "game/picture_keys.h"
#include "generated_pictures.h"

#include <gtest/gtest.h>
#include <QFile>
#include <ostream>

// Found by argument lookup, so it lives beside the table's type.
void PrintTo(const GamePicture& e, std::ostream* os) { *os << e.key; }

namespace {

class PictureFile : public testing::TestWithParam<GamePicture> {};

int bitsPerPixel(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray header = file.read(30);
    if (header.size() < 30 || !header.startsWith("BM")) return -1;
    return uchar(header[28]) | (uchar(header[29]) << 8);
}

TEST_P(PictureFile, IsA24BitBitmapOfItsSize) {
    const GamePicture& e = GetParam();
    EXPECT_EQ(bitsPerPixel(graphicsDir() + "/" + e.key + ".bmp"), 24);
    const QImage image = loadPicture(e.key);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), e.width);
    EXPECT_EQ(image.height(), e.height);
}

TEST_P(PictureFile, UsesTheKeyColourOnlyWhereMeantAndWithoutFringes) {
    const GamePicture& e = GetParam();
    const QImage image = loadPicture(e.key);
    ASSERT_FALSE(image.isNull());
    int keyed = 0, fringe = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (isKey(p))
                ++keyed;
            else if (qRed(p) > 200 && qBlue(p) > 200 && qGreen(p) < 60)
                ++fringe;
        }
    }
    EXPECT_EQ(fringe, 0) << "near-magenta pixels show as a pink halo (or vanish on a 16-bit display)";
    // Backgrounds and courses are drawn onto a rectangle the game first fills
    // with black, so a see-through pixel there would show as a black hole.
    if (e.role == PictureRole::Sprite) {
        EXPECT_GT(keyed, 0);
        EXPECT_LT(keyed, image.width() * image.height()) << "nothing left to see";
    } else {
        EXPECT_EQ(keyed, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Graphics, PictureFile, testing::ValuesIn(kGamePictures),
                         [](const testing::TestParamInfo<GamePicture>& info) { return std::string(info.param.key); });

TEST(WindowIcon, IsA32PixelPictureWithAClearBackground) {
    const QImage icon(QStringLiteral(SKY_BUILD_DIR "/skyplunge.png"));
    ASSERT_EQ(icon.size(), QSize(32, 32));
    EXPECT_TRUE(icon.hasAlphaChannel());
    EXPECT_EQ(qAlpha(icon.pixel(0, 31)), 0);
    EXPECT_EQ(QImage(QStringLiteral(SKY_BUILD_DIR "/skyplunge-256.png")).size(), QSize(256, 256));
}

}  // namespace
