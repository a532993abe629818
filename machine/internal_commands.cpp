/*
 * Maps command names to functions and implements the short commands for the screen, the
 * environment and pausing. findInternalCommand and findUtility search two separate tables and
 * return a function for the caller to run with a CommandContext, through which it gets its
 * arguments and writes its output. Names are compared exactly, so they must already be in upper
 * case.
 */
#include "machine/internal_commands.h"

#include <array>
#include <utility>

#include "machine/builtin_commands.h"
#include "machine/command_line.h"
#include "machine/dos_environment.h"
#include "machine/dos_messages.h"
#include "machine/machine.h"
#include "machine/teletype.h"

namespace wv {
namespace {

using NamedCommand = std::pair<std::string_view, CommandFunction>;

// The array size must follow the entries: one too many does not compile, and a spare slot would
// hold an empty name with a null function. REM and BREAK do nothing but are listed so that they
// are found as commands.
constexpr std::array<NamedCommand, 20> kInternalCommands = {{
    {"CD", changeDirectoryCommand},
    {"CHDIR", changeDirectoryCommand},
    {"MD", makeDirectoryCommand},
    {"MKDIR", makeDirectoryCommand},
    {"RD", removeDirectoryCommand},
    {"RMDIR", removeDirectoryCommand},
    {"DEL", deleteCommand},
    {"ERASE", deleteCommand},
    {"TYPE", typeCommand},
    {"DIR", directoryCommand},
    {"CLS", clearScreenCommand},
    {"VER", versionCommand},
    {"SET", setCommand},
    {"PATH", pathCommand},
    {"PROMPT", promptCommand},
    {"PAUSE", pauseCommand},
    {"DATE", dateCommand},
    {"TIME", timeCommand},
    {"REM", [](CommandContext&) {}},
    {"BREAK", [](CommandContext&) {}},
}};

constexpr std::array<NamedCommand, 8> kUtilities = {{
    {"ATTRIB", attribUtility},
    {"SMARTDRV", smartdrvUtility},
    {"MODE", modeUtility},
    {"KEYB", keybUtility},
    {"DEFRAG", defragUtility},
    {"DEBUG", debugUtility},
    {"MEM", memUtility},
    {"CHKDSK", chkdskUtility},
}};

template <std::size_t N>
CommandFunction lookUp(const std::array<NamedCommand, N>& table, std::string_view name) {
  for (const auto& [known, function] : table) {
    if (known == name) return function;
  }
  return nullptr;
}

}  // namespace

CommandFunction findInternalCommand(std::string_view name) {
  return lookUp(kInternalCommands, name);
}

CommandFunction findUtility(std::string_view name) {
  return lookUp(kUtilities, name);
}

// Removes the whole run of leading delimiters, not just one, but leaves those further in: " ,=A=B"
// becomes "A=B".
std::string_view argumentText(std::string_view arguments) {
  while (!arguments.empty() &&
         std::string_view(" \t,;=").find(arguments.front()) != std::string_view::npos) {
    arguments.remove_prefix(1);
  }
  return trimBlanks(arguments);
}

void clearScreenCommand(CommandContext& context) {
  Video& video = context.machine.video();
  video.fill(0);
  video.cursorRow = 1;
  video.cursorCol = 1;
}

void versionCommand(CommandContext& context) {
  context.say();
  context.say("MS-DOS Version " + context.machine.settings().dosVersion);
  context.say();
}

void setCommand(CommandContext& context) {
  const std::string_view text = argumentText(context.arguments);
  if (text.empty()) {
    for (const auto& [name, value] : context.environment.entries()) context.say(name + "=" + value);
    return;
  }
  // Without an "=" the position is npos and substr takes the whole text as the name; the test
  // below then reports a syntax error. Only the first "=" divides, so "A=B=C" sets A to "B=C".
  const std::size_t equals = text.find('=');
  const std::string_view name = trimBlanks(text.substr(0, equals));
  if (equals == std::string_view::npos || name.empty()) return context.say(kSyntaxError);
  context.environment.set(name, text.substr(equals + 1));
}

void pathCommand(CommandContext& context) {
  // ";" is the value that clears the path, not a delimiter here.
  std::string_view text = trimBlanks(context.arguments);
  // One leading "=" is dropped so that "PATH=C:\DOS" and "PATH C:\DOS" set the same value.
  if (text.starts_with('=')) text = trimBlanks(text.substr(1));
  if (text.empty()) {
    const std::optional<std::string> path = context.environment.get("PATH");
    return context.say(path ? "PATH=" + *path : std::string("Kein Pfad"));
  }
  context.environment.set("PATH", text == ";" ? std::string() : dosUpper(text));
}

// Without an argument PROMPT is set to an empty text, not shown.
void promptCommand(CommandContext& context) {
  context.environment.set("PROMPT", argumentText(context.arguments));
}

// The message goes to the command's output stream, but the key comes from the console. Which key
// it was does not matter, and the line is ended only after it.
void pauseCommand(CommandContext& context) {
  context.streams.out.write(kPressAnyKey);
  context.console.readKey();
  context.streams.out.line();
}

}  // namespace wv
