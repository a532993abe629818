#include "machine/display/tone_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "machine/clock.h"
#include "machine/speaker.h"

namespace wv {
namespace {

constexpr int kRate = 8000;
constexpr std::int16_t kAmplitude = 1000;

TEST(ToneRendererTest, ATonePlaysAsASquareWaveOfItsFrequency) {
  Speaker speaker;
  // 1000 Hz for 18.2065 ticks: one second from time 0.
  ASSERT_TRUE(speaker.queue(1000, kTicksPerSecond, 0.0));
  ToneRenderer renderer(kRate, kAmplitude);
  std::vector<std::int16_t> samples(kRate + 400);
  renderer.render(speaker, 0.0, samples);
  // Eight samples a period: four high, four low.
  const std::vector<std::int16_t> period = {1000, 1000, 1000, 1000, -1000, -1000, -1000, -1000};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(samples[std::size_t(i)], period[std::size_t(i % 8)]) << i;
  int rising = 0;
  for (std::size_t i = 1; i < std::size_t(kRate); ++i)
    rising += samples[i - 1] < 0 && samples[i] > 0;
  EXPECT_EQ(rising, 999);  // 1000 periods begin within the second, the first at sample 0
  // Silent once the tone ended (durations count in 1/32 tick).
  const double end = speaker.history().front().end;
  for (std::size_t i = std::size_t(std::ceil(end * kRate)); i < samples.size(); ++i)
    EXPECT_EQ(samples[i], 0) << i;
}

TEST(ToneRendererTest, TheWaveRunsOnAcrossCallsAndEachToneStartsAfresh) {
  Speaker speaker;
  ASSERT_TRUE(speaker.queue(1000, kTicksPerSecond, 0.0));
  ToneRenderer renderer(kRate, kAmplitude);
  std::vector<std::int16_t> first(3), second(3);
  renderer.render(speaker, 0.0, first);
  renderer.render(speaker, 3.0 / kRate, second);
  EXPECT_EQ(first, (std::vector<std::int16_t>{1000, 1000, 1000}));
  EXPECT_EQ(second, (std::vector<std::int16_t>{1000, -1000, -1000}));
  // After a silence the next tone begins at the top of its period.
  Speaker later;
  ASSERT_TRUE(later.queue(500, 1, 1.00001));
  ToneRenderer fresh(kRate, kAmplitude);
  std::vector<std::int16_t> samples(kRate + 10);
  fresh.render(later, 3.0 / kRate, samples);
  const std::size_t start = 8001 - 3;  // the first sample after 1.00001 s
  EXPECT_EQ(samples[start - 1], 0);
  EXPECT_EQ(samples[start], 1000);
}

TEST(ToneRendererTest, TonesAboveHalfTheSampleRateAreLeftOut) {
  Speaker speaker;
  ASSERT_TRUE(speaker.queue(32767, 10, 0.0));
  ToneRenderer renderer(kRate, kAmplitude);
  std::vector<std::int16_t> samples(100, 7);
  renderer.render(speaker, 0.0, samples);
  for (std::int16_t s : samples) EXPECT_EQ(s, 0);
}

}  // namespace
}  // namespace wv
