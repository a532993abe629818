/*
 * Turns one typed instruction into its machine code bytes. assembleInstruction upper-cases the
 * line and splits off the mnemonic, and assembleMove picks the encoding from the kind of target:
 * word register, byte register, segment register or bracketed address. Whatever fits none of these
 * forms comes back as nullopt, never as partial code. The number parser is shared with DEBUG's own
 * commands.
 */
#include "machine/debug_assembler.h"

#include <array>
#include <string>

#include "machine/command_line.h"
#include "machine/dos_name.h"

namespace wv {
namespace {

// The position is the register number the processor expects in the instruction, so the order must
// stay: BX is 3, and MOV BX,imm16 starts with B8 + 3 = BB.
constexpr std::array<std::string_view, 8> kWordRegisters = {"AX", "CX", "DX", "BX",
                                                            "SP", "BP", "SI", "DI"};
// Numbered the same way: AH is 4, so MOV AH,imm8 starts with B4.
constexpr std::array<std::string_view, 8> kByteRegisters = {"AL", "CL", "DL", "BL",
                                                            "AH", "CH", "DH", "BH"};
// The segment registers DEBUG lets MOV load (CS is not one of them).
constexpr std::array<std::pair<std::string_view, int>, 3> kSegmentRegisters = {
    {{"ES", 0}, {"SS", 2}, {"DS", 3}}};

template <std::size_t N>
std::optional<int> indexIn(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == name) return int(i);
  }
  return std::nullopt;
}

std::optional<int> segmentRegister(std::string_view name) {
  for (const auto& [segment, code] : kSegmentRegisters) {
    if (segment == name) return code;
  }
  return std::nullopt;
}

// "[0017]" with blanks allowed inside the brackets.
std::optional<std::uint16_t> directAddress(std::string_view operand) {
  // The shortest operand that can hold a number is "[0]"; the size test also keeps the substr
  // below from wrapping on "[".
  if (operand.size() < 3 || operand.front() != '[' || operand.back() != ']') return std::nullopt;
  return parseDebugNumber(trimBlanks(operand.substr(1, operand.size() - 2)));
}

std::vector<std::uint8_t> withWord(std::uint8_t opcode, std::uint16_t word) {
  // The processor reads words low byte first: 0040 is stored as 40 00.
  return {opcode, std::uint8_t(word & 0xFF), std::uint8_t(word >> 8)};
}

std::optional<std::vector<std::uint8_t>> assembleMove(std::string_view operands) {
  const std::size_t comma = operands.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const std::string_view target = trimBlanks(operands.substr(0, comma));
  const std::string_view source = trimBlanks(operands.substr(comma + 1));

  if (const auto reg = indexIn(kWordRegisters, target)) {
    if (const auto value = parseDebugNumber(source)) {
      return withWord(std::uint8_t(0xB8 + *reg), *value);
    }
    // A word register takes a number only, so "MOV AX,BX" ends here.
    return std::nullopt;
  }
  if (const auto reg = indexIn(kByteRegisters, target)) {
    const auto value = parseDebugNumber(source);
    if (!value || *value > 0xFF) return std::nullopt;
    return std::vector<std::uint8_t>{std::uint8_t(0xB0 + *reg), std::uint8_t(*value)};
  }
  if (const auto segment = segmentRegister(target)) {
    const auto reg = indexIn(kWordRegisters, source);
    if (!reg) return std::nullopt;
    // C0 marks a register-to-register form, bits 3 to 5 hold the segment register and bits 0 to 2
    // the source: for SS,BX that is C0 | 10 | 3 = D3.
    return std::vector<std::uint8_t>{0x8E, std::uint8_t(0xC0 | (*segment << 3) | *reg)};
  }
  if (const auto address = directAddress(target); address && source == "AL") {
    return withWord(0xA2, *address);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::uint16_t> parseDebugNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : text) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else {
      return std::nullopt;
    }
    value = value * 16 + std::uint32_t(digit);
    // Testing after each digit keeps the 32-bit value from overflowing however long the text is.
    // Leading zeros do no harm, but "10000" fails at its fifth digit.
    if (value > 0xFFFF) return std::nullopt;
  }
  return std::uint16_t(value);
}

std::optional<std::vector<std::uint8_t>> assembleInstruction(std::string_view line) {
  // The views below point into this copy, so it has to live until the bytes are built.
  const std::string text = dosUpper(trimBlanks(line));
  const std::size_t blank = text.find_first_of(" \t");
  const std::string_view mnemonic = std::string_view(text).substr(0, blank);
  const std::string_view operands = blank == std::string::npos
                                        ? std::string_view()
                                        : trimBlanks(std::string_view(text).substr(blank));
  if (mnemonic == "RET" && operands.empty()) return std::vector<std::uint8_t>{0xC3};
  if (mnemonic == "MOV") return assembleMove(operands);
  return std::nullopt;
}

}  // namespace wv
