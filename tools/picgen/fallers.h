// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The three skydivers. Each wears their own colours, the same in the air and
// on the selection screen, so a player recognises the one they picked.
#include <QColor>
#include <QImage>
#include <QString>
#include <array>

namespace picgen {

struct FallerLook {
    QString spriteKey;
    QString portraitKey;
    QColor suit;
    QColor stripe;
    QColor helmet;
    QColor helmetStripe;
    QColor container;
    QColor skin;
    QColor hair;
    QColor badge;
};

const std::array<FallerLook, 3>& fallerLooks();

// Seen from straight above, belly down in the spread position, head up.
QImage paintFallingSprite(const FallerLook& look);
// Head and shoulders in a round badge.
QImage paintPortrait(const FallerLook& look);

}  // namespace picgen
