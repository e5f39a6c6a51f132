#pragma once
// The game's seedable random generator (xoshiro128**), the same stream on every platform.
#include <cstdint>

namespace core {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { reseed(seed); }
  void reseed(uint64_t seed);
  uint32_t next_u32();
  // Whole number in [a, b); a when b <= a.
  int range(int a, int b);
  // Real number in [a, b], both ends possible.
  float range(float a, float b);
  float value() { return range(0.0f, 1.0f); }  // [0, 1]
  // The float rule on 32 drawn bits: all zeros give a, all ones give b.
  static float map_bits(float a, float b, uint32_t bits);

 private:
  uint32_t s_[4];
};

}  // namespace core
