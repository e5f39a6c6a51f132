/*
 * Checks the generated sound clips and the synthesis parts behind them. The suite fixture builds
 * one shared clip library, and its tests look clips up by name and measure level, length, edges,
 * loop seams, rough pitch and how far apart the clips are, mostly through a mono average, RMS and
 * zero-crossing rates. One test builds a second library step by step and compares hashes of the
 * two. The later tests need no library: they feed pattern text, oscillators, noise, envelopes,
 * filters, a limiter, mixing, echo and a tiny song directly and compare the results with worked
 * values.
 */
#include "assets/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using assets::kRate;

// Together with kMusic this must name the whole library: the build test compares the library's
// size with the sum of both lists, so a clip added to the synthesiser has to be added here too.
const std::vector<std::string> kEffects = {"spin",
                                           "latido",
                                           "victory",
                                           "prize_1",
                                           "prize_2",
                                           "prize_3",
                                           "lose",
                                           "lose_init",
                                           "explosion.0",
                                           "explosion.1",
                                           "explosion.2",
                                           "activatebutton",
                                           "desactivatebutton",
                                           "errorskill",
                                           "selectlevel",
                                           "button_level",
                                           "open_level",
                                           "shot",
                                           "open_shop",
                                           "click",
                                           "voice",
                                           "back",
                                           "coin_point",
                                           "death_sound.0",
                                           "death_sound.1",
                                           "death_sound.2",
                                           "revive",
                                           "DANGER",
                                           "attack",
                                           "ganandos",
                                           "NewEnemyExp",
                                           "coinsWins.0",
                                           "coinsWins.1",
                                           "notify",
                                           "OpenMision",
                                           "selectitem",
                                           "selectinvent",
                                           "headshoot",
                                           "recive_gift",
                                           "coin_catch"};
const std::vector<std::string> kMusic = {"music.0", "music.1", "music.2", "music.3", "music.4", "music.5"};

// Dividing by 32768 maps the most negative sample, -32768, to exactly 1.0 and the most positive,
// 32767, to just under it.
double full_scale(int16_t s) { return std::abs(double(s)) / 32768.0; }

// Looks at the samples of both channels alike, so the louder side decides. An empty clip gives 0.
double peak(const core::Clip& c) {
  double p = 0;
  for (int16_t s : c.samples) p = std::max(p, full_scale(s));
  return p;
}

// Left+right average as doubles in [-1, 1].
std::vector<double> mono(const core::Clip& c) {
  // Samples are interleaved left, right, so there are half as many frames as samples.
  std::vector<double> m(c.samples.size() / 2);
  // The two samples are added as int, so the sum can't overflow. Dividing by 65536 halves and
  // scales in one go: 16384 on both sides gives 0.5, while equal and opposite sides cancel to 0.
  for (size_t i = 0; i < m.size(); ++i) m[i] = (c.samples[2 * i] + c.samples[2 * i + 1]) / 65536.0;
  return m;
}

// Works on the half-open stretch [from, to), and an empty stretch gives 0 instead of dividing by
// zero. The caller must keep `to` within the vector.
double rms(const std::vector<double>& m, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += m[i] * m[i];
  return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

// Zero crossings per second over a stretch: a rough brightness/pitch.
double crossings(const std::vector<double>& m, size_t from, size_t to) {
  int n = 0;
  // Counts sign changes between neighbours, with zero taken as positive. A pure tone changes sign
  // twice a cycle, so 441 Hz reads as about 882.
  for (size_t i = from + 1; i < to; ++i) n += (m[i - 1] < 0) != (m[i] < 0);
  return to > from ? n * double(kRate) / double(to - from) : 0.0;
}

// Takes in the name, the music flag and the samples of each clip in id order, so adding the same
// clips in another order changes the result too. The unsigned arithmetic is meant to wrap.
uint64_t hash_of(const core::ClipLibrary& lib) {
  uint64_t h = 1469598103934665603ull;
  auto mixin = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  for (size_t i = 0; i < lib.size(); ++i) {
    const core::Clip& c = lib.get(core::ClipId(i));
    // The cast stops a negative char from being sign-extended into the upper bits of the 64-bit
    // value; the cast on the samples below does the same.
    for (char ch : c.name) mixin(uint8_t(ch));
    mixin(c.music);
    for (int16_t s : c.samples) mixin(uint16_t(s));
  }
  return h;
}

// The whole set is built once for the suite: it is the expensive part.
class ClipsTest : public ::testing::Test {
 protected:
  // The tests of the suite share this library, so they must leave it unchanged. The test that
  // rebuilds clips does so in a library of its own.
  static void SetUpTestSuite() {
    lib_ = new core::ClipLibrary;
    assets::build_all_clips(*lib_);
  }
  static void TearDownTestSuite() {
    delete lib_;
    lib_ = nullptr;
  }
  static const core::Clip& clip(const std::string& name) {
    const core::ClipId id = lib_->find(name);
    // Throws because there is no clip to return a reference to; the message then names the missing
    // clip in the test's failure.
    if (id == core::kNoClip) throw std::runtime_error("missing clip " + name);
    return lib_->get(id);
  }
  // Static because the suite set-up is static and googletest makes a new fixture object for each
  // test.
  static core::ClipLibrary* lib_;
};
core::ClipLibrary* ClipsTest::lib_ = nullptr;

TEST_F(ClipsTest, EveryEffectExistsWithASaneLengthAndLevel) {
  for (const std::string& name : kEffects) {
    SCOPED_TRACE(name);
    // Stops the test here on a missing name, before clip() would throw for it.
    ASSERT_NE(lib_->find(name), core::kNoClip);
    const core::Clip& c = clip(name);
    EXPECT_FALSE(c.music);
    // Whole stereo frames only: an odd count would leave a left sample without its right one.
    EXPECT_EQ(c.samples.size() % 2, 0u);
    EXPECT_GE(c.seconds(), 0.03);
    EXPECT_LE(c.seconds(), 3.0);
    const double p = peak(c);
    // -3 dB is 10^(-3/20), about 0.708, rounded up here to 0.71.
    EXPECT_LT(p, 0.71) << "effects stay under -3 dBFS";
    EXPECT_GT(p, 0.25) << "and are not left quiet";
  }
}

TEST_F(ClipsTest, EffectsStartAndEndWithoutAClick) {
  for (const std::string& name : kEffects) {
    SCOPED_TRACE(name);
    const core::Clip& c = clip(name);
    // Two frames are needed for the indices below, and size() - 2 would wrap round to a huge
    // number on an empty clip.
    ASSERT_GE(c.samples.size(), 4u);
    // These are the left and right samples of the first frame and of the last. The limit of 0.01
    // lets a sample reach 327 of 32768.
    for (size_t i : {size_t(0), size_t(1), c.samples.size() - 2, c.samples.size() - 1}) {
      EXPECT_LT(full_scale(c.samples[i]), 0.01) << "sample " << i;
    }
  }
}

TEST_F(ClipsTest, MusicLoopsAreLongQuietAndSeamless) {
  for (const std::string& name : kMusic) {
    SCOPED_TRACE(name);
    const core::Clip& c = clip(name);
    EXPECT_TRUE(c.music);
    EXPECT_GE(c.seconds(), 8.0);
    EXPECT_LE(c.seconds(), 16.0);
    const double p = peak(c);
    EXPECT_LT(p, 0.3) << "music sits under the effects";
    EXPECT_GT(p, 0.15);
    // The wrap from the last frame to the first is no bigger a step than the music makes itself.
    const size_t n = c.samples.size();
    // Each channel is judged alone, because its neighbour in the interleaved data belongs to the
    // other side.
    for (size_t ch = 0; ch < 2; ++ch) {
      int largest = 0;
      // Starting at 2 + ch makes i - 2 the previous sample of the same channel.
      for (size_t i = 2 + ch; i < n; i += 2)
        largest = std::max(largest, std::abs(c.samples[i] - c.samples[i - 2]));
      const int wrap = std::abs(c.samples[ch] - c.samples[n - 2 + ch]);
      // The seam may be at most a quarter of the largest step inside the loop: with a largest step
      // of 1000, a wrap of 250 passes and 251 fails. The next check also caps it absolutely, so a
      // loop with rough steps of its own can't excuse a loud seam.
      EXPECT_LE(wrap, largest / 4) << "channel " << ch;
      EXPECT_LT(wrap / 32768.0, 0.01) << "channel " << ch;
    }
    // Both ends are sounding (nothing fades out or in at the seam).
    const std::vector<double> m = mono(c);
    // A quarter of a second in frames. The loop has to be at least this long, or m.size() - w
    // would wrap round.
    const size_t w = kRate / 4;
    EXPECT_GT(rms(m, m.size() - w, m.size()), 0.005);
    EXPECT_GT(rms(m, 0, w), 0.005);
  }
}

TEST_F(ClipsTest, MusicLoopsDifferInTempoAndMood) {
  // Loops are whole bars, so at least their lengths or their beats differ; no two are alike.
  std::set<size_t> lengths;
  // The set drops duplicates, so equal sizes mean that each loop has a length of its own. Two
  // loops of one length fail here even if their beats differ.
  for (const std::string& name : kMusic) lengths.insert(clip(name).samples.size());
  EXPECT_EQ(lengths.size(), kMusic.size());
  // The calm interlude is the softest-edged: far fewer crossings than the driving battle loop.
  auto bright = [](const core::Clip& c) {
    const auto m = mono(c);
    // The rate is per second, so loops of different lengths compare fairly.
    return crossings(m, 0, m.size());
  };
  EXPECT_LT(bright(clip("music.2")), bright(clip("music.1")));
}

// A rough fingerprint: loudness over time and brightness over time, with the length.
struct Print {
  double seconds;
  // The loudness values are relative to the clip's loudest slot, so overall volume plays no part
  // in a comparison; the crossing rates stay absolute.
  std::vector<double> env, zcr;
};

// Cuts the clip into twelve slots and keeps the RMS and the crossing rate of each one.
Print print_of(const core::Clip& c) {
  const std::vector<double> m = mono(c);
  Print p{c.seconds(), {}, {}};
  constexpr int kSlots = 12;
  double loudest = 0;
  for (int s = 0; s < kSlots; ++s) {
    // Multiplying before dividing makes neighbouring slots share an edge and the last one end
    // exactly at the clip's end. With 100 frames the first slots are 0-8, 8-16 and 16-25, and the
    // last ends at 100.
    const size_t a = m.size() * size_t(s) / kSlots, b = m.size() * size_t(s + 1) / kSlots;
    p.env.push_back(rms(m, a, b));
    p.zcr.push_back(crossings(m, a, b));
    loudest = std::max(loudest, p.env.back());
  }
  // Needs a clip with some sound in it: a silent one would divide 0 by 0, and the resulting NaN
  // fails the distance check.
  for (double& e : p.env) e /= loudest;
  return p;
}

// Adds up the length difference and the mean slot differences in loudness and brightness. Both
// prints must have the same number of slots, which print_of ensures.
double distance(const Print& a, const Print& b) {
  // The log of the ratio treats twice as long and half as long alike: both give 0.69.
  double d = std::abs(std::log(a.seconds / b.seconds));
  for (size_t i = 0; i < a.env.size(); ++i) {
    d += std::abs(a.env[i] - b.env[i]) / double(a.env.size());
    // The added 50 keeps the log finite for a slot without crossings and shrinks differences at
    // low rates. A slot at 0 against one at 50 gives ln 2, or about 0.058 after the division by
    // twelve.
    d += std::abs(std::log((a.zcr[i] + 50) / (b.zcr[i] + 50))) / double(a.env.size());
  }
  return d;
}

TEST_F(ClipsTest, EveryClipSoundsDifferentFromEveryOther) {
  std::vector<std::string> names = kEffects;
  names.insert(names.end(), kMusic.begin(), kMusic.end());
  std::vector<Print> prints;
  for (const std::string& n : names) prints.push_back(print_of(clip(n)));
  for (size_t i = 0; i < names.size(); ++i) {
    // Starting at i + 1 compares each pair once and never a clip with itself.
    for (size_t j = i + 1; j < names.size(); ++j) {
      // A length ratio of about 1.11 is enough by itself to pass 0.1; clips closer in length must
      // differ in their loudness or brightness curve.
      EXPECT_GT(distance(prints[i], prints[j]), 0.1) << names[i] << " vs " << names[j];
    }
  }
}

// What a listener would name: falling, rising, higher than, two beats.
TEST_F(ClipsTest, ShapesMatchWhatTheyDescribe) {
  struct Glide {
    const char* name;
    // The stretches are placed by hand for each clip, so a change to a clip's note timing may call
    // for new times here.
    double a0, a1, b0, b1;  // an early and a late stretch, in seconds
    bool rises;
  };
  const Glide glides[] = {
      {"lose", 0.0, 0.2, 0.7, 0.9, false},
      {"lose_init", 0.0, 0.3, 1.3, 2.0, false},
      {"desactivatebutton", 0.0, 0.05, 0.07, 0.13, false},
      {"back", 0.0, 0.05, 0.07, 0.13, false},
      {"victory", 0.0, 0.1, 0.55, 1.0, true},
      {"activatebutton", 0.0, 0.05, 0.07, 0.13, true},
      {"coin_point", 0.0, 0.06, 0.08, 0.2, true},
      {"coin_catch", 0.0, 0.02, 0.06, 0.1, true},
      {"selectlevel", 0.0, 0.04, 0.08, 0.15, true},
  };
  for (const Glide& g : glides) {
    const auto m = mono(clip(g.name));
    // Turns seconds into a frame index and caps it at the clip's end, so a stretch that reaches
    // too far is shortened and never read past the data.
    auto at = [&](double s) { return std::min(m.size(), size_t(s * kRate)); };
    const double early = crossings(m, at(g.a0), at(g.a1)), late = crossings(m, at(g.b0), at(g.b1));
    if (g.rises) {
      // Asks for a clear change, not just any: with 800 crossings a second early on, a rising clip
      // must exceed 880 later and a falling one must drop below about 727.
      EXPECT_GT(late, early * 1.1) << g.name << " should rise";
    } else {
      EXPECT_LT(late * 1.1, early) << g.name << " should fall";
    }
  }
  // Prizes: each higher and longer-ringing than the one before.
  double last_zcr = 0, last_len = 0;
  // Each prize is compared with the one before it, so the order of this list matters. The first
  // one only has to beat zero.
  for (const char* name : {"prize_1", "prize_2", "prize_3"}) {
    const auto m = mono(clip(name));
    const double z = crossings(m, 0, m.size() / 2);
    EXPECT_GT(z, last_zcr) << name;
    EXPECT_GT(clip(name).seconds(), last_len) << name;
    last_zcr = z, last_len = clip(name).seconds();
  }
  // The heartbeat is two thuds: loud, a dip, loud again; and low.
  const auto beat = mono(clip("latido"));
  // Whole frames in a millisecond; the windows below are written in milliseconds and multiplied by
  // it.
  const size_t ms = kRate / 1000;
  const double first = rms(beat, 0, 60 * ms), gap = rms(beat, 150 * ms, 200 * ms),
               second = rms(beat, 210 * ms, 270 * ms);
  // Four times the RMS is about 12 dB, so the dip must be plainly audible between the thuds.
  EXPECT_GT(first, 4 * gap);
  EXPECT_GT(second, 4 * gap);
  // 300 crossings a second is what a pure 150 Hz tone would give.
  EXPECT_LT(crossings(beat, 0, beat.size()), 300.0);
  // A click is tiny, an explosion is long and dark next to the shot's swish.
  EXPECT_LT(clip("click").seconds(), 0.1);
  const auto boom = mono(clip("explosion.1")), shot = mono(clip("shot"));
  EXPECT_GT(clip("explosion.1").seconds(), 3 * clip("shot").seconds());
  EXPECT_LT(crossings(boom, 0, boom.size()), crossings(shot, 0, shot.size()));
}

TEST_F(ClipsTest, BuildIsDeterministicAndTheStepsCoverTheWholeSet) {
  const auto& steps = assets::clip_steps();
  ASSERT_GE(steps.size(), 6u);
  ASSERT_LE(steps.size(), 16u);
  std::set<std::string> step_names;
  core::ClipLibrary b;
  for (const auto& s : steps) {
    // Checked first, because building a std::string from a null pointer is undefined.
    ASSERT_NE(s.name, nullptr);
    step_names.insert(s.name);
    const size_t before = b.size();
    s.build(b);
    EXPECT_GT(b.size(), before) << s.name << " adds clips";
  }
  EXPECT_EQ(step_names.size(), steps.size()) << "step names are unique";
  EXPECT_EQ(lib_->size(), kEffects.size() + kMusic.size());
  EXPECT_EQ(b.size(), lib_->size());
  // The hash follows id order, so the steps must add the clips in the same order as
  // build_all_clips, besides making the same samples.
  EXPECT_EQ(hash_of(b), hash_of(*lib_)) << "the same sound every run, step by step or at once";

  // Building again into a full library replaces clips in place, with identical sound.
  const core::ClipId shot = b.find("shot");
  assets::build_all_clips(b);
  EXPECT_EQ(b.size(), lib_->size());
  EXPECT_EQ(b.find("shot"), shot);
  EXPECT_EQ(hash_of(b), hash_of(*lib_));
}

// ---- The building blocks ----

TEST(PatternTest, ParsesNotesChordsHoldsRestsAndHits) {
  // Step by step: C4 takes steps 0-2, the rest is 3, E5 is 4, the chord is 5, another rest is 6,
  // the three hits are 7, 8 and 9, and Bb2 takes 10-11. That makes seven notes over twelve steps,
  // as neither rests nor bar marks produce a note.
  const auto notes = assets::parse_pattern("C4 - - . | E5! A#3+D4 . x X o Bb2 -");
  ASSERT_EQ(notes.size(), 7u);
  EXPECT_EQ(notes[0].step, 0);
  EXPECT_EQ(notes[0].length, 3);
  EXPECT_EQ(notes[0].midi, std::vector<int>{60});
  EXPECT_EQ(notes[1].step, 4) << "the bar mark is not a step";
  EXPECT_EQ(notes[1].midi, std::vector<int>{76});
  // The exclamation mark raises a note from the plain 0.8 to full velocity.
  EXPECT_EQ(notes[1].velocity, 1.0f);
  EXPECT_EQ(notes[2].midi, (std::vector<int>{58, 62}));
  EXPECT_EQ(notes[2].velocity, 0.8f);
  // A hit has no pitch, only a strength, which grows from o through x to X.
  EXPECT_TRUE(notes[3].midi.empty());
  EXPECT_EQ(notes[3].step, 7);
  EXPECT_GT(notes[4].velocity, notes[3].velocity);
  EXPECT_LT(notes[5].velocity, notes[3].velocity);
  EXPECT_EQ(notes[6].midi, std::vector<int>{46});
  EXPECT_EQ(notes[6].length, 2);
  EXPECT_EQ(assets::pattern_steps("C4 - - . | E5! A#3+D4 . x X o Bb2 -"), 12);
  // A bar mark also separates notes when there are no spaces round it.
  EXPECT_EQ(assets::pattern_steps("C4|D4|E4"), 3);
}

TEST(PatternTest, HoldAfterARestOrAHitExtendsNothing) {
  // The leading hold has nothing before it, the rest cuts C4 off from the next hold, and the last
  // hold follows a hit. So two notes come out, each one step long.
  const auto notes = assets::parse_pattern("- C4 . - x -");
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].length, 1);
  EXPECT_EQ(notes[1].length, 1);
}

TEST(PatternTest, RejectsWhatIsNotANote) {
  // In turn: an unknown letter, two notes without an octave, a wrong accidental, a lower-case
  // letter, an extra digit, and chords with an empty last or first member.
  for (const char* bad : {"H4", "C", "C#", "Cx4", "c4", "C44", "C4+", "+C4"}) {
    EXPECT_THROW(assets::parse_pattern(bad), std::invalid_argument) << bad;
  }
}

TEST(SynthTest, MidiPitchesAndPans) {
  EXPECT_FLOAT_EQ(assets::midi_hz(69), 440.0f);
  // Nine semitones below 440 Hz: 440 * 2^(-9/12) is about 261.63.
  EXPECT_NEAR(assets::midi_hz(60), 261.63f, 0.01f);
  EXPECT_FLOAT_EQ(assets::midi_hz(81), 880.0f);
  // Centre leaves both channels at full gain, while each extreme silences one of them: -1 the
  // channel asked for with true, 1 the one asked for with false.
  EXPECT_NEAR(assets::pan_gain(0, false), 1.0f, 1e-6f);
  EXPECT_NEAR(assets::pan_gain(0, true), 1.0f, 1e-6f);
  EXPECT_NEAR(assets::pan_gain(-1, true), 0.0f, 1e-6f);
  EXPECT_NEAR(assets::pan_gain(1, false), 0.0f, 1e-6f);
  EXPECT_NEAR(assets::pan_gain(5, true), assets::pan_gain(1, true), 1e-6f) << "clamped";
}

TEST(SynthTest, OscillatorsSoundTheirFrequencyWithinFullScale) {
  for (assets::Wave w :
       {assets::Wave::sine, assets::Wave::square, assets::Wave::saw, assets::Wave::triangle}) {
    SCOPED_TRACE(int(w));
    assets::Oscillator osc(w);
    std::vector<double> v(kRate);
    double lo = 0, hi = 0;
    for (double& x : v) {
      x = osc.next(441.0);
      lo = std::min(lo, x), hi = std::max(hi, x);
    }
    // One second of samples at 441 Hz has 882 sign changes; the margin of 4 allows for the ends
    // and for samples that fall near zero.
    EXPECT_NEAR(crossings(v, 0, v.size()), 882.0, 4.0);
    EXPECT_GT(hi, 0.9);
    EXPECT_LT(lo, -0.9);
    EXPECT_LT(hi, 1.3) << "band-limiting may ring a little, never wildly";
    EXPECT_GT(lo, -1.3);
    EXPECT_NEAR(v[0], 0.0, 1e-6) << "starts at zero, so a note never begins with a step";
  }
}

TEST(SynthTest, NoiseIsRepeatableBySeedAndCentred) {
  assets::Noise a(7), b(7), c(8);
  double sum = 0, diff = 0;
  for (int i = 0; i < 10000; ++i) {
    const float x = a.next();
    // Exact equality is meant: the same seed must give the same values bit for bit.
    EXPECT_EQ(x, b.next());
    diff += std::abs(x - c.next());
    EXPECT_GE(x, -1.0f);
    EXPECT_LT(x, 1.0f);
    sum += x;
  }
  EXPECT_NEAR(sum / 10000, 0.0, 0.03);
  // An average gap of more than 0.1 between the two streams over the 10000 draws.
  EXPECT_GT(diff, 1000.0) << "another seed is another stream";
}

TEST(SynthTest, EnvelopeRisesHoldsAndReleasesToSilence) {
  // Rises in 0.01 s, settles to 0.5 over 0.1 s and releases in 0.2 s. The second argument of at()
  // is when the note is let go, so with 1.0 the release runs from 1.0 to 1.2.
  const assets::Adsr env{0.01f, 0.1f, 0.5f, 0.2f};
  EXPECT_EQ(env.at(-0.1f, 1.0f), 0.0f);
  EXPECT_EQ(env.at(0.0f, 1.0f), 0.0f);
  EXPECT_NEAR(env.at(0.005f, 1.0f), 0.5f, 1e-5f);
  EXPECT_NEAR(env.at(0.01f, 1.0f), 1.0f, 1e-5f);
  EXPECT_NEAR(env.at(0.5f, 1.0f), 0.5f, 1e-5f);
  EXPECT_LT(env.at(1.1f, 1.0f), 0.5f);
  EXPECT_NEAR(env.at(1.2f, 1.0f), 0.0f, 1e-6f);
  EXPECT_EQ(env.at(1.3f, 1.0f), 0.0f);
  // A note let go during the attack releases from where it got to, without a jump.
  EXPECT_NEAR(env.at(0.005f, 0.005f), 0.5f, 1e-3f);
}

TEST(SynthTest, FiltersPassAndStopWhatTheySay) {
  // Sends a sine through a new filter and returns the amplitude that comes out: the RMS times the
  // square root of 2, so 1.0 means it passed unchanged.
  auto level_after = [](assets::Filter kind, float cutoff, double hz) {
    assets::Biquad f;
    f.set(kind, cutoff, 0.707f);
    assets::Oscillator osc(assets::Wave::sine);
    double sum = 0;
    for (int i = 0; i < kRate / 2; ++i) {
      const float y = f.process(osc.next(hz));
      // The first tenth of a second is left out, so the filter's settling doesn't count.
      if (i > kRate / 10) sum += y * y;
    }
    return std::sqrt(sum / (kRate / 2 - kRate / 10)) * std::sqrt(2.0);
  };
  EXPECT_NEAR(level_after(assets::Filter::lowpass, 1000, 100), 1.0, 0.05);
  // A second-order slope leaves about (1000/8000)^2, or 0.016, three octaves above the cutoff.
  EXPECT_LT(level_after(assets::Filter::lowpass, 1000, 8000), 0.03);
  EXPECT_NEAR(level_after(assets::Filter::highpass, 1000, 8000), 1.0, 0.05);
  EXPECT_LT(level_after(assets::Filter::highpass, 1000, 100), 0.03);
  EXPECT_NEAR(level_after(assets::Filter::bandpass, 1000, 1000), 1.0, 0.05);
  EXPECT_LT(level_after(assets::Filter::bandpass, 1000, 10000), 0.2);

  assets::OnePole p;
  p.set(200);
  float y = 0;
  for (int i = 0; i < kRate; ++i) y = p.lowpass(1.0f);
  EXPECT_NEAR(y, 1.0f, 1e-4f) << "steady input passes the low pass";
}

TEST(SynthTest, SoftLimiterNeverReachesTheCeiling) {
  const float c = 0.5f;
  EXPECT_EQ(assets::soft_limit(0.3f, c), 0.3f) << "untouched below the knee";
  EXPECT_EQ(assets::soft_limit(-0.3f, c), -0.3f);
  float last = 0;
  // Sweeps up to forty times the ceiling. The output must never fall as the input grows, and a
  // negative input must give the exact mirror image.
  for (float x = 0.0f; x < 20.0f; x += 0.01f) {
    const float y = assets::soft_limit(x, c);
    EXPECT_LE(y, c);
    EXPECT_GE(y, last) << "monotonic at " << x;
    EXPECT_EQ(assets::soft_limit(-x, c), -y);
    last = y;
  }
  // The curve has to come within 1% of the ceiling, so it can't flatten out well below it.
  EXPECT_GT(last, 0.99f * c);
}

TEST(SynthTest, FinishScalesToTheCeilingAndTrimsEffectTails) {
  assets::Stereo s;
  // One second of frames, of which only the first quarter is filled below.
  s.resize(kRate);
  for (size_t i = 0; i < kRate / 4; ++i)
    s.l[i] = s.r[i] = 3.0f * std::sin(float(i) * 0.05f);  // far over full scale
  const core::Clip fx = assets::finish("fx", s, 0.6f, false);
  EXPECT_LT(peak(fx), 0.6);
  EXPECT_GT(peak(fx), 0.5);
  EXPECT_NEAR(fx.seconds(), 0.25, 0.01) << "the silent three quarters are cut";
  EXPECT_FALSE(fx.music);
  const core::Clip loop = assets::finish("loop", s, 0.25f, true);
  // Two samples per frame, so the silent part of the loop is still there; cutting it would shift
  // the loop's timing.
  EXPECT_EQ(loop.samples.size(), size_t(2 * kRate)) << "a loop keeps its length";
  EXPECT_TRUE(loop.music);
  // A buffer without frames must come through scaling and trimming as an empty clip.
  const core::Clip silent = assets::finish("none", assets::Stereo{}, 0.6f, false);
  EXPECT_TRUE(silent.samples.empty());
}

TEST(SynthTest, WrappedMixAndEchoCarryTheTailIntoTheHead) {
  assets::Stereo loop;
  loop.resize(1000);
  // 300 frames of 1.0 placed at frame 900 of 1000 fill 900-999 and then wrap onto 0-199. So frame
  // 150 is sounding and frame 250 is not.
  assets::mix(loop, assets::Mono(300, 1.0f), 900.0 / kRate, 1.0f, 0.0f, true);
  EXPECT_EQ(loop.frames(), 1000u) << "a loop never grows";
  EXPECT_FLOAT_EQ(loop.l[950], 1.0f);
  EXPECT_FLOAT_EQ(loop.l[150], 1.0f) << "what ran past the end sounds at the start";
  EXPECT_FLOAT_EQ(loop.l[250], 0.0f);

  assets::Stereo one;
  one.resize(1000);
  one.l[900] = one.r[900] = 1.0f;
  // The impulse at frame 900 echoes 200 frames later at 1100, which is frame 100 of the loop, and
  // then at 300 with half the level.
  assets::echo(one, 200.0f / kRate, 0.5f, 1.0f, true);
  EXPECT_EQ(one.frames(), 1000u);
  // The first echo wraps to the head; in a loop the chain comes round again (every 5 delays), so
  // each echo carries 1 / (1 - 0.5^5) of its plain level.
  const float round = 1.0f / (1.0f - 0.03125f);
  EXPECT_NEAR(one.l[100], round, 2e-3f);
  EXPECT_NEAR(one.l[300], 0.5f * round, 2e-3f);

  assets::Stereo fx;
  fx.resize(100);
  fx.l[50] = 1.0f;
  assets::echo(fx, 100.0f / kRate, 0.5f, 1.0f, false);
  // Has to stop the test on failure: the buffer began with 100 frames, and the lines below read
  // frames 150 and 250.
  ASSERT_GT(fx.frames(), 350u) << "an effect grows to hold its echoes";
  EXPECT_NEAR(fx.l[150], 1.0f, 1e-3f);
  EXPECT_NEAR(fx.l[250], 0.5f, 1e-3f);
}

TEST(SynthTest, SongsAreWholeBarsAndNotesRingAcrossTheSeam) {
  assets::Song song{.bpm = 120, .bars = 2};
  EXPECT_EQ(song.frames(), size_t(4 * kRate)) << "2 bars of 4 beats at 120 bpm";
  // One long note on the last step rings on into the start of the loop.
  assets::Tone voice{.wave = assets::Wave::sine, .env = {0.005f, 0.0f, 1.0f, 0.2f}};
  song.tracks.push_back({{voice}, ". . . . . . . A4 -", 1, 1.0f});
  const assets::Stereo s = assets::render_song(song);
  ASSERT_EQ(s.frames(), song.frames());
  // Peak of the left channel over a stretch of frames.
  auto level = [&](size_t from, size_t to) {
    float p = 0;
    for (size_t i = from; i < to; ++i) p = std::max(p, std::abs(s.l[i]));
    return p;
  };
  EXPECT_GT(level(size_t(3.6 * kRate), size_t(3.9 * kRate)), 0.5f);
  EXPECT_GT(level(0, kRate / 10), 0.1f) << "the note's tail is heard at the head";
  // Exact silence between the wrapped tail and the note: the tail must end, and nothing else may
  // be written into the loop.
  EXPECT_EQ(level(kRate, 3 * kRate), 0.0f);
}

}  // namespace
