#pragma once
// Audio as the game sees it: clips made at start-up, channels with clip, volume, pitch and loop,
// a backend that sounds them, and a recorder of every play for tests and the headless dump.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace core {

using ClipId = int32_t;
inline constexpr ClipId kNoClip = -1;
inline constexpr int kAudioRate = 44100;

struct Clip {
  std::string name;
  std::vector<int16_t> samples;  // interleaved stereo at kAudioRate
  bool music = false;            // a loop made to repeat seamlessly
  size_t dropped_frames = 0;     // the length while the samples are dropped
  size_t frames() const { return samples.empty() ? dropped_frames : samples.size() / 2; }
  double seconds() const { return double(frames()) / kAudioRate; }
};

// Process-wide, like the sprites.
class ClipLibrary {
 public:
  ClipId add(Clip clip);  // replaces a clip of the same name, keeping its id
  ClipId find(std::string_view name) const;
  // Adds every clip of `from` in its order, as if each had been added here; `from` ends empty.
  void take_all(ClipLibrary& from);

  // Samples may be dropped to save memory, the length kept, where a maker can make them again:
  // given a clip's name, the maker returns its samples and those of any made with it, by name.
  using Remaker = std::function<std::vector<std::pair<std::string, std::vector<int16_t>>>(const std::string& name)>;
  void set_remaker(Remaker r) { remaker_ = std::move(r); }
  void drop_samples(ClipId id);
  // Drops every clip's samples, remaker or not: a library made for the lengths alone.
  void keep_lengths_only();
  // The clip with its samples, made again first if they were dropped.
  const Clip& with_samples(ClipId id) const;
  // Samples made elsewhere for a dropped clip: taken only by a dropped one of the same length.
  bool fill_samples(ClipId id, std::vector<int16_t>& samples);
  // Gives each of its clips' samples to `to`'s clip of that name (as fill_samples); ends empty.
  void fill_into(ClipLibrary& to);
  const Clip& get(ClipId id) const { return *clips_.at(size_t(id)); }
  size_t size() const { return clips_.size(); }

 private:
  static void drop(Clip& c);
  std::vector<std::unique_ptr<Clip>> clips_;
  std::unordered_map<std::string, ClipId> by_name_;
  Remaker remaker_;
};

// Sounds channels. Channel numbers are small integers handed out by AudioSystem.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void play(int channel, const Clip& clip, ClipId id, float volume, float pitch, bool loop) = 0;
  virtual void set_volume(int channel, float volume) = 0;
  virtual void stop(int channel) = 0;
  virtual void set_paused(bool paused) = 0;  // the whole mix, for the window going to the background
  virtual bool wants_samples() const { return true; }  // false: the samples need not exist
};

class SilentAudio final : public AudioBackend {
 public:
  void play(int, const Clip&, ClipId, float, float, bool) override {}
  void set_volume(int, float) override {}
  void stop(int) override {}
  void set_paused(bool) override {}
  bool wants_samples() const override { return false; }
};

struct PlayRecord {
  std::string name;     // the clip's name
  std::string effect;   // what the game asked for by name (an effect, a music track); may be empty
  std::string channel;  // the channel's name
  float volume = 1, pitch = 1;
  double time = 0;      // game seconds
};

class AudioSystem;

// An audio source. "playing" follows the frame clock, not the device, so a run gives the same
// state with or without sound.
class AudioChannel {
 public:
  AudioChannel(AudioSystem& system, std::string name);
  ~AudioChannel();
  AudioChannel(const AudioChannel&) = delete;
  AudioChannel& operator=(const AudioChannel&) = delete;

  const std::string& name() const { return name_; }
  ClipId clip = kNoClip;
  bool loop = false;
  float pitch = 1.0f;

  float volume() const { return volume_; }
  void set_volume(float v);  // clamped to [0, 1]; applies at once to what is playing
  // From the start; cuts off what this channel was playing. `effect` names, for the recorder,
  // what the game asked for.
  void play(std::string_view effect = {});
  void stop();
  bool playing() const;

 private:
  AudioSystem& system_;
  std::string name_;
  int number_;
  float volume_ = 1.0f;
  int64_t started_ns_ = 0;
  int64_t ends_ns_ = 0;  // 0 when stopped; INT64_MAX when looping
};

class AudioSystem {
 public:
  AudioSystem(const ClipLibrary& clips, std::unique_ptr<AudioBackend> backend);
  const ClipLibrary& clips() const { return clips_; }
  AudioBackend& backend() { return *backend_; }
  void set_backend(std::unique_ptr<AudioBackend> backend) { backend_ = std::move(backend); }

  // Real (unscaled) frame clock, advanced by the engine each frame; channels' "playing" reads it.
  void advance(int64_t real_ns, double game_seconds) { real_ns_ += real_ns; game_seconds_ = game_seconds; }
  int64_t real_ns() const { return real_ns_; }

  const std::vector<PlayRecord>& recorded() const { return recorded_; }
  void clear_recorded() { recorded_.clear(); }

 private:
  friend class AudioChannel;
  int acquire_channel();
  void release_channel(int number);
  void record(const AudioChannel& ch, float volume, std::string_view effect);

  const ClipLibrary& clips_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<int> free_;
  int next_ = 0;
  int64_t real_ns_ = 0;
  double game_seconds_ = 0;
  std::vector<PlayRecord> recorded_;
};

}  // namespace core
