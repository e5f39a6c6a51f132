#pragma once
// The game's sound maker: every effect and music loop is synthesised here once at start-up.
// Small building blocks (oscillators, envelopes, filters, echo, a limiter) and a step sequencer
// for the music. Everything is deterministic: noise has its own fixed seeds.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/audio.h"

namespace assets {

inline constexpr int kRate = core::kAudioRate;
inline constexpr float kEffectCeiling = 0.68f;  // just under -3 dBFS
inline constexpr float kMusicCeiling = 0.25f;   // about -12 dBFS, under the effects

// White noise in [-1, 1) from a seed of its own.
class Noise {
 public:
  explicit Noise(uint32_t seed = 0x2545F491u) : state_(seed ? seed : 1u) {}
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(int32_t(state_)) * (1.0f / 2147483648.0f);
  }

 private:
  uint32_t state_;
};

enum class Wave { sine, square, saw, triangle, noise };

using Mono = std::vector<float>;
struct Tone;

// One oscillator with a running phase; square, saw and triangle are band-limited (polyBLEP, the
// triangle integrated from such a square) so high notes do not alias into whistles.
class Oscillator {
 public:
  // Every wave but noise starts at 0 and rises, like a sine.
  explicit Oscillator(Wave wave, uint32_t seed = 1)
      : wave_(wave), phase_(wave == Wave::triangle ? 0.25 : 0.0), noise_(seed) {}
  float next(double hz);  // one sample at hz
  float duty = 0.5f;      // square only

 private:
  friend Mono render(const Tone& tone);
  inline float tick(double hz);  // next(), inlined in the synthesiser's own loops

  Wave wave_;
  double phase_;     // in cycles, [0, 1)
  float level_ = 0;  // the triangle, integrated from a band-limited square
  Noise noise_;
};

struct Adsr {
  float attack = 0.005f, decay = 0.05f, sustain = 0.7f, release = 0.08f;
  // Level at t seconds into a note held for gate seconds; reaches 0 at gate + release.
  float at(float t, float gate) const;
};

// One-pole low/high pass, for gentle tone shaping.
class OnePole {
 public:
  void set(float hz);
  float lowpass(float x) { return y_ += a_ * (x - y_); }
  float highpass(float x) { return x - lowpass(x); }

 private:
  float a_ = 1, y_ = 0;
};

enum class Filter { none, lowpass, highpass, bandpass };

// Two-pole filter (the usual cookbook forms); bandpass has 0 dB at its centre.
class Biquad {
 public:
  void set(Filter kind, float hz, float q);
  float process(float x) {
    float y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }

 private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

struct Stereo {
  std::vector<float> l, r;
  size_t frames() const { return l.size(); }
  void resize(size_t n) { l.resize(n, 0.0f), r.resize(n, 0.0f); }
};

// One synthesised voice: an oscillator (optionally doubled and detuned), a pitch sweep, vibrato,
// a filter with its own sweep, and an envelope.
struct Tone {
  Wave wave = Wave::sine;
  float hz = 440;
  float to_hz = 0;          // > 0: exponential sweep from hz to to_hz
  float sweep_seconds = 0;  // length of the sweep; 0 means the whole gate
  float gate = 0.2f;        // seconds held before the release
  Adsr env;
  float gain = 1;
  float duty = 0.5f;
  float detune_cents = 0;  // > 0 adds a second oscillator this far above
  float vibrato_hz = 0, vibrato_semitones = 0;
  Filter filter = Filter::none;
  float cutoff = 1000, cutoff_to = 0;  // cutoff_to > 0 sweeps across the whole voice
  float q = 0.707f;
  float drive = 0;  // > 0 saturates before the filter, for grit
  uint32_t seed = 1;
  float seconds() const { return gate + env.release; }
};
Mono render(const Tone& tone);

float midi_hz(float midi);
// Gain for a pan in [-1, 1] (equal power); left when right == false.
float pan_gain(float pan, bool right);
// Adds src at at_seconds; wrap folds what runs past the end back into the start (loops).
void mix(Stereo& dst, const Mono& src, double at_seconds, float gain, float pan, bool wrap = false);
// Feedback echo. Without wrap the buffer grows to hold the tail; with wrap the tail feeds the head,
// as the loop will when it repeats.
void echo(Stereo& buf, float delay_seconds, float feedback, float wet, bool wrap = false);
// Smooth limiter: unchanged below 70% of the ceiling, never reaching it.
float soft_limit(float x, float ceiling);
// Scales to the ceiling, limits and converts to a clip. Effects get their trailing silence cut.
core::Clip finish(std::string name, Stereo sound, float ceiling, bool music);

// The music sequencer. A pattern is a line of tokens, one per step: a note ("C4", "F#3", "Bb2"),
// a chord ("C4+E4+G4"), "x"/"X"/"o" (a hit at normal/accent/soft strength, for drums), "-" holding
// the previous note, "." a rest. A "!" after a note accents it; "|" marks bars and is ignored.
struct SeqNote {
  int step = 0;           // first step
  int length = 1;         // steps held
  std::vector<int> midi;  // empty for drum hits
  float velocity = 0.8f;
};
std::vector<SeqNote> parse_pattern(std::string_view text);  // throws std::invalid_argument
int pattern_steps(std::string_view text);                   // steps the line covers

struct Track {
  // Layered per note. For a note the voice is transposed so that hz 440 sounds the written pitch
  // (880 an octave above) and the gate follows the written length; drum hits keep the voice as is.
  std::vector<Tone> voices;
  std::string pattern;     // repeated to fill the song
  int steps_per_beat = 4;  // 4: sixteenths, 2: eighths, 1: quarters
  float gain = 1;
  float pan = 0;
  float legato = 0.9f;  // share of the written length that is held
  float echo_wet = 0;   // a per-track send to the song's echo
};
struct Song {
  float bpm = 120;
  int bars = 4;
  int beats_per_bar = 4;
  float echo_beats = 0.75f, echo_feedback = 0.3f;
  std::vector<Track> tracks;
  size_t frames() const;  // whole bars: the loop length
};
Stereo render_song(const Song& song);

// The game's clips, built in steps of similar cost so a loading bar moves evenly.
struct ClipStep {
  const char* name;
  void (*build)(core::ClipLibrary&);
};
const std::vector<ClipStep>& clip_steps();
void build_all_clips(core::ClipLibrary& clips);

}  // namespace assets
