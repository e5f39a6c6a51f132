#pragma once
// Making pictures and sounds for their sizes and lengths alone.

namespace assets {

// While one is alive on a thread, making pictures and sounds on that thread skips the pixels and
// the samples: they come out with their sizes, pivots and lengths only (a headless run keeps no
// more, and makes them again when a screenshot or a sounding backend asks). Sizes must never
// depend on what was drawn, except where a RealPixels says so.
class SizesOnly {
 public:
  explicit SizesOnly(bool on = true);
  ~SizesOnly();
  SizesOnly(const SizesOnly&) = delete;
  SizesOnly& operator=(const SizesOnly&) = delete;
  static bool active();

 private:
  bool was_;
};
// Real drawing inside a SizesOnly, for a picture whose size follows from what was drawn.
struct RealPixels : SizesOnly {
  RealPixels() : SizesOnly(false) {}
};

}  // namespace assets
