#include <gtest/gtest.h>

#include "console/console.h"
#include "machine/display/display.h"
#include "tests/console/console_fixture.h"

namespace wv {
namespace {

TEST(KeyInputTest, ReadKeyNeverWaits) {
  ScriptedMachine m("wait 1\nkey Up\nkey Enter\ntext \xC3\xA4");
  EXPECT_EQ(Console::readKey(), "");  // the script's first key is a second away
  EXPECT_LT(m.machine().now(), 0.5);
  KeyString key;
  while ((key = Console::readKey()).empty()) {
  }
  EXPECT_EQ(key, std::string("\0\x48", 2));  // NUL and the scan code of cursor up
  EXPECT_GE(m.machine().now(), 1.0);
  EXPECT_EQ(Console::readKey(), "\r");
  EXPECT_EQ(Console::readKey(), "\x84");
  EXPECT_THROW(Console::readKey(), PowerOff);
}

TEST(KeyInputTest, KeyWaitingLeavesTheKeyInTheBuffer) {
  ScriptedMachine m("key Escape");
  EXPECT_TRUE(Console::keyWaiting());
  EXPECT_TRUE(Console::keyWaiting());
  EXPECT_EQ(Console::readKey(), "\x1B");
  EXPECT_THROW(Console::keyWaiting(), PowerOff);
}

TEST(KeyInputTest, EmptyReadsPaceTheLoop) {
  ScriptedMachine m("wait 1");
  int reads = 0;
  try {
    for (;; ++reads) Console::readKey();
  } catch (const PowerOff&) {
  }
  // Two passes a tick: about 36 passes for one second, never a spinning loop.
  EXPECT_GE(reads, 36);
  EXPECT_LE(reads, 80);
}

}  // namespace
}  // namespace wv
