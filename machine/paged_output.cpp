/*
 * Counts lines and asks for a key before the line that would overflow the page, so output that
 * just fills the page ends without a stop.
 */
#include "machine/paged_output.h"

#include "machine/dos_messages.h"
#include "machine/teletype.h"

namespace wv {

// One row stays free for the prompt: 25 rows give 24 lines a page.
PagedOutput::PagedOutput(CommandOutput& out, Teletype& console, bool paging, int screenRows)
    : out_(out),
      console_(console),
      paging_(paging && out.toScreen()),
      linesPerPage_(std::max(1, screenRows - 1)) {}

void PagedOutput::line(std::string_view text) {
  if (paging_ && linesShown_ == linesPerPage_) {
    out_.write(kPressAnyKey);
    console_.readKey();
    out_.line();
    linesShown_ = 0;
  }
  out_.line(text);
  ++linesShown_;
}

}  // namespace wv
