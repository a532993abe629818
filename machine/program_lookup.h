#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace wv {

class Drives;
class DosEnvironment;

// What a command word that is no internal command starts.
struct ProgramLocation {
  enum class Kind {
    Registered,     // a program registered with the interpreter (the shell)
    Utility,        // a utility built into the machine
    Batch,          // a .BAT file, run by the interpreter
    ComImage,       // a .COM file, run by the machine's .COM runner
    HostProgram,    // an executable host file
    DosExecutable,  // an .EXE that is no host program: the machine cannot run it
  };
  Kind kind;
  std::string name;            // Registered and Utility: the upper-case name
  std::filesystem::path host;  // the file
  std::string dosPath;         // the file's DOS path, on a drive
};

// Finds a program DOS style. Registered programs and utilities answer to their name with or
// without a folder and a .COM or .EXE extension. Otherwise, a word with a drive or folder is
// looked for there only; a plain name in the current directory and then in each directory of
// the DOS PATH, as NAME.COM, NAME.EXE, NAME.BAT or an executable host file of that name
// (names matched case-insensitively); last, a plain name on the host's PATH, lower case.
std::optional<ProgramLocation> findProgram(
    const Drives& drives, const DosEnvironment& environment, std::string_view word,
    const std::function<bool(std::string_view)>& isRegistered);

}  // namespace wv
