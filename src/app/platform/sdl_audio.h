#pragma once
// The sound device: SDL audio with SDL_mixer, one mixer channel per AudioSystem channel number.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/audio.h"

namespace platform {

// Opens the default device at 44100 Hz, stereo, 16 bit. nullptr (after one warning in the log)
// when there is no device; the caller then goes on with core::SilentAudio. Headless runs set
// SDL_AUDIODRIVER=dummy. Only one may be open at a time; it closes the device when destroyed.
std::unique_ptr<core::AudioBackend> open_sdl_audio();

// The mixer has no pitch control, so a pitched play uses a copy resampled by this: pitch 1.2 is
// 1.2 times shorter and higher. Interleaved stereo in and out, linear interpolation.
std::vector<int16_t> resample_stereo(const std::vector<int16_t>& samples, float pitch);

// The mix's gain structure: effects are played a little under their made level to leave
// headroom for stacking, and the music, made quiet, is brought up to sit under them.
inline constexpr float kEffectGain = 0.7f;
inline constexpr float kMusicGain = 3.0f;
// The copy of a clip the device plays: pitched (see resample_stereo) and scaled by `gain`,
// saturating rather than wrapping.
std::vector<int16_t> device_copy(const std::vector<int16_t>& samples, float pitch, float gain);

// The last stage of the mix: a peak limiter that catches whatever still stacks up. Attack is
// instant, so no sample leaves above the ceiling (-1 dBFS); the gain comes back over ~0.1 s.
class Limiter {
 public:
  static constexpr float kCeiling = 0.89f * 32767.0f;
  void process(int16_t* samples, size_t count);  // interleaved stereo, in place
  float gain() const { return env_ > kCeiling ? kCeiling / env_ : 1.0f; }

 private:
  float env_ = 0;  // the peak the gain is set for, falling back after each peak
};

}  // namespace platform
