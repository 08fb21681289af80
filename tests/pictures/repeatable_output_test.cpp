// SPDX-License-Identifier: GPL-2.0-or-later
// Painting the pictures again gives the same bytes, so a rebuild never changes
// what the game shows and the files can be compared across machines.
#include "game/picture_keys.h"
#include "generated_pictures.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

namespace {

QByteArray digest(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

TEST(RepeatableOutput, ASecondRunWritesIdenticalFiles) {
    QTemporaryDir again;
    ASSERT_TRUE(again.isValid());
    const QString command =
        QString("QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 '%1' '%2'").arg(SKY_PICGEN, again.path());
    ASSERT_EQ(std::system(command.toLocal8Bit().constData()), 0);

    const QStringList files = QDir(graphicsDir()).entryList({"*.bmp"}, QDir::Files);
    ASSERT_EQ(size_t(files.size()), kGamePictures.size());
    for (const QString& name : files)
        EXPECT_EQ(digest(graphicsDir() + "/" + name), digest(again.path() + "/graphics/" + name)) << qPrintable(name);
    for (const char* icon : {"skyplunge.png", "skyplunge-256.png"})
        EXPECT_EQ(digest(QStringLiteral(SKY_BUILD_DIR "/") + icon), digest(again.path() + "/" + icon)) << icon;
}

}  // namespace
