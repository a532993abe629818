/*
 * Draws with the Graphics functions on a scripted machine and compares the pixels that end up lit,
 * and the graphics point left behind, with sets worked out by hand. The fixture binds a machine
 * and switches it to graphics mode, so a test can draw at once and read the result back through
 * the machine's video. Pixels and the point persist from one call to the next, which is why tests
 * clear the screen or set the point again between cases. Failures are checked through the runtime
 * error code a call raises.
 */
#include "console/graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "machine/runtime_error.h"
#include "tests/console/console_fixture.h"
#include "tests/support/error_code_of.h"

namespace wv {
namespace {

using testing::errorCodeOf;

using Point = std::pair<int, int>;

// The members are built before the constructor body runs, so the machine is already bound as the
// current one when Console::setGraphicsMode is called.
class GraphicsTest : public ::testing::Test {
 protected:
  GraphicsTest() { Console::setGraphicsMode(); }

  // The points of colour `color` (all non-zero points when color is -1) inside a rectangle.
  std::set<Point> pointsIn(int left, int top, int right, int bottom, int color = -1) {
    // Both corners belong to the rectangle, so the full screen is 0, 0 to 639, 479.
    std::set<Point> found;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) {
        const int c = m.video().pixel(x, y);
        if (color < 0 ? c != 0 : c == color) found.insert({x, y});
      }
    return found;
  }
  std::set<Point> litPoints() { return pointsIn(0, 0, 639, 479); }
  Point graphicsPoint() { return {Graphics::pointX(), Graphics::pointY()}; }

  ScriptedMachine m;
};

TEST_F(GraphicsTest, PsetSetsOnePixelReducedAndMovesThePointEvenOffScreen) {
  // Colour 17 keeps its low four bits: 17 AND 15 = 1.
  Graphics::pset(10, 20, 17);
  EXPECT_EQ(litPoints(), (std::set<Point>{{10, 20}}));
  EXPECT_EQ(m.video().pixel(10, 20), 1);
  EXPECT_EQ(graphicsPoint(), Point(10, 20));
  // Off the screen no pixel is added, so the count stays at 1, but the graphics point still takes
  // the unclipped position.
  Graphics::pset(700, -5, 3);
  EXPECT_EQ(litPoints().size(), 1u);
  EXPECT_EQ(graphicsPoint(), Point(700, -5));
}

TEST_F(GraphicsTest, CoordinatesBeyondSixteenBitsAreAnOverflow) {
  // 40000 is above 32767, the largest signed 16-bit value; the radius of the circle below is held
  // to the same range.
  EXPECT_EQ(errorCodeOf([] { Graphics::pset(40000, 0, 1); }), kOverflow);
  EXPECT_EQ(errorCodeOf([] { Graphics::circle(0, 0, 1e6, 1); }), kOverflow);
}

TEST_F(GraphicsTest, LineStyleIsConsumedFromTheTopBit) {
  struct Case {
    int style;
    std::vector<int> xs;  // the lit pixels of a line from x = 0 to x = 39 on row 5
  };
  // Pixel k of a line is lit when bit 15 - k % 16 of the style is set. 0x8000 therefore lights k =
  // 0, 16 and 32, and 0x0001 lights k = 15 and 31; the next one, k = 47, lies past the end at x =
  // 39.
  const Case cases[] = {
      {0xFFFF, {}},  // filled in below: every pixel
      {0x8000, {0, 16, 32}}, {0x0001, {15, 31}}, {0xC000, {0, 1, 16, 17, 32, 33}}, {0x0000, {}},
  };
  for (Case c : cases) {
    Console::clear();
    if (c.style == 0xFFFF)
      for (int x = 0; x < 40; ++x) c.xs.push_back(x);
    Graphics::line(0, 5, 39, 5, 14, c.style);
    std::set<Point> expected;
    for (int x : c.xs) expected.insert({x, 5});
    EXPECT_EQ(litPoints(), expected) << "style " << c.style;
    EXPECT_EQ(graphicsPoint(), Point(39, 5));
  }
}

TEST_F(GraphicsTest, LineRunsFromItsFirstEndAndIsClippedWithThePatternCountingOn) {
  // Drawn right to left, the pattern starts at x = 39.
  Graphics::line(39, 5, 0, 5, 14, 0x0001);
  // Counted from the first end, k = 15 is x = 39 - 15 = 24 and k = 31 is x = 39 - 31 = 8.
  EXPECT_EQ(litPoints(), (std::set<Point>{{24, 5}, {8, 5}}));
  // Starting off the screen, the pixels left of x = 0 still count.
  Console::clear();
  // k = 15 falls on -10 + 15 = 5 and k = 31 on 21. If the clipped pixels did not count, the first
  // lit pixel would be x = 15.
  Graphics::line(-10, 7, 30, 7, 2, 0x0001);
  EXPECT_EQ(litPoints(), (std::set<Point>{{5, 7}, {21, 7}}));
  EXPECT_EQ(graphicsPoint(), Point(30, 7));
}

TEST_F(GraphicsTest, SlopedLineHasOnePixelPerStepOfTheLongerAxis) {
  Graphics::line(0, 0, 9, 3, 5);
  const std::set<Point> lit = litPoints();
  // The longer axis runs from x = 0 to 9. Ten pixels in ten different columns mean one pixel in
  // each column, with no gap and no doubled step.
  ASSERT_EQ(lit.size(), 10u);
  std::set<int> columns;
  for (const auto& [x, y] : lit) {
    columns.insert(x);
    EXPECT_LE(std::abs(y * 9 - x * 3), 9) << x << "," << y;  // within half a pixel
  }
  EXPECT_EQ(columns.size(), 10u);
  EXPECT_TRUE(lit.contains({0, 0}) && lit.contains({9, 3}));
}

TEST_F(GraphicsTest, StyleOneOnAFortyPixelBoxSideShowsTheSixteenthAndThirtySecondPixel) {
  // The horizontal sides still run from the left: 10 + 15 = 25 and 10 + 31 = 41. Running from x =
  // 49 they would light 34 and 18 instead.
  Graphics::box(49, 30, 10, 10, 12, 1);  // corners given in reverse order
  EXPECT_EQ(pointsIn(0, 10, 639, 10), (std::set<Point>{{25, 10}, {41, 10}}));
  EXPECT_EQ(pointsIn(0, 30, 639, 30), (std::set<Point>{{25, 30}, {41, 30}}));
  // The vertical sides of 21 pixels start at the top: only k = 15 is drawn.
  EXPECT_EQ(pointsIn(10, 11, 10, 29), (std::set<Point>{{10, 25}}));
  EXPECT_EQ(pointsIn(49, 11, 49, 29), (std::set<Point>{{49, 25}}));
  // The graphics point ends on the second corner as it was passed, not on the lower right one.
  EXPECT_EQ(graphicsPoint(), Point(10, 10));
}

TEST_F(GraphicsTest, BoxWithOneXIsAVerticalLineDrawnTwiceWithTheStyleRestarted) {
  Graphics::box(100, 10, 100, 49, 9, 1);
  // Restarted on each side, both vertical sides light k = 15 and 31; a pattern running on
  // from side to side would light other rows as well.
  EXPECT_EQ(litPoints(), (std::set<Point>{{100, 25}, {100, 41}}));
  Console::clear();
  Graphics::box(100, 10, 100, 49, 9, 0x8000);
  // Rows 10, 26 and 42 are k = 0, 16 and 32 of the vertical sides. Row 49 would be k = 39 there,
  // which is unlit; it comes from the bottom side, one pixel long, whose restarted pattern begins
  // with a lit pixel.
  EXPECT_EQ(litPoints(), (std::set<Point>{{100, 10}, {100, 26}, {100, 42}, {100, 49}}));
}

TEST_F(GraphicsTest, SolidBoxIsTheOutlineOnly) {
  Graphics::box(5, 5, 8, 7, 3);
  // A box of 4 by 3 pixels has 12 cells; the two inside, (6, 6) and (7, 6), must stay dark.
  EXPECT_EQ(litPoints(),
            (std::set<Point>{
                {5, 5}, {6, 5}, {7, 5}, {8, 5}, {5, 6}, {8, 6}, {5, 7}, {6, 7}, {7, 7}, {8, 7}}));
}

TEST_F(GraphicsTest, CircleRadiusZeroIsRadiusOneAndNegativeDrawsNothing) {
  Graphics::circle(50, 60, -3, 15);
  EXPECT_TRUE(litPoints().empty());
  // A negative radius draws nothing, yet the graphics point still moves to the centre.
  EXPECT_EQ(graphicsPoint(), Point(50, 60));
  Graphics::circle(50, 60, 0, 15);
  const std::set<Point> smallest = litPoints();
  Console::clear();
  Graphics::circle(50, 60, 1, 15);
  EXPECT_EQ(smallest, litPoints());
  // The smallest circle is the four direct neighbours of the centre; the centre itself stays dark.
  EXPECT_EQ(smallest, (std::set<Point>{{49, 60}, {51, 60}, {50, 59}, {50, 61}}));
}

TEST_F(GraphicsTest, CircleIsRoundAndRoundsItsRealArguments) {
  Graphics::circle(200.4, 150.6, 40.4, 6);  // centre (200, 151), radius 40
  const std::set<Point> lit = litPoints();
  ASSERT_FALSE(lit.empty());
  for (const auto& [x, y] : lit) {
    const double distance = std::hypot(x - 200, y - 151);
    EXPECT_NEAR(distance, 40, 0.75) << x << "," << y;
    // The same circle mirrored on both axes and the diagonal: aspect 1.
    EXPECT_TRUE(lit.contains({400 - x, y}) && lit.contains({x, 302 - y}));
    EXPECT_TRUE(lit.contains({200 + (y - 151), 151 + (x - 200)}));
  }
  EXPECT_TRUE(lit.contains({240, 151}) && lit.contains({200, 111}));
  EXPECT_EQ(graphicsPoint(), Point(200, 151));
}

TEST_F(GraphicsTest, CircleIsClippedAtTheScreenEdge) {
  // The radius rounds to 560, while the screen corners are only 400 pixels from the centre (320,
  // 240), so the whole circle passes outside the screen.
  Graphics::circle(320, 240.1, 559.9, 7);  // the exit animation's first circle
  EXPECT_TRUE(litPoints().empty());
  Graphics::circle(0, 0, 10, 7);
  // Around (0, 0) just the lower right quarter is visible; its two end points must survive the
  // clipping.
  const std::set<Point> lit = litPoints();
  EXPECT_TRUE(lit.contains({10, 0}) && lit.contains({0, 10}));
  for (const auto& [x, y] : lit) EXPECT_TRUE(x >= 0 && y >= 0);
}

TEST_F(GraphicsTest, PaintFillsTheWholeEmptyScreen) {
  Graphics::paint(100, 100, 4);
  EXPECT_EQ(pointsIn(0, 0, 639, 479, 4).size(), 640u * 480u);
  EXPECT_EQ(graphicsPoint(), Point(100, 100));
}

TEST_F(GraphicsTest, PaintInsideARingStopsAtTheBorderAndOutsideFillsAround) {
  Graphics::circle(300, 200, 50, 14);
  Graphics::circle(300, 200, 30, 14);
  const std::set<Point> ring = pointsIn(0, 0, 639, 479, 14);
  // The start is 40 pixels from the centre, between the radii 30 and 50.
  Graphics::paint(300 + 40, 200, 2, 14);  // between the two circles
  const std::set<Point> filled = pointsIn(0, 0, 639, 479, 2);
  EXPECT_FALSE(filled.empty());
  for (const auto& [x, y] : filled) {
    const double distance = std::hypot(x - 300, y - 200);
    EXPECT_TRUE(distance > 29 && distance < 51) << x << "," << y;
  }
  EXPECT_EQ(m.video().pixel(300, 200), 0);  // the inner disc is another area
  EXPECT_EQ(m.video().pixel(0, 0), 0);
  // The fill stops at border pixels without recolouring them.
  EXPECT_EQ(pointsIn(0, 0, 639, 479, 14), ring);
  // From the corner the fill has to flow around the outer circle to reach the opposite corner, and
  // must not get into the inner disc.
  Graphics::paint(0, 0, 5, 14);
  EXPECT_EQ(m.video().pixel(639, 479), 5);
  EXPECT_EQ(m.video().pixel(300, 200), 0);
}

TEST_F(GraphicsTest, PaintPassesPixelsAlreadyInTheFillColour) {
  Graphics::box(10, 10, 30, 30, 14);
  Graphics::line(11, 20, 29, 20, 2);  // a stripe of the fill colour across the area
  Graphics::paint(20, 15, 2, 14);
  // The inside runs from 11 to 29 in both directions, 19 by 19 pixels. A fill that took its own
  // colour for a border would stop at the stripe on row 20 and leave the rows below it empty.
  EXPECT_EQ(pointsIn(11, 11, 29, 29, 2).size(), 19u * 19u);
  EXPECT_EQ(m.video().pixel(40, 40), 0);
}

TEST_F(GraphicsTest, PaintFromABorderPixelOrOffTheScreenFillsNothing) {
  Graphics::box(10, 10, 30, 30, 14);
  // Pixel (10, 20) is on the left side of the box, so the fill has nowhere to begin; the next two
  // starts lie just outside the screen.
  Graphics::paint(10, 20, 2, 14);
  Graphics::paint(-1, 20, 2, 14);
  Graphics::paint(640, 0, 2);
  EXPECT_TRUE(pointsIn(0, 0, 639, 479, 2).empty());
  // Even a paint that fills nothing moves the graphics point, here to the last start given.
  EXPECT_EQ(graphicsPoint(), Point(640, 0));
}

TEST_F(GraphicsTest, TurnAngleNinetyMakesDownwardsGoRight) {
  // Colour 0 places the graphics point without leaving a lit pixel, so just the turtle's own line
  // is counted.
  Graphics::pset(100, 100, 0);
  Graphics::draw("TA90 D10");
  std::set<Point> expected;
  for (int x = 100; x <= 110; ++x) expected.insert({x, 100});
  EXPECT_EQ(litPoints(), expected);
  EXPECT_EQ(graphicsPoint(), Point(110, 100));
}

TEST_F(GraphicsTest, MovesFollowTheRotationFormulaRounded) {
  struct Case {
    const char* commands;
    Point end;  // from (100, 100)
  };
  // A move (x, y) turned by angle a becomes (x cos a + y sin a, y cos a - x sin a), then is
  // rounded. TA33 turns (0, -20) into (-10.9, -16.8), which ends at (89, 83). TA30 D10.6 gives
  // (5.3, 9.18) and ends at (105, 109); rounding the length to 11 first would give 9.53 and end on
  // row 110.
  const Case cases[] = {
      {"TA0 D10", {100, 110}},    {"TA-90 D10", {90, 100}},   {"TA180 D10", {100, 90}},
      {"TA360 D10", {100, 110}},  {"TA-360 D10", {100, 110}}, {"TA45 M+10,0", {107, 93}},
      {"TA33 M+0,-20", {89, 83}}, {"TA90 U4", {96, 100}},     {"TA0 D-5", {100, 95}},
      {"TA30 D10.6", {105, 109}},
  };
  for (const Case& c : cases) {
    // The point is set again for each case; the angle needs no reset, since each command string
    // begins with its own TA.
    Graphics::pset(100, 100, 0);
    Graphics::draw(c.commands);
    EXPECT_EQ(graphicsPoint(), c.end) << c.commands;
  }
}

TEST_F(GraphicsTest, MoveTakesASignAndANumberWithItsOwnSign) {
  struct Case {
    const char* commands;
    Point end;  // from (100, 100), turn angle 0
  };
  // A sign right after M makes the move relative, and the number may then carry a second sign: in
  // M--5,3 the x step is -(-5) = 5. Without that first sign the move is absolute, even if y is
  // negative, so M 20, -30 goes to row -30. Blanks, tabs and newlines between the parts are
  // skipped, and a small m works too.
  const Case cases[] = {
      {"M+5,3", {105, 103}},      {"M-5,-3", {95, 97}},     {"M--5,3", {105, 103}},
      {"M- -5,- -3", {105, 103}}, {"M+-5,+-3", {95, 97}},   {"M-\t5,\n-3", {95, 97}},
      {"M20,30", {20, 30}},       {"M 20, -30", {20, -30}}, {"m+1,1", {101, 101}},
  };
  for (const Case& c : cases) {
    Graphics::pset(100, 100, 0);
    Graphics::draw("TA0");
    Graphics::draw(c.commands);
    EXPECT_EQ(graphicsPoint(), c.end) << c.commands;
  }
}

TEST_F(GraphicsTest, MoveDrawsALineInTheTurtleColour) {
  Graphics::pset(10, 10, 0);
  Graphics::draw("C4 M+3,0");
  // The start pixel belongs to the line, so a move of 3 lights four pixels and recolours the one
  // set to 0.
  EXPECT_EQ(pointsIn(0, 0, 639, 479, 4), (std::set<Point>{{10, 10}, {11, 10}, {12, 10}, {13, 10}}));
}

TEST_F(GraphicsTest, TurtleColourAndAngleLastAcrossCallsAndClearButNotAModeSwitch) {
  Graphics::draw("C18 TA90");  // colour 18 AND 15 = 2
  Console::clear();
  // Clearing puts the graphics point back to the middle of the screen, while colour 2 and the
  // angle of 90 degrees stay: D5 still goes right.
  EXPECT_EQ(graphicsPoint(), Point(320, 240));
  Graphics::draw("D5");
  EXPECT_EQ(m.video().pixel(325, 240), 2);
  EXPECT_EQ(graphicsPoint(), Point(325, 240));
  // Setting the mode, even the one already in use, resets the turtle to colour 15 and angle 0, so
  // the next D5 goes down.
  Console::setGraphicsMode();
  EXPECT_EQ(graphicsPoint(), Point(320, 240));
  Graphics::draw("D5");
  EXPECT_EQ(m.video().pixel(320, 245), 15);
}

TEST_F(GraphicsTest, TurtlePaintFillsAtTheGraphicsPoint) {
  Graphics::box(10, 10, 30, 30, 14);
  Graphics::pset(20, 20, 0);
  // The first number is the fill colour, the second the border colour.
  Graphics::draw("P 3, 14");
  EXPECT_EQ(pointsIn(11, 11, 29, 29, 3).size(), 19u * 19u);
  EXPECT_EQ(m.video().pixel(40, 40), 0);
}

TEST_F(GraphicsTest, BadTurtleCommandsAreIllegalFunctionCalls) {
  // Among the cases are unknown letters, a missing number, a missing comma, P without its border
  // colour and a number with two points. TA accepts -360 to 360, so 361 is the first whole number
  // refused.
  for (const char* commands : {"Z5", "D10 Q", "M+5 3", "M+5", "P3", "TA361", "TA-361", "T90", "D",
                               "DX", "C", "D1.2.3", "M+,3"}) {
    EXPECT_EQ(errorCodeOf([&] { Graphics::draw(commands); }), kIllegalFunctionCall) << commands;
  }
}

TEST_F(GraphicsTest, CommandsBeforeABadOneAreCarriedOut) {
  Graphics::pset(50, 50, 0);
  EXPECT_EQ(errorCodeOf([] { Graphics::draw("D4 Z"); }), kIllegalFunctionCall);
  // D4 was drawn before Z failed: 50 + 4 = 54. After an error the drawing and the point stay where
  // the last good command left them.
  EXPECT_EQ(graphicsPoint(), Point(50, 54));
}

TEST_F(GraphicsTest, PutImageOutsideTheScreenIsAnErrorAndDrawsNothing) {
  Graphics::box(0, 0, 30, 50, 9);
  const Image logo = Graphics::getImage(0, 0, 30, 50);
  ASSERT_EQ(logo.width, 31);
  ASSERT_EQ(logo.height, 51);
  Console::clear();
  // The image is 31 by 51 pixels. At x = 610 its last column would be 640, and at y = 430 its last
  // row would be 480, each one past the edge; 609 and 429 are the last positions that fit.
  for (const Point& corner : {Point{610, 0}, Point{0, 430}, Point{-1, 0}, Point{0, -1}}) {
    EXPECT_EQ(errorCodeOf([&] { Graphics::putImage(corner.first, corner.second, logo); }),
              kIllegalFunctionCall)
        << corner.first << "," << corner.second;
  }
  EXPECT_TRUE(litPoints().empty());
  Graphics::putImage(609, 429, logo);
  EXPECT_EQ(m.video().pixel(609, 429), 9);
  EXPECT_EQ(m.video().pixel(639, 479), 9);
  EXPECT_EQ(m.video().pixel(620, 440), 0);
}

TEST_F(GraphicsTest, PutImageCombinesByXorAndTwiceRestoresTheScreen) {
  for (int x = 0; x < 20; ++x) Graphics::line(x, 0, x, 19, x % 16);
  // Column x of the image has colour x % 16, so the value that each image pixel brings to the XOR
  // is known from its column.
  const Image stripes = Graphics::getImage(0, 0, 19, 19);
  Console::setColor(14);
  Console::locate(3, 3);
  Console::print({"Wivorank"}, Console::stay);
  Graphics::circle(40, 40, 12, 11);
  const std::vector<std::uint8_t> before = m.video().pixels();
  Graphics::putImage(30, 28, stripes);
  // Screen column 35 is image column 35 - 30 = 5, which has colour 5. The saved pixels are stored
  // row by row, 640 to a row.
  EXPECT_EQ(m.video().pixel(35, 30), std::uint8_t(before[30 * 640 + 35] ^ 5));
  EXPECT_NE(m.video().pixels(), before);
  // XOR with the same value twice gives back the first value, so the second put erases the image,
  // whatever was underneath.
  Graphics::putImage(30, 28, stripes);
  EXPECT_EQ(m.video().pixels(), before);
}

TEST_F(GraphicsTest, GetImageTakesCornersInEitherOrderAndRefusesOffScreenOnes) {
  Graphics::pset(3, 4, 7);
  Graphics::pset(12, 9, 8);
  const Image forward = Graphics::getImage(2, 3, 12, 9);
  EXPECT_EQ(forward.width, 11);
  EXPECT_EQ(forward.height, 7);
  // Pixel (3, 4) is one right of and one below the corner (2, 3): index 1 * 11 + 1 in rows of 11.
  EXPECT_EQ(forward.pixels[1 * 11 + 1], 7);
  EXPECT_EQ(Graphics::getImage(12, 9, 2, 3), forward);
  EXPECT_EQ(Graphics::getImage(12, 3, 2, 9), forward);
  for (const auto& [x, y] : {Point{640, 0}, Point{0, 480}, Point{-1, 5}}) {
    EXPECT_EQ(errorCodeOf([&] { Graphics::getImage(0, 0, x, y); }), kIllegalFunctionCall);
  }
}

TEST_F(GraphicsTest, EveryOperationNeedsTheGraphicsMode) {
  // A valid image at a valid place, so that the mode is the sole reason for putImage to be
  // refused.
  const Image image{1, 1, {1}};
  const std::vector<std::pair<const char*, std::function<void()>>> operations = {
      {"pset", [] { Graphics::pset(1, 1, 1); }},
      {"line", [] { Graphics::line(1, 1, 5, 5, 1); }},
      {"box", [] { Graphics::box(1, 1, 5, 5, 1); }},
      {"circle", [] { Graphics::circle(9, 9, 3, 1); }},
      {"paint", [] { Graphics::paint(1, 1, 1); }},
      {"draw", [] { Graphics::draw(""); }},
      {"getImage", [] { Graphics::getImage(0, 0, 1, 1); }},
      {"putImage", [&] { Graphics::putImage(0, 0, image); }},
  };
  // Even draw with an empty string must fail, so the mode is checked before any command is read.
  for (void (*mode)() : {&Console::setTextMode, &Console::setLowResolutionMode}) {
    mode();
    for (const auto& [name, operation] : operations)
      EXPECT_EQ(errorCodeOf(operation), kIllegalFunctionCall) << name;
    // The refused calls left no pixel behind: the number of zeros equals the number of pixels.
    EXPECT_EQ(std::count(m.video().pixels().begin(), m.video().pixels().end(), 0),
              long(m.video().pixels().size()));
  }
}

}  // namespace
}  // namespace wv
