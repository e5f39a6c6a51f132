/*
 * Checks that core's number writing and reading agree with std::to_chars and std::from_chars,
 * which serve as the reference. Writing is compared over chosen edge values and a repeatable
 * random run, reading over texts both valid and broken.
 */
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

// The host's standard library has the floating-point charconv: the text must match it exactly.
template <class F>
std::string reference(F v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  // to_chars writes no terminating zero, so the length comes from r.ptr.
  return std::string(buf, r.ptr);
}

TEST(NumberText, ShortestTextMatchesToCharsOverEdgesAndRandomBits) {
  for (float f : {0.0f, -0.0f, 0.1f, 1.0f, 1.5f, 100.0f, 123456789.0f, 1e20f, 1e-7f, 0.001f, 33.333f,
                  std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                  std::numeric_limits<float>::denorm_min(), -2.5e-3f})
    EXPECT_EQ(core::shortest_text(f), reference(f)) << reference(f);
  for (double d : {0.0, 0.1, 1e21, 1e-5, 123456.789, 9007199254740993.0, std::numeric_limits<double>::max(),
                   std::numeric_limits<double>::denorm_min(), -1.0 / 3.0})
    EXPECT_EQ(core::shortest_text(d), reference(d)) << reference(d);
  std::mt19937_64 rng(7);
  int mismatches = 0;
  // Stops early once five mismatches are counted; a pass adds up to three, so a bad run reports at
  // most seven.
  for (int i = 0; i < 200000 && mismatches < 5; ++i) {
    // Raw bits can give infinities, NaNs and denormals as well as ordinary values; the float takes
    // the low 32 bits of its draw.
    auto f = std::bit_cast<float>(static_cast<uint32_t>(rng()));
    auto d = std::bit_cast<double>(rng());
    // Game-sized values too, where fixed and scientific forms compete.
    float g = std::uniform_real_distribution<float>(-5000.0f, 5000.0f)(rng);
    for (const auto& [got, want] : {std::pair{core::shortest_text(f), reference(f)},
                                    std::pair{core::shortest_text(d), reference(d)},
                                    std::pair{core::shortest_text(g), reference(g)}}) {
      if (got != want) {
        ADD_FAILURE() << got << " != " << want;
        ++mismatches;
      }
    }
  }
}

TEST(NumberText, ParseRealReadsWhatFromCharsReads) {
  for (const char* s : {"0", "1.5", "-2", "1e5", ".5", "5.", "1E-3", "inf", "nan", "+1", " 1", "1 ", "0x10",
                        "", "-", "1e", "1e999", "abc", "1.2.3", "--1", "1e-400"}) {
    std::string_view text(s);
    double want = -7, got = -7;
    auto r = std::from_chars(text.data(), text.data() + text.size(), want);
    // The whole text must be used up: from_chars reads 1.2 from 1.2.3 and leaves the rest, so that
    // counts as a failure.
    bool ok = r.ec == std::errc() && r.ptr == text.data() + text.size();
    EXPECT_EQ(core::parse_real(text, got), ok) << '"' << s << '"';
    if (!ok) {
      // Still the starting -7: a failed parse must leave the output untouched.
      EXPECT_EQ(got, -7) << s;
    } else if (!std::isnan(want)) {
      EXPECT_EQ(got, want) << s;
    }
  }
}

}  // namespace
