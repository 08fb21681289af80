// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/game_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

const char* const kFontFile = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";

QString loadedFamily() {
    // The family is looked up once, on the first call, and kept. If the file cannot be added or
    // names no family, the name "Liberation Sans" is used instead and left to Qt's own font
    // matching.
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kFontFile));
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        return families.isEmpty() ? QStringLiteral("Liberation Sans") : families.first();
    }();
    return family;
}

}  // namespace

QFont gameFont(int pixelSize) {
    QFont font(loadedFamily());
    font.setPixelSize(pixelSize);
    font.setBold(true);
    // With no smoothing, each pixel of a glyph is either fully drawn or not drawn.
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}
