#pragma once

#include <cstdint>
#include <string_view>

#include "machine/video.h"

namespace wv {

// Teletype output at the video's text cursor in its current colour: the layout rules that
// `Console::print` and the line editor share.
class TextWriter {
 public:
  explicit TextWriter(Video& video) : video_(video) {}

  // Writes one item: first to the next row when it does not fit into the rest of this one
  // (unless it is longer than a whole row), then character by character.
  void writeItem(std::string_view text);
  // Writes one character and moves on, to the next row after the last column.
  void writeCharacter(std::uint8_t ch);
  // Pads with blanks to the next print zone (columns 1 + 14k that leave a whole zone on the
  // row: 15, 29, 43, 57 on 80 columns); beyond the last one, moves to the next row instead.
  void advanceToZone();
  // Column 1 of the next row; from the bottom row the screen scrolls up.
  void newLine();
  // Moves back over the character written last and blanks it; the cursor stays there.
  void eraseBack();

 private:
  Video& video_;
};

}  // namespace wv
