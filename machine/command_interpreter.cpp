/*
 * Executes DOS command lines from a stack of frames, each either a single line or a position in a
 * batch file. drain() takes the next line from the top frame, runLine() splits it at the pipes and
 * runSegment() finds what each part names. Starting a batch or handing over to another program
 * only changes the stack, and the same loop carries on from there. `base` is the stack height at
 * which a nested run() stops. Reboot and leaving for a floppy travel as exceptions to powerOn()
 * and startDirect().
 */
#include "machine/command_interpreter.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "machine/atomic_file.h"
#include "machine/batch_file.h"
#include "machine/com_runner.h"
#include "machine/command_line.h"
#include "machine/command_streams.h"
#include "machine/cp437.h"
#include "machine/display/display.h"
#include "machine/dos_messages.h"
#include "machine/file_append.h"
#include "machine/host_file.h"
#include "machine/host_process.h"
#include "machine/internal_commands.h"
#include "machine/machine.h"
#include "machine/printer.h"
#include "machine/program_lookup.h"

namespace wv {
namespace {

constexpr std::string_view kDefaultPrompt = "$P$G";
constexpr std::string_view kBatchMissing = "Stapeldatei fehlt";
constexpr std::string_view kLabelNotFound = "Marke nicht gefunden";
constexpr std::string_view kCannotRun =
    "Programm kann auf diesem Rechner nicht ausgef\x81hrt werden";
constexpr std::string_view kGeneralFailure = "Allgemeiner Fehler";
constexpr std::string_view kStarting = "MS-DOS wird gestartet . . .";

// Unwinds to the power-on loop.
struct MachineReboot {};
// Ends a direct start that leaves for drive A: or B:.
struct LeaveForDrive {
  char drive;
};

bool isDriveWord(std::string_view word) {
  return word.size() == 2 && word[1] == ':' &&
         ((word[0] >= 'A' && word[0] <= 'Z') || (word[0] >= 'a' && word[0] <= 'z'));
}

// "A:" or "B:": the shell leaving for a floppy drive.
std::optional<char> floppyDrive(std::string_view line) {
  line = trimBlanks(line);
  if (!isDriveWord(line)) return std::nullopt;
  const char drive = dosUpper(line[0]);
  if (drive != 'A' && drive != 'B') return std::nullopt;
  return drive;
}

enum class Device { None, Null, Console, Printer };

// Looks only at the last part of the path and ignores an extension, as DOS does:
// "C:\TKV65\nul.txt" is the null device.
Device deviceNamed(std::string_view dosName) {
  const std::size_t separator = dosName.find_last_of("\\:");
  std::string_view name = dosName.substr(separator == std::string_view::npos ? 0 : separator + 1);
  if (separator != std::string_view::npos && separator + 1 == dosName.size() &&
      dosName.back() == ':') {
    name = dosName.substr(0, separator);  // "NUL:" names the device too
  }
  const std::string stem = dosUpper(name.substr(0, name.find('.')));
  if (stem == "NUL") return Device::Null;
  if (stem == "CON") return Device::Console;
  if (stem == "PRN" || stem == "LPT1") return Device::Printer;
  return Device::None;
}

// A closing line end adds no empty line: "A\r\n" gives one line, "A\r\nB" gives two.
std::vector<std::string> printerLines(std::string_view bytes) {
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string line(bytes.substr(0, end));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace

// Where the output of one command of a line goes once it has ended.
struct OutputTarget {
  // None together with an empty `file` means that the output was not redirected.
  Device device = Device::None;
  std::optional<ResolvedPath> file;
  bool append = false;
};

CommandInterpreter::CommandInterpreter(Machine& machine) : machine_(machine), console_(machine) {
  reset();
  // The runner captures `this`, which is why the destructor has to take it away again.
  machine_.setCommandRunner([this](const std::string& line) { run(line); });
}

CommandInterpreter::~CommandInterpreter() {
  machine_.setCommandRunner(nullptr);
}

void CommandInterpreter::registerProgram(const std::string& name, Program program) {
  // Stored in upper case because the later look-up compares exactly.
  programs_[dosUpper(name)] = std::move(program);
}

// Brings back the power-on state of the shell. Registered programs stay, as they belong to the
// machine's set-up and not to a session.
void CommandInterpreter::reset() {
  frames_.clear();
  echo_ = true;
  exitRequested_ = false;
  errorLevel_ = 0;
  environment_.clear();
  environment_.set("COMSPEC", "C:\\COMMAND.COM");
}

void CommandInterpreter::say(std::string_view text) {
  console_.write(text);
  console_.newLine();
}

void CommandInterpreter::run(const std::string& line) {
  // A program started by an outer line may call this again, so only frames above this height
  // belong to the run.
  const std::size_t base = frames_.size();
  try {
    pushLine(line, true, false);
    drain(base);
  } catch (...) {
    // The contexts of this run end with it, whoever catches.
    if (frames_.size() > base) frames_.resize(base);
    throw;
  }
}

void CommandInterpreter::pushLine(const std::string& line, bool boundary, bool fromPrompt) {
  Frame frame;
  frame.line = line;
  frame.boundary = boundary;
  frame.fromPrompt = fromPrompt;
  if (boundary) {
    // A COMMAND /C of its own starts with ECHO ON; the caller's state comes back after it.
    frame.echoAfter = echo_;
    echo_ = true;
  }
  frames_.push_back(std::move(frame));
}

void CommandInterpreter::popFrame() {
  // Frames that end normally must go through here, or the ECHO state of the caller would be lost.
  if (frames_.back().echoAfter) echo_ = *frames_.back().echoAfter;
  frames_.pop_back();
}

// Trailing blank lines and labels do not keep a batch alive, so a program on its last real line
// counts as a hand-over.
bool CommandInterpreter::exhausted(const Frame& frame) const {
  return frame.kind == Frame::Kind::Line ? frame.lineTaken
                                         : !hasFurtherCommands(frame.batchFile, frame.offset);
}

// An empty result makes drain() end the frame. Unreadable and missing batches use the same way
// out, after their message.
std::optional<std::string> CommandInterpreter::nextLine(Frame& frame) {
  if (frame.kind == Frame::Kind::Line) {
    if (frame.lineTaken) return std::nullopt;
    frame.lineTaken = true;
    return frame.line;
  }
  const BatchLine line = readBatchLine(frame.batchFile, frame.offset);
  switch (line.status) {
    case BatchLine::Status::Line:
      frame.offset = line.next;
      ++frame.lineNumber;
      return line.text;
    case BatchLine::Status::End:
      return std::nullopt;
    case BatchLine::Status::Missing:
      say(kBatchMissing);
      return std::nullopt;
    case BatchLine::Status::InvalidBytes:
      say(fmt::format("Ung\x81ltige Zeichen in Zeile {} von {}: Stapelverarbeitung abgebrochen",
                      frame.lineNumber + 1, frame.batchName));
      return std::nullopt;
  }
  return std::nullopt;
}

void CommandInterpreter::drain(std::size_t base) {
  while (frames_.size() > base) {
    // Taken anew on each pass, since running a line may push, replace or pop frames.
    Frame& frame = frames_.back();
    const bool fromBatch = frame.kind == Frame::Kind::Batch;
    std::optional<std::string> line = nextLine(frame);
    if (!line) {
      popFrame();
      continue;
    }
    if (fromBatch) {
      // Skipped before expansion and echo, so labels neither appear on the screen nor run.
      if (isLabelLine(*line)) continue;
      *line = expandBatchLine(*line, environment_, frames_.back().arguments);
      const std::string_view text = trimBlanks(*line);
      // Tested on the expanded line, so the screen shows the arguments filled in.
      if (echo_ && !text.empty() && text.front() != '@') {
        console_.newLine();
        console_.write(promptText());
        say(text);
      }
    }
    // The frame has already moved past this line, so a GOTO in it can simply set a new offset.
    runLine(*line, base);
  }
}

void CommandInterpreter::runLine(const std::string& line, std::size_t base) {
  std::string_view text = trimBlanks(line);
  while (!text.empty() && text.front() == '@') text = trimBlanks(text.substr(1));
  if (text.empty()) return;
  std::optional<std::vector<CommandSegment>> segments = parseCommandLine(text);
  if (!segments) return say(kSyntaxError);

  std::string carried;
  // The parts of a pipe run one after the other, not side by side: each finishes before the next
  // one gets its collected output.
  for (std::size_t i = 0; i < segments->size(); ++i) {
    const CommandSegment& segment = (*segments)[i];
    const bool last = i + 1 == segments->size();
    std::optional<CommandInput> in = i == 0 ? openInput(segment) : CommandInput::bytes(carried);
    if (!in) return;
    // Settled before the command runs, so a target that cannot be written stops the line before it
    // has any effect.
    std::optional<OutputTarget> target = outputTarget(segment);
    if (!target) return;
    // Only an unredirected last part or CON writes straight to the screen. Output for a file, the
    // printer or the next part is collected first and passed on when the command has ended.
    CommandOutput out = target->device == Device::Null ? CommandOutput::null()
                        : target->device == Device::Console ||
                                (last && target->device == Device::None && !target->file)
                            ? CommandOutput::screen(console_)
                            : CommandOutput::buffer();
    runSegment(segment.text, *in, out, base);
    if (!last && target->device == Device::None && !target->file) {
      carried = out.buffered();
    } else {
      // A redirected part leaves nothing for the pipe: in "DIR > A.TXT | MORE" the second command
      // gets empty input.
      carried.clear();
      commitOutput(*target, out.buffered());
    }
  }
}

// An empty result means that the message has been shown and the rest of the line is dropped.
std::optional<CommandInput> CommandInterpreter::openInput(const CommandSegment& segment) {
  if (!segment.input) return CommandInput::keyboard(console_);
  switch (deviceNamed(*segment.input)) {
    case Device::Null:
    case Device::Printer:
      // Neither device has anything to read, so the command meets the end of its input at once.
      return CommandInput::bytes({});
    case Device::Console:
      return CommandInput::keyboard(console_);
    case Device::None:
      break;
  }
  const std::optional<ResolvedPath> file = machine_.drives().resolve(*segment.input);
  if (!file || !file->exists) {
    say(kFileNotFound);
    return std::nullopt;
  }
  try {
    return CommandInput::bytes(readWholeFile(file->host));
  } catch (const std::exception&) {
    say(kAccessDenied);
    return std::nullopt;
  }
}

std::optional<OutputTarget> CommandInterpreter::outputTarget(const CommandSegment& segment) {
  OutputTarget target;
  if (!segment.output) return target;
  target.device = deviceNamed(*segment.output);
  if (target.device != Device::None) return target;
  target.file = machine_.drives().resolve(*segment.output);
  target.append = segment.append;
  std::error_code error;
  // The error code overload does not throw; a path that cannot be examined counts as no directory
  // here and is left for the write to report.
  if (!target.file || std::filesystem::is_directory(target.file->host, error)) {
    say(kCannotCreateFile);
    return std::nullopt;
  }
  if (target.file->exists && isReadOnlyFile(target.file->host)) {
    say(kAccessDenied);
    return std::nullopt;
  }
  return target;
}

void CommandInterpreter::commitOutput(const OutputTarget& target, const std::string& bytes) {
  if (target.device == Device::Printer) {
    const PrintResult printed = Printer(machine_.settings().printer).print(printerLines(bytes));
    if (!printed.accepted) say("Schreibfehler beim Schreiben auf Ger\x84t PRN");
    return;
  }
  if (!target.file) return;
  try {
    // When the append reports false, the bytes are written as the whole content of the file.
    if (target.append && appendToExistingFile(target.file->host, bytes)) return;
    replaceFileAtomically(target.file->host, bytes);
  } catch (const std::exception&) {
    say(fmt::format("Schreibfehler beim Schreiben von {}", target.file->dosText()));
  }
}

// Tries the meanings of a command in a fixed order: change of drive, control command, internal
// command, then a program or batch. A file named like an internal command is therefore not reached
// by its bare name. IF and LH come back here with the command they hold.
void CommandInterpreter::runSegment(const std::string& text, CommandInput& in, CommandOutput& out,
                                    std::size_t base) {
  const CommandWord command = splitCommandWord(text);
  if (command.word.empty()) {
    if (!trimBlanks(command.rest).empty()) say(kBadCommand);
    return;
  }
  if (isDriveWord(command.word) && trimBlanks(command.rest).empty()) {
    if (!machine_.drives().setCurrentDrive(command.word[0])) say(kInvalidDrive);
    return;
  }
  const std::string name = leadingName(command.word);
  // The part of the word beyond the command name goes back in front of the arguments, so nothing
  // typed directly behind the name is lost.
  const std::string rest = command.word.substr(name.size()) + command.rest;
  if (runControlCommand(name, rest, in, out, base)) return;
  if (const CommandFunction internal = findInternalCommand(name))
    return runBuiltin(internal, rest, in, out);
  // Gets the word as typed, not the shortened name, because it may hold a path.
  runExternal(command.word, command.rest, in, out, base, false);
}

// Runs internal commands and utilities alike. The catch takes std::exception only; MachineReboot
// and LeaveForDrive are not derived from it and pass on to the outer loops.
void CommandInterpreter::runBuiltin(CommandFunction command, const std::string& rest,
                                    CommandInput& in, CommandOutput& out) {
  CommandContext context{machine_, environment_, console_, {in, out}, rest};
  errorLevel_ = 0;
  try {
    command(context);
  } catch (const std::exception&) {
    // A host failure the command did not foresee ends the command, never the machine.
    errorLevel_ = 1;
    say(kGeneralFailure);
  }
}

// These commands act on the frames, the ECHO state or another command, so they live here and not
// in the table of internal commands. False means that the name is none of them.
bool CommandInterpreter::runControlCommand(const std::string& name, const std::string& rest,
                                           CommandInput& in, CommandOutput& out, std::size_t base) {
  if (name == "ECHO") {
    echoCommand(rest, out);
  } else if (name == "EXIT") {
    exitCommand(base);
  } else if (name == "CALL") {
    const CommandWord called = splitCommandWord(rest);
    // The final true makes a batch come on top of the current frame, so that the caller goes on
    // afterwards.
    if (!called.word.empty()) runExternal(called.word, called.rest, in, out, base, true);
  } else if (name == "LH" || name == "LOADHIGH") {
    std::string_view program = argumentText(rest);
    // Switches before the program name are dropped: "/L:1 PROG" leaves "PROG". Switches alone
    // leave nothing to run.
    while (program.starts_with('/')) {
      const std::size_t blank = program.find_first_of(" \t");
      program =
          blank == std::string_view::npos ? std::string_view() : trimBlanks(program.substr(blank));
    }
    if (!program.empty()) runSegment(std::string(program), in, out, base);
  } else if (name == "GOTO") {
    gotoCommand(rest);
  } else if (name == "SHIFT") {
    if (!frames_.empty() && frames_.back().kind == Frame::Kind::Batch &&
        !frames_.back().arguments.empty()) {
      // Argument 0 is the word the batch was started with, so the first SHIFT drops that and the
      // first real argument takes its place.
      frames_.back().arguments.erase(frames_.back().arguments.begin());
    }
  } else if (name == "IF") {
    ifCommand(rest, in, out, base);
  } else {
    return false;
  }
  return true;
}

void CommandInterpreter::echoCommand(const std::string& rest, CommandOutput& out) {
  if (trimBlanks(rest).empty()) {
    out.line(echo_ ? "ECHO ist eingeschaltet" : "ECHO ist ausgeschaltet");
    return;
  }
  // Drops exactly one separator: a rest of "." prints an empty line, and two blanks before a word
  // keep the second. The check above guarantees that there is a character to drop.
  const std::string_view text = std::string_view(rest).substr(1);
  const std::string word = dosUpper(trimBlanks(text));
  if (word == "ON" || word == "OFF") {
    echo_ = word == "ON";
  } else {
    out.line(text);
  }
}

void CommandInterpreter::exitCommand(std::size_t base) {
  // EXIT ends the COMMAND /C it runs in; typed at the prompt it switches the machine off; in a
  // batch of the primary command interpreter it does nothing, as in DOS.
  for (std::size_t i = frames_.size(); i > base; --i) {
    // The search runs from the top down to `base`, so it finds the innermost COMMAND /C and leaves
    // the frames of an outer run() alone.
    if (frames_[i - 1].boundary) {
      while (frames_.size() >= i) popFrame();
      return;
    }
  }
  // A batch typed at the prompt inherits fromPrompt but is of kind Batch, which is what keeps its
  // EXIT from switching off.
  if (!frames_.empty() && frames_.back().fromPrompt && frames_.back().kind == Frame::Kind::Line) {
    exitRequested_ = true;
    while (frames_.size() > base) popFrame();
  }
}

void CommandInterpreter::gotoCommand(const std::string& rest) {
  if (frames_.empty() || frames_.back().kind != Frame::Kind::Batch) return;
  Frame& batch = frames_.back();
  std::string label(argumentText(rest));
  // The colon is optional, so "GOTO :ENDE" and "GOTO ENDE" reach the same label.
  if (!label.empty() && label.front() == ':') label.erase(0, 1);
  if (const std::optional<std::uint64_t> offset = findLabel(batch.batchFile, label)) {
    batch.offset = *offset;
    return;
  }
  say(kLabelNotFound);
  // Only this batch ends; one that started it with CALL goes on with its next line.
  popFrame();
}

void CommandInterpreter::ifCommand(const std::string& rest, CommandInput& in, CommandOutput& out,
                                   std::size_t base) {
  std::string text(argumentText(rest));
  // Takes the next word off the front of `text`, so that after the condition only the command to
  // run is left there.
  const auto takeWord = [&text]() {
    CommandWord word = splitCommandWord(text);
    text = trimBlanks(word.rest);
    return word.word;
  };
  bool negate = false;
  // Keeps the text as it was before the keyword is taken, because a comparison is split at its
  // "==" and not at blanks.
  std::string condition = text;
  std::string keyword = dosUpper(takeWord());
  if (keyword == "NOT") {
    negate = true;
    condition = text;
    keyword = dosUpper(takeWord());
  }
  bool holds = false;
  if (keyword == "EXIST") {
    holds = !machine_.drives().find(takeWord(), false, false).empty();
  } else if (keyword == "ERRORLEVEL") {
    const std::string number = takeWord();
    // ERRORLEVEL n holds from n upwards: with a level of 2, both 1 and 2 hold. At most five digits
    // keep stoi in range, and anything else simply does not hold.
    holds = !number.empty() && number.size() <= 5 &&
            number.find_first_not_of("0123456789") == std::string::npos &&
            errorLevel_ >= std::stoi(number);
  } else if (const std::size_t equals = condition.find("=="); equals != std::string::npos) {
    const std::string_view left = trimBlanks(std::string_view(condition).substr(0, equals));
    const std::string_view right = trimBlanks(std::string_view(condition).substr(equals + 2));
    const std::size_t end = right.find_first_of(" \t");
    if (end == std::string_view::npos) return say(kSyntaxError);
    // Compared byte by byte, so case counts. The right side ends at the first blank and the
    // command follows: "A==A DIR" compares "A" with "A" and leaves "DIR".
    holds = left == right.substr(0, end);
    text = trimBlanks(right.substr(end));
  } else {
    return say(kSyntaxError);
  }
  // A missing command is an error whether or not the condition holds.
  if (text.empty()) return say(kSyntaxError);
  // Differs exactly when the condition holds without NOT, or fails with it.
  if (holds != negate) runSegment(text, in, out, base);
}

// findProgram decides what the word stands for and this only hands on to the matching runner.
// `call` matters for batches alone.
void CommandInterpreter::runExternal(const std::string& word, const std::string& rest,
                                     CommandInput& in, CommandOutput& out, std::size_t base,
                                     bool call) {
  const auto isRegistered = [this](std::string_view name) {
    return programs_.contains(std::string(name));
  };
  const std::optional<ProgramLocation> program =
      findProgram(machine_.drives(), environment_, word, isRegistered);
  if (!program) return say(kBadCommand);
  using Kind = ProgramLocation::Kind;
  switch (program->kind) {
    case Kind::Registered:
      return runRegistered(program->name, std::string(argumentText(rest)), base);
    case Kind::Utility:
      return runBuiltin(findUtility(program->name), rest, in, out);
    case Kind::Batch:
      return startBatch(*program, word, rest, call);
    case Kind::ComImage:
      return runCom(*program, rest);
    case Kind::HostProgram:
      return runHost(*program, rest, in, out);
    case Kind::DosExecutable:
      return say(kCannotRun);
  }
}

void CommandInterpreter::startBatch(const ProgramLocation& batch, const std::string& word,
                                    const std::string& rest, bool call) {
  Frame frame;
  frame.kind = Frame::Kind::Batch;
  frame.batchFile = batch.host;
  frame.batchName = batch.dosPath;
  frame.arguments.push_back(word);
  for (std::string& argument : splitArguments(rest)) frame.arguments.push_back(std::move(argument));
  // Only pushes or swaps a frame; the first line runs when control is back in drain().
  if (call || frames_.empty()) {
    frames_.push_back(std::move(frame));
    return;
  }
  // Without CALL the batch takes the place of the context it was started from.
  Frame& starter = frames_.back();
  // The new batch takes over the boundary of the frame it replaces, so EXIT still finds the end of
  // the COMMAND /C. Chains of batches without CALL keep the stack at the same height.
  frame.boundary = starter.boundary;
  frame.fromPrompt = starter.fromPrompt;
  frame.echoAfter = starter.fromPrompt ? std::optional<bool>(echo_) : starter.echoAfter;
  starter = std::move(frame);
}

void CommandInterpreter::runRegistered(const std::string& name, const std::string& arguments,
                                       std::size_t base) {
  // Contexts with nothing left to run end before the program starts, so that the program's
  // own hand-over takes their place instead of nesting.
  while (frames_.size() > base && exhausted(frames_.back())) popFrame();
  // A copy, so the function stays alive even if its name is registered again while it runs.
  const Program program = programs_.at(name);
  const ProgramOutcome outcome = program(arguments);
  // Set after the program has returned, as commands it ran through run() may have left a level of
  // their own.
  errorLevel_ = 0;
  if (std::holds_alternative<RebootMachine>(outcome)) throw MachineReboot{};
  if (const auto* next = std::get_if<ExitAndRun>(&outcome)) {
    if (direct_) {
      // During a direct start there is no prompt to go to, so a hand-over to "A:" or "B:" ends the
      // shell instead of being run as a line.
      if (const std::optional<char> drive = floppyDrive(next->commandLine))
        throw LeaveForDrive{*drive};
    }
    // Only queued here: drain() runs it after this call has returned, so programs that hand over
    // to each other do not nest on the C++ stack.
    pushLine(next->commandLine, true, false);
  }
}

void CommandInterpreter::runCom(const ProgramLocation& program, const std::string& rest) {
  std::string image;
  try {
    image = readWholeFile(program.host);
  } catch (const std::exception&) {
    return say(kAccessDenied);
  }
  // The arguments go in unsplit, since a .COM program finds them as raw text in its prefix.
  const ComRunResult result = runComImage(machine_.memory(), image, rest);
  errorLevel_ = 0;
  if (!result.completed) say(result.message);
}

void CommandInterpreter::runHost(const ProgramLocation& program, const std::string& rest,
                                 CommandInput& in, CommandOutput& out) {
  HostCommand command;
  command.program = program.host;
  for (const std::string& argument : splitArguments(rest))
    command.arguments.push_back(cp437ToUtf8(argument));
  Drives& drives = machine_.drives();
  const char drive = drives.currentDrive();
  // The host program starts in the folder behind the current DOS directory, so relative names mean
  // the same to both.
  if (const auto folder =
          drives.resolve(std::string{drive, ':'} + drives.currentDirectory(drive))) {
    command.workingFolder = folder->host;
  }
  // Piped or redirected input is handed over as an in-memory file, and collected output is read
  // back from another after the program ends. The keyboard and the screen have no descriptor here
  // and use -1.
  FileDescriptor input(in.fromKeyboard() ? -1 : memoryFileWith(in.remaining()));
  FileDescriptor output(out.kind() == CommandOutput::Kind::Null
                            ? ::open("/dev/null", O_WRONLY | O_CLOEXEC)
                        : out.kind() == CommandOutput::Kind::Buffer ? memoryFileWith({})
                                                                    : -1);
  command.input = input.get();
  command.output = output.get();

  // One side on the console is enough: the display must let go of the terminal while the program
  // uses it.
  const bool console = in.fromKeyboard() || out.toScreen();
  Display& display = machine_.display();
  if (console) display.releaseConsole();
  int error = 0;
  const std::optional<int> status = runHostProgram(command, error);
  // Has to come before any message, as say() writes through the machine's own console.
  if (console) display.reclaimConsole();
  if (!status) {
    errorLevel_ = 1;
    return say(error == ENOENT ? kBadCommand : error == EACCES ? kAccessDenied : kCannotRun);
  }
  errorLevel_ = *status;
  if (out.kind() == CommandOutput::Kind::Buffer) {
    const std::string text = contentOf(output.get());
    // Output that cannot be converted to CP437 is passed on unchanged and not dropped.
    out.write(utf8ToCp437(text).value_or(text));
  }
}

// Builds the prompt from the PROMPT variable, read afresh each time so that a change shows at
// once. With C: current and its directory reading "\TKV65", "$P$G" gives "C:\TKV65>".
std::string CommandInterpreter::promptText() const {
  const std::string format = environment_.get("PROMPT").value_or(std::string(kDefaultPrompt));
  const Drives& drives = machine_.drives();
  const char drive = drives.currentDrive();
  const DateTime now = machine_.clock().now();
  std::string text;
  for (std::size_t i = 0; i < format.size(); ++i) {
    // A dollar sign at the very end has no code after it and is printed as it is.
    if (format[i] != '$' || i + 1 == format.size()) {
      text += format[i];
      continue;
    }
    switch (dosUpper(format[++i])) {
      case 'P':
        text += std::string{drive, ':'} + drives.currentDirectory(drive);
        break;
      case 'N':
        text += drive;
        break;
      case 'G':
        text += '>';
        break;
      case 'L':
        text += '<';
        break;
      case 'B':
        text += '|';
        break;
      case 'Q':
        text += '=';
        break;
      case '$':
        text += '$';
        break;
      case 'T':
        text += fmt::format("{:2}:{:02}:{:02},00", now.hour, now.minute, now.second);
        break;
      case 'D':
        text += fmt::format("{:02}.{:02}.{:04}", now.day, now.month, now.year);
        break;
      case 'V':
        text += "MS-DOS Version " + machine_.settings().dosVersion;
        break;
      case '_':
        text += "\r\n";
        break;
      case 'E':
        text += '\x1B';
        break;
      case 'H':
        text += '\b';
        break;
      default:
        // Unknown codes vanish together with their dollar sign.
        break;
    }
  }
  return text;
}

// Runs the start sequence: shell state, drives, screen, CONFIG.SYS, then AUTOEXEC.BAT to its end.
// It serves reboots too, so nothing may rely on the state of an earlier session.
void CommandInterpreter::boot() {
  reset();
  Drives& drives = machine_.drives();
  for (char drive = 'A'; drive <= 'Z'; ++drive) {
    // Current directories outlive a session, so each drive is put back to its root.
    if (drives.mounted(drive)) drives.changeDirectory(std::string{drive, ':', '\\'});
  }
  drives.setCurrentDrive('C');
  Video& video = machine_.video();
  video.setMode(VideoMode::Text);
  video.color = 7;
  say(kStarting);
  console_.newLine();
  readConfigSys();
  const std::optional<ResolvedPath> autoexec = drives.resolve("C:\\AUTOEXEC.BAT");
  if (autoexec && autoexec->exists) {
    startBatch({ProgramLocation::Kind::Batch, {}, autoexec->host, autoexec->dosText()},
               "C:\\AUTOEXEC.BAT", {}, true);
    frames_.back().echoAfter = echo_;  // the prompt shows again after an @ECHO OFF in it
    drain(0);
  }
}

void CommandInterpreter::readConfigSys() {
  // The directives are taken as they are; the machine has nothing to load or set by them.
  const std::optional<ResolvedPath> config = machine_.drives().resolve("C:\\CONFIG.SYS");
  if (!config || !config->exists) return;
  std::uint64_t offset = 0;
  for (int number = 1;; ++number) {
    const BatchLine line = readBatchLine(config->host, offset);
    if (line.status == BatchLine::Status::End || line.status == BatchLine::Status::Missing) return;
    if (line.status == BatchLine::Status::InvalidBytes) {
      // Reports the line and goes on with the next, since `next` is valid for a refused line too.
      say(fmt::format("Ung\x81ltige Zeichen in der CONFIG.SYS-Zeile {}", number));
    }
    offset = line.next;
  }
}

void CommandInterpreter::prompt() {
  Video& video = machine_.video();
  bool afterCommand = false;
  for (;;) {
    if (echo_) {
      // Output may have ended in mid-line, so the prompt first moves to a new line. A blank line
      // follows after a command, except in the top left corner, where a cleared screen leaves the
      // cursor.
      if (video.cursorCol != 1) console_.newLine();
      if (afterCommand && (video.cursorRow != 1 || video.cursorCol != 1)) console_.newLine();
      console_.write(promptText());
    }
    const std::string line = console_.readLine();
    afterCommand = !trimBlanks(line).empty();
    // No boundary, so an ECHO OFF typed here stays in force; fromPrompt is what lets EXIT switch
    // the machine off.
    pushLine(line, false, true);
    drain(0);
    if (exitRequested_) return;
  }
}

void CommandInterpreter::powerOn() {
  direct_ = false;
  // Goes round once per reboot. A normal end of the prompt and a power-off both leave, with no
  // frames kept.
  for (;;) {
    try {
      boot();
      prompt();
      frames_.clear();
      return;
    } catch (const MachineReboot&) {
      // Keys typed before the reboot must not reach the new session, nor a tone sound on into it.
      machine_.keyboard().flush();
      machine_.speaker().stop(machine_.now());
    } catch (const PowerOff&) {
      frames_.clear();
      return;
    }
  }
}

// Starts one program without boot or prompt. The shell ends when it does, except that a reboot
// goes on as a full power-on and a floppy drive is returned as its host folder.
DirectStartEnd CommandInterpreter::startDirect() {
  Drives& drives = machine_.drives();
  drives.setCurrentDrive('C');
  drives.changeDirectory("C:\\TKV65");
  // Must be false again on each way out: powerOn() has no handler for LeaveForDrive.
  direct_ = true;
  try {
    pushLine("WIVORANK", true, false);
    drain(0);
    direct_ = false;
    return {};
  } catch (const LeaveForDrive& leave) {
    frames_.clear();
    direct_ = false;
    return {drives.hostFolder(leave.drive)};
  } catch (const MachineReboot&) {
    frames_.clear();
    direct_ = false;
    machine_.keyboard().flush();
  } catch (const PowerOff&) {
    frames_.clear();
    direct_ = false;
    return {};
  }
  // Reached after a reboot only, as the other paths have returned.
  powerOn();
  return {};
}

}  // namespace wv
