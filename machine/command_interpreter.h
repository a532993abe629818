#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "machine/dos_environment.h"
#include "machine/internal_commands.h"
#include "machine/program.h"
#include "machine/teletype.h"

namespace wv {

class Machine;
class CommandInput;
class CommandOutput;
struct CommandSegment;
struct OutputTarget;
struct ProgramLocation;

// How a direct start (the shell started without a boot) ended.
struct DirectStartEnd {
  // The host folder of drive A: or B: when the shell left for it; empty when the run ended
  // (the shell exited, or the machine was powered off).
  std::optional<std::filesystem::path> leftForFolder;
};

// The machine's command interpreter. Batch files run line by line in a stack of contexts;
// a program's outcome replaces the context that started it instead of nesting, so however
// many times the shell hands over to a batch that restarts it, the C++ stack and the open
// descriptors stay where they were.
class CommandInterpreter {
 public:
  // Installs itself as the machine's command runner (System::runCommand reaches run()).
  explicit CommandInterpreter(Machine& machine);
  ~CommandInterpreter();
  CommandInterpreter(const CommandInterpreter&) = delete;
  CommandInterpreter& operator=(const CommandInterpreter&) = delete;

  // The program a command name starts, whatever its folder or .COM/.EXE extension.
  void registerProgram(const std::string& name, Program program);

  // Runs one command line as COMMAND /C does and returns when it has ended, batch files it
  // starts included. Output goes to the screen at the text cursor.
  void run(const std::string& line);

  // Switches the machine on: text mode, screen cleared, C:\CONFIG.SYS read, C:\AUTOEXEC.BAT
  // run, then the prompt. Returns when EXIT is typed at the prompt or the machine is powered
  // off; a program's reboot boots again.
  void powerOn();

  // Starts WIVORANK in C:\TKV65 as the start-up batch would, without a boot. Returns when that
  // run ends (an ExitAndRun line other than "A:" or "B:" is run and everything goes on); a
  // reboot powers the machine on in its place.
  DirectStartEnd startDirect();

  DosEnvironment& environment() { return environment_; }
  bool echo() const { return echo_; }
  // The contexts alive now: the lines and batch files being run.
  std::size_t contextDepth() const { return frames_.size(); }
  // The prompt as PROMPT (default $P$G) makes it.
  std::string promptText() const;

 private:
  struct Frame {
    enum class Kind { Line, Batch } kind = Kind::Line;
    std::string line;  // Line: its one line
    bool lineTaken = false;
    std::filesystem::path batchFile;  // Batch
    std::string batchName;
    std::uint64_t offset = 0;
    int lineNumber = 0;
    std::vector<std::string> arguments;  // %0 to %9
    bool boundary = false;               // a COMMAND /C of its own: EXIT ends it
    bool fromPrompt = false;             // typed at the prompt
    std::optional<bool> echoAfter;       // the echo state to restore when the frame ends
  };
  // Contexts.
  void pushLine(const std::string& line, bool boundary, bool fromPrompt);
  void popFrame();
  bool exhausted(const Frame& frame) const;
  std::optional<std::string> nextLine(Frame& frame);
  // Runs lines until the contexts above `base` have ended.
  void drain(std::size_t base);

  // One line: its commands joined by pipes, each with its redirections.
  void runLine(const std::string& line, std::size_t base);
  std::optional<CommandInput> openInput(const CommandSegment& segment);
  std::optional<OutputTarget> outputTarget(const CommandSegment& segment);
  void commitOutput(const OutputTarget& target, const std::string& bytes);
  void runSegment(const std::string& text, CommandInput& in, CommandOutput& out, std::size_t base);
  void runBuiltin(CommandFunction command, const std::string& rest, CommandInput& in,
                  CommandOutput& out);

  // The commands that act on the contexts.
  bool runControlCommand(const std::string& name, const std::string& rest, CommandInput& in,
                         CommandOutput& out, std::size_t base);
  void echoCommand(const std::string& rest, CommandOutput& out);
  void exitCommand(std::size_t base);
  void gotoCommand(const std::string& rest);
  void ifCommand(const std::string& rest, CommandInput& in, CommandOutput& out, std::size_t base);

  // Programs.
  void runExternal(const std::string& word, const std::string& rest, CommandInput& in,
                   CommandOutput& out, std::size_t base, bool call);
  void startBatch(const ProgramLocation& batch, const std::string& word, const std::string& rest,
                  bool call);
  void runRegistered(const std::string& name, const std::string& arguments, std::size_t base);
  void runHost(const ProgramLocation& program, const std::string& rest, CommandInput& in,
               CommandOutput& out);
  void runCom(const ProgramLocation& program, const std::string& rest);

  // Power-on.
  void reset();
  void boot();
  void readConfigSys();
  void prompt();

  void say(std::string_view text);

  Machine& machine_;
  Teletype console_;
  DosEnvironment environment_;
  std::map<std::string, Program> programs_;
  std::vector<Frame> frames_;
  bool echo_ = true;
  int errorLevel_ = 0;
  bool exitRequested_ = false;
  bool direct_ = false;
};

}  // namespace wv
