// SPDX-License-Identifier: GPL-2.0-or-later
#include "contact_sheet.h"

#include "canvas.h"
#include "game/picture_keys.h"
#include "target.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace picgen {

namespace {

using Library = QHash<QString, QImage>;

// This is both the margin of the sheet and the space between placed pictures and rows.
constexpr int kGap = 24;
const QColor kSheetColour(52, 52, 60);

// The game's copy: nearest neighbour, the key colour skipped, optionally on black.
void drawAsGame(QImage& frame, const QRect& dest, const QImage& src, bool clearFirst) {
    // A null source or an empty destination draws nothing.
    if (src.isNull() || dest.width() <= 0 || dest.height() <= 0) return;
    const QImage image = src.convertToFormat(QImage::Format_RGB32);
    const QRect visible = dest.intersected(frame.rect());
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        // The destination row is mapped back proportionally to pick its source row, computed in 64
        // bits so the product cannot overflow int. For example, a 32-row source drawn 64 high maps
        // destination rows 0 and 1 to source row 0.
        const int sy = int((long long)(y - dest.top()) * image.height() / dest.height());
        const QRgb* in = reinterpret_cast<const QRgb*>(image.constScanLine(sy));
        QRgb* out = reinterpret_cast<QRgb*>(frame.scanLine(y));
        for (int x = visible.left(); x <= visible.right(); ++x) {
            // Alpha is forced to 255 so the test below matches kKeyColour whatever alpha the
            // source holds.
            const QRgb p = in[(long long)(x - dest.left()) * image.width() / dest.width()] | 0xFF000000u;
            // Key pixels leave the frame as it was, unless clearFirst is set, in which case they
            // become black.
            if (p != kKeyColour)
                out[x] = p;
            else if (clearFirst)
                out[x] = qRgb(0, 0, 0);
        }
    }
}

// The map's centre is drawn at (195 + scrollX, 190 + scrollY), with 195, 190 being the view
// centre.
struct Scene {
    int level;
    int mapSize;
    int scrollX, scrollY;
    int fallerSize;
    int chuteSize;      // 0: parachute closed
    int warningHeight;  // 0: no warning sign
};

// One jump frame composed as the game composes it, cropped to what the window shows.
QImage composeScene(const Library& lib, const Scene& s) {
    // The crop at the end keeps 377 x 337 pixels from (3, 41) of this 640 x 480 frame.
    QImage frame(640, 480, QImage::Format_RGB32);
    frame.fill(Qt::black);
    // Level 5 lies on sand and every other level on water. The background fills 390 x 380 pixels
    // from (1, 1).
    drawAsGame(frame, QRect(1, 1, 390, 380), lib.value(s.level == 5 ? "sand" : "water"), true);
    const QString course = QString("course_%1").arg(s.level);
    // For example, mapSize 400 with no scroll puts the map's corner at (-5, -10).
    const int x = int(std::nearbyint(195 + s.scrollX - s.mapSize / 2.0));
    const int y = int(std::nearbyint(190 + s.scrollY - s.mapSize / 2.0));
    drawAsGame(frame, QRect(x, y, s.mapSize, s.mapSize), lib.value(course), true);
    const int w = s.fallerSize;
    // Levels 1 and 4 use cor_fall, levels 2 and 5 use dar_fall, and level 3 uses kha_fall.
    const QString sprite = s.level % 3 == 1 ? "cor_fall" : s.level % 3 == 2 ? "dar_fall" : "kha_fall";
    // With the chute closed, the sprite moves right by 64 - w. A 64-pixel faller stays centred,
    // while a 5-pixel one shifts 59 pixels.
    const int shift = s.chuteSize ? 0 : 64 - w;
    drawAsGame(frame, QRect(195 - w / 2 + shift, 190 - w / 2, w, w), lib.value(sprite), false);
    // The chute is drawn after the faller and 4 pixels lower, so it covers the top of the sprite.
    if (s.chuteSize)
        drawAsGame(frame, QRect(195 - s.chuteSize / 2, 190 - s.chuteSize / 2 + 4, s.chuteSize, s.chuteSize),
                   lib.value("chute"), false);
    // The warning is 256 wide from x 67, so it is centred on x 195 like the faller.
    if (s.warningHeight)
        drawAsGame(frame, QRect(67, 190 - s.warningHeight / 2, 256, s.warningHeight), lib.value("warning"), false);
    return frame.copy(3, 41, 377, 337);
}

QImage selectionScreen(const Library& lib) {
    QImage frame(390, 260, QImage::Format_RGB32);
    // Blue falls from 255 at column 0 to 0 at column 255.
    for (int x = 0; x < 256; ++x)
        for (int y = 0; y < frame.height(); ++y) frame.setPixel(x, y, qRgb(0, 0, 255 - x));
    const char* portraits[] = {"corvan", "darragh", "khanh"};
    const int agility[] = {4, 5, 3}, weight[] = {4, 2, 3};
    // Portrait rows start every 64 pixels, so the arrow sits beside the second row.
    drawAsGame(frame, QRect(36, 16 + 64, 32, 32), lib.value("arrow"), false);
    for (int k = 0; k < 3; ++k) {
        const int d = 64 * k;
        drawAsGame(frame, QRect(70, d, 64, 64), lib.value(portraits[k]), false);
        // Bars are 20 pixels per point, so agility 5 gives a bar 100 wide. Their key pixels are
        // painted black.
        drawAsGame(frame, QRect(188, 20 + d, 20 * agility[k], 8), lib.value("bar"), true);
        drawAsGame(frame, QRect(188, 34 + d, 20 * weight[k], 8), lib.value("bar"), true);
    }
    return frame;
}

QImage onBlack(const QImage& image, QSize size) {
    QImage frame(size, QImage::Format_RGB32);
    frame.fill(Qt::black);
    drawAsGame(frame, QRect(QPoint(0, 0), size), image, true);
    return frame;
}

QImage courseWithJudgedArea(const QImage& course, const TargetZone& zone) {
    QImage image = course.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setPen(QColor(0, 255, 255));
    // The exclusive bounds themselves: pixels on this line are already outside.
    const QRect inside = insidePixels(zone);
    // An unantialiased drawRect outlines from left() to left() + width(), one pixel past right().
    // Growing only the top-left therefore puts the line one pixel outside the inside pixels on all
    // four sides.
    painter.drawRect(inside.adjusted(-1, -1, 0, 0));
    return image;
}

class SheetWriter {
public:
    // The sheet starts 6000 pixels tall and finish() crops it to the rows used. Anything placed
    // below 6000 is cut off.
    explicit SheetWriter(int width) : sheet_(width, 6000, QImage::Format_RGB32) { sheet_.fill(kSheetColour); }

    void place(const QImage& image, const QString& label) {
        // The row wraps when the image would pass the right edge.
        if (x_ + image.width() > sheet_.width()) newRow();
        QPainter painter(&sheet_);
        painter.drawImage(x_, y_, image);
        painter.setPen(Qt::white);
        QFont font;
        font.setPixelSize(14);
        painter.setFont(font);
        painter.drawText(x_, y_ + image.height() + 16, label);
        // Every slot is at least 120 wide so short labels have room. The 22 added to the height
        // covers the label baseline, which is 16 below the image.
        x_ += std::max(image.width(), 120) + kGap;
        rowHeight_ = std::max(rowHeight_, image.height() + 22);
    }

    void newRow() {
        // Called on an empty row, this still moves down by kGap.
        y_ += rowHeight_ + kGap;
        x_ = kGap;
        rowHeight_ = 0;
    }

    QImage finish() {
        // Closing the last row moves y_ below it, so the crop keeps everything placed.
        newRow();
        return sheet_.copy(0, 0, sheet_.width(), y_);
    }

private:
    QImage sheet_;
    int x_ = kGap, y_ = kGap, rowHeight_ = 0;
};

Library loadLibrary(const QString& buildDir) {
    Library lib;
    for (const GamePicture& picture : kGamePictures)
        lib.insert(picture.key, QImage(buildDir + "/graphics/" + QString(picture.key) + ".bmp"));
    return lib;
}

void placeSprites(SheetWriter& out, const Library& lib) {
    out.place(onBlack(lib.value("logo"), {89, 89}), "logo 89");
    out.place(selectionScreen(lib), "arrow, portraits, bars");
    for (const QString key : {"cor_fall", "dar_fall", "kha_fall"}) {
        QImage tile = lib.value("water").copy(0, 0, 96, 96);
        drawAsGame(tile, QRect(16, 16, 64, 64), lib.value(key), false);
        // The second copy shows the faller at 5 pixels, the smallest size the scenes use.
        drawAsGame(tile, QRect(84, 84, 5, 5), lib.value(key), false);
        out.place(tile.scaled(192, 192), key + " x2 (and at 5)");
    }
    for (int size : {16, 32, 48, 64}) {
        QImage tile = lib.value("water").copy(0, 0, 96, 96);
        drawAsGame(tile, QRect(16, 16, 64, 64), lib.value("dar_fall"), false);
        // The chute sits 4 pixels below the tile's centre, the same offset composeScene uses.
        drawAsGame(tile, QRect(48 - size / 2, 48 - size / 2 + 4, size, size), lib.value("chute"), false);
        out.place(tile.scaled(192, 192), QString("chute %1 x2").arg(size));
    }
    out.newRow();
    for (int height : {32, 64, 128}) {
        QImage tile = lib.value("water").copy(0, 0, 280, 140);
        drawAsGame(tile, QRect(12, 70 - height / 2, 256, height), lib.value("warning"), false);
        out.place(tile, QString("warning 256x%1").arg(height));
    }
    out.place(lib.value("picStatusBar"), "picStatusBar");
    out.newRow();
    out.place(lib.value("water"), "water");
    out.place(lib.value("sand"), "sand");
    for (int level = 1; level <= 5; ++level)
        out.place(onBlack(lib.value(QString("course_%1").arg(level)), {80, 80}), QString("course_%1 at 80").arg(level));
}

void placeScenes(SheetWriter& out, const Library& lib) {
    for (int level = 1; level <= 5; ++level) {
        out.newRow();
        const TargetZone& b = kLevelTargets[level];
        // This is the integer centre of the target rectangle.
        const int cx = (b.MinX + b.MaxX) / 2, cy = (b.MinY + b.MaxY) / 2;
        // For the smaller maps, the scroll is the target centre scaled from the 1400-pixel full
        // map; for example, cx 700 at size 400 gives 200. The last scene scrolls to MaxX - 1, MaxY
        // - 1, because the bounds are exclusive.
        const Scene scenes[] = {
            {level, 50, 0, 0, 64, 0, 0},
            {level, 400, cx * 400 / 1400, cy * 400 / 1400, 64, 0, 0},
            {level, 950, cx * 950 / 1400, cy * 950 / 1400, 64, 0, 56},
            {level, 1400, cx, cy, 64, 64, 0},
            {level, 1400, b.MaxX - 1, b.MaxY - 1, 5, 0, 0},
        };
        // These captions line up with the scenes by index.
        const char* captions[] = {"top of the jump", "400", "950, warning", "ground, centre of target",
                                  "ground, last inside corner"};
        for (int i = 0; i < 5; ++i)
            out.place(composeScene(lib, scenes[i]), QString("level %1: %2").arg(level).arg(captions[i]));
    }
}

}  // namespace

bool writeContactSheet(const QString& buildDir, const QString& pngPath) {
    const Library lib = loadLibrary(buildDir);
    // One missing picture stops the sheet before anything is drawn.
    for (auto it = lib.begin(); it != lib.end(); ++it)
        if (it.value().isNull()) return false;
    // This width holds five 1400-pixel courses with gaps between and around them: 5 * 1424 + 24 =
    // 7144.
    SheetWriter out(5 * (1400 + kGap) + kGap);
    placeSprites(out, lib);
    out.newRow();
    for (int level = 1; level <= 5; ++level)
        out.place(courseWithJudgedArea(lib.value(QString("course_%1").arg(level)), kLevelTargets[level]),
                  QString("course_%1 at 1400, judged rectangle in cyan").arg(level));
    placeScenes(out, lib);
    // This also returns false when the PNG cannot be written.
    return out.finish().save(pngPath, "PNG");
}

}  // namespace picgen
