/*
 * Draws points, lines, boxes and circles on the bound machine's video and copies pixel rectangles
 * from and to it. The operations get the video through graphicsVideo, which enforces the graphics
 * mode, and move the graphics point as their last step, so a call that raises an error leaves the
 * point alone. Later drawing, such as the turtle's, starts from that point.
 */
#include "console/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "console/drawing_state.h"
#include "console/graphics_support.h"
#include "machine/machine.h"
#include "machine/runtime_error.h"

namespace wv {
namespace {

bool onScreen(const Video& video, int x, int y) {
  return x >= 0 && y >= 0 && x < video.width() && y < video.height();
}

void moveTo(int x, int y) {
  DrawingState& state = drawingState();
  state.pointX = x;
  state.pointY = y;
}

// Bresenham from the first end to the second, so that the style starts at (x1, y1).
void plotLine(Video& video, int x1, int y1, int x2, int y2, std::uint8_t color, int style) {
  const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  // dy is held negative, so a step in x adds dy to the error and a step in y adds dx. From (0,0)
  // to (4,2) the error starts at 2 and the pixels are (0,0), (1,1), (2,1), (3,2), (4,2).
  int error = dx + dy;
  for (int k = 0;; ++k) {
    // k also counts pixels that are skipped or off the screen, so clipping does not shift the
    // pattern. Style 0xAAAA draws the first pixel, then every second one.
    if (style & (0x8000 >> (k % 16))) video.setPixel(x1, y1, color);
    // Tested after plotting, so the end pixel is included and a line of length zero still draws
    // one pixel.
    if (x1 == x2 && y1 == y2) return;
    const int doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      x1 += sx;
    }
    if (doubled <= dx) {
      error += dx;
      y1 += sy;
    }
  }
}

void plotCircle(Video& video, int cx, int cy, int radius, std::uint8_t color) {
  // Midpoint method: one eighth of the circle is computed and mirrored. A negative decision keeps
  // x, otherwise x shrinks by one. Radius 3 yields (3,0), (3,1) and (2,2), then stops as y passes
  // x.
  int x = radius, y = 0, decision = 1 - radius;
  while (x >= y) {
    for (const auto& [px, py] :
         {std::pair{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}})
      video.setPixel(cx + px, cy + py, color);
    ++y;
    if (decision < 0) {
      decision += 2 * y + 1;
    } else {
      --x;
      decision += 2 * (y - x) + 1;
    }
  }
}

}  // namespace

Video& graphicsVideo() {
  Video& video = machine().video();
  if (video.mode() != VideoMode::Graphics)
    raiseError(kIllegalFunctionCall, "drawing needs the graphics mode");
  return video;
}

int roundCoordinate(double value) {
  // Halves go to the even neighbour in the default rounding mode: 2.5 becomes 2 and 3.5 becomes 4.
  const double rounded = std::nearbyint(value);
  // Written as a negated range test so that NaN, for which both comparisons are false, raises the
  // error too.
  if (!(rounded >= -32768 && rounded <= 32767))
    raiseError(kOverflow, "coordinate outside the 16-bit range");
  return int(rounded);
}

namespace Graphics {

int pointX() {
  return drawingState().pointX;
}

int pointY() {
  return drawingState().pointY;
}

void pset(int x, int y, int color) {
  Video& video = graphicsVideo();
  x = roundCoordinate(x);
  y = roundCoordinate(y);
  video.setPixel(x, y, std::uint8_t(color & 15));
  moveTo(x, y);
}

void line(int x1, int y1, int x2, int y2, int color, int style) {
  Video& video = graphicsVideo();
  plotLine(video, roundCoordinate(x1), roundCoordinate(y1), roundCoordinate(x2),
           roundCoordinate(y2), std::uint8_t(color & 15), style & 0xFFFF);
  moveTo(x2, y2);
}

void box(int x1, int y1, int x2, int y2, int color, int style) {
  Video& video = graphicsVideo();
  // Sorting the corners makes the sides run rightwards and downwards whatever order the caller
  // used, so the style falls the same way. The graphics point still follows the caller's second
  // corner.
  const int left = roundCoordinate(std::min(x1, x2)), right = roundCoordinate(std::max(x1, x2));
  const int top = roundCoordinate(std::min(y1, y2)), bottom = roundCoordinate(std::max(y1, y2));
  const auto c = std::uint8_t(color & 15);
  style &= 0xFFFF;
  plotLine(video, left, top, right, top, c, style);
  plotLine(video, right, top, right, bottom, c, style);
  plotLine(video, left, bottom, right, bottom, c, style);
  plotLine(video, left, top, left, bottom, c, style);
  moveTo(x2, y2);
}

void circle(double x, double y, double radius, int color) {
  Video& video = graphicsVideo();
  const int cx = roundCoordinate(x), cy = roundCoordinate(y), r = roundCoordinate(radius);
  // The sign is tested after rounding: -0.4 becomes 0 and is drawn with radius 1, while -0.6
  // becomes -1 and only moves the point.
  if (r >= 0) plotCircle(video, cx, cy, std::max(r, 1), std::uint8_t(color & 15));
  moveTo(cx, cy);
}

Image getImage(int x1, int y1, int x2, int y2) {
  const Video& video = graphicsVideo();
  if (!onScreen(video, x1, y1) || !onScreen(video, x2, y2))
    raiseError(kIllegalFunctionCall, "image corner off the screen");
  const int left = std::min(x1, x2), top = std::min(y1, y2);
  // Both corners belong to the image, so x from 10 to 13 is 4 pixels wide.
  Image image{std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1, {}};
  image.pixels.reserve(std::size_t(image.width) * std::size_t(image.height));
  for (int y = top; y < top + image.height; ++y)
    for (int x = left; x < left + image.width; ++x) image.pixels.push_back(video.pixel(x, y));
  moveTo(x2, y2);
  return image;
}

void putImage(int x, int y, const Image& image) {
  Video& video = graphicsVideo();
  // The loop below reads one source pixel per screen pixel without a bounds check, so the count
  // must match the dimensions.
  if (image.pixels.size() != std::size_t(image.width) * std::size_t(image.height))
    raiseError(kIllegalFunctionCall, "malformed image");
  if (image.width < 1 || image.height < 1 || !onScreen(video, x, y) ||
      !onScreen(video, x + image.width - 1, y + image.height - 1))
    raiseError(kIllegalFunctionCall, "image would not lie wholly on the screen");
  auto source = image.pixels.begin();
  // XOR makes a second put at the same place undo the first: 5 under image pixel 3 turns into 6,
  // then back into 5.
  for (int row = y; row < y + image.height; ++row)
    for (int col = x; col < x + image.width; ++col)
      video.setPixel(col, row, std::uint8_t(video.pixel(col, row) ^ *source++));
  moveTo(x, y);
}

}  // namespace Graphics
}  // namespace wv
