/*
 * Turns a script text into a list of events and plays them into a machine. Parsing goes line by
 * line: the verb is split off, the rest is checked according to the verb, and faults are gathered
 * so that one ScriptError carries them all. Playing is done by deliver, which is called again and
 * again and keeps its place in next_, due_ and buttonDown_. nextDue and ranOut read that same
 * state to tell a waiting machine how far it may move on and whether the script is over.
 */
#include "machine/input_script.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "machine/atomic_file.h"
#include "machine/cp437.h"
#include "machine/display/display.h"
#include "machine/machine.h"

namespace wv {
namespace {

// Upper limits for the coordinates of a mouse line. The Machine constructor sets its mouse grid to
// the same 60 by 80, so the two must change together.
constexpr int kMouseRows = 60, kMouseColumns = 80;

struct NamedKey {
  std::string_view name;
  KeyString key;
};

const std::vector<NamedKey>& namedKeys() {
  static const std::vector<NamedKey> keys = [] {
    std::vector<NamedKey> list = {
        {"Enter", "\r"},
        {"Escape", "\x1B"},
        {"Backspace", "\b"},
        {"Tab", "\t"},
        {"Space", " "},
        {"F11", extendedKey(scan::kF11)},
        {"F12", extendedKey(scan::kF12)},
        {"Up", extendedKey(scan::kUp)},
        {"Down", extendedKey(scan::kDown)},
        {"Left", extendedKey(scan::kLeft)},
        {"Right", extendedKey(scan::kRight)},
        {"Home", extendedKey(scan::kHome)},
        {"End", extendedKey(scan::kEnd)},
        {"PgUp", extendedKey(scan::kPgUp)},
        {"PgDn", extendedKey(scan::kPgDn)},
        {"Ins", extendedKey(scan::kIns)},
        {"Del", extendedKey(scan::kDel)},
    };
    // NamedKey holds only a view of its name, so these strings are static to live as long as the
    // list that points at them.
    static const std::array<std::string, 10> functionKeys = {"F1", "F2", "F3", "F4", "F5",
                                                             "F6", "F7", "F8", "F9", "F10"};
    // F1 to F10 have consecutive scan codes, 59 to 68, so i = 9 gives F10. F11 and F12 (133 and
    // 134) lie outside that run and are listed above.
    for (int i = 0; i < 10; ++i) list.push_back({functionKeys[i], extendedKey(scan::kF1 + i)});
    return list;
  }();
  return keys;
}

// The four-iterator std::equal compares lengths too, so a mere prefix does not match. The casts
// are needed because std::tolower is undefined for negative values, which bytes above 127 become
// where char is signed.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// from_chars skips no leading blanks and takes no plus sign, and the test of `end` refuses
// trailing text. So "12x", an empty text and a number too large for the type all give nullopt.
template <class Number>
std::optional<Number> parseNumber(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// CP437 text from UTF-8, with a message naming what is wrong.
std::string toCp437(std::string_view utf8) {
  std::string out;
  // The loop header has no step because decodeUtf8 itself moves pos past the character it has
  // read.
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::optional<char32_t> character = decodeUtf8(utf8, pos);
    if (!character) throw std::invalid_argument("the text is not valid UTF-8");
    const std::optional<std::uint8_t> code = unicodeToCp437(*character);
    if (!code) {
      std::string shown;
      appendUtf8(shown, *character);
      throw std::invalid_argument(fmt::format("\"{}\" (U+{:04X}) has no code in code page 437",
                                              shown, unsigned(*character)));
    }
    out += char(*code);
  }
  return out;
}

// Tries the fixed names first, then Ctrl+ and Alt+, and last a single character. A name that fits
// none of them throws std::invalid_argument, which InputScript::parse turns into a message with
// the line number.
KeyString parseKeyName(std::string_view name) {
  for (const NamedKey& named : namedKeys()) {
    if (equalsIgnoringCase(name, named.name)) return named.key;
  }
  if (startsWithIgnoringCase(name, "Ctrl+") && name.size() == 6) {
    const char letter = char(std::toupper(static_cast<unsigned char>(name[5])));
    // Control codes count from 1, so Ctrl+C gives 'C' - 'A' + 1 = 3. Ctrl+ with anything but a
    // letter falls through and ends as an unknown key name.
    if (letter >= 'A' && letter <= 'Z') return KeyString(1, char(letter - 'A' + 1));
  }
  if (startsWithIgnoringCase(name, "Alt+")) {
    const std::optional<int> code = parseNumber<int>(name.substr(4));
    // Code 0 is refused along with the rest of the range, as a NUL byte marks the start of an
    // extended key.
    if (!code || *code < 1 || *code > 255)
      throw std::invalid_argument(
          fmt::format("\"{}\": Alt+ takes a character code from 1 to 255", name));
    return KeyString(1, char(*code));
  }
  // A single character names itself.
  std::size_t pos = 0;
  // Reaching the end of the name after one decoded character proves that there was exactly one,
  // whatever its length in bytes: "Ü" takes two bytes and passes, "ab" stops at 1 and does not.
  if (decodeUtf8(name, pos) && pos == name.size()) return toCp437(name);
  throw std::invalid_argument(fmt::format("unknown key name \"{}\"", name));
}

// The verb, and the rest of the line after the blanks that follow it.
std::pair<std::string_view, std::string_view> splitVerb(std::string_view line) {
  // Both searches give npos when they find nothing. The min turns that into the end of the line,
  // since substr throws for a start beyond the size; a lone verb thus gets an empty rest.
  const std::size_t verbEnd = std::min(line.find_first_of(" \t"), line.size());
  const std::size_t restStart = std::min(line.find_first_not_of(" \t", verbEnd), line.size());
  return {line.substr(0, verbEnd), line.substr(restStart)};
}

// The words are views into `text`, which has to outlive them.
std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> result;
  for (std::size_t pos = 0;;) {
    pos = text.find_first_not_of(" \t", pos);
    if (pos == std::string_view::npos) return result;
    const std::size_t end = std::min(text.find_first_of(" \t", pos), text.size());
    result.push_back(text.substr(pos, end - pos));
    pos = end;
  }
}

// Dropping \r as well lets scripts with CRLF line ends parse like those with plain newlines.
std::string_view trimmed(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t\r");
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t\r") - start + 1);
}

int parseMouseCoordinate(std::string_view text, int limit, std::string_view what) {
  const std::optional<int> value = parseNumber<int>(text);
  if (!value || *value < 1 || *value > limit)
    throw std::invalid_argument(
        fmt::format("mouse {} \"{}\" is not a number from 1 to {}", what, text, limit));
  return *value;
}

InputScript::Event::Action parseMouseAction(std::string_view text) {
  using Action = InputScript::Event::Action;
  if (equalsIgnoringCase(text, "left")) return Action::Left;
  if (equalsIgnoringCase(text, "right")) return Action::Right;
  if (equalsIgnoringCase(text, "move")) return Action::Move;
  throw std::invalid_argument(
      fmt::format("mouse action \"{}\" is none of left, right, move", text));
}

void expectWordCount(const std::vector<std::string_view>& arguments, std::size_t count,
                     std::string_view form) {
  if (arguments.size() != count) throw std::invalid_argument(fmt::format("expected \"{}\"", form));
}

// The events of one line (a text line gives one key per character).
std::vector<InputScript::Event> parseLine(std::string_view line) {
  using Event = InputScript::Event;
  // Verbs must match in lower case, unlike key names and mouse actions.
  const auto [verb, rest] = splitVerb(line);
  std::vector<Event> events;
  if (verb == "text") {
    if (rest.empty()) throw std::invalid_argument("expected \"text TEXT\"");
    // The whole text is converted before the first event is made, so a single character without a
    // code rejects the complete line. The rest is not split into words here, which keeps the
    // blanks inside it as keys.
    for (const char code : toCp437(rest)) {
      Event key;
      key.key = KeyString(1, code);
      events.push_back(std::move(key));
    }
    return events;
  }
  const std::vector<std::string_view> arguments = words(rest);
  Event event;
  if (verb == "key") {
    expectWordCount(arguments, 1, "key NAME");
    event.key = parseKeyName(arguments[0]);
  } else if (verb == "mouse") {
    expectWordCount(arguments, 3, "mouse ROW COL left|right|move");
    event.kind = Event::Kind::Mouse;
    event.row = parseMouseCoordinate(arguments[0], kMouseRows, "row");
    event.col = parseMouseCoordinate(arguments[1], kMouseColumns, "column");
    event.action = parseMouseAction(arguments[2]);
  } else if (verb == "wait") {
    expectWordCount(arguments, 1, "wait SECONDS");
    const std::optional<double> seconds = parseNumber<double>(arguments[0]);
    // from_chars reads "inf" and "nan" as valid doubles, hence the isfinite test: an infinite due
    // time would hold up the script for good.
    if (!seconds || !std::isfinite(*seconds) || *seconds < 0)
      throw std::invalid_argument(
          fmt::format("\"{}\" is not a number of seconds (0 or more)", arguments[0]));
    event.kind = Event::Kind::Wait;
    event.seconds = *seconds;
  } else if (verb == "screen" || verb == "png") {
    // Everything after the verb is the path, so it may contain blanks without quotes.
    if (rest.empty()) throw std::invalid_argument(fmt::format("expected \"{} PATH\"", verb));
    event.kind = verb == "screen" ? Event::Kind::Screen : Event::Kind::Png;
    event.path = std::filesystem::path(std::string(rest));
  } else {
    throw std::invalid_argument(fmt::format("unknown event \"{}\"", verb));
  }
  events.push_back(std::move(event));
  return events;
}

// Adds the file name to the failure. The exception leaves through deliver and so reaches whoever
// pumps the machine's input.
void writeScreenFile(const std::filesystem::path& file, const std::string& text) {
  try {
    replaceFileAtomically(file, text);
  } catch (const std::system_error& error) {
    throw std::runtime_error(
        fmt::format("cannot write the screen to {}: {}", file.string(), error.code().message()));
  }
}

}  // namespace

// The line is the first bad one of the script, or 0 when the file could not be read.
ScriptError::ScriptError(int line, const std::string& message)
    : std::runtime_error(message), line_(line) {}

InputScript InputScript::parse(std::string_view text) {
  InputScript script;
  std::vector<std::string> problems;
  int firstBadLine = 0;
  int number = 0;
  // The loop also runs for start == size, which covers an empty text and the empty piece after a
  // final newline; both are skipped. After the last piece start is size + 1 and the loop ends.
  // Counting in the header makes `continue` count blank and comment lines too, so reported numbers
  // match the file.
  for (std::size_t start = 0; start <= text.size(); ++number) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = trimmed(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line.front() == '#') continue;
    try {
      // parseLine returns its events only when the whole line is good, so a bad line adds none.
      for (Event& event : parseLine(line)) {
        event.line = number + 1;
        script.events_.push_back(std::move(event));
      }
    } catch (const std::invalid_argument& problem) {
      // Parsing goes on after a bad line so that one run reports every fault; only the first line
      // number is kept apart for the exception.
      if (problems.empty()) firstBadLine = number + 1;
      problems.push_back(fmt::format("line {}: {}", number + 1, problem.what()));
    }
  }
  if (!problems.empty()) {
    std::string message;
    for (const std::string& problem : problems) message += (message.empty() ? "" : "\n") + problem;
    throw ScriptError(firstBadLine, message);
  }
  return script;
}

InputScript InputScript::load(const std::filesystem::path& file) {
  // Streams do not say why they failed, so the message below uses errno. Clearing it first keeps
  // an earlier, unrelated error out of that message.
  errno = 0;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  // Inserting an empty file sets the fail bit of `text`, not of `in`, so an empty script loads as
  // one without events.
  if (in) text << in.rdbuf();
  if (!in || in.bad())
    throw ScriptError(0, fmt::format("{}: cannot read the script: {}", file.string(),
                                     std::generic_category().message(errno)));
  try {
    return parse(text.str());
  } catch (const ScriptError& error) {
    throw ScriptError(error.line(), fmt::format("{}: {}", file.string(), error.what()));
  }
}

// Hands over at most one key or mouse action per call, then returns so that the program can react.
// Waits and picture or text files do not use up the call. Script time starts at the first call,
// not at loading.
void InputScript::deliver(Machine& machine) {
  if (!started_) {
    started_ = true;
    due_ = machine.now();
  }
  Mouse& mouse = machine.mouse();
  if (buttonDown_) {
    // The button of a click comes up at the delivery after the one that put it down.
    mouse.setButton(MouseButton::Left, false);
    // Only the fact of a press is remembered, not which button it was, so both are released.
    // Returning at once lets the program see the button up before the next event.
    mouse.setButton(MouseButton::Right, false);
    buttonDown_ = false;
    return;
  }
  // Every event waits until the program has taken the keys before it.
  while (next_ < events_.size() && !machine.keyboard().waiting() && machine.now() >= due_) {
    // The place moves on before the event acts, so a file event that throws is not repeated at the
    // next call.
    const Event& event = events_[next_++];
    switch (event.kind) {
      case Event::Kind::Wait:
        // Counted from the moment the wait is reached: "wait 2" reached at 10.5 stops the loop
        // until 12.5, while "wait 0" lets the next event follow in this call.
        due_ = machine.now() + event.seconds;
        break;
      case Event::Kind::Key:
        // The loop condition has just found the buffer empty, so this push cannot be refused for
        // lack of room.
        machine.keyboard().push(event.key);
        return;
      case Event::Kind::Mouse:
        mouse.moveTo(event.row, event.col);
        if (event.action != Event::Action::Move) {
          mouse.setButton(
              event.action == Event::Action::Left ? MouseButton::Left : MouseButton::Right, true);
          buttonDown_ = true;
        }
        return;
      case Event::Kind::Screen:
        writeScreenFile(event.path, screenText(machine));
        break;
      case Event::Kind::Png:
        machine.display().screenshot(machine, event.path);
        break;
    }
  }
}

bool InputScript::ranOut(Machine& machine) const {
  // A wait at the end still lets the program run for its time.
  return powerOffAtEnd_ && finished() && machine.now() >= due_ && !machine.keyboard().waiting();
}

// Returns the present time when deliver has work at once: its first call, or a button to release.
// Infinity means that time alone changes nothing, because the program must first take a key or the
// script is over.
double InputScript::nextDue(Machine& machine) const {
  if (!started_ || buttonDown_) return machine.now();
  const double never = std::numeric_limits<double>::infinity();
  if (machine.keyboard().waiting()) return never;
  // A wait at the end of the script still counts as due, so that a virtual clock can reach the
  // time at which ranOut becomes true.
  if (next_ >= events_.size()) return due_ > machine.now() ? due_ : never;
  return due_;
}

std::string screenText(Machine& machine) {
  const Video& video = machine.video();
  std::string text;
  for (int row = 1; row <= video.rows(); ++row) {
    std::string line;
    for (int col = 1; col <= video.columns(); ++col) {
      const Cell& cell = video.cell(row, col);
      appendUtf8(line, cell.drawnOver ? U' ' : cp437ToUnicode(cell.ch));
    }
    // For a row of blanks find_last_not_of gives npos; adding 1 wraps to 0 and the whole line is
    // erased.
    line.erase(line.find_last_not_of(' ') + 1);
    text += line;
    text += '\n';
  }
  return text;
}

}  // namespace wv
