#pragma once
// A CPU-side RGBA picture: what the sprite library draws into and what screenshots read back.
#include <cstdint>
#include <string>
#include <vector>

#include "core/math.h"

namespace core {

struct Image {
  int width = 0, height = 0;
  std::vector<Color> pixels;  // row-major, top row first

  Image() = default;
  Image(int w, int h, Color fill = Color(0, 0, 0, 0)) : width(w), height(h), pixels(size_t(w) * h, fill) {}
  bool empty() const { return width <= 0 || height <= 0; }
  Color& at(int x, int y) { return pixels[size_t(y) * width + x]; }
  const Color& at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

}  // namespace core
