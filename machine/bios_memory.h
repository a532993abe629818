/*
 * Holds a flat, zero-filled megabyte that programs address by segment and offset. Addresses wrap
 * at the end instead of failing, so any 32-bit value is a valid argument to read and write.
 */
#pragma once

#include <cstdint>
#include <vector>

namespace wv {

// The machine's conventional memory: the first 1 MiB, addressed as segment:offset.
class Memory {
 public:
  static constexpr std::uint32_t kSize = 0x100000;
  static constexpr std::uint32_t kKeyboardFlags = 0x417;  // 0040:0017
  static constexpr std::uint8_t kInsert = 0x80, kCapsLock = 0x40, kNumLock = 0x20,
                                kScrollLock = 0x10;

  static std::uint32_t linear(std::uint16_t segment, std::uint16_t offset) {
    // Wraps as on an 8086 with its 20 address lines: FFFF:0010 is 0xFFFF0 + 0x10 = 0x100000, which
    // becomes address 0.
    return (std::uint32_t(segment) * 16 + offset) % kSize;
  }
  std::uint8_t read(std::uint32_t address) const { return bytes_[address % kSize]; }
  void write(std::uint32_t address, std::uint8_t value) { bytes_[address % kSize] = value; }

  std::uint8_t keyboardFlags() const { return read(kKeyboardFlags); }
  bool numLock() const { return keyboardFlags() & kNumLock; }

 private:
  std::vector<std::uint8_t> bytes_ = std::vector<std::uint8_t>(kSize);
};

}  // namespace wv
