/*
 * Checks the limit on frames a second. takeSlot says whether a frame may be drawn at a given time,
 * and a refusal leaves that frame waiting, which shortens waitLimit until the frame is drawn or
 * nothingToShow drops it. Times are passed in as plain seconds, so no test sleeps.
 */
#include "machine/display/frame_pacer.h"

#include <gtest/gtest.h>

namespace wv {
namespace {

// 64 frames a second: slots 1/64 s apart, exact in binary.
constexpr double kSlot = 1.0 / 64;

TEST(FramePacerTest, AChangeSoonerThanTheNextSlotWaitsForIt) {
  FramePacer pacer(64);
  EXPECT_TRUE(pacer.takeSlot(1.0));
  EXPECT_FALSE(pacer.takeSlot(1.0 + kSlot / 2));
  EXPECT_FALSE(pacer.takeSlot(1.0 + kSlot * 3 / 4)) << "a refused frame does not take the slot";
  EXPECT_TRUE(pacer.takeSlot(1.0 + kSlot));
  // Slots count from the last frame drawn, here at one slot, so the next opens at two and one and
  // a half is too early.
  EXPECT_FALSE(pacer.takeSlot(1.0 + kSlot * 3 / 2));
  EXPECT_TRUE(pacer.takeSlot(1.0 + kSlot * 5));
}

TEST(FramePacerTest, TheWaitForInputEndsAtTheSlotOfAWaitingFrame) {
  FramePacer pacer(64);
  EXPECT_EQ(pacer.waitLimit(1.0, 5), 5) << "no frame waits yet";
  ASSERT_TRUE(pacer.takeSlot(1.0));
  EXPECT_EQ(pacer.waitLimit(1.0, 5), 5) << "the frame was drawn";
  ASSERT_FALSE(pacer.takeSlot(1.0 + kSlot / 4));
  // The slot opens at 1 + kSlot and a quarter of it has gone, which leaves three quarters.
  EXPECT_EQ(pacer.waitLimit(1.0 + kSlot / 4, 5), kSlot * 3 / 4);
  EXPECT_EQ(pacer.waitLimit(1.0 + kSlot / 4, kSlot / 8), kSlot / 8) << "a shorter wait stays";
  // The result is not raised to zero: one slot minus two gives -kSlot, so a caller must accept a
  // negative wait.
  EXPECT_EQ(pacer.waitLimit(1.0 + kSlot * 2, 5), -kSlot) << "the slot has passed";
}

TEST(FramePacerTest, APictureWithNothingNewLeavesNoFrameWaiting) {
  FramePacer pacer(64);
  ASSERT_TRUE(pacer.takeSlot(1.0));
  ASSERT_FALSE(pacer.takeSlot(1.0 + kSlot / 2));
  pacer.nothingToShow();
  EXPECT_EQ(pacer.waitLimit(1.0 + kSlot / 2, 5), 5);
}

TEST(FramePacerTest, RatesAreKeptBetweenOneAndAThousandFramesASecond) {
  struct Case {
    double hz, slot;
  };
  // Rates of 0, -5 and 0.5 count as 1 a second, 1e6 as 1000.
  for (const Case& c : {Case{0, 1.0}, Case{-5, 1.0}, Case{1e6, 1.0 / 1000}, Case{0.5, 1.0}}) {
    FramePacer pacer;
    pacer.setRate(c.hz);
    ASSERT_TRUE(pacer.takeSlot(100.0));
    // The times lie a tenth of a slot to either side, since 1/1000 is not exact in binary.
    EXPECT_FALSE(pacer.takeSlot(100.0 + c.slot * 0.9)) << c.hz;
    EXPECT_TRUE(pacer.takeSlot(100.0 + c.slot * 1.1)) << c.hz;
  }
}

}  // namespace
}  // namespace wv
