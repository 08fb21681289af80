// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where the build put the pictures, and how to read them back.
#include <QImage>
#include <QString>

inline QString graphicsDir() { return QStringLiteral(SKY_BUILD_DIR "/graphics"); }

inline QImage loadPicture(const QString& key) {
    return QImage(graphicsDir() + "/" + key + ".bmp").convertToFormat(QImage::Format_RGB32);
}

inline constexpr QRgb kKey = 0xFFFF00FFu;

inline bool isKey(QRgb pixel) { return (pixel | 0xFF000000u) == kKey; }
