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

}  // namespace platform
