#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace wv {

class Memory;

// How a .COM program run ended: normally (its RET back to the PSP's INT 20h), or stopped with a
// message for an instruction the machine does not execute, an image too large, or a program
// that does not end.
struct ComRunResult {
  bool completed = false;
  std::string message;  // German, for the screen; empty when completed
};

// Where .COM programs are loaded: their PSP at kProgramSegment:0000, the image at 0100.
inline constexpr std::uint16_t kProgramSegment = 0x1000;
inline constexpr std::size_t kMaxComImage = 0xFF00;
inline constexpr std::uint64_t kMaxComSteps = 1'000'000;

// Loads a .COM image into the machine's memory as DOS does and executes it. The machine
// executes the instructions DEBUG's assembler writes (MOV r16,imm16; MOV sreg,r16;
// MOV r8,imm8; MOV [addr],AL; RET) and INT 20h; any other opcode stops the program.
ComRunResult runComImage(Memory& memory, std::string_view image, std::string_view commandTail);

}  // namespace wv
