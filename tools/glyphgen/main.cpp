// SPDX-License-Identifier: GPL-2.0-or-later
// Writes the game's glyph table, for drawing texts where the desktop's font
// rendering is not at hand (the browser):
//   glyphgen --bin FILE     the table itself
//   glyphgen --cpp FILE     a C++ source holding it, to build into a program
#include <QGuiApplication>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/qt/glyph_table_maker.h"

namespace {

// The one font size the game draws with: 9 points on a 96-dpi screen.
const std::vector<int> kPixelSizes{12};

bool writeBinary(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool writeSource(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::trunc);
    out << "// Written by glyphgen: the game's glyph table.\n#include <cstddef>\n#include <cstdint>\n\n"
        << "extern const uint8_t kGameGlyphTable[];\nextern const size_t kGameGlyphTableSize;\n\n"
        << "const uint8_t kGameGlyphTable[] = {";
    for (size_t i = 0; i < bytes.size(); ++i) out << (i % 24 ? "" : "\n") << static_cast<int>(bytes[i]) << ',';
    out << "\n};\nconst size_t kGameGlyphTableSize = " << bytes.size() << ";\n";
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3 || (std::string(argv[1]) != "--bin" && std::string(argv[1]) != "--cpp")) {
        std::fprintf(stderr, "usage: glyphgen --bin|--cpp FILE\n");
        return 2;
    }
    const std::vector<uint8_t> bytes = SerializeGlyphTable(MakeGlyphTable(kPixelSizes));
    const std::string path = argv[2];
    const bool written = std::string(argv[1]) == "--bin" ? writeBinary(path, bytes) : writeSource(path, bytes);
    if (!written) {
        std::fprintf(stderr, "glyphgen: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
