#include "assets/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <stdexcept>
#include <utility>

namespace assets {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kSineSize = 4096;

// A table is several times faster than std::sin and far more exact than we can hear.
const std::array<float, kSineSize + 1>& sine_table() {
  static const std::array<float, kSineSize + 1> table = [] {
    std::array<float, kSineSize + 1> t{};
    for (int i = 0; i <= kSineSize; ++i) t[size_t(i)] = float(std::sin(kTwoPi * i / kSineSize));
    return t;
  }();
  return table;
}

float table_sin(double cycles) {
  const auto& t = sine_table();
  double x = cycles * kSineSize;
  int i = int(x);
  float f = float(x - i);
  return t[size_t(i)] + (t[size_t(i) + 1] - t[size_t(i)]) * f;
}

// Removes the step of a naive waveform at a wrap of the phase.
double poly_blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double frac(double x) { return x - std::floor(x); }

}  // namespace

float Oscillator::next(double hz) {
  const double dt = std::clamp(hz / kRate, 0.0, 0.49);
  const double t = phase_;
  float v = 0;
  switch (wave_) {
    case Wave::sine: v = table_sin(t); break;
    case Wave::square:
      v = float((t < duty ? 1.0 : -1.0) + poly_blep(t, dt) - poly_blep(frac(t + 1.0 - duty), dt));
      break;
    case Wave::saw: v = float(2.0 * t - 1.0 - poly_blep(t, dt)); break;
    case Wave::triangle: v = float(1.0 - 4.0 * std::abs(frac(t + 0.25) - 0.5)); break;
    case Wave::noise: v = noise_.next(); break;
  }
  phase_ += dt;
  if (phase_ >= 1.0) phase_ -= 1.0;
  return v;
}

float Adsr::at(float t, float gate) const {
  auto held = [this](float x) {
    if (x < attack) return x / attack;
    float d = x - attack;
    if (decay <= 0 || d >= decay) return sustain;
    float k = 1.0f - d / decay;
    return sustain + (1.0f - sustain) * k * k;
  };
  if (t < 0) return 0;
  if (t < gate) return held(t);
  if (release <= 0) return 0;
  float r = (t - gate) / release;
  if (r >= 1) return 0;
  float k = 1.0f - r;
  return held(gate) * k * k;
}

void OnePole::set(float hz) { a_ = float(1.0 - std::exp(-kTwoPi * std::max(hz, 1.0f) / kRate)); }

void Biquad::set(Filter kind, float hz, float q) {
  if (kind == Filter::none) {
    b0_ = 1, b1_ = b2_ = a1_ = a2_ = 0;
    return;
  }
  const double w0 = kTwoPi * std::clamp(double(hz), 10.0, 0.45 * kRate) / kRate;
  const double c = std::cos(w0), alpha = std::sin(w0) / (2.0 * std::max(q, 0.1f));
  double b0 = 0, b1 = 0, b2 = 0;
  switch (kind) {
    case Filter::lowpass: b0 = b2 = (1 - c) / 2, b1 = 1 - c; break;
    case Filter::highpass: b0 = b2 = (1 + c) / 2, b1 = -(1 + c); break;
    case Filter::bandpass: b0 = alpha, b1 = 0, b2 = -alpha; break;
    case Filter::none: break;
  }
  const double a0 = 1 + alpha;
  b0_ = float(b0 / a0), b1_ = float(b1 / a0), b2_ = float(b2 / a0);
  a1_ = float(-2 * c / a0), a2_ = float((1 - alpha) / a0);
}

Mono render(const Tone& tone) {
  const size_t n = size_t(std::ceil(std::max(tone.seconds(), 0.0f) * kRate));
  Mono out(n);
  Oscillator a(tone.wave, tone.seed), b(tone.wave, tone.seed * 2654435761u + 7u);
  a.duty = b.duty = tone.duty;
  const bool doubled = tone.detune_cents > 0;
  const double detune = std::exp2(tone.detune_cents / 1200.0);

  // Sweeps multiply a little each sample, which is exponential without a pow per sample.
  double hz = tone.hz;
  const double sweep_n = std::max(1.0, double(tone.sweep_seconds > 0 ? tone.sweep_seconds : tone.gate) * kRate);
  const double hz_step = tone.to_hz > 0 ? std::pow(double(tone.to_hz) / tone.hz, 1.0 / sweep_n) : 1.0;
  double cutoff = tone.cutoff;
  const double cut_step = tone.cutoff_to > 0 ? std::pow(double(tone.cutoff_to) / tone.cutoff, 1.0 / std::max<double>(1, n)) : 1.0;

  Biquad filter;
  const bool filtered = tone.filter != Filter::none;
  const float drive_norm = tone.drive > 0 ? 1.0f / std::tanh(1.0f + tone.drive) : 1.0f;
  double vib = 1.0;
  constexpr int kBlock = 32;  // filter and vibrato move this often
  for (size_t i = 0; i < n; ++i) {
    const float t = float(i) / kRate;
    if (i % kBlock == 0) {
      if (filtered) filter.set(tone.filter, float(cutoff), tone.q);
      if (tone.vibrato_semitones > 0) {
        // Vibrato fades in over the first 150 ms, as a player would.
        float depth = tone.vibrato_semitones * std::min(1.0f, t / 0.15f);
        vib = std::exp2(depth * std::sin(kTwoPi * tone.vibrato_hz * t) / 12.0);
      }
    }
    const double f = hz * vib;
    float v = a.next(f);
    if (doubled) v = 0.5f * (v + b.next(f * detune));
    if (tone.drive > 0) v = std::tanh(v * (1.0f + tone.drive)) * drive_norm;
    if (filtered) v = filter.process(v);
    out[i] = v * tone.env.at(t, tone.gate) * tone.gain;
    if (double(i) < sweep_n) hz *= hz_step;
    cutoff *= cut_step;
  }
  return out;
}

float midi_hz(float midi) { return float(440.0 * std::exp2((midi - 69.0) / 12.0)); }

float pan_gain(float pan, bool right) {
  const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * kTwoPi / 8.0;  // 0..pi/2
  // Scaled so the centre is unity.
  return float((right ? std::sin(angle) : std::cos(angle)) * std::sqrt(2.0));
}

void mix(Stereo& dst, const Mono& src, double at_seconds, float gain, float pan, bool wrap) {
  const float gl = gain * pan_gain(pan, false), gr = gain * pan_gain(pan, true);
  const size_t start = size_t(std::max(0.0, std::round(at_seconds * kRate)));
  if (!wrap) {
    if (dst.frames() < start + src.size()) dst.resize(start + src.size());
    float* l = dst.l.data() + start;
    float* r = dst.r.data() + start;
    for (size_t i = 0; i < src.size(); ++i) l[i] += src[i] * gl, r[i] += src[i] * gr;
    return;
  }
  const size_t n = dst.frames();
  if (n == 0) return;
  size_t k = start % n;
  for (size_t i = 0; i < src.size(); ++i) {
    dst.l[k] += src[i] * gl;
    dst.r[k] += src[i] * gr;
    if (++k == n) k = 0;
  }
}

namespace {

// Echoes only (no dry signal) of one channel: w[n] = x[n-D] + fb * w[n-D].
std::vector<float> echo_tail(const std::vector<float>& x, size_t delay, float feedback, bool wrap) {
  const size_t n = x.size();
  std::vector<float> w(n, 0.0f);
  if (delay == 0 || delay >= n) return w;
  if (!wrap) {
    for (size_t i = delay; i < n; ++i) w[i] = x[i - delay] + feedback * w[i - delay];
    return w;
  }
  // Twice round the loop: the second pass starts from the tail the first one left, so the echo
  // of the last bar carries on over the seam.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < n; ++i) {
      size_t j = (i + n - delay) % n;
      w[i] = x[j] + feedback * w[j];
    }
  }
  return w;
}

Stereo echo_of(Stereo& buf, float delay_seconds, float feedback, bool wrap) {
  feedback = std::clamp(feedback, 0.0f, 0.9f);
  const size_t delay = size_t(std::round(delay_seconds * kRate));
  // The right side a little later gives width without a separate effect.
  const size_t delay_r = size_t(std::round(delay_seconds * 1.08 * kRate));
  if (!wrap && delay > 0) {
    int taps = feedback > 0 ? int(std::ceil(std::log(0.001) / std::log(double(feedback)))) : 1;
    buf.resize(buf.frames() + delay_r * size_t(std::max(1, taps)));
  }
  Stereo w;
  w.l = echo_tail(buf.l, delay, feedback, wrap);
  w.r = echo_tail(buf.r, delay_r, feedback, wrap);
  return w;
}

}  // namespace

void echo(Stereo& buf, float delay_seconds, float feedback, float wet, bool wrap) {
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

core::Clip finish(std::string name, Stereo sound, float ceiling, bool music) {
  core::Clip clip;
  clip.name = std::move(name);
  clip.music = music;
  float peak = 0;
  for (size_t i = 0; i < sound.frames(); ++i) peak = std::max({peak, std::abs(sound.l[i]), std::abs(sound.r[i])});
  size_t frames = sound.frames();
  const float gain = peak > 0 ? 1.05f * ceiling / peak : 0.0f;
  if (!music && peak > 0) {
    // Cut the inaudible end (echo tails), then fade the last few ms so the cut never clicks.
    const float floor = 2e-4f / gain;
    while (frames > 0 && std::abs(sound.l[frames - 1]) < floor && std::abs(sound.r[frames - 1]) < floor) --frames;
    const size_t fade = std::min<size_t>(frames, 96);
    for (size_t i = 0; i < fade; ++i) {
      float k = float(i) / float(fade);
      sound.l[frames - 1 - i] *= k;
      sound.r[frames - 1 - i] *= k;
    }
  }
  clip.samples.resize(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    clip.samples[2 * i] = int16_t(std::lrint(soft_limit(sound.l[i] * gain, ceiling) * 32767.0f));
    clip.samples[2 * i + 1] = int16_t(std::lrint(soft_limit(sound.r[i] * gain, ceiling) * 32767.0f));
  }
  return clip;
}

// ---- Sequencer ---------------------------------------------------------------------------------

namespace {

template <typename F>
void for_each_token(std::string_view text, F&& f) {
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\t')) ++i;
    size_t j = i;
    while (j < text.size() && text[j] != ' ' && text[j] != '\n' && text[j] != '\t') ++j;
    if (j > i && text.substr(i, j - i) != "|") f(text.substr(i, j - i));
    i = j;
  }
}

int parse_note(std::string_view s) {
  static constexpr int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (s.size() < 2 || s[0] < 'A' || s[0] > 'G') throw std::invalid_argument("bad note: " + std::string(s));
  int semi = kSemis[s[0] - 'A'];
  size_t i = 1;
  if (s[i] == '#') ++semi, ++i;
  else if (s[i] == 'b') --semi, ++i;
  if (i + 1 != s.size() || s[i] < '0' || s[i] > '9') throw std::invalid_argument("bad note: " + std::string(s));
  return 12 * (s[i] - '0' + 1) + semi;
}

}  // namespace

int pattern_steps(std::string_view text) {
  int steps = 0;
  for_each_token(text, [&](std::string_view) { ++steps; });
  return steps;
}

std::vector<SeqNote> parse_pattern(std::string_view text) {
  std::vector<SeqNote> notes;
  int step = 0;
  bool open = false;  // may "-" extend the last note?
  for_each_token(text, [&](std::string_view tok) {
    if (tok == "-") {
      if (open) ++notes.back().length;
    } else if (tok == ".") {
      open = false;
    } else if (tok == "x" || tok == "X" || tok == "o") {
      notes.push_back({step, 1, {}, tok == "X" ? 1.0f : tok == "x" ? 0.8f : 0.45f});
      open = false;
    } else {
      SeqNote note{step, 1, {}, 0.8f};
      if (tok.back() == '!') note.velocity = 1.0f, tok.remove_suffix(1);
      size_t i = 0;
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

size_t Song::frames() const {
  return size_t(std::llround(double(bars) * beats_per_bar * 60.0 / bpm * kRate));
}

Stereo render_song(const Song& song) {
  const size_t n = song.frames();
  Stereo dry, send;
  dry.resize(n);
  send.resize(n);
  const double beat_s = 60.0 / song.bpm;
  for (const Track& track : song.tracks) {
    const int len = pattern_steps(track.pattern);
    if (len == 0) continue;
    const std::vector<SeqNote> notes = parse_pattern(track.pattern);
    const double step_s = beat_s / track.steps_per_beat;
    const int song_steps = song.bars * song.beats_per_bar * track.steps_per_beat;
    // Repeated notes sound the same, so each (pitches, length) is rendered once.
    std::map<std::pair<std::vector<int>, int>, Mono> cache;
    for (int base = 0; base < song_steps; base += len) {
      for (const SeqNote& note : notes) {
        const int step = base + note.step;
        if (step >= song_steps) break;
        auto key = std::make_pair(note.midi, note.midi.empty() ? 0 : note.length);
        auto it = cache.find(key);
        if (it == cache.end()) {
          Mono sum;
          auto add = [&sum](const Mono& m) {
            if (sum.size() < m.size()) sum.resize(m.size(), 0.0f);
            for (size_t i = 0; i < m.size(); ++i) sum[i] += m[i];
          };
          for (const Tone& voice : track.voices) {
            if (note.midi.empty()) {
              add(render(voice));
              continue;
            }
            for (int m : note.midi) {
              Tone t = voice;
              const float ratio = midi_hz(float(m)) / 440.0f;
              t.hz = voice.hz * ratio;
              if (voice.to_hz > 0) t.to_hz = voice.to_hz * ratio;
              t.gate = float(note.length * step_s * track.legato);
              add(render(t));
            }
          }
          it = cache.emplace(std::move(key), std::move(sum)).first;
        }
        const double at = step * step_s;
        mix(dry, it->second, at, track.gain * note.velocity, track.pan, true);
        if (track.echo_wet > 0) mix(send, it->second, at, track.gain * note.velocity * track.echo_wet, track.pan, true);
      }
    }
  }
  Stereo w = echo_of(send, float(song.echo_beats * beat_s), song.echo_feedback, true);
  for (size_t i = 0; i < n; ++i) dry.l[i] += w.l[i], dry.r[i] += w.r[i];
  return dry;
}

}  // namespace assets
