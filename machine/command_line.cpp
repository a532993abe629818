/*
 * Takes command text apart by scanning characters, keeping no state between calls.
 * parseCommandLine cuts a line at its bars and passes each piece to parseSegment, which separates
 * the redirections from the command text; the word and argument splitters break text down further.
 * expandBatchLine stands apart from these and substitutes arguments and variables in a batch line.
 */
#include "machine/command_line.h"

#include <cctype>

#include "machine/dos_environment.h"
#include "machine/dos_name.h"

namespace wv {
namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

bool endsCommandWord(char c) {
  return isBlank(c) || c == '/' || c == ',' || c == ';' || c == '=' || c == '+';
}

bool endsRedirectionName(char c) {
  return isBlank(c) || c == '<' || c == '>' || c == '|';
}

std::optional<CommandSegment> parseSegment(std::string_view text) {
  CommandSegment segment;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c != '<' && c != '>') {
      segment.text += c;
      ++i;
      continue;
    }
    // Only two adjacent ">" mean append; in "> >x" the second one ends the first name while it is
    // still empty, and the line is rejected.
    const bool append = c == '>' && i + 1 < text.size() && text[i + 1] == '>';
    i += append ? 2 : 1;
    while (i < text.size() && isBlank(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !endsRedirectionName(text[i])) ++i;
    if (i == start) return std::nullopt;
    std::string name(text.substr(start, i - start));
    if (c == '<') {
      segment.input = std::move(name);
    } else {
      // A later redirection of the same kind replaces the earlier one, and its append flag too:
      // "dir >a >>b" leaves output "b" with append set.
      segment.output = std::move(name);
      segment.append = append;
    }
  }
  return segment;
}

}  // namespace

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<std::vector<CommandSegment>> parseCommandLine(std::string_view line) {
  std::vector<CommandSegment> segments;
  for (;;) {
    const std::size_t bar = line.find('|');
    // Without a bar, substr takes all that is left. Empty pieces are kept, so "a||b" gives three
    // segments and an empty line gives one.
    std::optional<CommandSegment> segment = parseSegment(line.substr(0, bar));
    if (!segment) return std::nullopt;
    segments.push_back(std::move(*segment));
    if (bar == std::string_view::npos) return segments;
    line.remove_prefix(bar + 1);
  }
}

CommandWord splitCommandWord(std::string_view text) {
  // DOS also skips separators before the command.
  while (!text.empty() && (endsCommandWord(text.front()) && text.front() != '/')) {
    text.remove_prefix(1);
  }
  // A leading slash was not skipped, so "/w" yields an empty word with "/w" as the rest, while
  // ",dir/w" yields "dir" and "/w".
  std::size_t end = 0;
  while (end < text.size() && !endsCommandWord(text[end])) ++end;
  return {std::string(text.substr(0, end)), std::string(text.substr(end))};
}

std::string leadingName(std::string_view word) {
  std::size_t end = 0;
  while (end < word.size() && word[end] != '\\' && word[end] != '.' && word[end] != ':') ++end;
  return dosUpper(word.substr(0, end));
}

std::vector<std::string> splitArguments(std::string_view text) {
  std::vector<std::string> arguments;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && isBlank(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !isBlank(text[i])) ++i;
    if (i > start) arguments.emplace_back(text.substr(start, i - start));
  }
  return arguments;
}

std::string expandBatchLine(std::string_view line, const DosEnvironment& environment,
                            const std::vector<std::string>& arguments) {
  std::string result;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] != '%' || i + 1 >= line.size()) {
      result += line[i++];
      continue;
    }
    // The digit test comes before the search for a closing percent sign, and one digit is
    // consumed: "%12" is argument 1 followed by "2". An index past the arguments adds nothing.
    const char next = line[i + 1];
    if (next == '%') {
      result += '%';
      i += 2;
    } else if (std::isdigit(static_cast<unsigned char>(next))) {
      const std::size_t index = std::size_t(next - '0');
      if (index < arguments.size()) result += arguments[index];
      i += 2;
    } else if (const std::size_t close = line.find('%', i + 1); close != std::string_view::npos) {
      // The value goes straight to the result and is not scanned again, so percent signs inside it
      // stay literal.
      if (auto value = environment.get(line.substr(i + 1, close - i - 1))) result += *value;
      i = close + 1;
    } else {
      result += line[i++];
    }
  }
  return result;
}

}  // namespace wv
