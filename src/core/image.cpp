#include "core/image.h"

#include <utility>

namespace core {

void bleed_edges_in_place(Image& img) {
  const int w = img.width, h = img.height;
  if (w <= 0 || h <= 0 || img.pixels.size() < size_t(w) * size_t(h)) return;  // dropped: nothing to bleed
  // Most transparent texels lie far from any visible one: a column mark of the three rows around
  // each row lets them be passed over without looking at their eight neighbours one by one.
  std::vector<uint8_t> near(size_t(w) + 2, 0);  // one spare column each side
  for (int y = 0; y < h; ++y) {
    const Color* row = &img.pixels[size_t(y) * w];
    const Color* up = y > 0 ? row - w : nullptr;
    const Color* down = y + 1 < h ? row + w : nullptr;
    for (int x = 0; x < w; ++x)
      near[size_t(x) + 1] = (row[x].a | (up ? up[x].a : 0) | (down ? down[x].a : 0)) != 0;
    for (int x = 0; x < w; ++x) {
      if (row[x].a != 0 || !(near[size_t(x)] | near[size_t(x) + 1] | near[size_t(x) + 2])) continue;
      int r = 0, g = 0, b = 0, n = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          const Color& c = img.at(nx, ny);
          if (c.a == 0) continue;
          r += c.r, g += c.g, b += c.b, ++n;
        }
      }
      if (n) img.pixels[size_t(y) * w + x] = Color(uint8_t(r / n), uint8_t(g / n), uint8_t(b / n), 0);
    }
  }
  img.edges_bled = true;
}

std::vector<Color> bleed_edges(const Image& img) {
  Image copy = img;
  bleed_edges_in_place(copy);
  return std::move(copy.pixels);
}

}  // namespace core
