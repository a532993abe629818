#pragma once

#include <string_view>

#include "machine/command_streams.h"

namespace wv {

class Teletype;

// Line output that, when asked to and when it goes to the screen, stops after each screen full
// with "Weiter mit beliebiger Taste . . ." until a key is pressed.
class PagedOutput {
 public:
  PagedOutput(CommandOutput& out, Teletype& console, bool paging, int screenRows);

  void line(std::string_view text = {});

 private:
  CommandOutput& out_;
  Teletype& console_;
  bool paging_;
  int linesPerPage_;
  int linesShown_ = 0;
};

}  // namespace wv
