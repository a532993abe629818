/*
 * Paints frames into SDL surfaces held in memory and compares them, pixel by pixel, with what the
 * frame should show at its place. The surfaces are first filled with a marker colour, which must
 * survive around the picture. One test paints a whole frame at once, another paints the blocks
 * that ShownFrame reports over a run of random changes, and both go through the same table of
 * layouts.
 */
#include "machine/display/frame_painter.h"

#include <SDL_pixels.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "tests/display/surface_pixels.h"

namespace wv {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The pointer carries SDL_FreeSurface as its deleter and is null when SDL could not create the
// surface.
SurfacePtr makeSurface(int width, int height, Uint32 format) {
  return {SDL_CreateRGBSurfaceWithFormat(0, width, height, SDL_BITSPERPIXEL(format), format),
          &SDL_FreeSurface};
}

// A small frame in which neighbouring pixels differ, every code used.
Frame patternFrame(int width, int height) {
  Frame frame;
  frame.width = width;
  frame.height = height;
  // A step right adds 7 and a step down adds 3, modulo 18, so neighbours differ: (0,0) is 0, (1,0)
  // is 7 and (0,1) is 3. A picture shifted by one pixel therefore fails the comparison.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) frame.codes.push_back(std::uint8_t((x * 7 + y * 3) % 18));
  for (std::uint8_t i = 0; i < 16; ++i) frame.colors[i] = standardColor(i);
  frame.colors[kPointerRim] = Rgb{0, 0, 0};
  frame.colors[kPointerFill] = Rgb{255, 255, 255};
  return frame;
}

// The value depends on the surface's pixel format: 0x0AC81E in RGB888 but 0x0E43 in RGB565. It has
// to be mapped anew for surfaces of different formats.
Uint32 marker(const SDL_Surface& surface) {
  return SDL_MapRGB(surface.format, 10, 200, 30);
}

// Empty when all pixels agree, so comparing with "" prints the first wrong pixel on failure.
std::string firstWrongPixel(const SDL_Surface& surface, const PictureRect& place,
                            const Frame& frame) {
  return testing::firstPixelNotShowing(surface, place, frame, marker(surface));
}

struct Layout {
  std::string what;
  Uint32 format;
  int surfaceWidth, surfaceHeight;
  PictureRect place;  // for a 32 x 20 frame
  // The place clipped to the surface. In the last layout the picture spans x -7 to 56 and y -5 to
  // 34, which covers all of the 50 x 30 surface.
  SDL_Rect painted;
};

const Layout kLayouts[] = {
    {"letterboxed at 3", SDL_PIXELFORMAT_RGB888, 104, 72, {4, 6, 96, 60, 3}, {4, 6, 96, 60}},
    {"at 1 with alpha", SDL_PIXELFORMAT_ARGB8888, 32, 20, {0, 0, 32, 20, 1}, {0, 0, 32, 20}},
    {"16-bit pixels", SDL_PIXELFORMAT_RGB565, 70, 44, {3, 2, 64, 40, 2}, {3, 2, 64, 40}},
    {"24-bit pixels", SDL_PIXELFORMAT_RGB24, 64, 50, {0, 5, 64, 40, 2}, {0, 5, 64, 40}},
    {"too small: the middle", SDL_PIXELFORMAT_RGB888, 50, 30, {-7, -5, 64, 40, 2}, {0, 0, 50, 30}},
};

TEST(FramePainterTest, TheWholeFrameScaledIntoItsPlaceClippedToTheSurface) {
  const Frame frame = patternFrame(32, 20);
  for (const Layout& layout : kLayouts) {
    const SurfacePtr surface =
        makeSurface(layout.surfaceWidth, layout.surfaceHeight, layout.format);
    ASSERT_TRUE(surface) << SDL_GetError();
    // Without the fill, paint spilled over the border could not be told from what the surface held
    // before.
    SDL_FillRect(surface.get(), nullptr, marker(*surface));
    const std::vector<SDL_Rect> painted =
        paintFrame(*surface, layout.place, frame, {{0, frame.height, 0, frame.width}});
    EXPECT_EQ(firstWrongPixel(*surface, layout.place, frame), "") << layout.what;
    ASSERT_EQ(painted.size(), 1u) << layout.what;
    EXPECT_TRUE(SDL_RectEquals(&painted[0], &layout.painted)) << layout.what;
  }
}

TEST(FramePainterTest, ABlockOutsideTheSurfaceIsNotPainted) {
  const Frame frame = patternFrame(32, 20);
  const SurfacePtr surface = makeSurface(50, 30, SDL_PIXELFORMAT_RGB888);
  SDL_FillRect(surface.get(), nullptr, marker(*surface));
  // At scale 2 from y = -5, rows 0 and 1 land on y -5 to -2, above the surface, so no rectangle
  // comes back.
  EXPECT_TRUE(paintFrame(*surface, {-7, -5, 64, 40, 2}, frame, {{0, 2, 0, 32}}).empty());
  EXPECT_EQ(testing::pixelAt(*surface, 0, 0), marker(*surface));
}

// Painting only what ShownFrame reports keeps the surface as a repaint of everything would
// make it, through pixel changes, a moving pointer and palette changes.
TEST(FramePainterTest, PaintingTheChangedBlocksShowsWhatRepaintingAllWould) {
  for (const Layout& layout : kLayouts) {
    Frame frame = patternFrame(32, 20);
    const SurfacePtr kept = makeSurface(layout.surfaceWidth, layout.surfaceHeight, layout.format);
    SDL_FillRect(kept.get(), nullptr, marker(*kept));
    // New for each layout, like the surface: the first show must report the whole frame, or marker
    // pixels would be left inside the picture.
    ShownFrame shown;
    // The fixed seed gives the same steps on each run, so a failure named by its step can be
    // repeated.
    std::mt19937 random(7);
    const auto below = [&random](int n) { return int(random() % unsigned(n)); };
    for (int step = 0; step < 60; ++step) {
      switch (below(4)) {
        case 0:
          frame.codes[std::size_t(below(int(frame.codes.size())))] = std::uint8_t(below(16));
          break;
        case 1:
          // A vertical run of 0 to 11 pixels that wraps from the bottom row to the top; 32 is the
          // frame's width. A run of 0 leaves the frame as it was.
          for (int y = below(20), x = below(32), n = below(12); n > 0; --n)
            frame.codes[std::size_t((y + n) % 20) * 32 + std::size_t(x)] = std::uint8_t(below(16));
          break;
        case 2:
          // The tip falls at x -4 to 35 and y -4 to 23, so it can lie beyond any edge of the 32 x
          // 20 frame. Arrows drawn earlier stay in the codes, as nothing composes the frame anew.
          drawPointer(frame, below(40) - 4, below(28) - 4);
          break;
        default:
          // Changes the look of all pixels with code 0 while no code changes, so comparing codes
          // alone would miss it. In the other two of three cases nothing changes in this step.
          if (below(3) == 0) frame.colors[0] = paletteValueToRgb(below(64));
          break;
      }
      const std::vector<SDL_Rect> painted =
          paintFrame(*kept, layout.place, frame, shown.show(frame));
      for (const SDL_Rect& rect : painted) {
        EXPECT_GE(rect.x, 0);
        EXPECT_GE(rect.y, 0);
        EXPECT_LE(rect.x + rect.w, layout.surfaceWidth);
        EXPECT_LE(rect.y + rect.h, layout.surfaceHeight);
      }
      // Stops at the first bad step, because a wrong pixel may stay on the kept surface and fail
      // the later ones too.
      ASSERT_EQ(firstWrongPixel(*kept, layout.place, frame), "")
          << layout.what << " after step " << step;
    }
  }
}

}  // namespace
}  // namespace wv
