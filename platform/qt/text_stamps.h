// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRawFont>
#include <string>
#include <unordered_map>

// A line of text rendered once as a mask: 255 where the text's pixels are.
struct TextStamp {
    QImage mask;    // Format_Alpha8
    QPoint offset;  // of the mask's top-left corner from the text's top-left corner
};

// The game's lines of text as masks, rendered on first use and drawn from
// then on in any colour at the cost of a small copy. Most lines come back
// frame after frame ("Wind - SE", the title screen), and laying out a line
// costs more than the rest of a frame. The font is not antialiased, so a
// stamp sets exactly the pixels that painting the text would.
class TextStamps {
public:
    // Room around a line for glyphs that reach past their advance; a line's
    // pixels beyond it are cut.
    static constexpr int kMargin = 4;

    void setFont(const QFont& font);
    const TextStamp& stamp(const std::string& text);

    // What a line is made of, for the glyph table the browser draws with.
    const QRawFont& rawFont() const { return rawFont_; }
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    // The glyphs as a line, with `margin` pixels of room around it.
    TextStamp renderGlyphs(const QList<quint32>& glyphs, int margin);
    // The glyph's advance before `next` (0: none), rounded to whole pixels.
    qreal kernedAdvance(quint32 glyph, quint32 next);

private:
    QRawFont rawFont_;
    int ascent_ = 0;
    int descent_ = 0;
    std::unordered_map<quint64, qreal> advances_;
    std::unordered_map<std::string, TextStamp> stamps_;
};
