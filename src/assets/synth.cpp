/*
 * Synthesises the game's sound effects and music from numbers and hands them to a
 * core::ClipLibrary as 16-bit stereo clips. For an effect, render() turns a Tone into a Mono
 * buffer, mix() pans and adds it to a Stereo timeline, echo() may add repeats, and finish()
 * scales, limits and interleaves the result. Music takes a longer way: patterns written as text
 * are parsed into SeqNotes, and render_song() mixes them into a buffer whose length is fixed by
 * the bars, folding tails back to the start so that it loops. The build functions hold the
 * recipes, and clip_steps() lists them in the order build_all_clips() runs them.
 */
#include "assets/synth.h"

#include "assets/sizes_only.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <stdexcept>
#include <utility>

namespace assets {
namespace {

constexpr double kTwoPi = 6.283185307179586;
// The table holds one entry more than this, so interpolation from the last index can still read
// its right-hand neighbour.
constexpr int kSineSize = 4096;

// A table is several times faster than std::sin and far more exact than we can hear.
const std::array<float, kSineSize + 1>& sine_table() {
  // Filled on the first call and kept for the life of the program; C++ guarantees that concurrent
  // first calls initialise it only once.
  static const std::array<float, kSineSize + 1> table = [] {
    std::array<float, kSineSize + 1> t{};
    for (int i = 0; i <= kSineSize; ++i) t[size_t(i)] = float(std::sin(kTwoPi * i / kSineSize));
    return t;
  }();
  return table;
}

// Linear interpolation between neighbouring entries. The argument is in cycles and must lie in [0,
// 1): 0.25 gives x = 1024, f = 0 and the value 1, whereas exactly 1.0 would read past the table.
// Oscillator::tick() keeps to this by wrapping its phase.
float table_sin(double cycles) {
  const auto& t = sine_table();
  double x = cycles * kSineSize;
  int i = int(x);
  float f = float(x - i);
  return t[size_t(i)] + (t[size_t(i) + 1] - t[size_t(i)]) * f;
}

// Removes the step of a naive waveform at a wrap of the phase.
double poly_blep(double t, double dt) {
  // Just after the wrap. With u = t / dt this is -(1 - u)^2, running from -1 back to 0 over one
  // sample's width. A dt of zero enters neither branch, so nothing is divided by it.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  // Just before the wrap, the mirror image: it climbs from 0 to 1. A rising step from -1 to 1 thus
  // has both of its sides pulled to 0 at the wrap and turns into a short ramp.
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// floor rather than truncation keeps negative input in range too: frac(-0.25) is 0.75.
double frac(double x) { return x - std::floor(x); }

// A rational tanh for saturation: the same bend, a fraction of the cost.
float soft_clip(float x) {
  // At x = 3 the formula gives 3 * 36 / 108 = 1 exactly, so clamping there joins the curve to its
  // limit and bounds the output to -1..1. Beyond 3 the unclamped ratio would go on growing.
  x = std::clamp(x, -3.0f, 3.0f);
  return x * (27.0f + x * x) / (27.0f + 9.0f * x * x);
}

}  // namespace

// The entry for callers that want one sample at a time; render() calls tick() itself so that the
// body is inlined into its loop.
float Oscillator::next(double hz) { return tick(hz); }

[[gnu::always_inline]] inline float Oscillator::tick(double hz) {
  // The step in cycles per sample, held under half the sample rate. Being below 1, it also lets
  // the single subtraction at the end wrap the phase. A negative frequency becomes 0 and the phase
  // stands still.
  const double dt = std::clamp(hz / kRate, 0.0, 0.49);
  const double t = phase_;
  float v = 0;
  switch (wave_) {
    case Wave::sine:
      v = table_sin(t);
      break;
    case Wave::square:
      // High while t < duty. It rises at the wrap and falls at t = duty, so two corrections are
      // needed: frac(t + 1 - duty) is a phase that wraps at the falling edge. With duty 0.25 it
      // reaches 0 at t = 0.25.
      v = float((t < duty ? 1.0 : -1.0) + poly_blep(t, dt) - poly_blep(frac(t + 1.0 - duty), dt));
      break;
    case Wave::saw:
      // The saw drops from 1 to -1 at the wrap, the opposite of the square's rise, hence the minus
      // sign.
      v = float(2.0 * t - 1.0 - poly_blep(t, dt));
      break;
    case Wave::triangle: {
      // A smoothed square at half duty, which is summed below: its constant halves become the
      // straight slopes of the triangle.
      const double sq = (t < 0.5 ? 1.0 : -1.0) + poly_blep(t, dt) - poly_blep(frac(t + 0.5), dt);
      // A leak in proportion to the frequency keeps the level centred without bending the shape.
      v = level_;
      // Half a cycle adds up dt to 0.5, and 4 * 0.5 = 2 is the whole swing from -1 to 1, so the
      // level does not depend on the pitch.
      level_ = float(level_ * (1.0 - 0.05 * dt) + 4.0 * dt * sq);
      break;
    }
    case Wave::noise:
      // Noise takes a fresh value per sample and ignores the phase, so hz, pitch sweeps and
      // vibrato do not change its sound; the filter gives it its colour.
      v = noise_.next();
      break;
  }
  phase_ += dt;
  if (phase_ >= 1.0) phase_ -= 1.0;
  return v;
}

namespace {

// The level at time t of a note released at `gate`: a linear attack to 1, a squared fall to
// sustain, then a squared release to 0. Zero attack, decay or release is allowed, as each division
// is reached only when its divisor is positive.
[[gnu::always_inline]] inline float envelope(const Adsr& e, float t, float gate) {
  const float attack = e.attack, decay = e.decay, sustain = e.sustain, release = e.release;
  // The level while the gate is open. It is a lambda because the release needs it as well, to find
  // where it starts from.
  auto held = [&](float x) {
    if (x < attack) return x / attack;
    float d = x - attack;
    if (decay <= 0 || d >= decay) return sustain;
    float k = 1.0f - d / decay;
    // The square makes the fall fast at first and gentle at the end: with sustain 0.6, halfway
    // through the decay gives 0.6 + 0.4 * 0.25 = 0.7.
    return sustain + (1.0f - sustain) * k * k;
  };
  if (t < 0) return 0;
  if (t < gate) return held(t);
  if (release <= 0) return 0;
  float r = (t - gate) / release;
  if (r >= 1) return 0;
  float k = 1.0f - r;
  // The release starts from the level reached at the gate, not from sustain. A note let go in
  // mid-attack at 0.5 therefore fades from 0.5 without a jump.
  return held(gate) * k * k;
}

}  // namespace

float Adsr::at(float t, float gate) const { return envelope(*this, t, gate); }

// The coefficient lies between 0 and 1 and grows with hz; the floor of 1 Hz keeps it above zero.
void OnePole::set(float hz) { a_ = float(1.0 - std::exp(-kTwoPi * std::max(hz, 1.0f) / kRate)); }

// Writes only the coefficients. render() relies on this when it moves the cutoff in mid-note,
// since the filter's running state carries on undisturbed.
void Biquad::set(Filter kind, float hz, float q) {
  if (kind == Filter::none) {
    // These coefficients pass the input through unchanged.
    b0_ = 1, b1_ = b2_ = a1_ = a2_ = 0;
    return;
  }
  // Kept between 10 Hz and just under half the sample rate, so sin(w0) stays positive. With q
  // floored at 0.1 this makes alpha positive and finite, and a0 greater than 1.
  const double w0 = kTwoPi * std::clamp(double(hz), 10.0, 0.45 * kRate) / kRate;
  const double c = std::cos(w0), alpha = std::sin(w0) / (2.0 * std::max(q, 0.1f));
  double b0 = 0, b1 = 0, b2 = 0;
  switch (kind) {
    case Filter::lowpass:
      // The lowpass has unity gain at 0 Hz, and the highpass below has it at half the sample rate,
      // whatever q is.
      b0 = b2 = (1 - c) / 2, b1 = 1 - c;
      break;
    case Filter::highpass:
      b0 = b2 = (1 + c) / 2, b1 = -(1 + c);
      break;
    case Filter::bandpass:
      // Scaled by alpha, the band's centre passes at unity gain for any q; a higher q only narrows
      // the band, so it also makes noise quieter overall.
      b0 = alpha, b1 = 0, b2 = -alpha;
      break;
    case Filter::none:
      break;
  }
  // Dividing by a0 makes the leading feedback coefficient 1, so it need not be stored.
  const double a0 = 1 + alpha;
  b0_ = float(b0 / a0), b1_ = float(b1 / a0), b2_ = float(b2 / a0);
  a1_ = float(-2 * c / a0), a2_ = float((1 - alpha) / a0);
}

// The order per sample matters: oscillators, drive, filter, envelope, gain. The filter softens the
// harmonics that the drive adds, and the envelope comes after the drive so that the amount of
// distortion does not fade with the note. A tone of zero length gives an empty buffer.
Mono render(const Tone& tone) {
  const size_t n = size_t(std::ceil(std::max(tone.seconds(), 0.0f) * kRate));
  Mono out(n);
  // The second oscillator gets a seed of its own, so detuned noise sums two streams instead of
  // doubling one. The multiplication may overflow, which for unsigned numbers is a defined wrap.
  Oscillator a(tone.wave, tone.seed), b(tone.wave, tone.seed * 2654435761u + 7u);
  a.duty = b.duty = tone.duty;
  const bool doubled = tone.detune_cents > 0;
  // 1200 cents make an octave: 9 cents is a ratio of about 1.0052, which sets 442.3 Hz against 440
  // and makes the pair beat slowly.
  const double detune = std::exp2(tone.detune_cents / 1200.0);

  // Sweeps multiply a little each sample, which is exponential without a pow per sample.
  double hz = tone.hz;
  // The sweep's length in samples: its own time if one is given, else the gate. At least one
  // sample, so the root below has a finite exponent.
  const double sweep_n =
      std::max(1.0, double(tone.sweep_seconds > 0 ? tone.sweep_seconds : tone.gate) * kRate);
  // The sweep_n-th root of the whole ratio. From 500 to 1000 Hz the pitch passes 707 Hz halfway,
  // so equal times cover equal musical intervals. A to_hz of zero means no sweep.
  const double hz_step = tone.to_hz > 0 ? std::pow(double(tone.to_hz) / tone.hz, 1.0 / sweep_n) : 1.0;
  double cutoff = tone.cutoff;
  // Unlike the pitch sweep, this one spans the whole buffer, release included.
  const double cut_step =
      tone.cutoff_to > 0 ? std::pow(double(tone.cutoff_to) / tone.cutoff, 1.0 / std::max<double>(1, n)) : 1.0;

  Biquad filter;
  const bool filtered = tone.filter != Filter::none;
  // Divides by what a full-scale sample becomes, so a level of 1 stays 1 at any drive and only
  // quieter samples are raised. For drive 1, soft_clip(2) is 0.984 and the factor 1.016.
  const float drive_norm = tone.drive > 0 ? 1.0f / soft_clip(1.0f + tone.drive) : 1.0f;
  double vib = 1.0;
  constexpr int kBlock = 32;  // filter and vibrato move this often
  for (size_t i = 0; i < n; ++i) {
    const float t = float(i) / kRate;
    if (i % kBlock == 0) {
      // A fixed cutoff is set once, at the first sample. Only a sweeping one pays for the sine and
      // cosine in each block.
      if (filtered && (i == 0 || tone.cutoff_to > 0)) filter.set(tone.filter, float(cutoff), tone.q);
      if (tone.vibrato_semitones > 0) {
        // Vibrato fades in over the first 150 ms, as a player would.
        float depth = tone.vibrato_semitones * std::min(1.0f, t / 0.15f);
        // Twelve semitones to an octave: a depth of 0.12 swings the pitch by a factor of about
        // 1.007 either way. It is kept apart from hz so that the wobble does not build up in the
        // sweep.
        vib = std::exp2(depth * std::sin(kTwoPi * tone.vibrato_hz * t) / 12.0);
      }
    }
    const double f = hz * vib;
    float v = a.tick(f);
    // Averaged, not summed, so a doubled voice peaks no higher than a single one.
    if (doubled) v = 0.5f * (v + b.tick(f * detune));
    if (tone.drive > 0) v = soft_clip(v * (1.0f + tone.drive)) * drive_norm;
    if (filtered) v = filter.process(v);
    out[i] = v * envelope(tone.env, t, tone.gate) * tone.gain;
    // Stops at the end of the sweep, so the release holds the target pitch instead of sliding past
    // it.
    if (double(i) < sweep_n) hz *= hz_step;
    cutoff *= cut_step;
  }
  return out;
}

// Note 69 is A4 at 440 Hz, and twelve notes double it: 81 gives 880 and 57 gives 220.
float midi_hz(float midi) { return float(440.0 * std::exp2((midi - 69.0) / 12.0)); }

float pan_gain(float pan, bool right) {
  // Equal power: the squares of the two gains have a constant sum, so a sound keeps its loudness
  // as it moves. The centre is pi/4, where 0.7071 * 1.4142 = 1; hard left gives 1.414 and 0.
  const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * kTwoPi / 8.0;  // 0..pi/2
  // Scaled so the centre is unity.
  return float((right ? std::sin(angle) : std::cos(angle)) * std::sqrt(2.0));
}

// Adds to what dst already holds. Without wrap the buffer grows to fit the sound; with wrap its
// length stays fixed and whatever passes the end continues from the start.
void mix(Stereo& dst, const Mono& src, double at_seconds, float gain, float pan, bool wrap) {
  const float gl = gain * pan_gain(pan, false), gr = gain * pan_gain(pan, true);
  // A negative time is moved to 0, as the conversion to an unsigned size needs.
  const size_t start = size_t(std::max(0.0, std::round(at_seconds * kRate)));
  if (!wrap) {
    // The resize must come before the pointers below are taken, since it may move the samples.
    if (dst.frames() < start + src.size()) dst.resize(start + src.size());
    float* l = dst.l.data() + start;
    float* r = dst.r.data() + start;
    for (size_t i = 0; i < src.size(); ++i) l[i] += src[i] * gl, r[i] += src[i] * gr;
    return;
  }
  const size_t n = dst.frames();
  // An empty loop has nowhere to put samples, and the modulo below would divide by zero.
  if (n == 0) return;
  size_t k = start % n;
  for (size_t i = 0; i < src.size(); ++i) {
    dst.l[k] += src[i] * gl;
    dst.r[k] += src[i] * gr;
    // In a loop of 1000 frames, 30 samples starting at 990 fill 990..999 and then 0..19. A source
    // longer than the loop goes round again and piles up on itself.
    if (++k == n) k = 0;
  }
}

namespace {

// Echoes only (no dry signal) of one channel: w[n] = x[n-D] + fb * w[n-D].
std::vector<float> echo_tail(const std::vector<float>& x, size_t delay, float feedback, bool wrap) {
  const size_t n = x.size();
  std::vector<float> w(n, 0.0f);
  // With no delay each sample would feed on itself; with one as long as the buffer there is
  // nothing to read back. Both give silence, which the callers add without harm.
  if (delay == 0 || delay >= n) return w;
  if (!wrap) {
    // Going upward is essential: w[i - delay] must be final when it is read, as it carries the
    // earlier repeats.
    for (size_t i = delay; i < n; ++i) w[i] = x[i - delay] + feedback * w[i - delay];
    return w;
  }
  // Twice round the loop: the second pass starts from the tail the first one left, so the echo
  // of the last bar carries on over the seam.
  for (int pass = 0; pass < 2; ++pass) {
    // The first `delay` samples read from the end of the loop: with n = 8 and a delay of 3, w[0]
    // takes x[5] and w[5]. In the first pass those w values are still zero.
    for (size_t i = 0; i < delay; ++i) w[i] = x[i + n - delay] + feedback * w[i + n - delay];
    for (size_t i = delay; i < n; ++i) w[i] = x[i - delay] + feedback * w[i - delay];
  }
  return w;
}

// Returns only the echoes. Without wrap it also lengthens buf to make room for them; in both cases
// the result has as many frames as buf has on return, which the callers' loops count on.
Stereo echo_of(Stereo& buf, float delay_seconds, float feedback, bool wrap) {
  // Below 1 the repeats die away, and the cap of 0.9 also bounds the number of taps worked out
  // below.
  feedback = std::clamp(feedback, 0.0f, 0.9f);
  const size_t delay = size_t(std::round(delay_seconds * kRate));
  // The right side a little later gives width without a separate effect.
  const size_t delay_r = size_t(std::round(delay_seconds * 1.08 * kRate));
  if (!wrap && delay > 0) {
    // The number of repeats until the echo falls to a thousandth: for feedback 0.3, 6.91 / 1.20 =
    // 5.7, so 6. Zero feedback has no logarithm and gives one repeat.
    int taps = feedback > 0 ? int(std::ceil(std::log(0.001) / std::log(double(feedback)))) : 1;
    // Sized by the longer right-hand delay, so that both channels fit.
    buf.resize(buf.frames() + delay_r * size_t(std::max(1, taps)));
  }
  Stereo w;
  w.l = echo_tail(buf.l, delay, feedback, wrap);
  w.r = echo_tail(buf.r, delay_r, feedback, wrap);
  return w;
}

}  // namespace

void echo(Stereo& buf, float delay_seconds, float feedback, float wet, bool wrap) {
  // This call may lengthen buf, so the loop must take its frame count afterwards.
  Stereo w = echo_of(buf, delay_seconds, feedback, wrap);
  for (size_t i = 0; i < buf.frames(); ++i) buf.l[i] += wet * w.l[i], buf.r[i] += wet * w.r[i];
}

float soft_limit(float x, float ceiling) {
  const float knee = 0.7f * ceiling, room = ceiling - knee;
  const float m = std::abs(x);
  if (m <= knee) return x;
  const float y = knee + room * std::tanh((m - knee) / room);
  return std::copysign(y, x);
}

// Sets the final level from the loudest sample, so the gains used while building a sound matter
// only relative to each other. The frames come out interleaved, left before right.
core::Clip finish(std::string name, Stereo sound, float ceiling, bool music) {
  core::Clip clip;
  clip.name = std::move(name);
  clip.music = music;
  float peak = 0;
  for (size_t i = 0; i < sound.frames(); ++i)
    peak = std::max({peak, std::abs(sound.l[i]), std::abs(sound.r[i])});
  size_t frames = sound.frames();
  // One gain for both channels keeps the stereo balance. The peak is pushed 5% over the ceiling,
  // so the loudest moments lean on soft_limit(). Silence gets gain 0 instead of a division by
  // zero.
  const float gain = peak > 0 ? 1.05f * ceiling / peak : 0.0f;
  // Music is left out: trimming or fading it would break the loop's length and its seam.
  if (!music && peak > 0) {
    // Cut the inaudible end (echo tails), then fade the last few ms so the cut never clicks.
    const float floor = 2e-4f / gain;
    while (frames > 0 && std::abs(sound.l[frames - 1]) < floor && std::abs(sound.r[frames - 1]) < floor)
      --frames;
    // A clip shorter than 96 frames fades over its whole length. With no frames left the loop does
    // not run, so the division by fade is not reached.
    const size_t fade = std::min<size_t>(frames, 96);
    for (size_t i = 0; i < fade; ++i) {
      // Counts back from the end: the last frame is multiplied by 0 and the factor rises towards 1
      // for earlier ones.
      float k = float(i) / float(fade);
      sound.l[frames - 1 - i] *= k;
      sound.r[frames - 1 - i] *= k;
    }
  }
  clip.samples.resize(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    // The limiter keeps the value under the ceiling, so a ceiling of at most 1 is what makes it
    // fit 16 bits.
    clip.samples[2 * i] = int16_t(std::lrint(soft_limit(sound.l[i] * gain, ceiling) * 32767.0f));
    clip.samples[2 * i + 1] = int16_t(std::lrint(soft_limit(sound.r[i] * gain, ceiling) * 32767.0f));
  }
  return clip;
}

// ---- Sequencer ---------------------------------------------------------------------------------

namespace {

// Bar marks separate tokens like spaces do.
bool is_separator(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '|'; }

// Calls f with each token from left to right. The views point into text, so they are good only as
// long as its characters are.
template <typename F>
void for_each_token(std::string_view text, F&& f) {
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && is_separator(text[i])) ++i;
    size_t j = i;
    while (j < text.size() && !is_separator(text[j])) ++j;
    // Trailing separators leave j equal to i; the check spares f an empty token.
    if (j > i) f(text.substr(i, j - i));
    i = j;
  }
}

// Reads a letter, an optional # or b, and one octave digit, with C4 as 60: A4 is 12 * (4 + 1) + 9
// = 69 and Cb4 is 59. Anything else throws, so a typing error in a pattern stops the build instead
// of playing a wrong note.
int parse_note(std::string_view s) {
  static constexpr int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (s.size() < 2 || s[0] < 'A' || s[0] > 'G') throw std::invalid_argument("bad note: " + std::string(s));
  int semi = kSemis[s[0] - 'A'];
  size_t i = 1;
  if (s[i] == '#')
    ++semi, ++i;
  else if (s[i] == 'b')
    --semi, ++i;
  // The length is tested first, so "A#" without an octave is rejected before a character past the
  // end is read.
  if (i + 1 != s.size() || s[i] < '0' || s[i] > '9')
    throw std::invalid_argument("bad note: " + std::string(s));
  return 12 * (s[i] - '0' + 1) + semi;
}

}  // namespace

// Counts rests and "-" as well as notes. parse_pattern() advances its step for the same tokens,
// and render_song() needs the two to agree to repeat a pattern in time.
int pattern_steps(std::string_view text) {
  int steps = 0;
  for_each_token(text, [&](std::string_view) { ++steps; });
  return steps;
}

// Each token takes one step: "-" lengthens the note before it, "." rests, "x", "X" and "o" are
// unpitched hits of different strength, and anything else is one or more pitches joined by "+",
// with "!" for an accent. "C5+E5! - . x" gives notes 72 and 76 at step 0 with length 2 and
// velocity 1, then a hit at step 3.
std::vector<SeqNote> parse_pattern(std::string_view text) {
  std::vector<SeqNote> notes;
  int step = 0;
  bool open = false;  // may "-" extend the last note?
  for_each_token(text, [&](std::string_view tok) {
    if (tok == "-") {
      // After a rest, a hit or at the very start there is nothing to extend; the token still takes
      // its step.
      if (open) ++notes.back().length;
    } else if (tok == ".") {
      open = false;
    } else if (tok == "x" || tok == "X" || tok == "o") {
      // An empty pitch list is what marks a hit for render_song(), which then plays the voice at
      // its own pitch and gate.
      notes.push_back({step, 1, {}, tok == "X" ? 1.0f : tok == "x" ? 0.8f : 0.45f});
      open = false;
    } else {
      SeqNote note{step, 1, {}, 0.8f};
      // The mark must be cut off before the pitches are split, as parse_note() would reject it.
      if (tok.back() == '!') note.velocity = 1.0f, tok.remove_suffix(1);
      size_t i = 0;
      // Runs up to and including the size, so a trailing "+" yields an empty piece and throws
      // instead of passing unnoticed.
      while (i <= tok.size()) {
        size_t j = tok.find('+', i);
        if (j == std::string_view::npos) j = tok.size();
        note.midi.push_back(parse_note(tok.substr(i, j - i)));
        i = j + 1;
      }
      notes.push_back(std::move(note));
      open = true;
    }
    ++step;
  });
  return notes;
}

// Eight bars of four beats at 126 bpm last 32 * 60 / 126 = 15.24 s. render_song() sizes its
// buffers with this and put_music() reports it without rendering, so both must use the same
// rounding.
size_t Song::frames() const {
  return size_t(std::llround(double(bars) * beats_per_bar * 60.0 / bpm * kRate));
}

// Builds two loops of equal length: dry for the notes, and send for the parts that go to the one
// echo all tracks share. Notes wrap at the end, so releases and echoes of the last bar sound under
// the first.
Stereo render_song(const Song& song) {
  const size_t n = song.frames();
  Stereo dry, send;
  dry.resize(n);
  send.resize(n);
  const double beat_s = 60.0 / song.bpm;
  for (const Track& track : song.tracks) {
    const int len = pattern_steps(track.pattern);
    // A length of 0 would also keep the loop over base from advancing.
    if (len == 0) continue;
    const std::vector<SeqNote> notes = parse_pattern(track.pattern);
    const double step_s = beat_s / track.steps_per_beat;
    // The track's pattern repeats until this many steps are filled: 16 steps at 4 per beat make a
    // four-beat bar that plays 8 times in an 8-bar song. A longer pattern is cut off at the end.
    const int song_steps = song.bars * song.beats_per_bar * track.steps_per_beat;
    // Repeated notes sound the same, so each (pitches, length) is rendered once.
    std::map<std::pair<std::vector<int>, int>, Mono> cache;
    for (int base = 0; base < song_steps; base += len) {
      for (const SeqNote& note : notes) {
        const int step = base + note.step;
        // The notes are in order of step, so once one is past the end the rest are too.
        if (step >= song_steps) break;
        // Velocity is not part of the key because it is applied when mixing. Hits use length 0,
        // since their sound does not depend on it.
        auto key = std::make_pair(note.midi, note.midi.empty() ? 0 : note.length);
        auto it = cache.find(key);
        if (it == cache.end()) {
          Mono sum;
          auto add = [&sum](const Mono& m) {
            if (sum.size() < m.size()) sum.resize(m.size(), 0.0f);
            for (size_t i = 0; i < m.size(); ++i) sum[i] += m[i];
          };
          // The voices of a track are layers: each one plays the note, and a chord adds each of
          // its pitches for each voice.
          for (const Tone& voice : track.voices) {
            if (note.midi.empty()) {
              add(render(voice));
              continue;
            }
            for (int m : note.midi) {
              Tone t = voice;
              // A voice's own hz is its pitch when A4 is written. C5 scales it by 1.189, and a
              // voice set to 880 sounds an octave above the line.
              const float ratio = midi_hz(float(m)) / 440.0f;
              t.hz = voice.hz * ratio;
              // Scaled by the same ratio, so a pitch sweep keeps its interval on any note.
              if (voice.to_hz > 0) t.to_hz = voice.to_hz * ratio;
              // Legato is the share of the written length that is held. Two half-beat steps at 126
              // bpm last 0.476 s, and 0.9 of that gives a gate of 0.429 s; the release follows
              // after it.
              t.gate = float(note.length * step_s * track.legato);
              add(render(t));
            }
          }
          it = cache.emplace(std::move(key), std::move(sum)).first;
        }
        const double at = step * step_s;
        mix(dry, it->second, at, track.gain * note.velocity, track.pan, true);
        if (track.echo_wet > 0)
          mix(send, it->second, at, track.gain * note.velocity * track.echo_wet, track.pan, true);
      }
    }
  }
  // With wrap set the send loop keeps its n frames, so the sum below can run over both buffers
  // with one index.
  Stereo w = echo_of(send, float(song.echo_beats * beat_s), song.echo_feedback, true);
  for (size_t i = 0; i < n; ++i) dry.l[i] += w.l[i], dry.r[i] += w.r[i];
  return dry;
}

}  // namespace assets

// ---- The game's clips ----------------------------------------------------------------------------

namespace assets {
namespace {

// An effect under construction: voices dropped onto a stereo timeline.
struct Sound {
  Stereo s;
  // The timeline grows as sounds are added, so they may be dropped in any order. An echo must come
  // after them, as it repeats only what is already there.
  void add(const Tone& t, double at = 0, float gain = 1, float pan = 0) { mix(s, render(t), at, gain, pan); }
  void add(const Mono& m, double at = 0, float gain = 1, float pan = 0) { mix(s, m, at, gain, pan); }
};

// trim_db lowers a dense sound (square waves, a held alarm) so it is not louder than the rest
// just because it has no quiet moments.
void put(core::ClipLibrary& lib, const char* name, Sound&& sound, float trim_db = 0) {
  // The trim lowers the ceiling instead of the samples, since finish() would scale a quieter
  // buffer straight back up. For -4 dB the factor is 0.63, for -8 dB 0.40.
  lib.add(finish(name, std::move(sound.s), kEffectCeiling * std::pow(10.0f, trim_db / 20.0f), false));
}

void put_music(core::ClipLibrary& lib, const char* name, const Song& song) {
  if (SizesOnly::active()) {
    // A loop's length is its bars: nothing needs rendering to know it.
    core::Clip c;
    c.name = name;
    c.music = true;
    // Equal to the frame count finish() would give, because music is not trimmed.
    c.dropped_frames = song.frames();
    lib.add(std::move(c));
    return;
  }
  lib.add(finish(name, render_song(song), kMusicCeiling, true));
}

// A struck envelope: the level falls over `decay` whether or not the gate is still held.
Adsr perc(float decay, float attack = 0.002f) { return Adsr{attack, decay, 0.0f, decay}; }

// A short, bright synth note.
Tone blip(Wave w, float hz, float gate, float release = 0.04f) {
  // A ready-made base: recipes take the returned Tone and overwrite single fields, such as the
  // cutoff or the end pitch.
  return Tone{.wave = w,
              .hz = hz,
              .gate = gate,
              .env = {0.003f, 0.03f, 0.7f, release},
              .duty = 0.25f,
              .filter = Filter::lowpass,
              .cutoff = 6000};
}

// A struck bell: a few inharmonic partials, the higher ones dying sooner.
Mono bell(float hz, float seconds, int partials = 4, uint32_t seed = 11) {
  static constexpr float kRatio[] = {1.0f, 2.0f, 2.76f, 4.07f, 5.43f, 6.8f};
  static constexpr float kAmp[] = {1.0f, 0.5f, 0.35f, 0.22f, 0.15f, 0.1f};
  Mono sum;
  // Capped at six, the number of entries in both tables.
  for (int p = 0; p < std::min(partials, 6); ++p) {
    // With a gate as long as the attack, no decay and full sustain, the whole ring is the release.
    // For 0.5 s the first four partials last 0.5, 0.29, 0.21 and 0.16 s.
    Tone t{.wave = Wave::sine,
           .hz = hz * kRatio[p],
           .gate = 0.001f,
           .env = {0.001f, 0.0f, 1.0f, seconds / (1.0f + 0.7f * float(p))},
           .gain = kAmp[p],
           .seed = seed};
    Mono m = render(t);
    if (sum.size() < m.size()) sum.resize(m.size(), 0.0f);
    for (size_t i = 0; i < m.size(); ++i) sum[i] += m[i];
  }
  return sum;
}

Tone noise_burst(Filter f, float cutoff, float q, float decay, uint32_t seed, float cutoff_to = 0) {
  // The gate closes just as the attack peaks, so the burst dies away through the release that
  // perc() sets equal to the decay. A cutoff_to of 0 leaves the filter where it is.
  return Tone{.wave = Wave::noise,
              .gate = 0.001f,
              .env = perc(decay, 0.001f),
              .filter = f,
              .cutoff = cutoff,
              .cutoff_to = cutoff_to,
              .q = q,
              .seed = seed};
}

// Low thump: a sine falling fast in pitch (kick drums, explosions, the heartbeat).
Tone thump(float from, float to, float decay, float sweep = 0.08f) {
  // The sweep needs a time of its own: tied to the 5 ms gate, the fall in pitch would be over
  // before it could be heard.
  return Tone{.wave = Wave::sine,
              .hz = from,
              .to_hz = to,
              .sweep_seconds = sweep,
              .gate = 0.005f,
              .env = perc(decay, 0.002f)};
}

// Brass-ish voice for fanfares: detuned saws, a little bite, softened top.
Tone brass(float hz, float gate) {
  return Tone{.wave = Wave::saw,
              .hz = hz,
              .gate = gate,
              .env = {0.025f, 0.15f, 0.75f, 0.12f},
              .detune_cents = 9,
              .vibrato_hz = 5.5f,
              .vibrato_semitones = 0.12f,
              .filter = Filter::lowpass,
              .cutoff = 2600,
              .q = 0.9f};
}

// The name must be a pitch. A rest parses to no notes and a hit to a note without pitches, and
// front() needs one of each.
float note(const char* name) { return midi_hz(float(parse_pattern(name).front().midi.front())); }

// ---- Interface ----

void build_ui(core::ClipLibrary& lib);
void build_battle(core::ClipLibrary& lib);
// The interface sounds are tiny; they share a loading step with the battle ones.
void build_ui_and_battle(core::ClipLibrary& lib) {
  build_ui(lib);
  build_battle(lib);
}

void build_ui(core::ClipLibrary& lib) {
  {  // A tiny tick: a click of high noise on a small wooden body.
    Sound s;
    s.add(noise_burst(Filter::highpass, 3500, 0.7f, 0.008f, 21));
    s.add(Tone{.wave = Wave::sine, .hz = 2100, .gate = 0.001f, .env = perc(0.025f, 0.0005f)}, 0, 0.5f);
    s.add(Tone{.wave = Wave::triangle, .hz = 520, .gate = 0.001f, .env = perc(0.045f, 0.001f)}, 0, 0.25f);
    put(lib, "click", std::move(s));
  }
  {  // Switching on: two notes up.
    Sound s;
    s.add(blip(Wave::square, note("E5"), 0.05f));
    s.add(blip(Wave::square, note("B5"), 0.07f, 0.06f), 0.06);
    put(lib, "activatebutton", std::move(s), -4);
  }
  {  // A speaking blip for the dialogue's typing: a short nasal syllable, pitched per speaker.
    Sound s;
    Tone t = blip(Wave::square, note("A4"), 0.035f);
    t.duty = 0.3f;
    t.to_hz = note("E4");
    t.cutoff = 2400;
    s.add(t);
    put(lib, "voice", std::move(s), -8);
  }
  {  // Switching off: the same two notes down, duller.
    Sound s;
    Tone a = blip(Wave::square, note("B4"), 0.05f), b = blip(Wave::square, note("E4"), 0.07f, 0.06f);
    a.cutoff = b.cutoff = 2200;
    s.add(a);
    s.add(b, 0.06);
    put(lib, "desactivatebutton", std::move(s), -4);
  }
  {  // Choosing a level: a quick upward swoop, then a note with a small echo.
    Sound s;
    s.add(Tone{
        .wave = Wave::sine, .hz = 500, .to_hz = 1000, .gate = 0.07f, .env = {0.005f, 0.02f, 0.8f, 0.02f}});
    s.add(Tone{.wave = Wave::triangle, .hz = 1000, .gate = 0.06f, .env = {0.002f, 0.1f, 0.3f, 0.08f}}, 0.075);
    // Runs once both tones are in place. At feedback 0.3 it adds six right-hand delays, about 0.58
    // s, most of which finish() can trim again.
    echo(s.s, 0.09f, 0.3f, 0.35f);
    put(lib, "selectlevel", std::move(s));
  }
  {  // A level button: a soft pop.
    Sound s;
    s.add(Tone{.wave = Wave::sine,
               .hz = 950,
               .to_hz = 380,
               .sweep_seconds = 0.05f,
               .gate = 0.02f,
               .env = perc(0.06f, 0.001f)});
    s.add(noise_burst(Filter::bandpass, 1500, 1.0f, 0.01f, 23), 0, 0.3f);
    put(lib, "button_level", std::move(s));
  }
  {  // Opening a level: an airy rise and a bright arpeggio.
    Sound s;
    s.add(Tone{.wave = Wave::noise,
               .gate = 0.25f,
               .env = {0.2f, 0.05f, 1.0f, 0.15f},
               .gain = 0.6f,
               .filter = Filter::bandpass,
               .cutoff = 400,
               .cutoff_to = 5000,
               .q = 1.2f,
               .seed = 25});
    // The notes start at 0.22, 0.28, 0.34 and 0.40 s, so the first ones overlap the tail of the
    // noise, which ends at 0.40 s.
    const char* arp[] = {"C5", "E5", "G5", "C6"};
    for (int i = 0; i < 4; ++i)
      s.add(blip(Wave::triangle, note(arp[i]), 0.06f, 0.12f), 0.22 + 0.06 * i, 0.7f);
    put(lib, "open_level", std::move(s));
  }
  {  // The shop: a "ka-ching" of a latch click and a pair of bells.
    Sound s;
    s.add(noise_burst(Filter::bandpass, 3000, 2.0f, 0.03f, 27));
    s.add(Tone{.wave = Wave::square, .hz = 1800, .gate = 0.001f, .env = perc(0.04f, 0.001f), .gain = 0.3f},
          0.005);
    s.add(bell(note("E6"), 0.5f, 5), 0.08, 0.6f);
    s.add(bell(note("A6"), 0.6f, 5), 0.13, 0.5f);
    put(lib, "open_shop", std::move(s));
  }
  {  // Back: two soft notes down.
    Sound s;
    s.add(blip(Wave::triangle, note("G5"), 0.05f));
    s.add(blip(Wave::triangle, note("D5"), 0.07f, 0.07f), 0.06);
    put(lib, "back", std::move(s));
  }
  {  // Picking an item: one high glassy blip sliding up a little.
    Sound s;
    Tone t{.wave = Wave::triangle,
           .hz = 1320,
           .to_hz = 1560,
           .gate = 0.04f,
           .env = {0.002f, 0.05f, 0.3f, 0.05f}};
    s.add(t);
    // The same slide an octave higher and quieter; both ends are doubled so that the two layers
    // move together.
    t.wave = Wave::sine, t.hz *= 2, t.to_hz *= 2, t.gain = 0.3f;
    s.add(t);
    put(lib, "selectitem", std::move(s));
  }
  {  // Inventory slot: a double wooden tap.
    Sound s;
    for (int i = 0; i < 2; ++i) {
      const float hz = i == 0 ? 520.0f : 700.0f;
      s.add(Tone{.wave = Wave::sine, .hz = hz, .gate = 0.001f, .env = perc(0.06f, 0.001f)}, 0.07 * i);
      // The noise is centred an octave above the tap, at 1040 and 1400 Hz, so it follows the
      // body's pitch.
      s.add(noise_burst(Filter::bandpass, hz * 2, 3.0f, 0.02f, 29 + i), 0.07 * i, 0.5f);
    }
    put(lib, "selectinvent", std::move(s));
  }
  {  // A notice: ding-dong up.
    Sound s;
    s.add(bell(note("A5"), 0.45f, 3), 0, 0.8f);
    s.add(bell(note("E6"), 0.6f, 3), 0.16, 0.7f);
    put(lib, "notify", std::move(s));
  }
  {  // A mission opens: a page turns, then a questing three-note call.
    Sound s;
    s.add(Tone{.wave = Wave::noise,
               .gate = 0.06f,
               .env = {0.03f, 0.03f, 0.8f, 0.08f},
               .gain = 0.5f,
               .filter = Filter::bandpass,
               .cutoff = 1200,
               .cutoff_to = 4000,
               .q = 0.8f,
               .seed = 31});
    const char* call[] = {"D5", "F#5", "A5"};
    for (int i = 0; i < 3; ++i) {
      // The calls start 0.09 s apart and the third is held for 0.2 s instead of 0.07 s, which
      // makes it the landing note.
      Tone t = blip(Wave::square, note(call[i]), i == 2 ? 0.2f : 0.07f, 0.12f);
      t.cutoff = 3000;
      s.add(t, 0.12 + 0.09 * i, 0.7f);
    }
    echo(s.s, 0.11f, 0.25f, 0.3f);
    put(lib, "OpenMision", std::move(s));
  }
}

// ---- Battle ----

void build_battle(core::ClipLibrary& lib) {
  {  // A throw: a quick swish of band-passed noise sweeping up and away.
    Sound s;
    // Attack and decay add up to the gate, 0.035 + 0.105 = 0.14, and sustain is 0, so the swish
    // has already faded out when the gate closes.
    s.add(Tone{.wave = Wave::noise,
               .gate = 0.14f,
               .env = {0.035f, 0.105f, 0.0f, 0.03f},
               .filter = Filter::bandpass,
               .cutoff = 700,
               .cutoff_to = 4500,
               .q = 1.6f,
               .seed = 41});
    put(lib, "shot", std::move(s));
  }
  // The seconds are the length of the roar, cutoff is where its filter starts, and thump_hz is the
  // top of the thump, which falls to 35% of it: 85 Hz goes down to about 30.
  struct Boom {
    float seconds, cutoff, thump_hz;
    uint32_t seed;
  };
  static constexpr Boom kBooms[] = {{0.85f, 3500, 85, 43}, {1.05f, 2400, 65, 47}, {1.3f, 5000, 100, 53}};
  for (int i = 0; i < 3; ++i) {  // Explosions: a low thump under a roar of noise that darkens.
    const Boom& b = kBooms[i];
    Sound s;
    s.add(thump(b.thump_hz, b.thump_hz * 0.35f, 0.45f, 0.3f), 0, 1.0f);
    s.add(Tone{.wave = Wave::noise,
               .gate = b.seconds,
               .env = {0.002f, b.seconds, 0.0f, 0.05f},
               .filter = Filter::lowpass,
               .cutoff = b.cutoff,
               .cutoff_to = 150,
               .q = 0.9f,
               .drive = 1.0f,
               .seed = b.seed},
          0, 0.9f);
    // Debris crackle for the bigger ones.
    Noise when(b.seed);
    // Gives 3, 6 and 9 crackles for the three explosions.
    for (int k = 0; k < 3 + 3 * i; ++k) {
      // With next() in -1..1 the bracket runs from 0 to 1, so crackles fall between 0.05 s and
      // half the roar's length after that. The generator is seeded per explosion, which makes the
      // scatter repeatable.
      double at = 0.05 + 0.5 * b.seconds * (0.5 + 0.5 * when.next());
      s.add(noise_burst(Filter::bandpass, 2500 + 1000 * when.next(), 2.0f, 0.015f, b.seed + k), at, 0.35f,
            0.6f * when.next());
    }
    const std::string name = "explosion." + std::to_string(i);
    // finish() takes the name as a std::string of its own, so the local one may end with this
    // pass.
    put(lib, name.c_str(), std::move(s));
  }
  {  // An enemy popping: a small bright burst with a little knock.
    Sound s;
    s.add(thump(190, 70, 0.12f, 0.05f), 0, 0.8f);
    s.add(Tone{.wave = Wave::noise,
               .gate = 0.01f,
               .env = perc(0.25f, 0.001f),
               .filter = Filter::lowpass,
               .cutoff = 7000,
               .cutoff_to = 700,
               .seed = 59},
          0, 0.7f);
    put(lib, "NewEnemyExp", std::move(s));
  }
  struct Grunt {
    float hz, formant;
    uint32_t seed;
  };
  static constexpr Grunt kGrunts[] = {{210, 750, 61}, {165, 600, 67}, {250, 950, 71}};
  for (int i = 0; i < 3; ++i) {  // Hit grunts: a rough voiced "ugh" falling in pitch.
    const Grunt& g = kGrunts[i];
    Sound s;
    // The bandpass sits at the formant and sinks to 70% while the pitch sinks to 55%: for the
    // first grunt 750 to 525 Hz and 210 to 115.5 Hz. Moving them by different amounts changes the
    // vowel, not just the speed.
    s.add(Tone{.wave = Wave::saw,
               .hz = g.hz,
               .to_hz = g.hz * 0.55f,
               .gate = 0.12f,
               .env = {0.008f, 0.06f, 0.6f, 0.08f},
               .detune_cents = 18,
               .filter = Filter::bandpass,
               .cutoff = g.formant,
               .cutoff_to = g.formant * 0.7f,
               .q = 1.5f,
               .drive = 2.0f,
               .seed = g.seed});
    s.add(Tone{.wave = Wave::noise,
               .gate = 0.05f,
               .env = perc(0.1f, 0.003f),
               .gain = 0.35f,
               .filter = Filter::bandpass,
               .cutoff = g.formant * 1.6f,
               .q = 1.0f,
               .seed = g.seed + 1});
    const std::string name = "death_sound." + std::to_string(i);
    put(lib, name.c_str(), std::move(s));
  }
  {  // A head shot: a sharp metallic ping.
    Sound s;
    s.add(noise_burst(Filter::highpass, 5000, 0.7f, 0.006f, 73), 0, 0.6f);
    // Three fixed pitches, the higher ones quieter and shorter at 0.55, 0.25 and 0.12 s, so the
    // ping starts bright and ends as an almost pure tone.
    s.add(Tone{.wave = Wave::sine, .hz = 2637, .gate = 0.001f, .env = perc(0.55f, 0.0008f)});
    s.add(Tone{.wave = Wave::sine, .hz = 3951, .gate = 0.001f, .env = perc(0.25f, 0.0008f), .gain = 0.4f});
    s.add(Tone{.wave = Wave::sine, .hz = 6210, .gate = 0.001f, .env = perc(0.12f, 0.0008f), .gain = 0.25f});
    put(lib, "headshoot", std::move(s));
  }
  {  // The boss attacks: a growling roar.
    Sound s;
    // The growl comes from a fast, wide vibrato of about 5% either way and from the drive: samples
    // are multiplied by 4, so those beyond 0.75 already reach the limit of soft_clip().
    s.add(Tone{.wave = Wave::saw,
               .hz = 105,
               .to_hz = 68,
               .gate = 0.7f,
               .env = {0.08f, 0.3f, 0.7f, 0.3f},
               .detune_cents = 35,
               .vibrato_hz = 9,
               .vibrato_semitones = 0.9f,
               .filter = Filter::lowpass,
               .cutoff = 1400,
               .cutoff_to = 350,
               .q = 1.4f,
               .drive = 3.0f,
               .seed = 79});
    s.add(Tone{.wave = Wave::noise,
               .gate = 0.6f,
               .env = {0.05f, 0.3f, 0.5f, 0.3f},
               .gain = 0.45f,
               .filter = Filter::bandpass,
               .cutoff = 900,
               .cutoff_to = 400,
               .q = 0.8f,
               .seed = 83});
    put(lib, "attack", std::move(s));
  }
  {  // Not allowed: a low buzz, twice.
    Sound s;
    for (int i = 0; i < 2; ++i) {
      // Detuned by 90 cents, 110 Hz sounds against 115.9 Hz, and the two beat about six times a
      // second.
      s.add(Tone{.wave = Wave::square,
                 .hz = 110,
                 .gate = 0.11f,
                 .env = {0.004f, 0.02f, 0.9f, 0.02f},
                 .duty = 0.4f,
                 .detune_cents = 90,
                 .filter = Filter::lowpass,
                 .cutoff = 2200},
            0.16 * i);
    }
    put(lib, "errorskill", std::move(s), -4);
  }
  {  // The heartbeat: lub-dub, two low thuds.
    Sound s;
    Tone beat = thump(70, 42, 0.16f, 0.1f);
    beat.filter = Filter::lowpass, beat.cutoff = 250;
    s.add(beat, 0, 1.0f);
    s.add(noise_burst(Filter::lowpass, 180, 0.7f, 0.06f, 89), 0, 0.4f);
    // The second thud reuses the Tone with its filter and envelope and changes only the two
    // pitches.
    beat.hz = 62, beat.to_hz = 38;
    s.add(beat, 0.21, 0.75f);
    s.add(noise_burst(Filter::lowpass, 160, 0.7f, 0.05f, 97), 0.21, 0.3f);
    put(lib, "latido", std::move(s));
  }
  {  // Danger: a two-tone alarm.
    Sound s;
    for (int i = 0; i < 6; ++i) {
      // Gate and release end after 0.19 s and the tones are 0.2 s apart, which leaves a short gap
      // between them.
      s.add(Tone{.wave = Wave::square,
                 .hz = i % 2 ? 660.0f : 880.0f,
                 .gate = 0.17f,
                 .env = {0.006f, 0.05f, 0.8f, 0.02f},
                 .filter = Filter::lowpass,
                 .cutoff = 3000},
            0.2 * i, 0.8f);
    }
    put(lib, "DANGER", std::move(s), -6);
  }
  {  // Losing: a long falling tone.
    Sound s;
    s.add(Tone{.wave = Wave::square,
               .hz = 523,
               .to_hz = 131,
               .gate = 0.9f,
               .env = {0.01f, 0.1f, 0.8f, 0.2f},
               .vibrato_hz = 6,
               .vibrato_semitones = 0.3f,
               .filter = Filter::lowpass,
               .cutoff = 2500,
               .cutoff_to = 800});
    put(lib, "lose", std::move(s), -5);
  }
  {  // The hero falls: a sad trombone, "wah wah wah waaah".
    Sound s;
    const char* phrase[] = {"G4", "F#4", "F4", "E4"};
    for (int i = 0; i < 4; ++i) {
      const bool last = i == 3;
      const float hz = note(phrase[i]);
      // Each note starts 2% sharp and sags to just under its pitch, the last one further and over
      // a full second. The first three end after 0.38 s, before the next begins at 0.42 s.
      Tone t{.wave = Wave::saw,
             .hz = hz * 1.02f,
             .to_hz = hz * (last ? 0.94f : 0.99f),
             .sweep_seconds = last ? 1.0f : 0.25f,
             .gate = last ? 1.0f : 0.3f,
             .env = {0.04f, 0.1f, 0.8f, last ? 0.35f : 0.08f},
             .detune_cents = 7,
             .vibrato_hz = last ? 5.0f : 0.0f,
             .vibrato_semitones = last ? 0.45f : 0.0f,
             .filter = Filter::lowpass,
             .cutoff = 1400,
             .q = 1.2f};
      s.add(t, 0.42 * i);
    }
    put(lib, "lose_init", std::move(s));
  }
  {  // Revival: a shimmering rise into a bright chord.
    Sound s;
    s.add(Tone{.wave = Wave::sine,
               .hz = 260,
               .to_hz = 1050,
               .gate = 0.6f,
               .env = {0.15f, 0.1f, 0.8f, 0.2f},
               .gain = 0.6f,
               .vibrato_hz = 12,
               .vibrato_semitones = 0.3f});
    s.add(Tone{.wave = Wave::noise,
               .gate = 0.6f,
               .env = {0.4f, 0.1f, 0.7f, 0.3f},
               .gain = 0.1f,
               .filter = Filter::highpass,
               .cutoff = 6000,
               .seed = 101});
    const char* arp[] = {"C5", "E5", "G5", "C6", "E6"};
    // The notes climb from 0.1 to 0.5 s and the two bells land together at 0.6 s, one step later
    // and just as the gates of the rise and the noise close.
    for (int i = 0; i < 5; ++i) s.add(blip(Wave::triangle, note(arp[i]), 0.05f, 0.15f), 0.1 + 0.1 * i, 0.6f);
    s.add(bell(note("C6"), 0.7f, 4), 0.6, 0.6f);
    s.add(bell(note("G6"), 0.7f, 4), 0.6, 0.4f);
    echo(s.s, 0.12f, 0.3f, 0.3f);
    put(lib, "revive", std::move(s));
  }
}

// ---- Rewards ----

void build_rewards(core::ClipLibrary& lib) {
  {  // Victory: a rising arpeggio landing on a held chord.
    Sound s;
    const char* arp[] = {"C5", "E5", "G5", "C6", "E6"};
    for (int i = 0; i < 5; ++i) {
      s.add(blip(Wave::square, note(arp[i]), 0.08f, 0.05f), 0.1 * i, 0.6f);
      // The same line an octave lower gives the thin square some body.
      s.add(blip(Wave::triangle, note(arp[i]) * 0.5f, 0.08f, 0.05f), 0.1 * i, 0.5f);
    }
    for (const char* n : {"C6", "E6", "G6"}) {
      Tone t = blip(Wave::square, note(n), 0.7f, 0.4f);
      // The blip is reshaped for a long note: a slower decay to a lower sustain, with vibrato.
      // Three of these sound at once, hence the low gain below.
      t.vibrato_hz = 6, t.vibrato_semitones = 0.15f, t.cutoff = 4000, t.env.sustain = 0.6f,
      t.env.decay = 0.3f;
      s.add(t, 0.5, 0.35f);
    }
    echo(s.s, 0.15f, 0.3f, 0.25f);
    put(lib, "victory", std::move(s));
  }
  struct Prize {
    const char* name;
    std::vector<const char*> notes;
    int partials;
    float ring;
  };
  const Prize prizes[] = {{"prize_1", {"G5", "D6"}, 3, 0.5f},
                          {"prize_2", {"C6", "E6", "G6"}, 4, 0.6f},
                          {"prize_3", {"E6", "G6", "B6", "E7"}, 6, 0.7f}};
  for (int p = 0; p < 3; ++p) {  // Prizes: rising chimes, each higher and fuller than the last.
    Sound s;
    const Prize& pz = prizes[p];
    for (size_t i = 0; i < pz.notes.size(); ++i) {
      const float hz = note(pz.notes[i]);
      // Alternates left and right: even notes get -0.25 and odd ones 0.25. The remainder is cast
      // to int first, because subtracting 1 from an unsigned 0 would wrap to a huge number.
      s.add(bell(hz, pz.ring, pz.partials, uint32_t(113 + i)), 0.11 * double(i), 0.7f,
            0.25f * float(int(i % 2) * 2 - 1));
      if (p > 0) s.add(bell(hz * 0.5f, pz.ring, 2), 0.11 * double(i), 0.3f);  // body under the chime
    }
    if (p == 2) {
      s.add(Tone{.wave = Wave::noise,
                 .gate = 0.4f,
                 .env = {0.1f, 0.2f, 0.5f, 0.4f},
                 .gain = 0.07f,
                 .filter = Filter::highpass,
                 .cutoff = 8000,
                 .seed = 127});
    }
    echo(s.s, 0.13f, 0.2f + 0.05f * float(p), 0.2f + 0.05f * float(p));
    put(lib, pz.name, std::move(s));
  }
  {  // A coin: two bright notes, the second ringing.
    Sound s;
    // Gate and release end at 0.07 s, exactly where the second note starts, so the two do not
    // blur.
    s.add(blip(Wave::square, note("B5"), 0.06f, 0.01f));
    Tone t = blip(Wave::square, note("E6"), 0.05f, 0.3f);
    t.env.sustain = 0.8f;
    s.add(t, 0.07);
    put(lib, "coin_point", std::move(s), -3);
  }
  {  // The mini game's coin: a quick upward flick.
    Sound s;
    s.add(Tone{.wave = Wave::square,
               .hz = 1047,
               .to_hz = 2093,
               .sweep_seconds = 0.05f,
               .gate = 0.07f,
               .env = {0.002f, 0.03f, 0.7f, 0.05f},
               .duty = 0.25f,
               .filter = Filter::lowpass,
               .cutoff = 7000});
    put(lib, "coin_catch", std::move(s), -4);
  }
  for (int v = 0; v < 2; ++v) {  // Coin cascades: many little coins, pitch climbing.
    Sound s;
    Noise jitter(131 + uint32_t(v));
    const int count = v == 0 ? 10 : 18;
    const double span = v == 0 ? 0.9 : 1.3;
    for (int i = 0; i < count; ++i) {
      // The jitter can put the first coin before 0, hence the max() below. Clamping there, not
      // just in mix(), also keeps the second note 0.035 s behind the first.
      const double at = span * i / count + 0.015 * jitter.next();
      // Climbs towards half an octave in the short cascade and a full one in the long. The factor
      // 1.335 below is a musical fourth.
      const float base = 1500.0f * std::exp2(float(i) / float(count) * (v == 0 ? 0.5f : 1.0f));
      s.add(blip(Wave::square, base, 0.03f, 0.01f), std::max(0.0, at), 0.5f, 0.6f * jitter.next());
      s.add(blip(Wave::square, base * 1.335f, 0.03f, 0.12f), std::max(0.0, at) + 0.035, 0.45f,
            0.6f * jitter.next());
    }
    if (v == 1) s.add(bell(note("C7"), 0.6f, 4), span, 0.5f);
    const std::string name = "coinsWins." + std::to_string(v);
    put(lib, name.c_str(), std::move(s));
  }
  {  // Level won: a short fanfare, "ta-ta-ta taaa".
    Sound s;
    for (int i = 0; i < 3; ++i) s.add(brass(note("G4"), 0.08f), 0.12 * i, 0.7f);
    for (const char* n : {"C5", "E5", "G5"}) s.add(brass(note(n), 0.7f), 0.36, 0.45f);
    s.add(thump(90, 55, 0.4f, 0.1f), 0.36, 0.6f);
    put(lib, "ganandos", std::move(s));
  }
  {  // A gift: sparkles, a quick climbing shower of tiny bells.
    Sound s;
    static constexpr float kPentatonic[] = {0, 2, 4, 7, 9};
    Noise pick(137);
    for (int i = 0; i < 14; ++i) {
      // Climbs one degree per bell plus a random 0 to 2, so that neighbours may skip or repeat.
      const int deg = i + int(1.5f * (pick.next() + 1.0f));
      // Five degrees make an octave: degree 7 is 84 + 12 + 4 = 100. From degree 10 on, the cap of
      // 108 holds the pitch.
      const float midi = 84.0f + 12.0f * float(deg / 5) + kPentatonic[deg % 5];
      s.add(bell(midi_hz(std::min(midi, 108.0f)), 0.3f, 3, uint32_t(139 + i)), 0.055 * i, 0.4f,
            0.7f * pick.next());
    }
    s.add(Tone{.wave = Wave::noise,
               .gate = 0.5f,
               .env = {0.2f, 0.2f, 0.6f, 0.3f},
               .gain = 0.06f,
               .filter = Filter::highpass,
               .cutoff = 9000,
               .seed = 149});
    echo(s.s, 0.09f, 0.35f, 0.35f);
    put(lib, "recive_gift", std::move(s));
  }
  {  // The roulette: a ratchet of clicks slowing down.
    Sound s;
    double at = 0, gap = 0.035;
    // The gap grows by 7% per click, so click n falls at 0.5 * (1.07^n - 1) seconds. That gives 18
    // clicks, the last at about 1.08 s; the index serves only to vary the noise.
    for (int i = 0; at < 1.1; ++i) {
      s.add(noise_burst(Filter::bandpass, 3200, 3.0f, 0.012f, 151 + uint32_t(i)), at, 0.8f);
      s.add(Tone{.wave = Wave::triangle, .hz = 1700, .gate = 0.001f, .env = perc(0.015f, 0.0008f)}, at, 0.4f);
      at += gap;
      gap *= 1.07;
    }
    put(lib, "spin", std::move(s));
  }
}

// ---- Music ----

// Instruments shared by the songs.
Tone kick() {
  // The drum voices carry their real pitch and gate, as render_song() plays hits without changing
  // either.
  return Tone{.wave = Wave::sine,
              .hz = 150,
              .to_hz = 45,
              .sweep_seconds = 0.07f,
              .gate = 0.01f,
              .env = perc(0.28f, 0.001f),
              .drive = 0.6f};
}
Tone snare(uint32_t seed = 211) {
  return Tone{.wave = Wave::noise,
              .gate = 0.01f,
              .env = perc(0.16f, 0.001f),
              .filter = Filter::bandpass,
              .cutoff = 2200,
              .q = 0.6f,
              .seed = seed};
}
// Layered with snare() in the same track: the noise gives the rattle and this gives the skin.
Tone snare_body() {
  return Tone{.wave = Wave::triangle,
              .hz = 190,
              .to_hz = 160,
              .sweep_seconds = 0.05f,
              .gate = 0.01f,
              .env = perc(0.08f, 0.001f),
              .gain = 0.6f};
}
Tone hat(float decay = 0.035f) {
  return Tone{.wave = Wave::noise,
              .gate = 0.001f,
              .env = perc(decay, 0.0005f),
              .filter = Filter::highpass,
              .cutoff = 7500,
              .q = 0.8f,
              .seed = 223};
}
Tone tom(float hz) {
  return Tone{.wave = Wave::sine,
              .hz = hz,
              .to_hz = hz * 0.6f,
              .sweep_seconds = 0.15f,
              .gate = 0.01f,
              .env = perc(0.22f, 0.001f)};
}

// For the pitched instruments the gate here is only a placeholder that render_song() replaces for
// each note. The cutoffs are not scaled with the pitch, so high notes come out duller in
// proportion.
Tone bass_pluck(float cutoff = 900) {
  return Tone{.wave = Wave::saw,
              .gate = 0.1f,
              .env = {0.003f, 0.15f, 0.55f, 0.05f},
              .filter = Filter::lowpass,
              .cutoff = cutoff,
              .cutoff_to = cutoff * 0.35f,
              .q = 1.1f};
}
Tone sub() { return Tone{.wave = Wave::sine, .gate = 0.1f, .env = {0.005f, 0.1f, 0.8f, 0.05f}}; }
Tone lead_square(float duty = 0.25f) {
  return Tone{.wave = Wave::square,
              .gate = 0.1f,
              .env = {0.005f, 0.12f, 0.6f, 0.08f},
              .duty = duty,
              .vibrato_hz = 5.5f,
              .vibrato_semitones = 0.12f,
              .filter = Filter::lowpass,
              .cutoff = 4500};
}
Tone lead_saw(float cutoff = 3000) {
  return Tone{.wave = Wave::saw,
              .gate = 0.1f,
              .env = {0.01f, 0.2f, 0.7f, 0.1f},
              .detune_cents = 12,
              .vibrato_hz = 5.0f,
              .vibrato_semitones = 0.15f,
              .filter = Filter::lowpass,
              .cutoff = cutoff,
              .q = 0.9f};
}
// The slow attack and long release let one chord swell while the last one fades, so changes
// overlap.
Tone pad(float cutoff = 1200) {
  return Tone{.wave = Wave::saw,
              .gate = 0.1f,
              .env = {0.15f, 0.3f, 0.7f, 0.35f},
              .detune_cents = 15,
              .filter = Filter::lowpass,
              .cutoff = cutoff,
              .q = 0.7f};
}
Tone pluck(Wave w = Wave::triangle, float decay = 0.25f) {
  // Sustain is 0, so the note dies after its decay however long it is written.
  return Tone{.wave = w, .gate = 0.1f, .env = {0.001f, decay, 0.0f, 0.05f}};
}
// Works on its own copy. The gain replaces the voice's gain; it does not multiply it.
Tone octave(Tone t, float gain) { return t.hz *= 2, t.gain = gain, t; }

// The inverse of parse_note() for sharps: 69 gives "A4". With a single octave digit it holds for
// 12 to 131.
std::string note_name(int midi) {
  static const char* kNames[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  return std::string(kNames[midi % 12]) + char('0' + midi / 12 - 1);
}

// Writes a line from a template per chord root: R root, O octave up, F fifth, T the third above
// (minor for a root written like "Am2"), C the triad, P root and fifth, other tokens as they are.
std::string per_chord(std::initializer_list<const char*> roots, std::string_view templ) {
  // Roots ("Am2") with the template "R . C" give "A2 . A2+C3+E3 | ". The result is ordinary
  // pattern text, so parse_pattern() checks it like any other.
  std::string out;
  for (const char* root : roots) {
    std::string r = root;
    const size_t mpos = r.find('m');
    const bool minor = mpos != std::string::npos;
    // The "m" must go before parsing, as parse_note() accepts only letter, accidental and octave.
    if (minor) r.erase(mpos, 1);
    const int m = parse_pattern(r).front().midi.front();
    for_each_token(templ, [&](std::string_view tok) {
      std::string t(tok);
      if (t == "R")
        t = note_name(m);
      else if (t == "O")
        t = note_name(m + 12);
      else if (t == "F")
        t = note_name(m + 7);
      else if (t == "T")
        t = note_name(m + (minor ? 3 : 4));
      else if (t == "C")
        t = note_name(m) + "+" + note_name(m + (minor ? 3 : 4)) + "+" + note_name(m + 7);
      else if (t == "P")
        t = note_name(m) + "+" + note_name(m + 7);
      out += t;
      out += ' ';
    });
    // The bar mark is a separator and takes no step; it only keeps the text readable.
    out += "| ";
  }
  return out;
}

Track track(std::vector<Tone> voices, std::string pattern, int steps_per_beat, float gain, float pan = 0,
            float echo_wet = 0, float legato = 0.9f) {
  // Track lists legato before echo_wet, while the parameters here have them the other way round;
  // the order in these braces is what sorts them out.
  return Track{std::move(voices), std::move(pattern), steps_per_beat, gain, pan, legato, echo_wet};
}

void build_music_menu(core::ClipLibrary& lib) {
  // Cheerful, mid tempo, C major.
  Song s{.bpm = 126, .bars = 8, .echo_beats = 0.75f, .echo_feedback = 0.3f};
  auto chords = {"C3", "G2", "Am2", "F2", "C3", "G2", "F2", "C3"};
  s.tracks.push_back(
      track({lead_square(), octave(pluck(Wave::sine, 0.2f), 0.25f)},
            "E5 - G5 E5 C6 - G5 - | D5 - G5 D5 B5 - A5 G5 | C5 - E5 A5 C6 - B5 A5 | A5 - G5 F5 E5 - D5 - |"
            "E5 - G5 E5 C6 - D6 - | B5 - G5 A5 B5 - D6 - | C6 - A5 F5 D5 - B4 D5 | C5 - - - . . G4 - |",
            2, 0.32f, 0.1f, 0.35f));
  // Eight steps at two per beat fill four beats, so each root lasts a bar and the eight roots span
  // the song.
  s.tracks.push_back(track({bass_pluck(1000)}, per_chord(chords, "R . O . F . O R"), 2, 0.5f, 0, 0, 0.7f));
  // One step per beat, so the chords fall on beats two and four between the bass notes, and an
  // octave above the bass roots.
  s.tracks.push_back(track({pluck(Wave::square, 0.12f)},
                           per_chord({"C4", "G3", "Am3", "F3", "C4", "G3", "F3", "C4"}, ". C . C"), 1, 0.13f,
                           -0.3f, 0.2f));
  s.tracks.push_back(track({kick()}, "X . . . . . . . x . x . . . . .", 4, 0.8f));
  s.tracks.push_back(track({snare(), snare_body()}, ". . . . x . . . . . . . x . . o", 4, 0.4f));
  s.tracks.push_back(track({hat()}, "x . o . x . o . x . o . x . o o", 4, 0.25f, 0.3f));
  put_music(lib, "music.0", s);
}

void build_music_battle(core::ClipLibrary& lib) {
  // Driving, fast, A minor, four on the floor and a running bass.
  Song s{.bpm = 152, .bars = 8, .echo_beats = 0.5f, .echo_feedback = 0.25f};
  auto chords = {"Am2", "F2", "G2", "E2", "Am2", "F2", "G2", "E2"};
  s.tracks.push_back(
      track({lead_saw(3200)},
            "A4 - C5 - E5 - A5 - | G5 - F5 - E5 - C5 - | D5 - B4 - D5 - G5 - | G#5 - - - E5 - B4 - |"
            "A5 - G5 A5 E5 - C5 E5 | F5 - E5 F5 A5 - C6 - | B5 - A5 G5 D5 - G5 - | G#5 - - - B5 - - - |",
            2, 0.38f, 0.0f, 0.3f));
  s.tracks.push_back(
      track({bass_pluck(1100), sub()}, per_chord(chords, "R R O R R R O R"), 2, 0.5f, 0, 0, 0.6f));
  // E is written without "m" and so becomes a major chord. Its G# is the note the lead holds in
  // the fourth and eighth bars.
  s.tracks.push_back(track({pad(1500)},
                           per_chord({"Am3", "F3", "G3", "E3", "Am3", "F3", "G3", "E3"}, "C - - -"), 1, 0.09f,
                           -0.2f));
  s.tracks.push_back(track({kick()}, "X . . . x . . . X . . . x . . .", 4, 0.85f));
  s.tracks.push_back(track({snare(), snare_body()}, ". . . . X . . . . . . . X . . x", 4, 0.45f));
  s.tracks.push_back(track({hat(0.03f)}, "x o x o x o x o x o x o x o X o", 4, 0.22f, 0.35f));
  put_music(lib, "music.1", s);
}

void build_music_calm(core::ClipLibrary& lib) {
  // A calm interlude: slow, F major, soft tones and a lot of air.
  Song s{.bpm = 84, .bars = 4, .echo_beats = 0.75f, .echo_feedback = 0.4f};
  Tone soft = pluck(Wave::triangle, 0.9f);
  // Replaces the pluck's envelope as a whole: the notes now settle at 0.4 and can be held, instead
  // of dying away.
  soft.env = {0.02f, 0.5f, 0.4f, 0.3f};
  s.tracks.push_back(
      track({soft, octave(pluck(Wave::sine, 0.5f), 0.3f)},
            "A5 - - - C6 - A5 - | G5 - E5 - - - C5 - | D5 - F5 - A5 - G5 F5 | E5 - - - G5 - - - |", 2, 0.3f,
            0.15f, 0.5f));
  s.tracks.push_back(
      track({sub()}, per_chord({"F2", "Am2", "A#2", "C3"}, "R - - - F - - -"), 2, 0.55f, 0, 0, 0.95f));
  // A legato of 1 holds each chord right up to the next, and the release then overlaps it.
  s.tracks.push_back(
      track({pad(900)}, per_chord({"F3", "Am3", "A#3", "C4"}, "C - - -"), 1, 0.1f, -0.25f, 0.2f, 1.0f));
  s.tracks.push_back(track({hat(0.06f)}, ". . o . . . o . . . o . . . o o", 4, 0.2f, 0.3f));
  s.tracks.push_back(track({tom(120)}, "o . . . . . . . . . o . . . . .", 4, 0.35f));
  put_music(lib, "music.2", s);
}

void build_music_miniboss(core::ClipLibrary& lib) {
  // Tense: D minor with the flat second, a nervous sixteenth ostinato.
  Song s{.bpm = 138, .bars = 8, .echo_beats = 0.75f, .echo_feedback = 0.3f};
  // No chord quality is needed here, since the bass uses only root, octave and fifth. The pad
  // below spells out "Dm3" because its triad has a third.
  auto roots = {"D2", "D#2", "D2", "D#2", "A#1", "A1", "A#1", "A1"};
  s.tracks.push_back(
      track({bass_pluck(700)}, per_chord(roots, "R R O R R O R O R R O R R O R F"), 4, 0.5f, 0, 0, 0.5f));
  s.tracks.push_back(
      track({lead_saw(2000)},
            "D5 - - - | D#5 - - - | F5 - E5 - | D#5 - - - | D5 - - - | C#5 - - - | D5 - F5 - | E5 - C#5 - |",
            1, 0.25f, 0.2f, 0.4f));
  s.tracks.push_back(track({pad(800)},
                           per_chord({"Dm3", "D#3", "Dm3", "D#3", "A#2", "A2", "A#2", "A2"}, "C - - -"), 1,
                           0.1f, -0.3f));
  s.tracks.push_back(track({kick()}, "X . . x . . x . X . . . x . . .", 4, 0.85f));
  s.tracks.push_back(track({snare(), snare_body()}, ". . . . . . . . X . . . . . . .", 4, 0.45f));
  s.tracks.push_back(track({hat(0.02f)}, "x x x x X x x x x x x x X x x x", 4, 0.16f, 0.4f));
  // Two bars long, while the other drum patterns take one, so the fill comes only in every second
  // bar.
  s.tracks.push_back(
      track({tom(110)}, ". . . . . . . . . . . . . . . . | . . . . . . . . . . . . x . x x", 4, 0.4f, -0.2f));
  put_music(lib, "music.3", s);
}

void build_music_boss(core::ClipLibrary& lib) {
  // Heavy and dramatic: slow E minor, power chords, a galloping bass, a big half-time snare.
  Song s{.bpm = 92, .bars = 4, .echo_beats = 0.5f, .echo_feedback = 0.35f};
  auto roots = {"E2", "C2", "D2", "B1"};
  // A pad with a quick attack and heavy drive. It plays "P", root and fifth only, because a
  // strongly driven third would sound muddy.
  Tone power = pad(1800);
  power.drive = 2.5f, power.env = {0.02f, 0.3f, 0.8f, 0.2f};
  s.tracks.push_back(track({power}, per_chord(roots, "P - - - - - - -"), 2, 0.16f, 0, 0, 1.0f));
  s.tracks.push_back(
      track({bass_pluck(600), sub()}, per_chord(roots, "R . R R R . R R"), 4, 0.55f, 0, 0, 0.6f));
  // The brass is given 440 because render_song() scales a voice's hz relative to A4; another value
  // would transpose the line.
  s.tracks.push_back(
      track({brass(440, 0.1f)},
            "E5 - - - B4 - E5 F#5 | G5 - - - F#5 - E5 - | F#5 - - - A5 - G5 F#5 | D#5 - - - B4 - - - |", 2,
            0.3f, 0.15f, 0.35f));
  s.tracks.push_back(track({kick()}, "X . . x . . x . . . . . x . x .", 4, 0.9f));
  s.tracks.push_back(
      track({snare(227), snare_body(), tom(90)}, ". . . . . . . . X . . . . . . .", 4, 0.55f, 0, 0.4f));
  s.tracks.push_back(track({hat(0.05f)}, "x . o . x . o . x . o . x . o .", 4, 0.15f, 0.3f));
  put_music(lib, "music.4", s);
}

void build_music_minigame(core::ClipLibrary& lib) {
  // Bouncy and playful: G major, staccato square lead, oom-pah bass, hand claps.
  Song s{.bpm = 140, .bars = 8, .echo_beats = 0.5f, .echo_feedback = 0.2f};
  auto chords = {"G2", "C3", "D3", "G2", "Em2", "C3", "D3", "G2"};
  // A legato of 0.5 closes the gate halfway through each written length, which makes the lead
  // staccato.
  s.tracks.push_back(
      track({lead_square(0.5f), octave(pluck(Wave::triangle, 0.15f), 0.3f)},
            "G5 . B5 . D6 . B5 . | C6 . E6 . C6 . G5 . | A5 . F#5 A5 D6 . C6 B5 | B5 . G5 . D5 . . . |"
            "E5 . G5 . B5 . E6 . | E6 . D6 C6 G5 . E5 . | F#5 G5 A5 B5 C6 . A5 . | G5 . . . D5 . . . |",
            2, 0.28f, 0.1f, 0.25f, 0.5f));
  s.tracks.push_back(track({bass_pluck(1400)}, per_chord(chords, "R . F . R . F ."), 2, 0.5f, 0, 0, 0.5f));
  s.tracks.push_back(track({pluck(Wave::square, 0.08f)},
                           per_chord({"G3", "C4", "D4", "G3", "Em3", "C4", "D4", "G3"}, ". C . C"), 1, 0.12f,
                           -0.3f));
  // A clap is the snare's noise with a lower, narrower band and a slower attack.
  Tone clap = snare(229);
  clap.cutoff = 1300, clap.q = 1.1f, clap.env = perc(0.11f, 0.004f);
  s.tracks.push_back(track({kick()}, "X . . . . . x . X . . . . . . .", 4, 0.8f));
  s.tracks.push_back(track({clap}, ". . . . x . . . . . . . x . . .", 4, 0.45f, 0.1f));
  s.tracks.push_back(track({hat(0.025f)}, ". . x . . . x . . . x . . . x x", 4, 0.25f, 0.35f));
  s.tracks.push_back(track({pluck(Wave::sine, 0.08f)},
                           ". . . . . . . . . . . . . . . . | . . . . . . . . . . . . C7 . G6 .", 4, 0.15f,
                           -0.4f));
  put_music(lib, "music.5", s);
}

}  // namespace

const std::vector<ClipStep>& clip_steps() {
  // Built on the first call and kept, so the reference stays good. Each step stands alone and only
  // adds its clips to the library, so a caller can run them one by one and show the label in
  // between.
  static const std::vector<ClipStep> steps = {
      {"sounds: interface and battle", build_ui_and_battle},
      {"sounds: rewards", build_rewards},
      {"music: menu", build_music_menu},
      {"music: battle", build_music_battle},
      {"music: interlude", build_music_calm},
      {"music: mini-boss", build_music_miniboss},
      {"music: boss", build_music_boss},
      {"music: mini game", build_music_minigame},
  };
  return steps;
}

void build_all_clips(core::ClipLibrary& clips) {
  for (const ClipStep& step : clip_steps()) step.build(clips);
}

}  // namespace assets
