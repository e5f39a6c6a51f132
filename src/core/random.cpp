/*
 * Turns a 64-bit seed into a repeatable stream of 32-bit words, from which whole and real numbers
 * are drawn. Reseeding fills the four state words, each draw advances them, and both range
 * functions build on those draws, so the order of calls decides what each caller gets.
 */
#include "core/random.h"

namespace core {
namespace {
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::reseed(uint64_t seed) {
  uint64_t x = seed;
  uint64_t a = splitmix(x), b = splitmix(x);
  s_[0] = uint32_t(a);
  s_[1] = uint32_t(a >> 32);
  s_[2] = uint32_t(b);
  s_[3] = uint32_t(b >> 32);
  // An all-zero state would only ever produce zeros.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::next_u32() {
  uint32_t result = rotl(s_[1] * 5, 7) * 9;
  uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 11);
  return result;
}

int Random::range(int a, int b) {
  if (b <= a) return a;
  // Widened first, as b - a can overflow an int.
  uint64_t span = uint64_t(int64_t(b) - int64_t(a));
  // Rejection keeps every value equally likely.
  uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
  // A span of 10 gives limit 4294967290, so the top 6 draws are retried.
  uint64_t r;
  do r = next_u32(); while (r >= limit);
  return int(int64_t(a) + int64_t(r % span));
}

float Random::map_bits(float a, float b, uint32_t bits) {
  // 24 bits over [0, 2^24 - 1] so both ends are reachable.
  float u = float(bits >> 8) / float((1u << 24) - 1);
  // Returned directly, as rounding in the formula below could miss b.
  if (u >= 1.0f) return b;
  return a + (b - a) * u;
}

float Random::range(float a, float b) { return map_bits(a, b, next_u32()); }

}  // namespace core
