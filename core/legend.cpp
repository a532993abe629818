/*
 * Builds the scrolling key legend once as a long text and shows a 75-character window of it, one
 * character further on each tick. The position lives in the session, so the legend goes on where
 * it stood when another menu opens.
 */
#include "core/legend.h"

#include <cstddef>

#include "console/console.h"
#include "core/session.h"
#include "core/shell.h"

namespace wv {

std::string legendText() {
  std::string text(kLegendPart1);
  text += kLegendPart2;
  text += kLegendPart3Keys;
  text += kSmiley;
  text += kLegendCredit;
  text += kSmiley;
  text += "   ";
  text += kLegendPart1;
  return text;
}

std::optional<Step> tickLegend(Session& session) {
  session.tickerPos += 1;
  // tickerPos counts from 1 and substr from 0: position 1 shows characters 0 to 74, position 325
  // shows 324 to 398, still inside the 429.
  const auto start = std::size_t(session.tickerPos) - 1;
  Console::printAt(20, 3, 12, std::string_view(session.legendText).substr(start, kLegendWindow));
  if (session.tickerStarted == 0) {
    Console::pause(session.data.settings.messagePause);
    session.tickerStarted = 1;
  }
  // Resetting to 0 makes the next tick, which adds 1 first, start at 1.
  if (session.tickerPos >= kLegendLastStart) session.tickerPos = 0;
  // With saverOn 1 the screen saver's idle check counts here and may start the saver.
  return std::nullopt;
}

}  // namespace wv
