// The mission screen's pictures: the three gift chests and the badge that calls for a claim.
#include "assets/sprites_internal.h"

namespace assets::detail {
namespace {

constexpr float kOut = 6.0f;  // 3 canvas units at 2 px a unit

struct ChestLook {
  const char* name;
  Color body, band, lock;
  bool gems, glow;
};

void draw_chest(Canvas& c, const ChestLook& k) {
  if (k.glow) c.glow(V(64, 70), 64, k.body, 0.45f);
  // The box (y 60 to 114) and the lid (y 26 to 64) overlap by 4 units, so no gap opens between
  // them; the seam strip at y 58 to 64 later covers the overlap.
  Shape box = rect(R(14, 60, 100, 54), 8);
  Shape lid = round_rect(R(14, 26, 100, 38), 26, 26, 4, 4);
  c.toon(box, k.body, Toon{.shade = 9, .highlight = 0});
  c.toon(lid, lighten(k.body, 0.12f), Toon{.shade = 5, .highlight = 7});
  // Bands over lid and box, and the seam between them.
  for (float x : {26.0f, 90.0f}) c.fill(rect(R(x, 26, 12, 88), 0) & (box | lid), k.band);
  // Filled after the bands so that the seam cuts across them too.
  c.fill(rect(R(14, 58, 100, 6), 0), darken(k.body, 0.4f));
  Shape plate = rect(R(52, 50, 24, 28), 6);
  c.toon(plate, k.lock, Toon{.outline = 4, .shade = 3, .highlight = 0});
  c.fill(circle(V(64, 60), 4) | rect(R(62, 60, 4, 10), 1), pal::outline);
  // Each gem sits in the middle of a band: the bands span x 26 to 38 and 90 to 102, which puts
  // their middles at 32 and 96.
  if (k.gems) {
    c.toon(circle(V(32, 44), 6), pal::gem_red, Toon{.outline = 3, .highlight = 0});
    c.toon(circle(V(96, 44), 6), pal::gem_blue, Toon{.outline = 3, .highlight = 0});
  }
  if (k.glow)
    for (Vec2 p : {V(20, 20), V(108, 16), V(112, 92)}) c.fill(star(p, 4, 11, 3), pal::gold_light);
}

void draw_badge(Canvas& c) {
  Shape disc = circle(V(64, 64), 52);
  c.toon(disc, pal::button_red.face, Toon{.shade = 9, .highlight = 8});
  Shape mark = rect(R(54, 24, 20, 52), 9) | circle(V(64, 94), 11);
  // The rim is the same mark grown by 3 and filled first. The bar ends at y 76 and the dot starts
  // at 83, so the grown shapes stay 1 unit apart; a wider rim would join them.
  c.fill(mark.grown(3), pal::outline);
  c.fill(mark, pal::text);
}

}  // namespace

void build_mission_icons(core::SpriteLibrary& lib) {
  const ChestLook chests[] = {
      {"basic", pal::wood, pal::steel, pal::silver, false, false},
      {"golden", pal::gold, pal::gold_dark, pal::gold_light, true, false},
      {"purple", pal::magic_purple, pal::gold, pal::gold_light, true, true},
  };
  for (const ChestLook& k : chests) {
    core::Image img(128, 128);
    Canvas c(img, 1, {}, kOut);
    draw_chest(c, k);
    // The canvas draws into img, so the picture must be finished before img is moved away.
    add_sprite(lib, std::string("ui.mission.chest.") + k.name, std::move(img), {0.5f, 0.5f}, kUiPixelsPerUnit);
  }
  core::Image img(128, 128);
  Canvas c(img, 1, {}, kOut);
  draw_badge(c);
  add_sprite(lib, "ui.mission.badge", std::move(img), {0.5f, 0.5f}, kUiPixelsPerUnit);
}

}  // namespace assets::detail
