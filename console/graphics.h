#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace wv {

// A rectangle of pixel colour indices, row by row from the top left.
struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
  bool operator==(const Image&) const = default;
};

// Pixel drawing on the 640 x 480 x 16 screen. Every operation is run-time error 5 outside the
// graphics mode; colours are reduced AND 15; drawing off the screen is clipped.
namespace Graphics {

inline constexpr int kSolid = 0xFFFF;

// The graphics point (the last point drawn or moved to).
int pointX();
int pointY();

void pset(int x, int y, int color);
// The style is consumed from its top bit: pixel k of the line is drawn when bit 15 - (k mod 16)
// is set. Graphics point = (x2, y2).
void line(int x1, int y1, int x2, int y2, int color, int style = kSolid);
// Four lines, each restarting the style: top, right, bottom, left. Graphics point = (x2, y2).
void box(int x1, int y1, int x2, int y2, int color, int style = kSolid);
// Centre and radius rounded to the nearest integer; radius 0 is drawn as 1, a negative one
// draws nothing. Graphics point = centre.
void circle(double x, double y, double radius, int color);
// Fills the connected area around (x, y) that holds no pixel of the border colour.
void paint(int x, int y, int fill, int border);
void paint(int x, int y, int fill);
// Turtle commands: M, D (and U L R E F G H), TA, C, P; blanks, tabs and line feeds are ignored.
// A bad command is run-time error 5; the commands before it have been carried out.
void draw(std::string_view commands);
// The rectangle with corners (x1, y1) and (x2, y2) in either order; error 5 when a corner is
// off the screen. Graphics point = (x2, y2).
Image getImage(int x1, int y1, int x2, int y2);
// XORs the image onto the screen with its top-left pixel at (x, y); error 5, and nothing
// drawn, unless the whole image lies on the screen. Graphics point = (x, y).
void putImage(int x, int y, const Image& image);

}  // namespace Graphics
}  // namespace wv
