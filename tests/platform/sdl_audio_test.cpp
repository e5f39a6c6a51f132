/*
 * Plays short synthetic clips through the SDL audio code and reads the outcome back from
 * SDL_mixer's global state, with no real sound card. The fixture picks SDL's dummy driver before
 * each of its tests, since the driver is read when a device opens; two tests name another driver
 * and put dummy back. Only one device can be open, so a test must drop its audio pointer before it
 * opens another. The resampler, the limiter and device_copy are checked directly on sample
 * vectors, with no device at all.
 */
#include "app/platform/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "core/log.h"

namespace {

// A sine clip: frequency hz, the same on both sides.
core::Clip tone_clip(const std::string& name, double seconds, double hz) {
  core::Clip c;
  c.name = name;
  const size_t frames = size_t(seconds * core::kAudioRate);
  for (size_t i = 0; i < frames; ++i) {
    const auto s = int16_t(std::lrint(8000 * std::sin(2 * M_PI * hz * double(i) / core::kAudioRate)));
    c.samples.push_back(s);
    c.samples.push_back(s);
  }
  return c;
}

// Counts sign changes on the left side only, by stepping one stereo frame at a time. A sine
// changes sign twice per cycle, so a second of 1200 Hz gives about 2400.
int crossings(const std::vector<int16_t>& stereo) {
  int n = 0;
  for (size_t i = 2; i < stereo.size(); i += 2) n += (stereo[i - 2] < 0) != (stereo[i] < 0);
  return n;
}

// Waits for a condition the mixer thread makes true, without betting on its timing.
template <typename F>
bool eventually(F&& f, int ms = 3000) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) {
    if (f()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return f();
}

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST(ResampleTest, PitchMakesItShorterAndHigher) {
  const core::Clip c = tone_clip("a", 1.0, 1000);
  const std::vector<int16_t> up = platform::resample_stereo(c.samples, 1.2f);
  EXPECT_NEAR(double(up.size()) / 2, core::kAudioRate / 1.2, 1.0);
  // The 1000 Hz second holds about 2000 crossings; squeezed into 1/1.2 s that is 2400 per second.
  EXPECT_NEAR(crossings(up) / (double(up.size()) / 2 / core::kAudioRate), 2400.0, 10.0)
      << "1000 Hz becomes 1200 Hz";
  const std::vector<int16_t> down = platform::resample_stereo(c.samples, 0.5f);
  EXPECT_NEAR(double(down.size()) / 2, core::kAudioRate * 2.0, 1.0);
  EXPECT_EQ(platform::resample_stereo(c.samples, 1.0f), c.samples);
  EXPECT_TRUE(platform::resample_stereo({}, 1.3f).empty());
  // Left and right stay apart.
  const std::vector<int16_t> lr = {100, -100, 200, -200, 300, -300};
  // Three frames become six. Output frame 1 sits at source position 0.5, so its left side is
  // halfway between 100 and 200, and the right mirrors it.
  const std::vector<int16_t> half = platform::resample_stereo(lr, 0.5f);
  ASSERT_EQ(half.size(), 12u);
  EXPECT_EQ(half[2], 150);
  EXPECT_EQ(half[3], -150);
}

TEST_F(SdlAudioTest, PlaysPitchedAndLoopedClipsThenClosesAndReopens) {
  const core::Clip blip = tone_clip("blip", 0.05, 880);
  const core::Clip loop = tone_clip("loop", 0.05, 440);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    auto audio = platform::open_sdl_audio();
    ASSERT_NE(audio, nullptr) << SDL_GetError();
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // The return value is how often the device has been opened, so 1 in the second round also
    // proves that the first round closed it.
    ASSERT_EQ(Mix_QuerySpec(&freq, &format, &channels), 1);
    EXPECT_EQ(freq, 44100);
    EXPECT_EQ(format, AUDIO_S16SYS);
    EXPECT_EQ(channels, 2);

    // A channel number beyond what the mixer has makes it grow.
    audio->play(20, loop, 1, 0.5f, 1.2f, true);
    EXPECT_GE(Mix_AllocateChannels(-1), 21);
    EXPECT_EQ(Mix_Volume(20, -1), 64);
    ASSERT_NE(Mix_GetChunk(20), nullptr);
    // alen counts bytes, and a stereo frame of 16-bit samples takes 4. The clip's 2205 frames
    // shrink to about 1837.
    EXPECT_NEAR(double(Mix_GetChunk(20)->alen) / 4, 0.05 * 44100 / 1.2, 2.0) << "the pitched copy is shorter";
    audio->play(0, blip, 0, 1.0f, 1.0f, false);
    EXPECT_EQ(Mix_Volume(0, -1), 128);

    EXPECT_TRUE(eventually([] { return Mix_Playing(0) == 0; })) << "a one-shot ends by itself";
    std::this_thread::sleep_for(std::chrono::milliseconds(150));  // three lengths of the loop
    EXPECT_EQ(Mix_Playing(20), 1) << "a loop goes on";

    audio->set_volume(20, 2.0f);
    EXPECT_EQ(Mix_Volume(20, -1), 128) << "clamped";
    audio->set_paused(true);
    EXPECT_EQ(Mix_Paused(20), 1);
    audio->play(3, blip, 0, 1.0f, 1.0f, false);
    EXPECT_EQ(Mix_Paused(3), 1) << "what starts during a pause waits for the resume";
    audio->set_paused(false);
    EXPECT_EQ(Mix_Paused(20), 0);
    EXPECT_EQ(Mix_Paused(3), 0);

    // The same clip at the same pitch reuses its converted copy.
    Mix_Chunk* first = Mix_GetChunk(20);
    // Channel 21 differs from channel 20 in volume and looping, but clip id 1 and pitch 1.2 are
    // the same, so both channels must point at one chunk.
    audio->play(21, loop, 1, 1.0f, 1.2f, false);
    EXPECT_EQ(Mix_GetChunk(21), first);

    audio->stop(20);
    EXPECT_EQ(Mix_Playing(20), 0);
    audio->stop(500);  // numbers never handed to the mixer are ignored
    audio->set_volume(-1, 1.0f);
    audio.reset();
    EXPECT_EQ(Mix_QuerySpec(&freq, &format, &channels), 0) << "closed";
  }
}

TEST_F(SdlAudioTest, ReplacedClipIsConvertedAgain) {
  auto audio = platform::open_sdl_audio();
  ASSERT_NE(audio, nullptr);
  core::ClipLibrary lib;
  const core::ClipId id = lib.add(tone_clip("x", 0.05, 440));
  audio->play(0, lib.get(id), id, 1.0f, 1.0f, false);
  // Read now, because the next play puts another chunk on channel 0.
  const Uint32 before = Mix_GetChunk(0)->alen;
  // A clip of the same name takes over the same id, so the id alone cannot tell that the converted
  // copy is out of date. Twice the seconds must give twice the bytes.
  lib.add(tone_clip("x", 0.1, 440));
  audio->play(0, lib.get(id), id, 1.0f, 1.0f, false);
  EXPECT_EQ(Mix_GetChunk(0)->alen, 2 * before);
}

TEST_F(SdlAudioTest, OnlyOneDeviceAtATime) {
  auto first = platform::open_sdl_audio();
  ASSERT_NE(first, nullptr);
  std::vector<std::string> lines;
  core::set_log_sink([&](core::LogLevel, std::string_view m) { lines.emplace_back(m); });
  EXPECT_EQ(platform::open_sdl_audio(), nullptr);
  core::set_log_sink({});
  EXPECT_EQ(lines.size(), 1u);
  first.reset();
  EXPECT_NE(platform::open_sdl_audio(), nullptr) << "free again once closed";
}

TEST_F(SdlAudioTest, NoDeviceGivesNullAndOneWarning) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::vector<std::pair<core::LogLevel, std::string>> lines;
  core::set_log_sink([&](core::LogLevel l, std::string_view m) { lines.emplace_back(l, std::string(m)); });
  auto audio = platform::open_sdl_audio();
  core::set_log_sink({});
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_EQ(audio, nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].first, core::LogLevel::Warning);
  EXPECT_NE(platform::open_sdl_audio(), nullptr) << "a failed open leaves nothing behind";
}

// Eight full-scale effects started at once on one device, recorded by SDL's disk driver: the
// mix is loud but no sample reaches full scale.
TEST_F(SdlAudioTest, AStackOfLoudEffectsNeverReachesFullScale) {
  const std::string file = ::testing::TempDir() + "tvq_mix_" + std::to_string(::getpid()) + ".raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "1", 1);  // run ahead of real time
  core::Clip loud;
  loud.name = "loud";
  for (size_t i = 0; i < 8000; ++i) {
    // Fifty frames low, fifty high. Eight of these in step would add up to eight times full scale
    // if nothing held the mix back.
    const int16_t v = (i / 50) % 2 ? 32767 : -32768;  // a full-scale square
    loud.samples.push_back(v);
    loud.samples.push_back(v);
  }
  {
    auto audio = platform::open_sdl_audio();
    // The open has already read the driver name, so dummy can return here, ahead of an assertion
    // that may leave the test.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_NE(audio, nullptr) << SDL_GetError();
    for (int ch = 0; ch < 8; ++ch) audio->play(ch, loud, 0, 1.0f, 1.0f, false);
    EXPECT_TRUE(eventually([] { return Mix_Playing(-1) == 0; }));
  }
  // The device was closed at the end of the block above, so the recording is complete when it is
  // read.
  std::ifstream in(file, std::ios::binary);
  const std::string mix((std::istreambuf_iterator<char>(in)), {});
  in.close();
  std::remove(file.c_str());
  std::vector<int16_t> out(mix.size() / 2);
  std::memcpy(out.data(), mix.data(), out.size() * 2);
  int peak = 0;
  for (int16_t v : out) peak = std::max(peak, std::abs(int(v)));
  ASSERT_GT(out.size(), 8000u) << "the disk driver recorded the mix";
  EXPECT_LT(peak, 32767);
  EXPECT_GT(peak, 20000) << "limited, not silenced";
}

// The limiter alone: a burst far over its ceiling is held under it, and quiet sound after the
// burst comes back to its own level.
TEST(LimiterTest, HoldsPeaksUnderTheCeilingAndLetsGo) {
  platform::Limiter lim;
  std::vector<int16_t> burst(4410 * 2, 32767);
  // Every second frame gets the negative extreme on its right side, so both signs and unequal
  // sides pass through the limiter.
  for (size_t i = 1; i < burst.size(); i += 4) burst[i] = -32768;
  lim.process(burst.data(), burst.size());
  for (int16_t v : burst) ASSERT_LE(std::abs(int(v)), int(platform::Limiter::kCeiling) + 1);
  // The same limiter goes on, so the gain lowered by the burst carries over into this second of
  // quiet sound.
  std::vector<int16_t> quiet(44100 * 2, 1000);
  lim.process(quiet.data(), quiet.size());
  EXPECT_EQ(quiet.back(), 1000) << "a second after the burst the gain is back to 1";
  EXPECT_LT(quiet.front(), 1000) << "right after it the gain is still down";
  std::vector<int16_t> clean = {100, -200, 3000, -3000};
  lim.process(clean.data(), clean.size());
  EXPECT_EQ(clean, (std::vector<int16_t>{100, -200, 3000, -3000}));
}

TEST(DeviceCopyTest, ScalesAndSaturates) {
  // Doubled, 20000 would be 40000 and is held at 32767; -20000 stops at -32768.
  EXPECT_EQ(platform::device_copy({1000, -1000, 20000, -20000}, 1.0f, 2.0f),
            (std::vector<int16_t>{2000, -2000, 32767, -32768}));
  EXPECT_EQ(platform::device_copy({1000, -1000}, 1.0f, 0.5f), (std::vector<int16_t>{500, -500}));
}

}  // namespace
