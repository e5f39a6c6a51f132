/*
 * Checks the audio system without a sound device: a fake backend writes each request into a list,
 * and the tests compare that list with what the channels and the system's own record report. The
 * tests move the clock themselves through advance(), so the end of a clip can be checked to the
 * millisecond. A channel takes its clip, pitch and loop flag before play(), and a later play() on
 * it replaces the sound.
 */
#include "core/audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using core::AudioChannel;
using core::AudioSystem;
using core::Clip;
using core::ClipLibrary;

// Nanoseconds in a millisecond, as advance() counts in nanoseconds: a 16 ms frame is 16,000,000.
constexpr int64_t kMs = 1'000'000;

// Remembers what the system asked of the device.
struct Call {
  std::string what;  // play, volume, stop, pause, resume
  int channel = -1;
  std::string clip;
  float volume = 0, pitch = 0;
  bool loop = false;
};

class FakeBackend final : public core::AudioBackend {
 public:
  // Only a reference is kept, so the list must outlive the backend; a test can still read it after
  // the backend has been moved into the system.
  explicit FakeBackend(std::vector<Call>& calls) : calls_(calls) {}
  void play(int channel, const Clip& clip, core::ClipId, float volume, float pitch, bool loop) override {
    calls_.push_back({"play", channel, clip.name, volume, pitch, loop});
  }
  void set_volume(int channel, float volume) override { calls_.push_back({"volume", channel, "", volume}); }
  void stop(int channel) override { calls_.push_back({"stop", channel}); }
  void set_paused(bool paused) override { calls_.push_back({paused ? "pause" : "resume"}); }

 private:
  std::vector<Call>& calls_;
};

// A clip of exactly `seconds` of silence.
Clip clip_of(std::string name, double seconds, bool music = false) {
  Clip c;
  c.name = std::move(name);
  // Two samples for each tick of kAudioRate: 0.25 s takes a quarter of kAudioRate ticks and twice
  // that many samples. Rounding keeps a product just under a whole number from losing a tick.
  c.samples.assign(size_t(std::llround(seconds * core::kAudioRate)) * 2, 0);
  c.music = music;
  return c;
}

class AudioTest : public ::testing::Test {
 protected:
  AudioTest() {
    one_second = clips.add(clip_of("one_second", 1.0));
    short_one = clips.add(clip_of("short", 0.25));
    loop_clip = clips.add(clip_of("music.0", 2.0, true));
    system = std::make_unique<AudioSystem>(clips, std::make_unique<FakeBackend>(calls));
  }
  // The milliseconds drive playing(); game_seconds is a separate, absolute time that is stamped on
  // recorded plays.
  void advance_ms(int64_t ms, double game_seconds = 0) { system->advance(ms * kMs, game_seconds); }
  int count(const std::string& what) const {
    int n = 0;
    for (const Call& c : calls) n += c.what == what;
    return n;
  }

  ClipLibrary clips;
  core::ClipId one_second, short_one, loop_clip;
  std::vector<Call> calls;
  // Declared last so that it is destroyed first, while the clips and the call list it works with
  // still exist.
  std::unique_ptr<AudioSystem> system;
};

TEST(ClipLibraryTest, FindsByNameAndReplacesKeepingTheId) {
  ClipLibrary lib;
  EXPECT_EQ(lib.find("shot"), core::kNoClip);
  const core::ClipId shot = lib.add(clip_of("shot", 0.1));
  const core::ClipId click = lib.add(clip_of("click", 0.05));
  EXPECT_NE(shot, click);
  EXPECT_EQ(lib.find("shot"), shot);
  EXPECT_EQ(lib.find("click"), click);

  const Clip* before = &lib.get(shot);
  // Adding under a known name swaps the content in place: same id, same address, and still two
  // clips in all.
  EXPECT_EQ(lib.add(clip_of("shot", 0.3)), shot);
  EXPECT_EQ(lib.size(), 2u);
  EXPECT_NEAR(lib.get(shot).seconds(), 0.3, 1e-9);
  EXPECT_EQ(&lib.get(shot), before) << "references handed out earlier must stay valid";
}

TEST_F(AudioTest, PlayingLastsTheClipLengthOverPitchOnTheFrameClock) {
  struct Case {
    float pitch;
    int64_t still_ms, over_ms;
  };
  // 1 s at pitch 1; 0.5 s at pitch 2; 2 s at pitch 0.5.
  for (const Case& c : {Case{1.0f, 999, 1000}, Case{2.0f, 499, 500}, Case{0.5f, 1999, 2000}}) {
    SCOPED_TRACE(c.pitch);
    AudioChannel ch(*system, "sfx");
    ch.clip = one_second;
    ch.pitch = c.pitch;
    EXPECT_FALSE(ch.playing());
    ch.play();
    EXPECT_TRUE(ch.playing());
    // The end itself counts as over: at pitch 2 the clip still plays at 499 ms and is done at 500.
    advance_ms(c.still_ms);
    EXPECT_TRUE(ch.playing());
    advance_ms(c.over_ms - c.still_ms);
    EXPECT_FALSE(ch.playing());
  }
}

TEST_F(AudioTest, PlayingIgnoresTheDevice) {
  // A silent backend and a recording one give the same state: the device is never asked.
  AudioSystem silent(clips, std::make_unique<core::SilentAudio>());
  AudioChannel a(silent, "a"), b(*system, "b");
  a.clip = b.clip = short_one;
  a.play();
  b.play();
  // 20 frames make 320 ms, past the 250 ms clip: it still plays after 15 frames at 240 ms and ends
  // in the next, at 256.
  for (int i = 0; i < 20; ++i) {
    silent.advance(16 * kMs, 0);
    advance_ms(16);
    EXPECT_EQ(a.playing(), b.playing()) << "frame " << i;
  }
  EXPECT_FALSE(b.playing());
}

TEST_F(AudioTest, LoopingPlaysUntilStopped) {
  AudioChannel ch(*system, "music");
  ch.clip = loop_clip;
  ch.loop = true;
  ch.play();
  advance_ms(3'600'000);  // an hour
  EXPECT_TRUE(ch.playing());
  ch.stop();
  EXPECT_FALSE(ch.playing());
  // The hour covers 1800 passes of the 2 s clip, yet there is one play call: repeating is left to
  // the device.
  ASSERT_EQ(count("play"), 1);
  EXPECT_TRUE(calls[0].loop);
  EXPECT_EQ(calls.back().what, "stop");
  EXPECT_EQ(calls.back().channel, calls[0].channel);
}

TEST_F(AudioTest, StopEndsAOneShotAtOnce) {
  AudioChannel ch(*system, "sfx");
  ch.clip = one_second;
  ch.play();
  advance_ms(100);
  ch.stop();
  EXPECT_FALSE(ch.playing());
  EXPECT_EQ(count("stop"), 1);
  ch.stop();  // stopping a silent channel does not bother the device
  EXPECT_EQ(count("stop"), 1);
}

TEST_F(AudioTest, ReplayStartsOverAndCutsOffTheOldSound) {
  AudioChannel ch(*system, "sfx");
  ch.clip = one_second;
  ch.play();
  advance_ms(800);
  ch.clip = short_one;
  ch.play();  // the 1 s clip would have had 200 ms left; the new one runs 250 ms from now
  advance_ms(240);
  // The first clip would have ended 40 ms ago, so playing() can only be answering for the new one.
  EXPECT_TRUE(ch.playing());
  advance_ms(10);
  EXPECT_FALSE(ch.playing());
  ASSERT_EQ(count("play"), 2);
  EXPECT_EQ(calls.back().clip, "short");
  EXPECT_EQ(calls.back().channel, calls.front().channel)
      << "a replay reuses the channel, which cuts the old sound";
}

TEST_F(AudioTest, VolumeIsClampedAndReachesWhatIsPlaying) {
  AudioChannel ch(*system, "sfx");
  struct Case {
    float in, out;
  };
  // NaN compares false with both limits, so a plain clamp could let it through; it must come out
  // as 0.
  for (const Case& c : {Case{1.5f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.4f, 0.4f}, Case{NAN, 0.0f}}) {
    ch.set_volume(c.in);
    EXPECT_EQ(ch.volume(), c.out) << c.in;
  }
  EXPECT_EQ(count("volume"), 0) << "nothing is playing, so the device is not told";

  ch.clip = one_second;
  ch.set_volume(0.7f);
  ch.play();
  EXPECT_FLOAT_EQ(calls.back().volume, 0.7f);
  ch.set_volume(3.0f);
  ASSERT_EQ(calls.back().what, "volume");
  EXPECT_EQ(calls.back().volume, 1.0f);
  EXPECT_EQ(calls.back().channel, calls.front().channel);

  advance_ms(1000);  // over: later changes are only remembered
  ch.set_volume(0.2f);
  EXPECT_EQ(count("volume"), 1);
}

TEST_F(AudioTest, RecorderKeepsEveryPlayWithItsSettings) {
  AudioChannel sfx(*system, "hero.sfx"), music(*system, "music");
  sfx.clip = short_one;
  sfx.pitch = 1.2f;
  sfx.set_volume(0.0f);  // a muted play is still a play
  // Game time 1.5 differs from the 16 ms of clock time, which shows which of the two the record
  // keeps.
  advance_ms(16, 1.5);
  sfx.play();
  music.clip = loop_clip;
  music.loop = true;
  advance_ms(16, 2.25);
  music.play();

  const auto& r = system->recorded();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].name, "short");
  EXPECT_EQ(r[0].channel, "hero.sfx");
  EXPECT_EQ(r[0].volume, 0.0f);
  EXPECT_FLOAT_EQ(r[0].pitch, 1.2f);
  EXPECT_DOUBLE_EQ(r[0].time, 1.5);
  EXPECT_EQ(r[1].name, "music.0");
  EXPECT_EQ(r[1].channel, "music");
  EXPECT_EQ(r[1].volume, 1.0f);
  EXPECT_DOUBLE_EQ(r[1].time, 2.25);
  EXPECT_EQ(count("play"), 2) << "muted plays reach the device too";

  system->clear_recorded();
  EXPECT_TRUE(system->recorded().empty());
}

TEST_F(AudioTest, ChannelWithoutAClipPlaysAndRecordsNothing) {
  AudioChannel ch(*system, "sfx");
  ch.play();
  EXPECT_FALSE(ch.playing());
  EXPECT_TRUE(system->recorded().empty());
  EXPECT_EQ(count("play"), 0);

  // Clearing the clip of a playing channel and playing again leaves it silent.
  ch.clip = one_second;
  ch.play();
  ch.clip = core::kNoClip;
  // Playing with no clip stops the old sound and adds no record, hence one recorded play and one
  // stop.
  ch.play();
  EXPECT_FALSE(ch.playing());
  EXPECT_EQ(system->recorded().size(), 1u);
  EXPECT_EQ(count("stop"), 1);
}

TEST_F(AudioTest, PitchOutsideTheUsableRangeIsTamed) {
  AudioChannel ch(*system, "sfx");
  ch.clip = one_second;
  struct Case {
    float pitch, used;
  };
  // Zero, negative and infinite pitches fall back to 1, while positive finite ones are held
  // between 0.25 and 4; the 1 s clip then lasts between 250 ms and 4 s.
  for (const Case& c :
       {Case{0.0f, 1.0f}, Case{-2.0f, 1.0f}, Case{INFINITY, 1.0f}, Case{100.0f, 4.0f}, Case{0.01f, 0.25f}}) {
    ch.pitch = c.pitch;
    ch.play();
    EXPECT_EQ(calls.back().pitch, c.used) << c.pitch;
    EXPECT_EQ(system->recorded().back().pitch, c.used) << c.pitch;
    EXPECT_TRUE(ch.playing()) << "a finite length, however odd the pitch";
  }
}

TEST_F(AudioTest, ChannelNumbersAreRecycled) {
  // Learns a channel's number from the play call that reaches the fake device.
  auto number_of = [&](AudioChannel& ch) {
    ch.clip = short_one;
    ch.play();
    return calls.back().channel;
  };
  auto a = std::make_unique<AudioChannel>(*system, "a");
  auto b = std::make_unique<AudioChannel>(*system, "b");
  auto c = std::make_unique<AudioChannel>(*system, "c");
  const int na = number_of(*a), nb = number_of(*b), nc = number_of(*c);
  EXPECT_NE(na, nb);
  EXPECT_NE(nb, nc);
  EXPECT_NE(na, nc);

  b.reset();
  a.reset();
  // Two numbers are free and three channels ask: d and e must share the old pair in either order,
  // and f needs another one.
  AudioChannel d(*system, "d"), e(*system, "e"), f(*system, "f");
  const int nd = number_of(d), ne = number_of(e), nf = number_of(f);
  EXPECT_EQ(std::min(nd, ne), std::min(na, nb));
  EXPECT_EQ(std::max(nd, ne), std::max(na, nb));
  EXPECT_TRUE(nf != nc && nf != nd && nf != ne);
  // c, d, e and f live at once, so the four numbers from 0 to 3 are enough.
  EXPECT_LE(std::max({nc, nd, ne, nf}), 3) << "numbers stay small";
}

TEST_F(AudioTest, DestroyingAPlayingChannelSilencesItsNumber) {
  // Otherwise a loop would go on sounding on a number handed to someone else.
  int number = -1;
  {
    // The inner block ends the channel's life while the loop is playing, so the destructor has to
    // send the stop.
    AudioChannel ch(*system, "music");
    ch.clip = loop_clip;
    ch.loop = true;
    ch.play();
    number = calls.back().channel;
  }
  ASSERT_EQ(calls.back().what, "stop");
  EXPECT_EQ(calls.back().channel, number);
}

TEST_F(AudioTest, BackendCanBeSwappedWhileChannelsLive) {
  std::vector<Call> other;  // outlives the channel, whose destructor still talks to the backend
  AudioChannel ch(*system, "sfx");
  // The channel exists before the swap, so its play must go to the system's current backend; the
  // fixture's own list stays without plays.
  system->set_backend(std::make_unique<FakeBackend>(other));
  ch.clip = short_one;
  ch.play();
  EXPECT_EQ(count("play"), 0);
  ASSERT_EQ(other.size(), 1u);
  EXPECT_EQ(other[0].clip, "short");
  system->backend().set_paused(true);
  EXPECT_EQ(other.back().what, "pause");
}

TEST_F(AudioTest, ZeroLengthClipIsOverAtOnce) {
  const core::ClipId empty = clips.add(clip_of("empty", 0.0));
  AudioChannel ch(*system, "sfx");
  ch.clip = empty;
  advance_ms(5);
  ch.play();
  EXPECT_FALSE(ch.playing());
  EXPECT_EQ(system->recorded().size(), 1u);
}

}  // namespace
