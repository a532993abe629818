/*
 * Checks the timing of a held key and the codes typed on the keypad with Alt. KeyRepeat is told of
 * the press, perhaps later of its character, and takeDue then returns how many repeats have fallen
 * due since it was last asked. Times are passed in, so an hour's hold costs nothing.
 */
#include "machine/display/key_repeat.h"

#include <gtest/gtest.h>

#include "machine/display/alt_keypad_code.h"

namespace wv {
namespace {

TEST(KeyRepeatTest, ModeConRateAndDelayGiveTheKeyboardsTimings) {
  struct Case {
    int rate, delay;
    double perSecond, delaySeconds;
  };
  // The delay counts quarter seconds, so 3 is 0.75 s. Values out of range go to the nearest end:
  // rate 99 acts as 32 and -5 as 1, delay 0 as 1 and 9 as 4.
  for (const Case& c : {Case{32, 1, 30.0, 0.25}, Case{1, 4, 2.0, 1.0}, Case{21, 2, 10.9, 0.5},
                        Case{20, 3, 10.0, 0.75}, Case{99, 0, 30.0, 0.25}, Case{-5, 9, 2.0, 1.0}}) {
    const RepeatTiming timing = RepeatTiming::fromMode(c.rate, c.delay);
    EXPECT_NEAR(1 / timing.interval, c.perSecond, 0.05) << c.rate;
    EXPECT_DOUBLE_EQ(timing.delay, c.delaySeconds) << c.delay;
  }
}

TEST(KeyRepeatTest, AHeldKeyRepeatsAfterTheDelayAtTheRate) {
  KeyRepeat repeat;
  repeat.setTiming(RepeatTiming::fromMode(32, 1));  // 0.25 s, then every 33.4 ms
  repeat.press(10.0, "a");
  EXPECT_EQ(repeat.takeDue(10.24), 0);
  EXPECT_EQ(repeat.takeDue(10.25), 1);
  EXPECT_EQ(repeat.takeDue(10.26), 0);
  // The repeat at 10.25 is already taken, so three intervals bring three more; the extra
  // millisecond absorbs rounding.
  EXPECT_EQ(repeat.takeDue(10.25 + 3 * 0.03336 + 0.001), 3);
  EXPECT_EQ(repeat.key(), "a");
  repeat.release();
  EXPECT_EQ(repeat.takeDue(20.0), 0);
  EXPECT_EQ(repeat.nextDue(), std::nullopt);
}

TEST(KeyRepeatTest, AKeyWhoseCharacterFollowsRepeatsOnceItCame) {
  KeyRepeat repeat;
  repeat.press(0.0);
  EXPECT_EQ(repeat.nextDue(), std::nullopt);
  EXPECT_EQ(repeat.takeDue(5.0), 0);
  repeat.attach("x");
  ASSERT_TRUE(repeat.nextDue());
  // The delay of 0.5 s runs from the press at 0.0, not from the moment the character came.
  EXPECT_DOUBLE_EQ(*repeat.nextDue(), 0.5);
  repeat.attach("y");  // the first character stays the key's
  EXPECT_EQ(repeat.key(), "x");
}

TEST(KeyRepeatTest, ALongHoldFillsTheBufferAndNoMore) {
  KeyRepeat repeat;
  repeat.press(0.0, "a");
  EXPECT_EQ(repeat.takeDue(3600.0), int(Keyboard::kCapacity));
  // The backlog beyond the capacity is dropped, not saved for the next call.
  EXPECT_GT(*repeat.nextDue(), 3600.0);
}

TEST(AltKeypadCodeTest, DigitsTypedWithAltGiveTheCodeWhenAltComesUp) {
  AltKeypadCode code;
  code.digit(2);
  code.digit(3);
  code.digit(4);
  // Each digit moves the earlier ones up a place: 2, then 23, then 234. Finishing also clears the
  // code.
  EXPECT_EQ(code.finish(), std::uint8_t(234));
  EXPECT_EQ(code.finish(), std::nullopt);  // Alt alone types nothing
  for (int d : {3, 0, 0}) code.digit(d);   // kept modulo 256
  // 300 - 256 = 44.
  EXPECT_EQ(code.finish(), std::uint8_t(44));
  code.digit(0);
  EXPECT_EQ(code.finish(), std::nullopt);  // the BIOS drops a zero
}

}  // namespace
}  // namespace wv
