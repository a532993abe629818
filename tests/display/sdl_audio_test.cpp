/*
 * Opens SdlAudio on drivers picked through SDL's environment variables, so no sound hardware is
 * needed: one that does not exist and one that writes to a file.
 */
#include "machine/display/sdl_audio.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "machine/speaker.h"
#include "tests/support/scoped_environment.h"

namespace wv {
namespace {

using testing::ScopedEnvironment;

TEST(SdlAudioTest, NoSoundDeviceMeansSilenceAndNoError) {
  ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
  Speaker speaker;
  EXPECT_EQ(SdlAudio::open(speaker), nullptr);
}

TEST(SdlAudioTest, ADeviceOpensAndClosesAgain) {
  // The process id keeps test processes running side by side out of each other's file.
  const auto file = std::filesystem::temp_directory_path() /
                    ("wivorank-audio-" + std::to_string(::getpid()) + ".raw");
  ScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
  ScopedEnvironment output("SDL_DISKAUDIOFILE", file.string());
  Speaker speaker;
  auto audio = SdlAudio::open(speaker);
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(audio->sampleRate(), 44100);
  // Closes the device first, as it writes to the file while open.
  audio.reset();
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace wv
