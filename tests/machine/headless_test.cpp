/*
 * Checks that the headless display waits only in real time and brings in no input, and that a
 * machine's screenshots show its picture. The screenshot tests draw through Video, let the
 * machine's display write a PNG and read it back with libpng, so the colours are compared after
 * the full trip through palette and file.
 */
#include "machine/display/headless.h"

#include <gtest/gtest.h>
#include <png.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "machine/machine.h"
#include "tests/console/console_fixture.h"

namespace wv {
namespace {

// The steady clock does not jump when the system time is set, so the measured span holds.
double secondsSpentIn(const std::function<void()>& action) {
  const auto start = std::chrono::steady_clock::now();
  action();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(HeadlessDisplayTest, SleepsOnlyOnARealClock) {
  HeadlessDisplay display;
  Machine virtualMachine({}, Clock::virtualAt({1995, 1, 1, 0, 0, 0}), display);
  // With a virtual clock a wait of 5 seconds returns at once. The display does not advance that
  // clock either, so now() stays at 0.
  EXPECT_LT(secondsSpentIn([&] { display.waitForInput(virtualMachine, 5); }), 0.5);
  EXPECT_EQ(virtualMachine.now(), 0);
  Machine realMachine({}, Clock::real(), display);
  // The bound lies 5 ms below the wait to allow for timer inaccuracy. There is no upper bound, as
  // a busy host may sleep longer.
  EXPECT_GE(secondsSpentIn([&] { display.waitForInput(realMachine, 0.02); }), 0.015);
}

TEST(HeadlessDisplayTest, TakesNoHostInput) {
  ScriptedMachine m;
  HeadlessDisplay display;
  display.pump(m.machine());
  display.present(m.machine());
  EXPECT_FALSE(m.machine().keyboard().waiting());
  EXPECT_FALSE(m.machine().mouse().anyDown());
}

// Pixels lie row by row from the top, so the one at x, y has index y * width + x.
struct PngPicture {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;
};

PngPicture readPng(const std::filesystem::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // EXPECT rather than ASSERT, because ASSERT returns without a value and would not compile in a
  // function that returns a picture.
  EXPECT_TRUE(png_image_begin_read_from_file(&image, file.c_str())) << image.message;
  // Makes libpng convert the file's pixels to three bytes each. It must be set before
  // PNG_IMAGE_SIZE, which works out the buffer size from it.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  EXPECT_TRUE(png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) << image.message;
  PngPicture picture{int(image.width), int(image.height), {}};
  // Written as i + 2 < size because size - 2 would wrap round for an empty buffer.
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 3)
    picture.pixels.push_back({bytes[i], bytes[i + 1], bytes[i + 2]});
  png_image_free(&image);
  return picture;
}

// Removes the file of an earlier call, so a screenshot that writes nothing cannot pass with an old
// picture.
std::filesystem::path scratchFile(const std::string& name) {
  const auto folder = std::filesystem::path(::testing::TempDir()) / "wv_headless";
  std::filesystem::create_directories(folder);
  const auto file = folder / name;
  std::filesystem::remove(file);
  return file;
}

TEST(ScreenshotTest, WritesThePictureThroughThePalette) {
  struct Case {
    VideoMode mode;
    int width, height;
  };
  for (const Case& c : {Case{VideoMode::Graphics, 640, 480}, Case{VideoMode::Text, 640, 400},
                        Case{VideoMode::LowResolution, 320, 200}}) {
    ScriptedMachine m;
    Video& video = m.video();
    video.setMode(c.mode);
    // Marks the first cell, the last pixel and one between, so a shifted or cut picture shows. The
    // palette changes after the drawing, and the shot must use the new colour.
    video.putChar(1, 1, 0xDB, 12);
    video.setPixel(c.width - 1, c.height - 1, 9);
    video.setPixel(100, 150, 14);
    video.setPalette0(19);
    const auto file = scratchFile("shot.png");
    m.machine().display().screenshot(m.machine(), file);
    const PngPicture picture = readPng(file);
    ASSERT_EQ(picture.width, c.width);
    ASSERT_EQ(picture.height, c.height);
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        // ASSERT stops at the first wrong pixel; a 640 x 480 picture could otherwise give 307200
        // messages.
        ASSERT_EQ(picture.pixels[std::size_t(y) * c.width + x], video.rgb(video.pixel(x, y)))
            << x << "," << y;
      }
    }
    // Fixed colours, as the loop would not notice a mistake in video.rgb itself. The first is the
    // block drawn in colour 12, the second untouched background at x 200, y 20: index 640 * 20 +
    // 200 = 13000 in the wider modes.
    EXPECT_EQ(picture.pixels[0], (Rgb{255, 85, 85}));
    EXPECT_EQ(picture.pixels[std::size_t(c.width) * 20 + 200], (Rgb{0, 255, 170}));
  }
}

TEST(ScreenshotTest, FailureIsAClearErrorAndLeavesNoFile) {
  ScriptedMachine m;
  const auto file = std::filesystem::path("/nonexistent-folder/shot.png");
  try {
    m.machine().display().screenshot(m.machine(), file);
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
  }
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace wv
