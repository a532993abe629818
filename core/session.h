#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/data_set.h"
#include "core/step.h"
#include "machine/runtime_error.h"

namespace wv {

// Receives a run-time error and says where the shell goes on.
using ErrorHandler = std::function<Step(Session&, const RuntimeError&)>;

// All the values the shell keeps as globals. A new run of the shell constructs it anew; a
// warm restart re-initialises it; destroying it releases the shell's memory.
struct Session {
  DataSet data;

  // Program menus and the shared screen pieces.
  double tickCount = 0;
  double tickerPos = 0;
  double tickerStarted = 0;
  double inModule = 0;
  std::int16_t idleCount = 0;
  std::string legendText;
  std::string creditLine;
  std::string pagePrompt;
  std::string curDrive, curDir, curProg;
  std::string headingMenuNo;
  std::int16_t editMenuNo = 0;
  std::int16_t searchFromMenu = 0;

  // Launch and the ways out.
  std::string accessDenied;
  std::string logFull;

  // Installation and boot management.
  double afterRebuild = 0;

  // The organiser's flags.
  double shownAddress = 0;
  double returnToSearch = 0;
  double todayCount = 0;

  ErrorHandler errorHandler;
};

}  // namespace wv
