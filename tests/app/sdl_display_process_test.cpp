/*
 * Runs the binary with SDL's offscreen video driver and checks the pixels of its window against
 * its text. A script types commands and then saves the same screen twice, as text and as PNG;
 * firstCellNotShowingItsGlyph() compares the two through the font, cell by cell. The test is
 * skipped where the binary lacks an option or SDL lacks the driver.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "machine/cp437.h"
#include "machine/font.h"
#include "tests/app/host_process.h"
#include "tests/support/temp_folder.h"

namespace wv {
namespace {

using testing::runHostCommand;
using testing::shellQuoted;

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  // The colour as 0xRRGGBB. Pixels lie row by row, three bytes each, so in a picture 640 wide the
  // pixel (1,1) starts at byte 1923.
  std::uint32_t at(int x, int y) const {
    const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
    return std::uint32_t(rgb[i]) << 16 | std::uint32_t(rgb[i + 1]) << 8 | rgb[i + 2];
  }
};

std::optional<Picture> readPng(const std::filesystem::path& file) {
  png_image image{};
  // libpng refuses the image unless the version is set before the read begins.
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return std::nullopt;
  // Has to be set before PNG_IMAGE_SIZE, which depends on it: at three bytes a pixel, 640 by 400
  // needs 768000 bytes.
  image.format = PNG_FORMAT_RGB;
  Picture picture;
  picture.width = int(image.width);
  picture.height = int(image.height);
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) return std::nullopt;
  return picture;
}

// A line end at the close of the text adds no empty line, so the size is the number of lines
// written.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

bool offscreenVideoAvailable() {
  const bool available = SDL_VideoInit("offscreen") == 0;
  if (available) SDL_VideoQuit();
  return available;
}

// Where a cell of the picture does not show its character's glyph (lit pixels in the glyph's
// places, background colour elsewhere), as "row,col"; empty when every cell does.
std::string firstCellNotShowingItsGlyph(const Picture& picture,
                                        const std::vector<std::string>& rows) {
  // rows must not be empty, as it is the divisor; 25 rows in a picture 400 high give cells of 16.
  const int cellHeight = picture.height / int(rows.size());
  // Taken from the bottom right pixel, which therefore has to be unlit.
  const std::uint32_t background = picture.at(picture.width - 1, picture.height - 1);
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const std::string cp437 = utf8ToCp437(rows[row]).value_or("");
    for (int col = 0; col < picture.width / 8; ++col) {
      // Columns past the end of a short row count as blanks, and so does a whole row that does not
      // convert to CP437.
      const auto ch = std::uint8_t(std::size_t(col) < cp437.size() ? cp437[std::size_t(col)] : ' ');
      for (int y = 0; y < cellHeight; ++y) {
        const std::uint8_t bits = kFont8x16[ch][y];
        for (int x = 0; x < 8; ++x) {
          const bool lit = picture.at(col * 8 + x, int(row) * cellHeight + y) != background;
          // Bit 7 is the leftmost pixel: a glyph row of 0xC0 lights x = 0 and x = 1.
          if (lit != bool(bits & (0x80 >> x)))
            return std::to_string(row + 1) + "," + std::to_string(col + 1);
        }
      }
    }
  }
  return {};
}

TEST(SdlDisplayProcessTest, ThePromptInAWindowAndAScreenshotThatShowsItsCells) {
  const std::string lacking =
      testing::binaryLacks({"--boot", "--root", "--display", "--script", "--screenshot"});
  if (!lacking.empty()) GTEST_SKIP() << lacking;
  if (!offscreenVideoAvailable()) GTEST_SKIP() << "SDL's offscreen video driver is missing";
  testing::TempFolder folder;
  const auto root = folder / "root";
  const auto script = folder / "input.txt";
  const auto screen = folder / "screen.txt";
  const auto shot = folder / "shot.png";
  const auto atEnd = folder / "end.png";
  // Both captures come before EXIT with no input between them, so they can be compared; the
  // picture from --screenshot is only checked for being readable.
  std::ofstream(script) << "text DIR\nkey Enter\ntext ECHO Grüße\nkey Enter\nscreen "
                        << screen.string() << "\npng " << shot.string()
                        << "\ntext EXIT\nkey Enter\n";
  const testing::HostCommandResult run =
      // No GL for the window's surface: GL libraries keep memory to the end, which the leak
      // checker of the sanitizer build would report as the program's.
      runHostCommand("SDL_VIDEODRIVER=offscreen SDL_FRAMEBUFFER_ACCELERATION=0 timeout 60 " +
                     shellQuoted(WIVORANK_BINARY) + " --boot --root " + shellQuoted(root.string()) +
                     " --display sdl --script " + shellQuoted(script.string()) + " --screenshot " +
                     shellQuoted(atEnd.string()));
  ASSERT_TRUE(run.succeeded()) << run.status << ": " << run.output;

  const std::vector<std::string> rows = lines(testing::readBytes(screen));
  ASSERT_FALSE(rows.empty());
  const std::string text = testing::readBytes(screen);
  EXPECT_NE(text.find("Verzeichnis von C:\\"), std::string::npos) << text;
  // With a line end on both sides this matches the command's output, not the typed line with ECHO
  // in front.
  EXPECT_NE(text.find("\nGrüße\n"), std::string::npos) << text;

  const std::optional<Picture> picture = readPng(shot);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 640);
  EXPECT_EQ(picture->height, int(rows.size()) * 16);
  EXPECT_EQ(firstCellNotShowingItsGlyph(*picture, rows), "");
  EXPECT_TRUE(readPng(atEnd)) << "the screenshot at the end";
}

}  // namespace
}  // namespace wv
