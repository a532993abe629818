#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>

#include "console/case_mapping.h"
#include "console/number_text.h"
#include "machine/keyboard.h"

// The screen, keyboard and speaker services of the machine bound by the current MachineScope.
// Rows and columns count from 1; colours are the indices 0-15; texts are CP437 bytes.
namespace wv::Console {

// Modes: each clears the screen, puts the cursor at row 1 column 1 in colour 15, makes
// palette entry 0 black and resets the drawing state.
void setGraphicsMode();       // 640 x 480, 80 x 30 cells of 8 x 16
void setTextMode();           // 80 x 25
void setLowResolutionMode();  // 320 x 200, 40 x 25 cells of 8 x 8
// Fills the screen with colour 0, cursor to row 1 column 1, graphics point to the middle.
void clear();

// The current colour becomes fg AND 15; with bg, palette entry 0 becomes bg AND 63, which
// recolours every pixel of index 0 at once.
void setColor(int fg);
void setColor(int fg, int bg);
// Moves the text cursor; outside the current grid it is run-time error 5.
void locate(int row, int col);

// What follows the last item of a print.
enum class End { Newline, Stay };
inline constexpr End newline = End::Newline;
inline constexpr End stay = End::Stay;

// Between two items: pads to the next print zone.
struct ZoneSeparator {};
inline constexpr ZoneSeparator zone{};

// A number printed with a chosen precision: `Console::Number{x, Precision::Double}`.
struct Number {
  double value;
  Precision precision = Precision::Single;
};

// One piece of a print: a text (kept as a view, so it must outlive the call, which every
// temporary in the call's own expression does), a number, or a zone separator. Items follow
// each other directly unless a zone separator stands between them.
class Item {
 public:
  enum class Kind { Text, Number, Zone };

  Item(std::string_view text) : kind_(Kind::Text), text_(text) {}
  Item(const char* text) : kind_(Kind::Text), text_(text) {}
  Item(const std::string& text) : kind_(Kind::Text), text_(text) {}
  template <class T>
  requires(std::integral<T> || std::floating_point<T>) &&
      (!std::same_as<T, char>)&&(!std::same_as<T, bool>)Item(T number)
      : kind_(Kind::Number),
  number_{double(number)} {}
  Item(Number number) : kind_(Kind::Number), number_(number) {}
  Item(ZoneSeparator) : kind_(Kind::Zone) {}
  // A single char is ambiguous (a character or its code): pass a text instead.
  Item(char) = delete;

  Kind kind() const { return kind_; }
  std::string_view text() const { return text_; }
  Number number() const { return number_; }

 private:
  Kind kind_;
  std::string_view text_;
  Number number_{0};
};

// Writes the items at the cursor in the current colour. Before each item that does not fit
// into the rest of the row (and is no longer than a row) the cursor moves to the next row;
// after the last column it goes on at column 1 of the next row; leaving the bottom row
// scrolls the screen up. Numbers are written as formatNumber gives them.
//   Console::print({"Summe:", Console::zone, total}, Console::newline);
void print(std::initializer_list<Item> items, End end);
// The most common call: locate, set the colour, print the text and stay.
void printAt(int row, int col, int color, std::string_view text);
void printAt(int row, int col, int color, std::initializer_list<Item> items);

// The next key if one is waiting, else the empty string at once. Extended keys are a NUL
// followed by the scan code.
KeyString readKey();
// Whether a key is waiting; it stays in the buffer.
bool keyWaiting();

// The line editor: writes the prompt at the cursor, collects up to 255 typed characters
// (echoed, or as "*" when masked) until Enter, then moves to column 1 of the next row.
// Backspace and cursor left take back the last character, Escape all of them.
std::string inputLine(std::string_view prompt = {}, bool masked = false);
// Edits a line (after the prompt and, with `question`, "? ") and returns the number at its
// start, leading blanks skipped: optional sign, digits, decimal point; 0 when there is none.
double inputNumber(std::string_view prompt = {}, bool question = false);
// As inputNumber, but returns the text after leading blanks: up to the next double quote
// when it starts with one, else up to (not including) the first comma.
std::string inputText(std::string_view prompt = {}, bool question = false);

// Waits seconds x 18.2065 clock ticks, rounded half to even; keys typed meanwhile stay
// buffered.
void pause(double seconds);
// Queues a tone of hz (37-32767, else run-time error 5) for `ticks` clock ticks (counted in
// 1/32 tick, 0-65535) and returns at once, waiting only while the queue is full. A duration
// of 0 stops the sound and empties the queue.
void sound(int hz, double ticks);
// 800 Hz for 4.5 clock ticks, then a wait of 8 ticks so that two beeps sound as two.
void beep();

}  // namespace wv::Console
