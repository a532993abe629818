// Writes the 8 x 16 and 8 x 8 CP437 fonts as a C++ source file.
// The 8 x 16 font is taken whole; the 8 x 8 font takes the CP850 glyph where CP850 and
// CP437 show the same character and the 8 x 16 glyph halved for the others.
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes readGzip(const std::string& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (!file) throw std::runtime_error("cannot open " + path);
  Bytes data;
  std::array<std::uint8_t, 4096> buffer{};
  int n;
  while ((n = gzread(file, buffer.data(), buffer.size())) > 0)
    data.insert(data.end(), buffer.begin(), buffer.begin() + n);
  gzclose(file);
  return data;
}

// Returns 256 glyphs of `height` bytes from a PSF1 or PSF2 font.
std::vector<Bytes> readPsf(const std::string& path, int height) {
  const Bytes data = readGzip(path);
  std::size_t offset = 0;
  std::size_t glyphBytes = 0;
  if (data.size() > 4 && data[0] == 0x36 && data[1] == 0x04) {
    offset = 4;
    glyphBytes = data[3];
  } else if (data.size() > 32 && data[0] == 0x72 && data[1] == 0xb5 && data[2] == 0x4a &&
             data[3] == 0x86) {
    auto word = [&](std::size_t at) {
      return std::uint32_t(data[at]) | std::uint32_t(data[at + 1]) << 8 |
             std::uint32_t(data[at + 2]) << 16 | std::uint32_t(data[at + 3]) << 24;
    };
    offset = word(8);
    glyphBytes = word(20);
  } else {
    throw std::runtime_error(path + " is not a PSF font");
  }
  if (glyphBytes != std::size_t(height))
    throw std::runtime_error(path + " has the wrong glyph height");
  if (data.size() < offset + 256 * glyphBytes) throw std::runtime_error(path + " is cut short");
  std::vector<Bytes> glyphs;
  for (int code = 0; code < 256; ++code) {
    auto start = data.begin() + long(offset + code * glyphBytes);
    glyphs.emplace_back(start, start + long(glyphBytes));
  }
  return glyphs;
}

// Codes whose character differs between CP850 and CP437.
const std::set<int> kCp850Differs = {
    0x9B, 0x9D, 0x9E, 0xA9, 0xB5, 0xB6, 0xB7, 0xB8, 0xBD, 0xBE, 0xC6, 0xC7, 0xCF, 0xD0, 0xD1, 0xD2,
    0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xDD, 0xDE, 0xE0, 0xE2, 0xE3, 0xE4, 0xE5, 0xE7, 0xE8, 0xE9,
    0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF2, 0xF3, 0xF4, 0xF5, 0xF7, 0xF9, 0xFB, 0xFC};

Bytes halve(const Bytes& tall) {
  Bytes small(8);
  for (int row = 0; row < 8; ++row) small[row] = tall[2 * row] | tall[2 * row + 1];
  return small;
}

void writeTable(std::ostream& out, const char* name, const std::vector<Bytes>& glyphs, int height) {
  out << "const std::uint8_t " << name << "[256][" << height << "] = {\n";
  for (const Bytes& glyph : glyphs) {
    out << "    {";
    for (std::size_t i = 0; i < glyph.size(); ++i) out << (i ? "," : "") << int(glyph[i]);
    out << "},\n";
  }
  out << "};\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: generate_fonts DEFAULT8X16 CP850-8X8 OUTPUT\n";
    return 2;
  }
  try {
    const auto tall = readPsf(argv[1], 16);
    const auto cp850 = readPsf(argv[2], 8);
    std::vector<Bytes> small;
    for (int code = 0; code < 256; ++code)
      small.push_back(kCp850Differs.count(code) ? halve(tall[code]) : cp850[code]);
    std::ofstream out(argv[3]);
    out << "// Generated from the console-data fonts; do not edit.\n#include "
           "\"machine/font.h\"\n\nnamespace wv {\n";
    writeTable(out, "kFont8x16", tall, 16);
    writeTable(out, "kFont8x8", small, 8);
    out << "}  // namespace wv\n";
    if (!out) throw std::runtime_error("cannot write the font source");
  } catch (const std::exception& error) {
    std::cerr << "generate_fonts: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
