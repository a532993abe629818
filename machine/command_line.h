#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wv {

class DosEnvironment;

// One command of a line with its redirections taken out.
struct CommandSegment {
  std::string text;                   // the command and its arguments
  std::optional<std::string> input;   // the name after "<"
  std::optional<std::string> output;  // the name after ">" or ">>"
  bool append = false;                // ">>"
};

// The commands of a line joined by "|", each with its redirections; nullopt when a
// redirection names no file.
std::optional<std::vector<CommandSegment>> parseCommandLine(std::string_view line);

// The first word of a command and what follows it. The word ends at a blank, a tab or one of
// / , ; = + (so "smartdrv/c/q" is SMARTDRV with "/c/q"); the rest keeps its delimiter.
struct CommandWord {
  std::string word;
  std::string rest;
};
CommandWord splitCommandWord(std::string_view text);

// The letters that begin a command word up to a backslash, a dot or a colon, upper case: the
// name an internal command is recognised by ("CD\TKV65" gives CD, "ECHO." gives ECHO).
std::string leadingName(std::string_view word);

// Arguments split on blanks and tabs; nothing else is interpreted.
std::vector<std::string> splitArguments(std::string_view text);

// A text without its leading and trailing blanks and tabs.
std::string_view trimBlanks(std::string_view text);

// A batch line with %0-%9 replaced by the batch's arguments, %NAME% by the variable (nothing
// when it is not set) and %% by a single %.
std::string expandBatchLine(std::string_view line, const DosEnvironment& environment,
                            const std::vector<std::string>& arguments);

}  // namespace wv
