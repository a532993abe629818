/*
 * Carries out small DOS utilities as functions that take a command context, read its argument text
 * and answer through its output. What they change or query is reached through the context's
 * machine, apart from the disk flusher, which is shared. Wrong parameters end a utility with a
 * message and not with an exception.
 */
#include <fmt/format.h>

#include <charconv>

#include "machine/builtin_commands.h"
#include "machine/command_line.h"
#include "machine/debug_utility.h"
#include "machine/disk_flusher.h"
#include "machine/display/display.h"
#include "machine/dos_messages.h"
#include "machine/machine.h"

// The small utilities: the disk cache, the console mode, the keyboard layout, DEFRAG, DEBUG.
namespace wv {
namespace {

// Both ends of each range are accepted.
constexpr int kMinRate = 1, kMaxRate = 32, kMinDelay = 1, kMaxDelay = 4;

// The whole text must be one decimal number that fits an int. Empty text, trailing characters as
// in "32x", a leading plus sign and overflow all give no value.
std::optional<int> numberValue(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

void smartdrvUtility(CommandContext& context) {
  const Drives& drives = context.machine.drives();
  std::vector<std::filesystem::path> folders;
  // Only mounted drives have a folder to hand to the flusher.
  for (char drive = 'A'; drive <= 'Z'; ++drive) {
    if (drives.mounted(drive)) folders.push_back(drives.hostFolder(drive));
  }
  diskFlusher().request(folders);
  const std::string_view text = argumentText(context.arguments);
  // Any argument text silences the message; the flush has been requested either way.
  if (text.empty()) context.say("Alle Daten des Cache wurden auf die Datentr\x84ger geschrieben.");
}

void modeUtility(CommandContext& context) {
  const std::vector<std::string> words = splitArguments(argumentText(context.arguments));
  // CON is the one device handled, in upper or lower case.
  if (words.empty() || dosUpper(words.front()) != "CON") {
    return context.say(words.empty() ? std::string(kMissingParameter)
                                     : fmt::format("{} - {}", kInvalidParameter, words.front()));
  }
  if (words.size() == 1) {
    context.say();
    context.say("Status f\x81r Ger\x84t CON:");
    context.say("----------------------");
    context.say(fmt::format("Spalten={}", context.machine.video().columns()));
    context.say(fmt::format("Zeilen={}", context.machine.video().rows()));
    return;
  }
  // Both settings are collected first, so a bad word later in the line leaves the key repeat as it
  // was. A setting given twice takes its last value.
  std::optional<int> rate, delay;
  for (std::size_t i = 1; i < words.size(); ++i) {
    const std::string word = dosUpper(words[i]);
    const std::size_t equals = word.find('=');
    // Without an equals sign, find gives npos and the key is the whole word; the value then stays
    // empty and the word is refused.
    const std::string key = word.substr(0, equals);
    const std::optional<int> value = equals == std::string::npos
                                         ? std::nullopt
                                         : numberValue(std::string_view(word).substr(equals + 1));
    // For "RATE=32" the key is RATE and the value 32, which is just within range; "RATE=33" falls
    // through to the error branch.
    if (key == "RATE" && value && *value >= kMinRate && *value <= kMaxRate) {
      rate = value;
    } else if (key == "DELAY" && value && *value >= kMinDelay && *value <= kMaxDelay) {
      delay = value;
    } else {
      return context.say(fmt::format("{} - {}", kInvalidParameter, words[i]));
    }
  }
  // Neither setting has a default here: "CON RATE=32" alone ends with this message.
  if (!rate || !delay) {
    return context.say("Wiederholrate und Verz\x94gerung m\x81ssen zusammen angegeben werden");
  }
  context.machine.display().setKeyRepeat(*rate, *delay);
}

void keybUtility(CommandContext& context) {
  // The machine's keyboard layout is the host's; the setting is taken and changes nothing.
  if (argumentText(context.arguments).empty()) {
    context.say("Aktueller Tastaturcode: GR  Zeichensatztabelle: 437");
  }
}

void defragUtility(CommandContext& context) {
  context.say(kBadCommand);
}

void debugUtility(CommandContext& context) {
  runDebug(context.machine.drives(), context.streams, argumentText(context.arguments));
}

}  // namespace wv
