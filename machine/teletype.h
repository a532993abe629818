#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "machine/keyboard.h"

namespace wv {

class Machine;

// DOS console output and input on the machine's screen and keyboard: characters go to the
// video's text cursor in its current colour, line input is read with echo.
class Teletype {
 public:
  static constexpr std::size_t kLineLength = 127;  // DOS's buffered input holds 127 characters

  explicit Teletype(Machine& machine) : machine_(machine) {}

  // CR to column 1, LF to the next row (scrolling at the bottom), BS one column back, TAB to
  // the next multiple of eight, BEL a short tone; every other byte is a CP437 character,
  // written at the cursor with wrapping after the last column.
  void write(std::string_view bytes);
  void put(std::uint8_t byte);
  void newLine() { write("\r\n"); }

  // Waits for a key, pumping the machine's input and never spinning. Throws PowerOff.
  KeyString readKey();

  // DOS buffered line input: typed characters are echoed, Backspace takes the last one back,
  // Escape the whole line, F3 brings back the rest of the previous line, Enter ends the line
  // (echoed as CR LF). Throws PowerOff.
  std::string readLine(std::size_t maxLength = kLineLength);

  // Takes echoed characters back (blanks them), up across a wrapped row as well.
  void rubOut(std::size_t count);

 private:
  void lineFeed();

  Machine& machine_;
  std::string previousLine_;
};

}  // namespace wv
