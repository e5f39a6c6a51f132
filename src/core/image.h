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
  // Its clear texels already carry their visible neighbours' colour (bleed_edges): made so ahead
  // of the upload, off the thread that draws.
  bool edges_bled = false;

  Image() = default;
  Image(int w, int h, Color fill = Color(0, 0, 0, 0)) : width(w), height(h), pixels(size_t(w) * h, fill) {}
  bool empty() const { return width <= 0 || height <= 0; }
  Color& at(int x, int y) { return pixels[size_t(y) * width + x]; }
  const Color& at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

// Transparent texels take the colour of their visible neighbours so linear filtering does not
// pull a dark fringe in around sprite edges; visible texels and every alpha stay as they are.
std::vector<Color> bleed_edges(const Image& img);
// The same in place (it reads visible texels only, so their order of writing does not matter).
void bleed_edges_in_place(Image& img);

}  // namespace core
