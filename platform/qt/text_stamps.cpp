// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/qt/text_stamps.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <cmath>

namespace {

// Numbers change every frame: an old collection of lines is simply dropped.
constexpr size_t kMaxStamps = 256;

}  // namespace

void TextStamps::setFont(const QFont& font) {
    rawFont_ = QRawFont::fromFont(font);
    const QFontMetrics metrics(font);
    ascent_ = metrics.ascent();
    descent_ = metrics.descent();
    advances_.clear();
    stamps_.clear();
}

const TextStamp& TextStamps::stamp(const std::string& text) {
    auto known = stamps_.find(text);
    if (known != stamps_.end()) return known->second;
    if (stamps_.size() >= kMaxStamps) stamps_.clear();
    const QList<quint32> glyphs = rawFont_.glyphIndexesForString(QString::fromStdString(text));
    return stamps_.emplace(text, renderGlyphs(glyphs, kMargin)).first->second;
}

// The glyphs and their kerned advances come straight from the font, without
// the general text layout; whole-pixel positions match painted text.
TextStamp TextStamps::renderGlyphs(const QList<quint32>& glyphs, int margin) {
    QList<QPointF> positions;
    positions.reserve(glyphs.size());
    qreal pen = 0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        positions.append(QPointF(pen, 0));
        pen += kernedAdvance(glyphs[i], i + 1 < glyphs.size() ? glyphs[i + 1] : 0);
    }
    QGlyphRun run;
    run.setRawFont(rawFont_);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);

    TextStamp stamp;
    stamp.offset = QPoint(-margin, -margin);
    stamp.mask =
        QImage(static_cast<int>(std::ceil(pen)) + 2 * margin, ascent_ + descent_ + 2 * margin, QImage::Format_Alpha8);
    stamp.mask.fill(0);
    QPainter painter(&stamp.mask);
    painter.setPen(Qt::white);
    painter.drawGlyphRun(QPointF(margin, margin + ascent_), run);
    return stamp;
}

// Asking the font for an advance runs its hinting program every time; each
// pair of glyphs is asked once.
qreal TextStamps::kernedAdvance(quint32 glyph, quint32 next) {
    const quint64 pair = (static_cast<quint64>(glyph) << 32) | next;
    auto known = advances_.find(pair);
    if (known != advances_.end()) return known->second;
    const quint32 both[2] = {glyph, next};
    QPointF advance[2];
    rawFont_.advancesForGlyphIndexes(both, advance, next ? 2 : 1, QRawFont::KernedAdvances);
    const qreal rounded = std::round(advance[0].x());
    advances_.emplace(pair, rounded);
    return rounded;
}
