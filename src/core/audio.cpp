/*
 * Turns play requests into backend calls and clock-based end times. A channel takes its number
 * from AudioSystem when built and returns it when destroyed. Its play() looks the clip up in the
 * shared library, has dropped samples made again if the backend wants them, sets the end time,
 * records the play and only then starts the backend. The library finds clips by id or through a
 * name index that must stay in step.
 */
#include "core/audio.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace core {

ClipId ClipLibrary::add(Clip clip) {
  auto it = by_name_.find(clip.name);
  // Replacing in place keeps both the id and the Clip's address valid for whoever holds them.
  if (it != by_name_.end()) {
    *clips_[size_t(it->second)] = std::move(clip);
    return it->second;
  }
  ClipId id = ClipId(clips_.size());
  // The name is indexed before the move below takes it out of the clip.
  by_name_.emplace(clip.name, id);
  clips_.push_back(std::make_unique<Clip>(std::move(clip)));
  return id;
}

void ClipLibrary::take_all(ClipLibrary& from) {
  for (auto& c : from.clips_) add(std::move(*c));
  from.clips_.clear();
  from.by_name_.clear();
}

void ClipLibrary::drop_samples(ClipId id) {
  if (!remaker_ || id < 0 || size_t(id) >= clips_.size()) return;
  drop(*clips_[size_t(id)]);
}

void ClipLibrary::drop(Clip& c) {
  // Returning early keeps the recorded length: a second drop would otherwise set dropped_frames to
  // 0.
  if (c.samples.empty()) return;
  c.dropped_frames = c.samples.size() / 2;
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<int16_t>().swap(c.samples);
}

void ClipLibrary::keep_lengths_only() {
  for (auto& c : clips_) drop(*c);
}

namespace {
bool fill_dropped(Clip& into, std::vector<int16_t>& samples) {
  // Samples are stereo pairs, so a clip dropped at 100 frames takes exactly 200 values, which
  // keeps seconds() unchanged.
  if (!into.samples.empty() || samples.empty() || into.dropped_frames * 2 != samples.size()) return false;
  into.samples = std::move(samples);
  return true;
}
}  // namespace

const Clip& ClipLibrary::with_samples(ClipId id) const {
  Clip& c = *clips_.at(size_t(id));
  if (c.samples.empty() && c.dropped_frames > 0 && remaker_) {
    // One call may bring back several clips; those that still have samples are left as they are.
    for (auto& [name, samples] : remaker_(c.name)) {
      auto it = by_name_.find(name);
      if (it == by_name_.end()) continue;
      fill_dropped(*clips_[size_t(it->second)], samples);
    }
  }
  return c;
}

void ClipLibrary::fill_into(ClipLibrary& to) {
  // A name missing from `to` gives kNoClip, which fill_samples refuses.
  for (auto& c : clips_) to.fill_samples(to.find(c->name), c->samples);
  *this = ClipLibrary();
}

bool ClipLibrary::fill_samples(ClipId id, std::vector<int16_t>& samples) {
  return id >= 0 && size_t(id) < clips_.size() && fill_dropped(*clips_[size_t(id)], samples);
}

ClipId ClipLibrary::find(std::string_view name) const {
  auto it = by_name_.find(std::string(name));
  return it == by_name_.end() ? kNoClip : it->second;
}

namespace {

// The backends only resample between these; the same limit keeps "playing" finite.
float usable_pitch(float pitch) {
  if (!std::isfinite(pitch) || pitch <= 0) return 1.0f;
  return std::clamp(pitch, 0.25f, 4.0f);
}

}  // namespace

AudioChannel::AudioChannel(AudioSystem& system, std::string name)
    : system_(system), name_(std::move(name)), number_(system.acquire_channel()) {}

AudioChannel::~AudioChannel() {
  // A recycled number must not inherit a loop that is still sounding.
  stop();
  system_.release_channel(number_);
}

void AudioChannel::set_volume(float v) {
  volume_ = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
  if (playing()) system_.backend().set_volume(number_, volume_);
}

void AudioChannel::play(std::string_view effect) {
  const ClipLibrary& clips = system_.clips();
  if (clip < 0 || size_t(clip) >= clips.size()) {
    // Nothing to sound, but whatever played before is still cut off, as with any play().
    stop();
    return;
  }
  const Clip& c = system_.backend().wants_samples() ? clips.with_samples(clip) : clips.get(clip);
  const float p = usable_pitch(pitch);
  started_ns_ = system_.real_ns();
  // A 44100-frame clip at pitch 2 ends 0.5 s, or 500,000,000 ns, after the start; a loop gets an
  // end time the clock never reaches.
  if (loop) {
    ends_ns_ = std::numeric_limits<int64_t>::max();
  } else {
    // A zero-length clip is over at once: playing() compares with the clock, so it reads false.
    ends_ns_ = started_ns_ + int64_t(std::llround(c.seconds() / p * 1e9));
  }
  system_.record(*this, volume_, effect);
  system_.backend().play(number_, c, clip, volume_, p, loop);
}

void AudioChannel::stop() {
  // A clip that ran out by the clock still has a nonzero ends_ns_, so the backend is stopped for
  // it too.
  if (ends_ns_ == 0) return;
  ends_ns_ = 0;
  system_.backend().stop(number_);
}

bool AudioChannel::playing() const { return ends_ns_ != 0 && system_.real_ns() < ends_ns_; }

AudioSystem::AudioSystem(const ClipLibrary& clips, std::unique_ptr<AudioBackend> backend)
    : clips_(clips), backend_(backend ? std::move(backend) : std::make_unique<SilentAudio>()) {}

int AudioSystem::acquire_channel() {
  // With 0 and 2 free and next_ at 3, new channels get 0, then 2, then 3.
  if (free_.empty()) return next_++;
  // The lowest free number, so the numbers in use stay small and a run is reproducible.
  auto it = std::min_element(free_.begin(), free_.end());
  int n = *it;
  free_.erase(it);
  return n;
}

void AudioSystem::release_channel(int number) { free_.push_back(number); }

void AudioSystem::record(const AudioChannel& ch, float volume, std::string_view effect) {
  PlayRecord r;
  r.name = clips_.get(ch.clip).name;
  r.effect = effect;
  r.channel = ch.name();
  r.volume = volume;
  r.pitch = usable_pitch(ch.pitch);
  r.time = game_seconds_;
  recorded_.push_back(std::move(r));
}

}  // namespace core
