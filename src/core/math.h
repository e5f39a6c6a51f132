/*
 * Supplies the plain value types for points, rectangles and colours, with the small arithmetic on
 * them. Everything works on copies and allocates nothing, and much of it can run at compile time.
 */
#pragma once
// Small value types shared by the engine layer and the game.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace core {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Exact comparison with no tolerance, so points that differ by rounding are unequal.
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  constexpr float length_sq() const { return x * x + y * y; }
  Vec2 normalized() const {
    float l = length();
    // A vector of length 1e-6 or less gives zero rather than a division by almost nothing.
    return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{};
  }
  static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
  static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  // t is not clamped, so values outside 0..1 run past the ends, unlike the Color lerp below.
  static constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};
inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

// Rotates v by deg degrees counter-clockwise.
inline Vec2 rotate(Vec2 v, float deg) {
  // Counter-clockwise holds with y up: (1, 0) by 90 gives about (0, 1). On the y-down canvas the
  // same turn looks clockwise.
  float c = std::cos(deg * kDeg2Rad), s = std::sin(deg * kDeg2Rad);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

struct Rect {  // x, y is the minimum corner
  float x = 0, y = 0, w = 0, h = 0;
  // All four edges count as inside, so a point on a border shared by two rectangles is in both.
  constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  constexpr bool overlaps(const Rect& o) const {
    // Touching is enough: a rectangle ending at x = 2 overlaps one starting there if their y
    // ranges meet.
    return x <= o.x + o.w && o.x <= x + w && y <= o.y + o.h && o.y <= y + h;
  }
  constexpr Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  constexpr bool operator==(const Rect&) const = default;
};

// Straight (not premultiplied) RGBA, 8 bits a channel.
struct Color {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr Color() = default;
  constexpr Color(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color hex(uint32_t rgb, uint8_t a = 255) {
    // Each cast keeps the low 8 bits: 0xFF8000 gives 255, 128, 0.
    return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), a};
  }
  constexpr Color with_alpha(float alpha01) const {
    // Adding a half rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
    return {r, g, b, uint8_t(std::clamp(alpha01, 0.0f, 1.0f) * 255.0f + 0.5f)};
  }
  constexpr float alpha() const { return a / 255.0f; }
  constexpr bool operator==(const Color&) const = default;
};

inline Color lerp(Color a, Color b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // The subtraction is done in int, so falling channels work: 200 to 100 at 0.25 gives 175.
  auto m = [t](uint8_t u, uint8_t v) { return uint8_t(std::lround(u + (v - u) * t)); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Lands exactly on the target instead of passing it: from 0 to 10 by 3 goes 3, 6, 9, 10. max_delta
// must not be negative.
inline float move_towards(float cur, float target, float max_delta) {
  if (std::fabs(target - cur) <= max_delta) return target;
  return cur + (target > cur ? max_delta : -max_delta);
}

}  // namespace core
