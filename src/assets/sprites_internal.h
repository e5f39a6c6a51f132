#pragma once
// Shared helpers of the sprite files (not part of the public API).
#include <functional>
#include <string>

#include "assets/palette.h"
#include "assets/raster.h"
#include "assets/sprites.h"
#include "core/random.h"

namespace assets::detail {

inline core::SpriteId add_sprite(core::SpriteLibrary& lib, std::string name, core::Image img, Vec2 pivot,
                                 float ppu, int l = 0, int t = 0, int r = 0, int b = 0) {
  core::Sprite s;
  s.name = std::move(name);
  s.image = std::move(img);
  s.pivot = pivot;
  s.pixels_per_unit = ppu;
  s.border[0] = l, s.border[1] = t, s.border[2] = r, s.border[3] = b;
  return lib.add(std::move(s));
}

// Every sprite draws from its own generator so that its picture never depends on what was
// built before it.
inline core::Random rng_for(const std::string& name) {
  uint64_t h = 1469598103934665603ULL;
  for (char ch : name) h = (h ^ uint8_t(ch)) * 1099511628211ULL;
  return core::Random(h);
}

inline Vec2 V(float x, float y) { return {x, y}; }
inline Rect R(float x, float y, float w, float h) { return {x, y, w, h}; }

Shape rounded_poly_shape(std::vector<Vec2> pts, float r);
Shape torso_shape();  // centre at the origin, shoulders at y = -30, hips at y = +30
void draw_hand(Canvas& c, Vec2 p, float r);
// A gold coin turning about its upright axis: squash 1 faces the viewer, smaller turns it edge-on.
void coin_face(Canvas& c, Vec2 ctr, float r, float squash);

// The foot soldier's head (centre at the origin, facing left) and torso; a mini-boss dresses the
// same head in its own colours, hat and face.
struct HeadDress {
  Color skin = Color::hex(0xf2c08e), hair = Color::hex(0x6a3a22);
  std::function<void(Canvas&, float tilt)> hat_back;  // behind the head
  std::function<void(Canvas&, float tilt)> hat;       // over it, in place of the helmet
  std::function<void(Canvas&, bool hurt)> face;       // over the face, under the hat
};
void draw_head(Canvas& c, bool hurt, const HeadDress& d);
void draw_body(Canvas& c, Color uniform);

// Icon pictures (ui.icon.*): 128 px squares drawn in a 0..128 frame.
void draw_icon(Canvas& c, const std::string& which);

// Steps, one per file section.
void build_ui_buttons(core::SpriteLibrary& lib);
void build_ui_panels(core::SpriteLibrary& lib);
void build_ui_icons_a(core::SpriteLibrary& lib);
void build_ui_icons_b(core::SpriteLibrary& lib);
void build_ui_logo(core::SpriteLibrary& lib);
void build_hero_body(core::SpriteLibrary& lib);
void build_world_tower(core::SpriteLibrary& lib);
void build_hats(core::SpriteLibrary& lib);
void build_suits(core::SpriteLibrary& lib);
void build_weapons(core::SpriteLibrary& lib);
void build_season(core::SpriteLibrary& lib, int k);
void build_skills(core::SpriteLibrary& lib);

// A thick curved stroke along a quadratic curve, its width going from w0 to w1.
Shape curve(core::Vec2 a, core::Vec2 ctrl, core::Vec2 b, float w0, float w1, int steps = 8);

}  // namespace assets::detail
