#pragma once

#include <string>

// Services of the machine's operating system.
namespace wv::System {

// Runs the line through the machine's command interpreter and waits; its output goes to the
// screen at the text cursor. Without an interpreter every command is unknown.
void runCommand(const std::string& line);
// Today's date on the machine's clock as MM-DD-YYYY.
std::string dateText();
// The time of day on the machine's clock as hh:mm:ss (24-hour clock).
std::string timeText();

}  // namespace wv::System
