/*
 * Plays the farewell and then either ends the program or, after a denied access, passes control to
 * bootConfiguration. denyAccess only marks the session and takes the same path; the mark is tested
 * after the circles, so both cases draw them.
 */
#include <cmath>
#include <string>

#include "console/console.h"
#include "console/graphics.h"
#include "console/random.h"
#include "console/system.h"
#include "core/session.h"
#include "core/shell.h"
#include "setup/setup.h"

namespace wv {
namespace {

struct Tone {
  int hz;
  double ticks;
};
constexpr Tone kFarewellTones[] = {{200, 0.6}, {400, 0.8},  {600, 1},
                                   {800, 1.2}, {1000, 1.4}, {1200, 1.8}};

// 300 outlines in random colours, each 2 pixels smaller than the one before and one pixel
// further up and to the left, until they shrink to nothing.
void drawFarewellCircles() {
  // The size x + y - 0.1 starts at 559.9 and loses 2 a turn, because both coordinates drop by 1.
  double x = 320, y = 240;
  for (int i = 0; i < 300; ++i) {
    const int color = int(std::nearbyint(std::fabs(15 * Random::next())));
    Graphics::circle(x, y + 0.1, x + y - 0.1, color);
    x -= 1;
    y -= 1;
  }
}

}  // namespace

Step exitSequence(Session& session) {
  settleInput();
  Console::setColor(15, 0);
  Console::clear();
  System::runCommand("smartdrv/c/q");
  const Settings& settings = session.data.settings;
  if (settings.exitTonesOn == 1) {
    for (const Tone& tone : kFarewellTones) Console::sound(tone.hz, tone.ticks);
  }
  drawFarewellCircles();
  // A denial returns a further step instead of an end, so the program goes on after the message.
  if (session.accessDenied == "1") {
    Console::printAt(15, 23, 15, " Berechtigung wird nicht gegeben! ");
    Console::pause(settings.messagePause);
    return Step::to([](Session& s) { return bootConfiguration(s, '1'); });
  }
  Console::printAt(15, 25, 15, " Thanks for use Wivorank V6.5 ");
  Console::pause(settings.exitPause);
  System::runCommand("cd\\");
  return Step::end(ExitProgram{});
}

Step denyAccess(Session& session) {
  // Has to be set before the call, which reads it to choose its ending.
  session.accessDenied = std::string("1");
  return exitSequence(session);
}

}  // namespace wv
