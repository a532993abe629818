/*
 * Turns machine.toml into a MachineSettings and rewrites its clock offset in place. Reading passes
 * the raw text through the TOML parser to settingsFrom, which lays down the defaults and lets
 * applyKey overwrite them key by key; the first fault ends it with a SettingsError. Writing does
 * the same parse and checks first, then edits the text by line number instead of printing the
 * table anew, so comments and layout survive. Those line numbers come from the parser, so text and
 * table must belong to the same content.
 */
#include "machine/machine_toml.h"

#include <fmt/format.h>
#include <toml++/toml.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "machine/atomic_file.h"
#include "machine/cp437.h"

namespace wv {
namespace fs = std::filesystem;
namespace {

// Bounds the value on reading and on writing, so writeClockOffset cannot store an offset that the
// next read would refuse.
constexpr double kLargestClockOffset = 1e10;  // some 300 years
constexpr std::int64_t kMostPassesPerTick = 100;

// Does not return, so callers carry on after a failed check without an else branch.
[[noreturn]] void fail(const fs::path& file, const toml::source_region& where,
                       std::string_view message) {
  throw SettingsError(fmt::format("{}:{}: {}", file.string(), where.begin.line, message));
}

// Gives nullopt for a missing file, which lets the callers treat it as an empty one. The
// error_code overload of exists does not throw; a look-up that fails counts as missing too.
std::optional<std::string> readText(const fs::path& file) {
  std::error_code error;
  if (!fs::exists(file, error)) return std::nullopt;
  std::ifstream stream(file, std::ios::binary);
  std::ostringstream text;
  if (!(stream && text << stream.rdbuf())) {
    throw SettingsError(fmt::format("{}: cannot read: {}", file.string(), std::strerror(errno)));
  }
  return std::move(text).str();
}

// Turns the parser's own exception into a SettingsError, so callers have one type to catch for
// syntax and value faults alike.
toml::table parseToml(const fs::path& file, const std::string& text) {
  try {
    return toml::parse(text, file.string());
  } catch (const toml::parse_error& error) {
    throw SettingsError(fmt::format("{}:{}:{}: {}", file.string(), error.source().begin.line,
                                    error.source().begin.column, error.description()));
  }
}

std::string stringValue(const fs::path& file, std::string_view key, const toml::node& node) {
  if (!node.is_string()) fail(file, node.source(), fmt::format("\"{}\" must be a text", key));
  return node.as_string()->get();
}

// Checks the form only and opens nothing. The size test refuses a bare "device:" or "file:" with
// no path behind it.
bool isPrinter(std::string_view value) {
  const auto withPath = [&](std::string_view prefix) {
    return value.starts_with(prefix) && value.size() > prefix.size();
  };
  return value == "spooler" || withPath("device:") || withPath("file:");
}

// Splits at the first dot and wants one or two digits on each side: "6.22" gives "6" and "22" and
// passes, while "6.", "6.220" and "6.2.2" fail, the last because "2.2" is three characters long.
bool isVersion(std::string_view value) {
  const std::size_t dot = value.find('.');
  const auto isNumber = [](std::string_view digits) {
    return !digits.empty() && digits.size() <= 2 &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  return dot != std::string_view::npos && isNumber(value.substr(0, dot)) &&
         isNumber(value.substr(dot + 1));
}

// TOML has inf and nan as valid floats; neither gets past this test.
bool isClockOffset(double seconds) {
  return std::isfinite(seconds) && std::abs(seconds) <= kLargestClockOffset;
}

std::string printerValue(const fs::path& file, const toml::node& node) {
  std::string value = stringValue(file, "printer", node);
  if (!isPrinter(value)) {
    fail(file, node.source(), "\"printer\" must be \"spooler\", \"device:PATH\" or \"file:PATH\"");
  }
  return value;
}

std::string dosVersionValue(const fs::path& file, const toml::node& node) {
  std::string value = stringValue(file, "dos_version", node);
  if (!isVersion(value)) fail(file, node.source(), "\"dos_version\" must look like \"6.22\"");
  return value;
}

std::string masterPhraseValue(const fs::path& file, const toml::node& node) {
  // The file holds UTF-8 but the setting is kept as CP437 bytes. A phrase without a conversion is
  // refused, not altered.
  const std::optional<std::string> phrase = utf8ToCp437(stringValue(file, "master_phrase", node));
  if (!phrase || phrase->empty()) {
    fail(file, node.source(),
         "\"master_phrase\" must be a text of characters of code page 437, not empty");
  }
  return *phrase;
}

double clockOffsetValue(const fs::path& file, const toml::node& node) {
  // Integers are accepted as well as floats. That matters for our own output too: a whole offset
  // may be printed without a decimal point and then reads back as an integer.
  const std::optional<double> seconds = node.is_number() ? node.value<double>() : std::nullopt;
  if (!seconds || !isClockOffset(*seconds)) {
    fail(file, node.source(),
         fmt::format("\"clock_offset\" must be a number of seconds from {0} to {1}",
                     -kLargestClockOffset, kLargestClockOffset));
  }
  return *seconds;
}

int passesPerTickValue(const fs::path& file, const toml::node& node) {
  const std::optional<std::int64_t> passes =
      node.is_integer() ? node.value<std::int64_t>() : std::nullopt;
  // The range is checked on the 64-bit value, before the narrowing to int below; a float such as
  // 2.0 is refused even though it is whole.
  if (!passes || *passes < 1 || *passes > kMostPassesPerTick) {
    fail(
        file, node.source(),
        fmt::format("\"passes_per_tick\" must be a whole number from 1 to {}", kMostPassesPerTick));
  }
  return int(*passes);
}

// Overwrites the mounts that settingsFrom put in place, letter by letter; a letter that the table
// leaves out keeps its default.
void applyDrives(const fs::path& file, const fs::path& root, const toml::node& node,
                 MachineSettings& settings) {
  if (!node.is_table()) fail(file, node.source(), "\"drives\" must be a table: [drives]");
  // Letters seen in this table. The drives map cannot tell, since it already holds the defaults,
  // and TOML takes "c" and "C" for two different keys, so its own duplicate check lets them
  // through.
  std::set<char> given;
  for (auto&& [key, folder] : *node.as_table()) {
    const std::string_view name = key.str();
    // The cast is needed because isalpha has undefined behaviour for a negative char.
    const bool isLetter = name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]));
    if (!isLetter) {
      fail(file, key.source(),
           fmt::format("[drives] key \"{}\" is not a drive letter from A to Z", name));
    }
    const char letter = char(std::toupper(static_cast<unsigned char>(name[0])));
    if (!given.insert(letter).second) {
      fail(file, key.source(), fmt::format("[drives] drive {} is given twice", letter));
    }
    const std::string text = stringValue(file, fmt::format("drives.{}", name), folder);
    if (text.empty()) {
      fail(file, folder.source(), fmt::format("[drives] \"{}\" needs a host folder", name));
    }
    // An absolute path replaces the left side of the operator: "games" becomes ROOT/games, but
    // "/srv/games" stays as it is.
    settings.drives[letter] = root / fs::path(text);  // a relative folder is the root's
  }
}

void applyKey(const fs::path& file, const fs::path& root, const toml::key& key,
              const toml::node& node, MachineSettings& settings) {
  const std::string_view name = key.str();
  if (name == "printer") {
    settings.printer = printerValue(file, node);
  } else if (name == "dos_version") {
    settings.dosVersion = dosVersionValue(file, node);
  } else if (name == "master_phrase") {
    settings.masterPhrase = masterPhraseValue(file, node);
  } else if (name == "clock_offset") {
    settings.clockOffset = clockOffsetValue(file, node);
  } else if (name == "passes_per_tick") {
    settings.passesPerTick = passesPerTickValue(file, node);
  } else if (name == "drives") {
    applyDrives(file, root, node, settings);
  } else {
    // An unknown name is an error, so a misspelt key is reported instead of being dropped. A new
    // setting therefore needs its own branch above.
    fail(file, key.source(), fmt::format("unknown key \"{}\"", name));
  }
}

// The defaults must be in place before the keys are applied, as a later assignment wins. No folder
// is created or looked for here.
MachineSettings settingsFrom(const toml::table& table, const fs::path& file, const fs::path& root) {
  MachineSettings settings;
  settings.root = root;
  for (char drive : {'C', 'A', 'B'}) {
    settings.drives[drive] = root / "drives" / std::string(1, char(std::tolower(drive)));
  }
  for (auto&& [key, node] : table) applyKey(file, root, key, node, settings);
  return settings;
}

// Each piece keeps its line feed, so joining the pieces gives back the text byte for byte: "a\nb"
// becomes "a\n" and "b". The views point into the text, which must outlive them.
std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
    lines.push_back(text.substr(0, length));
    text.remove_prefix(length);
  }
  return lines;
}

// The line of the first [table] header, where keys of the top level end.
std::optional<std::size_t> firstTableLine(const toml::table& table) {
  std::optional<std::size_t> first;
  for (auto&& [key, node] : table) {
    // An inline table such as drives = { D = "x" } is itself a top-level key and does not end the
    // top level.
    if (!node.is_table() || node.as_table()->is_inline()) continue;
    const std::size_t line = node.source().begin.line;
    // The table is iterated in key order, not file order, so the lowest line has to be searched
    // for.
    if (!first || line < *first) first = line;
  }
  return first;
}

// `text` with its clock_offset line replaced, or added where the top-level keys are.
std::string withClockOffset(std::string_view text, const toml::table& table, double offset) {
  const std::vector<std::string_view> lines = linesOf(text);
  // One CR LF anywhere makes the new line end in CR LF as well.
  const std::string ending = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
  const std::string newLine = fmt::format("clock_offset = {}{}", offset, ending);
  const toml::node* existing = table.get("clock_offset");
  const std::optional<std::size_t> at =
      existing ? std::optional<std::size_t>(existing->source().begin.line) : firstTableLine(table);
  std::string result;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    // The parser counts lines from 1, the vector from 0.
    if (at && index + 1 == *at) {
      result += newLine;
      if (existing) continue;
    }
    result += lines[index];
  }
  if (!at) {
    // Without this a last line lacking its line feed would run together with the new key.
    if (!result.empty() && result.back() != '\n') result += ending;
    result += newLine;
  }
  return result;
}

}  // namespace

MachineSettings readMachineToml(const fs::path& file, const fs::path& root) {
  const std::optional<std::string> text = readText(file);
  return settingsFrom(text ? parseToml(file, *text) : toml::table(), file, root);
}

void writeClockOffset(const fs::path& file, double offset) {
  if (!isClockOffset(offset)) {
    throw SettingsError(fmt::format("{}: clock offset {} out of range", file.string(), offset));
  }
  // A missing file is treated as empty text, which leaves the clock_offset line as the whole new
  // content.
  const std::string text = readText(file).value_or("");
  const toml::table table = parseToml(file, text);
  // Called for the exceptions it throws; the settings are dropped, so the root passed here does
  // not matter.
  settingsFrom(table, file, file.parent_path());  // a faulty file is left for its owner
  try {
    replaceFileAtomically(file, withClockOffset(text, table, offset));
  } catch (const std::system_error& error) {
    throw SettingsError(error.what());
  }
}

}  // namespace wv
