#include "assets/app_icon.h"

#include <algorithm>

#include "assets/raster.h"

namespace assets {

core::Image draw_app_icon(int px) {
  px = std::clamp(px, 16, 1024);
  core::Image img(px, px);
  // Designed on a 100 unit square.
  Canvas c(img, float(px) / 100.0f, {}, 3.0f);
  const Shape tile = rect({4, 4, 92, 92}, 20);
  c.fill(tile, Paint::linear({50, 4}, Color(0x5b, 0xb8, 0xf0), {50, 96}, Color(0xbf, 0xe8, 0xff)));
  c.glow({72, 26}, 22, Color(0xff, 0xf2, 0xb0), 0.7f);
  // Grass along the bottom, clipped to the tile.
  c.fill(tile & rect({0, 78, 100, 30}), Color(0x6c, 0xc0, 0x4a));
  // The tower: stone with three merlons.
  Shape tower = rect({30, 46, 30, 50}, 2) | rect({27, 40, 8, 10}, 1.5f) | rect({41, 40, 8, 10}, 1.5f) |
                rect({55, 40, 8, 10}, 1.5f);
  c.toon(tile & tower, Color(0xa8, 0xa4, 0xb4));
  c.fill(rect({40, 62, 10, 14}, 5), Color(0x3d, 0x33, 0x4a));
  // The slingshot on top of it, and the shot flying off in an arc.
  Shape fork = line({45, 40}, {45, 28}, 5) | line({45, 30}, {37, 18}, 4.5f) | line({45, 30}, {53, 18}, 4.5f);
  c.toon(fork, Color(0xb0, 0x6a, 0x32));
  c.stroke(line({37, 18}, {53, 18}, 0.1f), 1.2f, Color(0x2a, 0x1f, 0x36));
  std::vector<Vec2> arc = {{55, 20}};
  add_quad(arc, {55, 20}, {68, 6}, {80, 22}, 10);
  c.fill(polyline(arc, 2.0f), Color(0xff, 0xff, 0xff), 0.8f);
  c.toon(circle({82, 26}, 6), Color(0xf2, 0x55, 0x3c));
  return img;
}

}  // namespace assets
