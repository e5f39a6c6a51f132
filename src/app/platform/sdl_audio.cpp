#include "app/platform/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "core/log.h"

namespace platform {

std::vector<int16_t> resample_stereo(const std::vector<int16_t>& samples, float pitch) {
  const size_t frames = samples.size() / 2;
  if (!(pitch > 0) || !std::isfinite(pitch) || pitch == 1.0f || frames == 0) {
    return std::vector<int16_t>(samples.begin(), samples.begin() + std::ptrdiff_t(frames * 2));
  }
  const size_t out_frames = std::max<size_t>(1, size_t(std::floor(double(frames) / pitch)));
  std::vector<int16_t> out(out_frames * 2);
  for (size_t i = 0; i < out_frames; ++i) {
    const double pos = double(i) * pitch;
    const size_t a = std::min(size_t(pos), frames - 1);
    const size_t b = std::min(a + 1, frames - 1);
    const double f = pos - double(a);
    for (size_t c = 0; c < 2; ++c) {
      const double v = samples[2 * a + c] + (samples[2 * b + c] - samples[2 * a + c]) * f;
      out[2 * i + c] = int16_t(std::lrint(v));
    }
  }
  return out;
}

std::vector<int16_t> device_copy(const std::vector<int16_t>& samples, float pitch, float gain) {
  std::vector<int16_t> out = resample_stereo(samples, pitch);
  if (gain != 1.0f)
    for (int16_t& v : out) v = int16_t(std::clamp(std::lrint(float(v) * gain), -32768L, 32767L));
  return out;
}

void Limiter::process(int16_t* samples, size_t count) {
  // Release: the envelope falls towards the signal by 1/4410 of the gap each sample (~0.1 s).
  constexpr float kRelease = 1.0f / 4410.0f;
  for (size_t i = 0; i + 1 < count; i += 2) {
    // Both sides share one gain so the stereo image holds.
    const float peak = float(std::max(std::abs(int(samples[i])), std::abs(int(samples[i + 1]))));
    env_ = peak > env_ ? peak : env_ + (peak - env_) * kRelease;
    const float g = gain();
    if (g < 1.0f) {
      samples[i] = int16_t(std::lrint(float(samples[i]) * g));
      samples[i + 1] = int16_t(std::lrint(float(samples[i + 1]) * g));
    }
  }
}

namespace {

bool g_open = false;
Limiter g_limiter;  // runs on the device's thread only

void limit_mix(void*, Uint8* stream, int len) {
  g_limiter.process(reinterpret_cast<int16_t*>(stream), size_t(len) / sizeof(int16_t));
}  // SDL_mixer has one device per process

int mixer_volume(float v) { return int(std::lrint(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

class SdlAudio final : public core::AudioBackend {
 public:
  SdlAudio() : channels_(Mix_AllocateChannels(-1)) { g_open = true; }

  ~SdlAudio() override {
    Mix_HaltChannel(-1);
    // Chunks first: they point into the sample buffers of the cache.
    for (auto& [key, entry] : cache_) Mix_FreeChunk(entry.chunk);
    cache_.clear();
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
  }

  void play(int channel, const core::Clip& clip, core::ClipId id, float volume, float pitch,
            bool loop) override {
    if (channel < 0) return;
    if (channel >= channels_) {
      // Grow in steps so a busy scene does not reallocate on every new channel.
      channels_ = Mix_AllocateChannels(std::max(channel + 1, channels_ * 2));
      if (channel >= channels_) return;
    }
    Mix_Chunk* chunk = chunk_for(clip, id, pitch);
    if (!chunk) return;
    Mix_Volume(channel, mixer_volume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0 && !play_failed_) {
      play_failed_ = true;  // once is enough to know
      core::log_warning(std::string("sound could not be played: ") + Mix_GetError());
    }
    if (paused_) Mix_Pause(channel);  // a new sound would otherwise un-pause its channel
  }

  void set_volume(int channel, float volume) override {
    if (channel >= 0 && channel < channels_) Mix_Volume(channel, mixer_volume(volume));
  }

  void stop(int channel) override {
    if (channel >= 0 && channel < channels_) Mix_HaltChannel(channel);
  }

  void set_paused(bool paused) override {
    paused_ = paused;
    if (paused)
      Mix_Pause(-1);
    else
      Mix_Resume(-1);
  }

 private:
  struct Entry {
    std::vector<int16_t> samples;
    Mix_Chunk* chunk = nullptr;
    const int16_t* source = nullptr;  // the clip's data when converted, to notice a replaced clip
    size_t source_size = 0;
  };

  Mix_Chunk* chunk_for(const core::Clip& clip, core::ClipId id, float pitch) {
    // Pitch in steps of 1/200 (under 9 cents): random pitch variations then share copies.
    const int step = int(std::lrint(std::clamp(pitch, 0.25f, 4.0f) * 200.0f));
    auto& entry = cache_[{id, step}];
    if (entry.chunk && entry.source == clip.samples.data() && entry.source_size == clip.samples.size()) {
      return entry.chunk;
    }
    if (entry.chunk) Mix_FreeChunk(entry.chunk);  // halts channels still playing it
    entry.chunk = nullptr;
    entry.samples = device_copy(clip.samples, float(step) / 200.0f, clip.music ? kMusicGain : kEffectGain);
    entry.source = clip.samples.data();
    entry.source_size = clip.samples.size();
    if (entry.samples.empty()) return nullptr;
    entry.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(entry.samples.data()),
                                    Uint32(entry.samples.size() * sizeof(int16_t)));
    return entry.chunk;
  }

  int channels_;
  bool play_failed_ = false;
  bool paused_ = false;
  std::map<std::pair<core::ClipId, int>, Entry> cache_;
};

}  // namespace

std::unique_ptr<core::AudioBackend> open_sdl_audio() {
  if (g_open) {
    core::log_warning("sound device is already open; going on without sound");
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    core::log_warning(std::string("no sound device (") + SDL_GetError() + "); going on without sound");
    return nullptr;
  }
  g_limiter = Limiter{};  // before the device's thread starts
  // No format changes allowed: SDL converts to the device, and our clips can be handed over raw.
  if (Mix_OpenAudioDevice(core::kAudioRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    core::log_warning(std::string("no sound device (") + Mix_GetError() + "); going on without sound");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_SetPostMix(limit_mix, nullptr);
  return std::make_unique<SdlAudio>();
}

}  // namespace platform
