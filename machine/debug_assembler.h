#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace wv {

// The machine code of one instruction in DEBUG's assembler syntax (numbers in hexadecimal,
// any case), for the instructions the machine's .COM runner executes:
//   MOV r16,imm16    MOV AX,0040     B8 40 00
//   MOV sreg,r16     MOV DS,AX       8E D8      (DS, ES, SS)
//   MOV r8,imm8      MOV AL,20       B0 20
//   MOV [addr],AL    MOV [0017],AL   A2 17 00
//   RET                              C3
// nullopt for anything else, which DEBUG reports as an error.
std::optional<std::vector<std::uint8_t>> assembleInstruction(std::string_view line);

// A DEBUG number: hexadecimal digits worth at most FFFF.
std::optional<std::uint16_t> parseDebugNumber(std::string_view text);

}  // namespace wv
