/*
 * Checks a small assembler for DEBUG input and the runner that executes a COM image on the
 * machine's memory. The assembler returns the bytes of one line, or nothing when the line is
 * outside its subset. The runner tests use such bytes directly and then look at the memory they
 * leave.
 */
#include "machine/debug_assembler.h"

#include <gtest/gtest.h>

#include "machine/bios_memory.h"
#include "machine/com_runner.h"

namespace wv {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(DebugAssemblerTest, WritesTheMachineCodeOfTheSubset) {
  struct Case {
    std::string_view line;
    Bytes code;
  };
  // Numbers are hexadecimal and words are stored low byte first, so 0040 becomes 40 00.
  const Case cases[] = {
      {"MOV AX,0040", {0xB8, 0x40, 0x00}},
      {"mov di, ffff", {0xBF, 0xFF, 0xFF}},
      {"MOV DS,AX", {0x8E, 0xD8}},
      {"MOV ES,BX", {0x8E, 0xC3}},
      {"MOV SS,SP", {0x8E, 0xD4}},
      {"MOV AL,20", {0xB0, 0x20}},
      {"MOV AL,00", {0xB0, 0x00}},
      {"MOV BH,7", {0xB7, 0x07}},
      {"MOV [0017],AL", {0xA2, 0x17, 0x00}},
      {"  mov [ 1234 ] , al  ", {0xA2, 0x34, 0x12}},
      {"RET", {0xC3}},
  };
  for (const Case& c : cases) EXPECT_EQ(assembleInstruction(c.line), c.code) << c.line;
}

TEST(DebugAssemblerTest, RefusesEverythingElse) {
  // 100 is 256 in hexadecimal and too large for AL, just as 10000 is for AX.
  for (std::string_view line :
       {"MOV AX,BX", "MOV AL,100", "MOV CS,AX", "MOV [0017],AH", "MOV AX,10000", "MOV AX", "NOP",
        "RET 2", "INT 20", "MOV AX,00G0", ""}) {
    EXPECT_FALSE(assembleInstruction(line)) << line;
  }
}

TEST(ComRunnerTest, ExecutesTheNumLockProgramAgainstTheBiosDataArea) {
  Memory memory;
  memory.write(Memory::kKeyboardFlags, 0xFF);
  // The length is given because the image holds zero bytes, at which a plain C string would end.
  // The code stores 20 at 0040:0017, the keyboard flags.
  const std::string image("\xB8\x40\x00\x8E\xD8\xB0\x20\xA2\x17\x00\xC3\x00\x00\x00", 14);
  const ComRunResult result = runComImage(memory, image, "");
  EXPECT_TRUE(result.completed) << result.message;
  EXPECT_EQ(memory.keyboardFlags(), 0x20);
  EXPECT_EQ(memory.read(Memory::linear(kProgramSegment, 0x100)), 0xB8) << "loaded at offset 0100";
}

TEST(ComRunnerTest, PutsTheCommandTailIntoThePsp) {
  Memory memory;
  ASSERT_TRUE(runComImage(memory, "\xC3", " /X").completed);
  // The tail " /X" has three characters: the count is at 80, the text from 81 to 83 and the
  // carriage return at 84.
  EXPECT_EQ(memory.read(Memory::linear(kProgramSegment, 0x80)), 3);
  EXPECT_EQ(memory.read(Memory::linear(kProgramSegment, 0x81)), ' ');
  EXPECT_EQ(memory.read(Memory::linear(kProgramSegment, 0x84)), '\r');
}

}  // namespace
}  // namespace wv
