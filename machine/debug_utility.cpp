/*
 * Runs a DEBUG session over one 64 KB memory image and a set of registers. runDebug loads the file
 * named first, if there is one, then run reads command lines and dispatches on their first letter
 * until Q or the end of the input. The commands share their state: A fills the memory, R changes
 * BX and CX, N sets the file name, and W combines all three into a file. Nothing reaches the disk
 * before W.
 */
#include "machine/debug_utility.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <system_error>
#include <vector>

#include "machine/atomic_file.h"
#include "machine/com_runner.h"
#include "machine/command_line.h"
#include "machine/debug_assembler.h"
#include "machine/dos_name.h"
#include "machine/drives.h"
#include "machine/host_file.h"

namespace wv {
namespace {

constexpr std::uint16_t kProgramStart = 0x100;
// registers_ uses the same positions, and showRegisters puts the first eight on its first line, so
// a change of order changes the display.
constexpr std::array<std::string_view, 13> kRegisterNames = {
    "AX", "BX", "CX", "DX", "SP", "BP", "SI", "DI", "DS", "ES", "SS", "CS", "IP"};

class DebugSession {
 public:
  DebugSession(Drives& drives, CommandStreams streams) : drives_(drives), streams_(streams) {
    registers_.fill(0);
    setRegister("SP", 0xFFEE);
    for (std::string_view segment : {"DS", "ES", "SS", "CS"}) setRegister(segment, kProgramSegment);
    setRegister("IP", kProgramStart);
  }

  void load(std::string_view name);
  void run();

 private:
  std::optional<std::string> readLine() {
    std::optional<std::string> line = streams_.in.readLine();
    // Input from a file is shown as DEBUG reads it, as if typed.
    if (line && !streams_.in.fromKeyboard()) streams_.out.line(*line);
    return line;
  }
  // The column counts from the left edge of the screen, prompt included, so that the caret stands
  // below the typed text.
  void error(std::size_t column) { streams_.out.line(std::string(column, ' ') + "^ Fehler"); }

  std::uint16_t& reg(std::string_view name) {
    for (std::size_t i = 0; i < kRegisterNames.size(); ++i) {
      if (kRegisterNames[i] == name) return registers_[i];
    }
    // An unknown name would reach AX, so names typed by the user must pass isRegister first.
    return registers_[0];
  }
  void setRegister(std::string_view name, std::uint16_t value) { reg(name) = value; }
  bool isRegister(std::string_view name) const {
    for (std::string_view known : kRegisterNames) {
      if (known == name) return true;
    }
    return false;
  }

  void assemble(std::string_view operand);
  void registerCommand(std::string_view operand);
  void showRegisters();
  void write();

  Drives& drives_;
  CommandStreams streams_;
  // One full segment, so that every 16-bit offset is a valid index.
  std::vector<std::uint8_t> memory_ = std::vector<std::uint8_t>(0x10000);
  std::array<std::uint16_t, kRegisterNames.size()> registers_{};
  std::uint16_t assembleAt_ = kProgramStart;
  std::string fileName_;
};

void DebugSession::load(std::string_view name) {
  // The name is kept even if the file is missing, so that W can create it later.
  fileName_ = name;
  const std::optional<ResolvedPath> file = drives_.resolve(name);
  if (!file || !file->exists) {
    streams_.out.line("Datei nicht gefunden");
    return;
  }
  try {
    const std::string bytes = readWholeFile(file->host);
    // The copy starts at offset 0100 and relies on this limit to stay inside the memory.
    const std::size_t length = std::min(bytes.size(), kMaxComImage);
    std::copy_n(bytes.begin(), length, memory_.begin() + kProgramStart);
    // BX:CX holds the length that W will write: a file of 1234h bytes gives BX 0000 and CX 1234.
    setRegister("BX", std::uint16_t(length >> 16));
    setRegister("CX", std::uint16_t(length & 0xFFFF));
  } catch (const std::exception&) {
    streams_.out.line("Zugriff verweigert");
  }
}

void DebugSession::assemble(std::string_view operand) {
  if (!operand.empty()) {
    const auto start = parseDebugNumber(operand);
    if (!start) return error(1);
    // The address outlives the command: a later A without an operand goes on where the last one
    // stopped.
    assembleAt_ = *start;
  }
  for (;;) {
    streams_.out.write(fmt::format("{:04X}:{:04X} ", kProgramSegment, assembleAt_));
    const std::optional<std::string> line = readLine();
    if (!line || trimBlanks(*line).empty()) return;
    const auto code = assembleInstruction(*line);
    if (!code) {
      // The address prompt, such as "xxxx:0100 ", is ten characters wide. The address stays, so
      // the line can be entered again.
      error(10);
      continue;
    }
    // The 16-bit offset wraps from FFFF to 0000 and so cannot leave the memory. After MOV AX,0040
    // at 0100 the next prompt shows 0103.
    for (std::uint8_t byte : *code) memory_[assembleAt_++] = byte;
  }
}

void DebugSession::showRegisters() {
  std::string first, second;
  for (std::size_t i = 0; i < 8; ++i) {
    first += fmt::format("{}={:04X}  ", kRegisterNames[i], registers_[i]);
  }
  for (std::size_t i = 8; i < kRegisterNames.size(); ++i) {
    second += fmt::format("{}={:04X}  ", kRegisterNames[i], registers_[i]);
  }
  streams_.out.line(trimBlanks(first));
  // The flags are fixed text; the session keeps none.
  streams_.out.line(second + " NV UP EI PL NZ NA PO NC");
}

void DebugSession::registerCommand(std::string_view operand) {
  if (operand.empty()) return showRegisters();
  const std::string name = dosUpper(operand);
  if (!isRegister(name)) return error(1);
  streams_.out.line(fmt::format("{} {:04X}", name, reg(name)));
  streams_.out.write(":");
  const std::optional<std::string> line = readLine();
  if (!line) return;
  const std::string_view text = trimBlanks(*line);
  // An empty line leaves the register as it is.
  if (text.empty()) return;
  if (const auto value = parseDebugNumber(text)) {
    reg(name) = *value;
  } else {
    error(1);
  }
}

void DebugSession::write() {
  if (fileName_.empty()) {
    streams_.out.line("Schreibfehler, kein Ziel angegeben");
    return;
  }
  const std::uint32_t length = std::uint32_t(reg("BX")) << 16 | reg("CX");
  // At most FF00h bytes lie between offset 0100 and the end of the memory. Any BX other than 0
  // exceeds that, so BX must be cleared before a write if it was used otherwise.
  if (length > memory_.size() - kProgramStart) {
    streams_.out.line("Schreibfehler, zu viele Bytes");
    return;
  }
  const std::optional<ResolvedPath> file = drives_.resolve(fileName_);
  if (!file) {
    streams_.out.line("Datei kann nicht erstellt werden");
    return;
  }
  if (isReadOnlyFile(file->host)) {
    streams_.out.line("Zugriff verweigert");
    return;
  }
  streams_.out.line(fmt::format("Schreibe {:05X} Bytes", length));
  const auto begin = memory_.begin() + kProgramStart;
  try {
    replaceFileAtomically(file->host, std::string(begin, begin + length));
  } catch (const std::system_error& failure) {
    streams_.out.line(fmt::format("Schreibfehler: {}", failure.code().message()));
  }
}

void DebugSession::run() {
  for (;;) {
    streams_.out.write("-");
    const std::optional<std::string> line = readLine();
    if (!line) return;
    const std::string_view text = trimBlanks(*line);
    if (text.empty()) continue;
    const char command = dosUpper(text.front());
    const std::string_view operand = trimBlanks(text.substr(1));
    switch (command) {
      case 'A':
        assemble(operand);
        break;
      case 'R':
        registerCommand(operand);
        break;
      case 'N':
        // Only the first word counts. N alone clears the name, after which W reports a missing
        // target.
        fileName_ = splitArguments(operand).empty() ? std::string() : splitArguments(operand)[0];
        break;
      case 'W':
        write();
        break;
      case 'Q':
        return;
      default:
        // One column for the "-" prompt plus the blanks before the command: "  X" puts the caret
        // in column 3.
        error(1 + std::size_t(text.data() - line->data()));
        break;
    }
  }
}

}  // namespace

void runDebug(Drives& drives, CommandStreams streams, std::string_view arguments) {
  DebugSession session(drives, streams);
  const std::vector<std::string> words = splitArguments(arguments);
  if (!words.empty()) session.load(words.front());
  session.run();
}

}  // namespace wv
