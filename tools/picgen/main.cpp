// SPDX-License-Identifier: GPL-2.0-or-later
// picgen BUILD_DIR                  paints BUILD_DIR/graphics/*.bmp and the window icons
// picgen --sheet BUILD_DIR OUT.png  renders a contact sheet of what BUILD_DIR holds
// picgen --web-icons FOLDER          paints the browser version's icons into FOLDER
#include "canvas.h"
#include "contact_sheet.h"
#include "pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

namespace {

int writeAll(const QString& buildDir) {
    const QString graphics = buildDir + "/graphics";
    if (!QDir().mkpath(graphics)) {
        std::fprintf(stderr, "picgen: cannot create %s\n", qPrintable(graphics));
        return 1;
    }
    for (const picgen::Picture& picture : picgen::allPictures()) {
        const QString path = graphics + "/" + picture.entry.key + ".bmp";
        if (picture.image.isNull()) {
            std::fprintf(stderr, "picgen: nothing paints %s\n", picture.entry.key);
            return 1;
        }
        if (picture.image.size() != QSize(picture.entry.width, picture.entry.height)) {
            std::fprintf(stderr, "picgen: %s is painted at %dx%d, the game expects %dx%d\n", picture.entry.key,
                         picture.image.width(), picture.image.height(), picture.entry.width, picture.entry.height);
            return 1;
        }
        if (!picgen::saveBitmap(picture.image, path)) {
            std::fprintf(stderr, "picgen: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    for (const auto& [size, name] : {std::pair{32, "skyplunge.png"}, std::pair{256, "skyplunge-256.png"}}) {
        const QString path = buildDir + "/" + name;
        if (!picgen::paintIcon(size).save(path, "PNG")) {
            std::fprintf(stderr, "picgen: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}

// The page's tab icon, and the installed page's icons at the sizes its
// manifest names: the plain icon and one made to be cropped.
int writeWebIcons(const QString& folder) {
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "picgen: cannot create %s\n", qPrintable(folder));
        return 1;
    }
    const std::pair<QString, QImage> icons[] = {
        {"icon-32.png", picgen::paintIcon(32)},
        {"icon-192.png", picgen::paintIcon(192)},
        {"icon-512.png", picgen::paintIcon(512)},
        {"icon-maskable-192.png", picgen::paintMaskableIcon(192)},
        {"icon-maskable-512.png", picgen::paintMaskableIcon(512)},
    };
    for (const auto& [name, image] : icons) {
        if (!image.save(folder + "/" + name, "PNG")) {
            std::fprintf(stderr, "picgen: cannot write %s/%s\n", qPrintable(folder), qPrintable(name));
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Text needs a font database, which needs a GUI application (offscreen is fine).
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 2) return writeAll(args[1]);
    if (args.size() == 4 && args[1] == "--sheet") return picgen::writeContactSheet(args[2], args[3]) ? 0 : 1;
    if (args.size() == 3 && args[1] == "--web-icons") return writeWebIcons(args[2]);
    std::fprintf(stderr, "usage: picgen BUILD_DIR | picgen --sheet BUILD_DIR OUT.png | picgen --web-icons FOLDER\n");
    return 2;
}
