// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/raster/glyph_table.h"

#include <cstdlib>
#include <cstring>

namespace {

// The first eight bytes of every table; ParseGlyphTable refuses any other start.
constexpr char kMagic[8] = {'S', 'K', 'Y', 'G', 'L', 'Y', 'F', '1'};

// Appends little-endian integers to a growing buffer. Values keep only their low bits, so a
// negative int written by u16 comes back as a negative number through Reader::s16.
class Writer {
public:
    void u16(int value) {
        bytes.push_back(static_cast<uint8_t>(value & 0xFF));
        bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
    }
    void u32(uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>((value >> shift) & 0xFF));
    }
    void raw(const uint8_t* data, size_t size) { bytes.insert(bytes.end(), data, data + size); }
    std::vector<uint8_t> bytes;
};

// Walks a byte range from front to back. Every read goes through take, which refuses any read past
// the end and then leaves the position unmoved.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool take(size_t count, const uint8_t*& out) {
        // Compared as the room left rather than at_ + count, so a huge count cannot wrap around
        // the check; at_ never passes size_.
        if (size_ - at_ < count) return false;
        out = data_ + at_;
        at_ += count;
        return true;
    }
    bool u16(int& value) {
        const uint8_t* p;
        if (!take(2, p)) return false;
        // The low byte comes first: bytes 0x34 0x12 give 0x1234.
        value = p[0] | (p[1] << 8);
        return true;
    }
    // Signed 16-bit values: offsets, advances.
    bool s16(int& value) {
        if (!u16(value)) return false;
        // For example, 0xFFFE reads as -2.
        if (value >= 0x8000) value -= 0x10000;
        return true;
    }
    bool u32(uint32_t& value) {
        const uint8_t* p;
        if (!take(4, p)) return false;
        // The top byte is widened before shifting so it never shifts into the sign bit of an int.
        value = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
        return true;
    }
    bool atEnd() const { return at_ == size_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

bool readGlyph(Reader& in, Glyph& glyph) {
    const uint8_t* mask;
    if (!in.u32(glyph.codepoint) || !in.s16(glyph.advance) || !in.s16(glyph.left) || !in.s16(glyph.top) ||
        !in.u16(glyph.width) || !in.u16(glyph.height))
        return false;
    // The product is computed in size_t because 65535 by 65535 does not fit in an int.
    const size_t bytes = static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.height);
    // The whole mask must be present before any of it is copied.
    if (!in.take(bytes, mask)) return false;
    glyph.mask.assign(mask, mask + bytes);
    return true;
}

bool readFont(Reader& in, GlyphFont& font, std::string& error) {
    int glyphs = 0;
    uint32_t pairs = 0;
    // Fields are read in the order SerializeGlyphTable writes them. A false return with error left
    // empty means the data ran short.
    if (!in.u16(font.pixelSize) || !in.s16(font.ascent) || !in.s16(font.descent) || !in.u16(font.margin) ||
        !in.u16(glyphs))
        return false;
    // One slot is made for each glyph counted, at most 65535; each glyph must then read in full,
    // or reading stops.
    font.glyphs.resize(static_cast<size_t>(glyphs));
    for (Glyph& glyph : font.glyphs)
        if (!readGlyph(in, glyph)) return false;
    if (!in.u32(pairs)) return false;
    for (uint32_t i = 0; i < pairs; ++i) {
        int first, second, advance;
        if (!in.u16(first) || !in.u16(second) || !in.s16(advance)) return false;
        // A pair that names an index past the glyphs gets its own message, unlike a short read.
        if (first >= glyphs || second >= glyphs) {
            error = "a kerning pair names a character the table does not hold";
            return false;
        }
        // Same key as GlyphFont::advance, with the first index in the high 16 bits; a repeated
        // pair keeps its last advance.
        font.kerned[static_cast<uint32_t>(first) << 16 | static_cast<uint32_t>(second)] = advance;
    }
    // The codepoint lookup is built only once every glyph is in place.
    font.index();
    return true;
}

}  // namespace

void GlyphFont::index() {
    byCodepoint_.clear();
    // emplace keeps the first glyph when a codepoint is listed twice.
    for (size_t i = 0; i < glyphs.size(); ++i) byCodepoint_.emplace(glyphs[i].codepoint, static_cast<int>(i));
}

int GlyphFont::indexOf(uint32_t codepoint) const {
    auto found = byCodepoint_.find(codepoint);
    if (found != byCodepoint_.end()) return found->second;
    // A missing character falls back to the glyph of the replacement character.
    found = byCodepoint_.find(kReplacementCharacter);
    return found != byCodepoint_.end() ? found->second : -1;
}

int GlyphFont::advance(int first, int second) const {
    // A negative second (no next glyph) skips the kerning lookup; `first` must be a valid index,
    // because nothing here checks it.
    if (second >= 0) {
        const auto found = kerned.find(static_cast<uint32_t>(first) << 16 | static_cast<uint32_t>(second));
        if (found != kerned.end()) return found->second;
    }
    return glyphs[static_cast<size_t>(first)].advance;
}

const GlyphFont* GlyphTable::nearest(int pixelSize) const {
    const GlyphFont* best = nullptr;
    for (const GlyphFont& font : fonts)
        if (!best || std::abs(font.pixelSize - pixelSize) < std::abs(best->pixelSize - pixelSize)) best = &font;
    return best;
}

std::vector<uint8_t> SerializeGlyphTable(const GlyphTable& table) {
    Writer out;
    out.raw(reinterpret_cast<const uint8_t*>(kMagic), sizeof kMagic);
    out.u16(static_cast<int>(table.fonts.size()));
    for (const GlyphFont& font : table.fonts) {
        // Fields are written in the order readFont reads them; ascent, descent, advances and
        // offsets go out through u16 and come back signed through s16.
        out.u16(font.pixelSize);
        out.u16(font.ascent);
        out.u16(font.descent);
        out.u16(font.margin);
        out.u16(static_cast<int>(font.glyphs.size()));
        for (const Glyph& glyph : font.glyphs) {
            out.u32(glyph.codepoint);
            out.u16(glyph.advance);
            out.u16(glyph.left);
            out.u16(glyph.top);
            out.u16(glyph.width);
            out.u16(glyph.height);
            out.raw(glyph.mask.data(), glyph.mask.size());
        }
        out.u32(static_cast<uint32_t>(font.kerned.size()));
        // Pairs come out in the map's own order, and reading does not depend on that order.
        for (const auto& [pair, advance] : font.kerned) {
            out.u16(static_cast<int>(pair >> 16));
            out.u16(static_cast<int>(pair & 0xFFFF));
            out.u16(advance);
        }
    }
    return out.bytes;
}

bool ParseGlyphTable(const uint8_t* data, size_t size, GlyphTable& table, std::string& error) {
    Reader in(data, size);
    const uint8_t* magic;
    int fonts = 0;
    // The table is emptied at the start and again on each failure, so a refused table never holds
    // a partial read.
    table = GlyphTable{};
    if (!in.take(sizeof kMagic, magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) {
        error = "not a glyph table";
        return false;
    }
    if (!in.u16(fonts)) {
        error = "the glyph table ends early";
        return false;
    }
    table.fonts.resize(static_cast<size_t>(fonts));
    for (GlyphFont& font : table.fonts) {
        if (!readFont(in, font, error)) {
            // readFont sets its own message only for a bad kerning pair; every other failure there
            // is a short read.
            if (error.empty()) error = "the glyph table ends early";
            table = GlyphTable{};
            return false;
        }
    }
    // Trailing bytes are refused too, so a table must be exactly as long as its contents.
    if (!in.atEnd()) {
        error = "the glyph table has bytes past its end";
        table = GlyphTable{};
        return false;
    }
    return true;
}

std::vector<uint32_t> DecodeUtf8(const std::string& text) {
    std::vector<uint32_t> characters;
    // There are never more characters than bytes, since each step consumes at least one byte.
    characters.reserve(text.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const size_t size = text.size();
    for (size_t i = 0; i < size;) {
        const uint8_t lead = bytes[i];
        // The length comes from the high bits of the lead byte; a continuation byte, or a byte of
        // 0xF8 or above, in the lead position gives 0, which is invalid.
        int length = lead < 0x80             ? 1
                     : (lead & 0xE0) == 0xC0 ? 2
                     : (lead & 0xF0) == 0xE0 ? 3
                     : (lead & 0xF8) == 0xF0 ? 4
                                             : 0;
        uint32_t value = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        // A sequence cut off by the end of the text is invalid.
        bool valid = length > 0 && i + static_cast<size_t>(length) <= size;
        for (int k = 1; valid && k < length; ++k) {
            // Each continuation byte must have the form 10xxxxxx.
            valid = (bytes[i + static_cast<size_t>(k)] & 0xC0) == 0x80;
            value = (value << 6) | (bytes[i + static_cast<size_t>(k)] & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are not characters.
        static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // kSmallest[length] is the least value that needs that many bytes: C0 80 decodes to 0,
        // which is below 0x80, so it is refused.
        valid = valid && value >= kSmallest[length] && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
        characters.push_back(valid ? value : kReplacementCharacter);
        // A broken sequence moves on by one byte only, so each of its bytes becomes one
        // replacement character and a valid character after it is not swallowed: E2 82 41 gives
        // FFFD FFFD 'A'.
        i += valid ? static_cast<size_t>(length) : 1;
    }
    return characters;
}
