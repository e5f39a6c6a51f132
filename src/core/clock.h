#pragma once
// Game time: an integer clock in nanoseconds that follows the time scale.
#include <cmath>
#include <cstdint>

namespace core {

inline constexpr int64_t kFixedFrameNs = 16'666'667;   // 1/60 s
inline constexpr int64_t kMaxFrameNs = 100'000'000;    // a slow frame counts at most 0.1 s
inline constexpr int64_t kDueSlackNs = 1'000;          // due 1 us early, so 0.3 s is 18 frames

// Durations are whole microseconds, so 0.3f and 0.3 give the same due frame.
inline int64_t seconds_to_ns(double s) { return s <= 0 ? 0 : int64_t(std::llround(s * 1e6)) * 1000; }
inline double ns_to_seconds(int64_t ns) { return double(ns) / 1e9; }

class Clock {
 public:
  // Advances by one frame of real duration real_ns (clamped to 0.1 s) times the time scale.
  void advance(int64_t real_ns) {
    if (real_ns < 0) real_ns = 0;
    if (real_ns > kMaxFrameNs) real_ns = kMaxFrameNs;
    unscaled_ns_ = real_ns;
    delta_ns_ = int64_t(std::llround(double(real_ns) * double(time_scale)));
    now_ns_ += delta_ns_;
    ++frame_;
  }
  int64_t now_ns() const { return now_ns_; }
  double now() const { return ns_to_seconds(now_ns_); }
  float delta() const { return float(ns_to_seconds(delta_ns_)); }          // scaled frame time
  float unscaled_delta() const { return float(ns_to_seconds(unscaled_ns_)); }
  int64_t delta_ns() const { return delta_ns_; }
  uint64_t frame() const { return frame_; }
  bool due(int64_t due_ns) const { return now_ns_ >= due_ns - kDueSlackNs; }
  int64_t due_in(double seconds) const { return now_ns_ + seconds_to_ns(seconds); }

  float time_scale = 1.0f;
  int target_frame_rate = 60;

 private:
  int64_t now_ns_ = 0;
  int64_t delta_ns_ = 0;
  int64_t unscaled_ns_ = 0;
  uint64_t frame_ = 0;
};

}  // namespace core
