/*
 * Interprets turtle command text and turns it into line and paint calls. The Turtle walks once
 * through its text: run takes a letter, command picks the action, and the argument readers advance
 * the shared pos_. Position, colour and angle are kept in the machine's DrawingState, so they
 * carry over to the next draw call.
 */
#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

#include "console/drawing_state.h"
#include "console/graphics.h"
#include "console/graphics_support.h"
#include "machine/runtime_error.h"

namespace wv {
namespace {

[[noreturn]] void badCommand(const std::string& what) {
  raiseError(kIllegalFunctionCall, "turtle command: " + what);
}

// The turtle's moves that go in a fixed direction: down, up, left, right and the diagonals.
bool directionOf(char letter, int& dx, int& dy) {
  // Screen rows count downwards, so a positive dy moves down. Diagonals step the full count on
  // both axes: E5 goes 5 right and 5 up at angle 0.
  switch (letter) {
    case 'D':
      dx = 0, dy = 1;
      return true;
    case 'U':
      dx = 0, dy = -1;
      return true;
    case 'L':
      dx = -1, dy = 0;
      return true;
    case 'R':
      dx = 1, dy = 0;
      return true;
    case 'E':
      dx = 1, dy = -1;
      return true;
    case 'F':
      dx = 1, dy = 1;
      return true;
    case 'G':
      dx = -1, dy = 1;
      return true;
    case 'H':
      dx = -1, dy = -1;
      return true;
    default:
      return false;
  }
}

// Runs one command text of the turtle language.
class Turtle {
 public:
  explicit Turtle(std::string_view commands) {
    // Blanks are dropped before parsing, even inside a number, so "1 2" reads as 12.
    for (const char c : commands)
      if (c != ' ' && c != '\t' && c != '\n') text_ += c;
  }

  void run() {
    while (pos_ < text_.size())
      command(char(std::toupper(static_cast<unsigned char>(text_[pos_++]))));
  }

 private:
  void command(char letter) {
    int dx = 0, dy = 0;
    if (directionOf(letter, dx, dy)) {
      // The count is required, so a lone "D" is an error. A negative one reverses the direction:
      // "D-5" goes up at angle 0.
      const double n = number();
      moveBy(dx * n, dy * n);
      return;
    }
    switch (letter) {
      case 'M':
        return move();
      case 'T':
        return turn();
      case 'C': {
        drawingState().turtleColor = std::uint8_t(roundCoordinate(number()) & 15);
        return;
      }
      case 'P': {
        const int fill = roundCoordinate(number());
        comma();
        // Both numbers are read before painting starts, so a bad border leaves the screen
        // unchanged.
        const int border = roundCoordinate(number());
        Graphics::paint(drawingState().pointX, drawingState().pointY, fill, border);
        return;
      }
      default:
        badCommand(std::string("unknown letter ") + letter);
    }
  }

  // "M" x "," y moves to (x, y); with a sign before x the move is relative and turned.
  void move() {
    // Has to look before signedTwice consumes the sign. Only x decides: "M+5,3" is relative, but
    // "M5,-3" is the absolute point (5,-3).
    const bool relative = peekSign();
    const double x = signedTwice();
    comma();
    const double y = signedTwice();
    if (relative) {
      moveBy(x, y);
    } else {
      lineTo(roundCoordinate(x), roundCoordinate(y));
    }
  }

  void turn() {
    if (pos_ >= text_.size() || std::toupper(static_cast<unsigned char>(text_[pos_])) != 'A')
      badCommand("T without A");
    ++pos_;
    const double angle = number();
    if (angle < -360 || angle > 360) badCommand("angle out of range");
    // The angle replaces the previous one and does not add to it; a full turn either way is stored
    // as 0.
    drawingState().turtleAngle = std::fabs(angle) == 360 ? 0 : angle;
  }

  void moveBy(double dx, double dy) {
    const DrawingState& state = drawingState();
    const double a = state.turtleAngle * std::numbers::pi / 180;
    // Turns the move counterclockwise as seen on the screen: at 90 degrees (10, 0) becomes (0,
    // -10), straight up. Rounding also removes the tiny remainder that cos leaves at 90 degrees.
    const int x = roundCoordinate(dx * std::cos(a) + dy * std::sin(a));
    const int y = roundCoordinate(dy * std::cos(a) - dx * std::sin(a));
    // Each offset fits 16 bits by now, but the sum may not, so it is range-checked again.
    lineTo(roundCoordinate(double(state.pointX) + x), roundCoordinate(double(state.pointY) + y));
  }

  void lineTo(int x, int y) {
    const DrawingState& state = drawingState();
    // Graphics::line leaves the graphics point at the line's end, and that is what moves the
    // turtle.
    Graphics::line(state.pointX, state.pointY, x, y, state.turtleColor);
  }

  void comma() {
    if (pos_ >= text_.size() || text_[pos_] != ',') badCommand("missing comma");
    ++pos_;
  }

  bool peekSign() const {
    return pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-');
  }

  // A sign before a number that may carry its own sign: "--5" is 5.
  double signedTwice() {
    double sign = 1;
    if (peekSign()) sign = text_[pos_++] == '-' ? -1 : 1;
    return sign * number();
  }

  // An optional sign, digits and an optional decimal part.
  double number() {
    const std::size_t start = pos_;
    if (peekSign()) ++pos_;
    // The sign is kept out of the parsed range because from_chars does not accept a plus.
    const std::size_t digitsStart = pos_;
    while (pos_ < text_.size() &&
           (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.'))
      ++pos_;
    double value = 0;
    const char* first = text_.data() + digitsStart;
    const char* last = text_.data() + pos_;
    // The loop above gathers any run of digits and points. For "1.2.3" parsing stops after "1.2",
    // so end differs from last and the text is rejected.
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::fixed);
    if (first == last || error != std::errc{} || end != last) badCommand("number expected");
    // An empty number was rejected above, so start is a valid index here.
    return text_[start] == '-' ? -value : value;
  }

  std::string text_;
  std::size_t pos_ = 0;
};

}  // namespace

void Graphics::draw(std::string_view commands) {
  // Called for its mode check alone, so that even an empty text or a mere colour change raises the
  // error outside the graphics mode.
  graphicsVideo();
  Turtle(commands).run();
}

}  // namespace wv
