/*
 * Emulates the small part of an 8086 that simple .COM programs need, working directly on the
 * machine's memory. load() lays out the program segment and registers, then run() fetches and
 * executes one instruction at a time until INT 20h, an unsupported opcode or the step limit.
 * Memory written by the program stays changed after the run, which is how its effects reach the
 * machine.
 */
#include "machine/com_runner.h"

#include <fmt/format.h>

#include <array>

#include "machine/bios_memory.h"

namespace wv {
namespace {

// The 8086's registers as far as the executed instructions reach them.
struct Cpu {
  std::array<std::uint16_t, 8> words{};     // AX CX DX BX SP BP SI DI
  std::array<std::uint16_t, 4> segments{};  // ES CS SS DS
  std::uint16_t ip = 0;

  static constexpr int kSp = 4;
  static constexpr int kEs = 0, kCs = 1, kSs = 2, kDs = 3;

  // Indexes 0 to 3 are the low bytes of AX, CX, DX and BX, 4 to 7 their high bytes. Index 5 thus
  // picks word 1 and changes CH, leaving CL alone.
  void setByteRegister(int index, std::uint8_t value) {
    std::uint16_t& word = words[std::size_t(index & 3)];
    word = index < 4 ? std::uint16_t((word & 0xFF00) | value)
                     : std::uint16_t((word & 0x00FF) | (value << 8));
  }
  std::uint8_t al() const { return std::uint8_t(words[0] & 0xFF); }
};

class ComMachine {
 public:
  explicit ComMachine(Memory& memory) : memory_(memory) {}

  void load(std::string_view image, std::string_view tail) {
    const std::uint16_t psp = kProgramSegment;
    // Clears what an earlier program or its command tail left in the prefix.
    for (std::uint32_t offset = 0; offset < 0x100; ++offset) write(psp, std::uint16_t(offset), 0);
    write(psp, 0x0000, 0xCD);  // INT 20h, where the program's RET returns to
    write(psp, 0x0001, 0x20);
    // With 126 characters the closing carriage return lands at 0x81 + 126 = 0xFF, the last byte
    // before the image.
    const std::size_t tailLength = std::min<std::size_t>(tail.size(), 126);
    write(psp, 0x80, std::uint8_t(tailLength));
    for (std::size_t i = 0; i < tailLength; ++i)
      write(psp, std::uint16_t(0x81 + i), std::uint8_t(tail[i]));
    write(psp, std::uint16_t(0x81 + tailLength), '\r');
    for (std::size_t i = 0; i < image.size(); ++i)
      write(psp, std::uint16_t(0x100 + i), std::uint8_t(image[i]));

    cpu_.segments = {psp, psp, psp, psp};
    // The zero word placed here is what a final RET pops, sending the program to offset 0 and the
    // INT 20h there.
    cpu_.words[Cpu::kSp] = 0xFFFE;
    write(psp, 0xFFFE, 0);
    write(psp, 0xFFFF, 0);
    cpu_.ip = 0x100;
  }

  ComRunResult run() {
    for (std::uint64_t step = 0; step < kMaxComSteps; ++step) {
      // Kept because fetching moves ip on, while the message must name where the instruction
      // starts.
      const std::uint16_t at = cpu_.ip;
      const std::uint8_t opcode = fetch();
      if (opcode >= 0xB8 && opcode <= 0xBF) {
        cpu_.words[opcode - 0xB8] = fetchWord();
      } else if (opcode >= 0xB0 && opcode <= 0xB7) {
        cpu_.setByteRegister(opcode - 0xB0, fetch());
      } else if (opcode == 0x8E) {
        const std::uint8_t modrm = fetch();
        // The middle bits name the segment register, the low ones the source. 8E D8 gives segment
        // 3 (DS) and word 0 (AX). Memory operands and loading CS are refused.
        const int segment = (modrm >> 3) & 7;
        if ((modrm & 0xC0) != 0xC0 || segment > 3 || segment == Cpu::kCs)
          return stopped(at, opcode);
        cpu_.segments[std::size_t(segment)] = cpu_.words[modrm & 7];
      } else if (opcode == 0xA2) {
        write(cpu_.segments[Cpu::kDs], fetchWord(), cpu_.al());
      } else if (opcode == 0xC3) {
        cpu_.ip = pop();
      } else if (opcode == 0xCD && read(cpu_.segments[Cpu::kCs], cpu_.ip) == 0x20) {
        return {true, {}};
      } else {
        return stopped(at, opcode);
      }
    }
    return {false, "Programm beendet sich nicht und wurde abgebrochen"};
  }

 private:
  std::uint8_t read(std::uint16_t segment, std::uint16_t offset) const {
    return memory_.read(Memory::linear(segment, offset));
  }
  void write(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
    memory_.write(Memory::linear(segment, offset), value);
  }
  std::uint8_t fetch() { return read(cpu_.segments[Cpu::kCs], cpu_.ip++); }
  std::uint16_t fetchWord() {
    // Low byte first and in a statement of its own, as each fetch advances ip.
    const std::uint8_t low = fetch();
    return std::uint16_t(low | (fetch() << 8));
  }
  std::uint16_t pop() {
    std::uint16_t& sp = cpu_.words[Cpu::kSp];
    const std::uint16_t ss = cpu_.segments[Cpu::kSs];
    const std::uint16_t value =
        std::uint16_t(read(ss, sp) | (read(ss, std::uint16_t(sp + 1)) << 8));
    sp = std::uint16_t(sp + 2);
    return value;
  }
  ComRunResult stopped(std::uint16_t at, std::uint8_t opcode) const {
    return {false, fmt::format("Befehl {:02X} bei {:04X}:{:04X} wird nicht ausgef\x81hrt - "
                               "Programm abgebrochen",
                               opcode, cpu_.segments[Cpu::kCs], at)};
  }

  Memory& memory_;
  Cpu cpu_;
};

}  // namespace

ComRunResult runComImage(Memory& memory, std::string_view image, std::string_view commandTail) {
  // 0xFF00 bytes from offset 0x100 fill the 64 KiB segment exactly; a longer image would wrap
  // round onto the prefix.
  if (image.size() > kMaxComImage) return {false, "Programm zu gro\xE1 f\x81r den Speicher"};
  ComMachine machine(memory);
  machine.load(image, commandTail);
  return machine.run();
}

}  // namespace wv
