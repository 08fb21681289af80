// Every picture the screens draw is there, is a 24-bit bitmap of the size it
// was made for, and uses the transparent colour cleanly.
#include "generated_pictures.h"

#include <gtest/gtest.h>
#include <QFile>
#include <ostream>

namespace {

enum class Key { Required, Forbidden };

struct Expected {
    const char* key;
    int width, height;
    Key transparency;
};

// Backgrounds and courses are drawn onto a rectangle the game first fills
// with black, so a see-through pixel there would show as a black hole.
const Expected kPictures[] = {
    {"logo", 89, 89, Key::Forbidden},          {"water", 390, 380, Key::Forbidden},
    {"sand", 390, 380, Key::Forbidden},        {"course_1", 1400, 1400, Key::Forbidden},
    {"course_2", 1400, 1400, Key::Forbidden},  {"course_3", 1400, 1400, Key::Forbidden},
    {"course_4", 1400, 1400, Key::Forbidden},  {"course_5", 1400, 1400, Key::Forbidden},
    {"cor_fall", 64, 64, Key::Required},       {"dar_fall", 64, 64, Key::Required},
    {"kha_fall", 64, 64, Key::Required},       {"chute", 64, 64, Key::Required},
    {"warning", 256, 64, Key::Required},       {"arrow", 32, 32, Key::Required},
    {"corvan", 64, 64, Key::Required},         {"darragh", 64, 64, Key::Required},
    {"khanh", 64, 64, Key::Required},          {"bar", 100, 8, Key::Required},
    {"picStatusBar", 390, 20, Key::Forbidden},
};

void PrintTo(const Expected& e, std::ostream* os) { *os << e.key; }

class PictureFile : public testing::TestWithParam<Expected> {};

int bitsPerPixel(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray header = file.read(30);
    if (header.size() < 30 || !header.startsWith("BM")) return -1;
    return uchar(header[28]) | (uchar(header[29]) << 8);
}

TEST_P(PictureFile, IsA24BitBitmapOfItsSize) {
    const Expected& e = GetParam();
    EXPECT_EQ(bitsPerPixel(graphicsDir() + "/" + e.key + ".bmp"), 24);
    const QImage image = loadPicture(e.key);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), e.width);
    EXPECT_EQ(image.height(), e.height);
}

TEST_P(PictureFile, UsesTheKeyColourOnlyWhereMeantAndWithoutFringes) {
    const Expected& e = GetParam();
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
    if (e.transparency == Key::Required) {
        EXPECT_GT(keyed, 0);
        EXPECT_LT(keyed, image.width() * image.height()) << "nothing left to see";
    } else {
        EXPECT_EQ(keyed, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Graphics, PictureFile, testing::ValuesIn(kPictures),
                         [](const testing::TestParamInfo<Expected>& info) { return std::string(info.param.key); });

TEST(WindowIcon, IsA32PixelPictureWithAClearBackground) {
    const QImage icon(QStringLiteral(SKY_BUILD_DIR "/skyplunge.png"));
    ASSERT_EQ(icon.size(), QSize(32, 32));
    EXPECT_TRUE(icon.hasAlphaChannel());
    EXPECT_EQ(qAlpha(icon.pixel(0, 31)), 0);
    EXPECT_EQ(QImage(QStringLiteral(SKY_BUILD_DIR "/skyplunge-256.png")).size(), QSize(256, 256));
}

}  // namespace
