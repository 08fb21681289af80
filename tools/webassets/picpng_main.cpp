// SPDX-License-Identifier: GPL-2.0-or-later
// Writes every bitmap of a folder as a PNG of the same pixels into another
// folder, for the browser version, and reads each back to prove nothing
// changed: the page must draw exactly what the desktop draws.
#include <QColorSpace>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <iostream>

namespace {

// Plain 8-bit RGB, no alpha and no colour profile: what the desktop's frame holds.
QImage readPixels(const QString& path) {
    QImage image(path);
    if (image.isNull()) return image;
    image.setColorSpace(QColorSpace());
    return image.convertToFormat(QImage::Format_RGB32);
}

bool writePng(const QImage& image, const QString& path) {
    QImageWriter writer(path, "png");
    writer.setQuality(0);  // the strongest compression; PNG loses nothing at any setting
    if (!writer.write(image)) {
        std::cerr << "picpng: cannot write " << path.toStdString() << ": " << writer.errorString().toStdString()
                  << "\n";
        return false;
    }
    return true;
}

bool convert(const QString& from, const QString& to) {
    const QImage pixels = readPixels(from);
    if (pixels.isNull()) {
        std::cerr << "picpng: cannot read " << from.toStdString() << "\n";
        return false;
    }
    if (!writePng(pixels, to)) return false;
    if (readPixels(to) != pixels) {
        std::cerr << "picpng: " << to.toStdString() << " does not hold the pixels of " << from.toStdString() << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::cerr << "usage: picpng <bitmap folder> <png folder>\n";
        return 2;
    }
    const QDir from(QString::fromLocal8Bit(argv[1]));
    const QDir to(QString::fromLocal8Bit(argv[2]));
    if (!QDir().mkpath(to.path())) {
        std::cerr << "picpng: cannot make " << argv[2] << "\n";
        return 1;
    }
    const QStringList bitmaps = from.entryList({"*.bmp"}, QDir::Files, QDir::Name);
    if (bitmaps.isEmpty()) {
        std::cerr << "picpng: no bitmaps in " << argv[1] << "\n";
        return 1;
    }
    for (const QString& name : bitmaps) {
        const QString png = name.left(name.size() - 4) + ".png";
        if (!convert(from.filePath(name), to.filePath(png))) return 1;
    }
    return 0;
}
