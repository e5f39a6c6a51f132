// The skills' pictures: the ten skill icons, the soul barrier and an enemy's barrier, the ice and
// fire on a shot, the double-damage aura, a rain shot and the battle slot's plate.
#include <cmath>

#include "assets/sprites_internal.h"

namespace assets::detail {
namespace {

using core::Image;
// The outline width in pixels. The hand-built outlines below grow a shape by this much, fill it
// dark, then fill the shape itself on top, so artwork has to stay at least 6 px from the picture's
// edge.
constexpr float kOut = 6.0f;
constexpr Color kIce = Color::hex(0x8fe3ff);
constexpr Color kFire = Color::hex(0xff7a2e);
constexpr Color kFireCore = Color::hex(0xffd84a);
constexpr Color kSoul = Color::hex(0x7fe8ff);
constexpr Color kRage = Color::hex(0xff4a4a);

// `base` is the middle of the foot and the tip stands h above it, since y runs down. Two mirrored
// curves make the sides, the second starting where the first ends. The circle rounds the foot and
// dips 0.18 * w below `base`: a flame 34 wide standing on row 280 reaches down to about row 286.
Shape flame(Vec2 base, float w, float h) {
  std::vector<Vec2> pts{base + V(-w * 0.5f, 0)};
  add_cubic(pts, base + V(-w * 0.5f, 0), base + V(-w * 0.7f, -h * 0.45f), base + V(-w * 0.1f, -h * 0.6f),
            base + V(0, -h), 12);
  add_cubic(pts, base + V(0, -h), base + V(w * 0.15f, -h * 0.6f), base + V(w * 0.7f, -h * 0.45f),
            base + V(w * 0.5f, 0), 12);
  return smooth_union(polygon(pts), circle(base + V(0, -w * 0.32f), w * 0.5f), w * 0.2f);
}

// Six arms, 60 degrees apart. d points along the arm and n across it, so the two barbs mirror each
// other. With r = 50 they leave the arm 27.5 from the centre and end 40 out and 11 to the side.
Shape snowflake(Vec2 c, float r, float w) {
  Shape s;
  for (int i = 0; i < 6; ++i) {
    float a = float(i) * 60.0f * core::kDeg2Rad;
    Vec2 d{std::cos(a), std::sin(a)};
    Vec2 n{-d.y, d.x};
    Shape arm = line(c, c + d * r, w) | line(c + d * (r * 0.55f), c + d * (r * 0.8f) + n * (r * 0.22f), w * 0.8f) |
                line(c + d * (r * 0.55f), c + d * (r * 0.8f) - n * (r * 0.22f), w * 0.8f);
    // The first arm stands in for the empty shape; later arms are joined to it.
    s = s.empty() ? arm : (s | arm);
  }
  // The disc covers the middle, where the six arms meet.
  return s | circle(c, w * 1.1f);
}

// r is half the length of a bar and w its thickness, so the sign spans 2 * r both ways around c.
Shape plus_sign(Vec2 c, float r, float w) { return rect(R(c.x - r, c.y - w / 2, 2 * r, w), w / 3) | rect(R(c.x - w / 2, c.y - r, w, 2 * r), w / 3); }

// Sits in the lower right corner of a 128 px icon. The sign covers 76 to 120 and its outline adds
// 5, which ends at 125, just within the picture. Call it after the icon is drawn so that it lies
// on top.
void plus_badge(Canvas& c) { c.toon(plus_sign(V(98, 98), 22, 15), pal::bar_green, Toon{.outline = 5, .shade = 0, .highlight = 0}); }

// Paints skill k in the coordinates of a 128 by 128 picture. Later calls cover earlier ones, so
// the order inside a case is the layering. A k outside 0 to 9 paints nothing.
void draw_skill_icon(Canvas& c, int k) {
  switch (k) {
    case 0: {  // barrier: a soul bubble with a flame of soul in it
      c.glow(V(64, 64), 64, kSoul, 0.4f);
      Shape bubble = circle(V(64, 66), 52);
      c.fill(bubble.grown(kOut), pal::outline);
      c.fill(bubble, Paint::radial(V(52, 50), 60, lighten(kSoul, 0.5f), Color::hex(0x2f9fd6)));
      c.fill(bubble.ring(8), lighten(kSoul, 0.3f), 0.8f);
      // The three points are the top edge, peaking in the middle. The two curves mirror each other
      // about x = 64 and meet at the lower tip, (64, 100).
      std::vector<Vec2> pts = {V(40, 42), V(64, 34), V(88, 42)};
      add_cubic(pts, V(88, 42), V(90, 70), V(80, 88), V(64, 100), 10);
      add_cubic(pts, V(64, 100), V(48, 88), V(38, 70), V(40, 42), 10);
      c.toon(polygon(pts), pal::gold, Toon{.outline = 4, .shade = 6, .highlight = 0});
      // Shrinking the same outline by 8 leaves an even gold rim around the pale middle.
      c.fill(polygon(pts).grown(-8), lighten(kSoul, 0.6f));
      c.fill(ellipse(V(40, 40), V(12, 7)).rotated(-35, V(40, 40)), lighten(kSoul, 0.85f));
      break;
    }
    case 1: {  // double damage: two red blades crossed over a burst
      c.toon(star(V(64, 64), 10, 60, 40, 4), pal::gold, Toon{.outline = 5, .shade = 0, .highlight = 0});
      for (int side = 0; side < 2; ++side) {
        Shape blade = rounded_poly_shape({V(58, 26), V(70, 26), V(70, 92), V(64, 104), V(58, 92)}, 3);
        Shape guard = rect(R(44, 88, 40, 10), 4);
        Shape grip = rect(R(58, 96, 12, 22), 4);
        // Both swords are built upright and turned 40 degrees either way about the icon's centre,
        // which is where they cross. The second is painted wholly over the first.
        float a = side ? 40.0f : -40.0f;
        c.toon(grip.rotated(a, V(64, 64)), pal::leather, Toon{.outline = 4, .highlight = 0});
        c.toon(blade.rotated(a, V(64, 64)), kRage, Toon{.outline = 4});
        // The guard goes last, to cover the place where blade and grip overlap.
        c.toon(guard.rotated(a, V(64, 64)), pal::gold_dark, Toon{.outline = 4, .highlight = 0});
      }
      break;
    }
    case 2: {  // super shot: a golden comet
      Shape tail = tapered(V(18, 110), V(80, 48), 6, 40);
      c.fill(tail.grown(kOut), pal::outline);
      // The tail's thin end is nearly transparent, so the dark fill beneath shows through and the
      // comet fades into its outline colour.
      c.fill(tail, Paint::linear(V(18, 110), Color::hex(0xff9a3c, 40), V(80, 48), pal::gold_light));
      c.toon(circle(V(84, 44), 30), pal::gold, Toon{.outline = 5});
      c.toon(star(V(84, 44), 4, 18, 6), lighten(pal::gold_light, 0.5f), Toon{.outline = 0, .shade = 0, .highlight = 0});
      break;
    }
    case 3: {  // ice: a snowflake
      c.glow(V(64, 64), 62, kIce, 0.45f);
      Shape s = snowflake(V(64, 64), 50, 12);
      c.fill(s.grown(kOut), pal::outline);
      c.fill(s, kIce);
      // The same figure with thinner arms, leaving a band of the deeper blue around the pale core.
      c.fill(snowflake(V(64, 64), 46, 5), lighten(kIce, 0.7f));
      break;
    }
    case 4: {  // fire: a flame
      c.glow(V(64, 74), 62, kFire, 0.45f);
      // Three flames nested from the outside in. Their feet rise from 118 to 114 to 110 while the
      // tips drop from row 10 to 48 to 80, so the hotter colours stay inside the larger flame.
      c.toon(flame(V(64, 118), 80, 108), kFire, Toon{.outline = 6, .shade = 10, .highlight = 0});
      c.fill(flame(V(64, 114), 46, 66), kFireCore);
      c.fill(flame(V(64, 110), 20, 30), lighten(kFireCore, 0.7f));
      break;
    }
    case 5: {  // extra life
      // Reuses the interface icon of that name, painted straight into this canvas.
      draw_icon(c, "heart");
      plus_badge(c);
      break;
    }
    case 6: {  // extra magic
      draw_icon(c, "magic");
      plus_badge(c);
      break;
    }
    case 7: {  // bounce shot: a ball on a bouncing path
      // Each curve starts at the point where the last one ended, and the joints at y = 100 are the
      // bounces. A control point only pulls the curve: the one at y = 50 gives a hop that peaks at
      // (100 + 2 * 50 + 100) / 4 = 75.
      std::vector<Vec2> path{V(10, 40)};
      add_quad(path, V(10, 40), V(28, 120), V(46, 100), 8);
      add_quad(path, V(46, 100), V(62, 50), V(78, 100), 8);
      add_quad(path, V(78, 100), V(92, 70), V(104, 96), 8);
      Shape p = polyline(path, 8);
      c.fill(p.grown(4), pal::outline);
      c.fill(p, pal::gold_light);
      c.toon(circle(V(96, 46), 24), pal::gem_green, Toon{.outline = 5});
      c.fill(ellipse(V(88, 38), V(7, 4)).rotated(-30, V(88, 38)), lighten(pal::gem_green, 0.7f));
      break;
    }
    case 8: {  // rain shot: a cloud dropping bolts
      for (int i = 0; i < 3; ++i) {
        float x = 34.0f + 30.0f * float(i);
        // The bolts start at row 70, behind the cloud painted next, whose flat base reaches row
        // 74. Their tops are therefore hidden.
        Shape bolt = tapered(V(x + 8, 70), V(x - 4, 118), 10, 18);
        c.toon(bolt, pal::gold, Toon{.outline = 4, .shade = 0, .highlight = 0});
      }
      Shape cloud = circle(V(42, 50), 22) | circle(V(68, 38), 28) | circle(V(94, 52), 20) | rect(R(22, 48, 90, 26), 13);
      c.toon(cloud, Color::hex(0xb9c4e8), Toon{.outline = 5, .shade = 8});
      break;
    }
    case 9: {  // evasion: a winged boot dodging past a shot
      Shape swoosh = tapered(V(12, 92), V(70, 70), 4, 22) | tapered(V(12, 110), V(60, 96), 3, 14);
      c.fill(swoosh, lighten(pal::magic, 0.4f), 0.9f);
      Shape wing = ellipse(V(58, 40), V(30, 14)).rotated(-30, V(58, 40)) | ellipse(V(50, 56), V(26, 11)).rotated(-20, V(50, 56));
      // The wing is painted before the boot, which then covers its inner end.
      c.toon(wing, pal::cloth_white, Toon{.outline = 4, .highlight = 0});
      Shape boot = rounded_poly_shape({V(70, 28), V(98, 28), V(100, 82), V(122, 92), V(122, 108), V(68, 108)}, 8);
      c.toon(boot, pal::button_blue.face, Toon{.outline = 5});
      c.fill(rect(R(70, 30, 28, 10), 3), pal::gold);
      break;
    }
    default: break;
  }
}

}  // namespace

// Draws and registers the pictures one by one. A picture is moved into the library once it is
// finished, so all drawing on its canvas has to come before add_sprite. Icons, slot and frame use
// the interface scale; the barriers, trails, aura and rain shot use the world scale.
void build_skills(core::SpriteLibrary& lib) {
  // The count has to match the cases in draw_skill_icon. A number without a case would be
  // registered as a blank picture.
  for (int k = 0; k < 10; ++k) {
    Image img(128, 128);
    Canvas c(img, 1, {}, kOut);
    draw_skill_icon(c, k);
    add_sprite(lib, "icon.skill." + std::to_string(k), std::move(img), {0.5f, 0.5f}, kUiPixelsPerUnit);
  }
  {  // the battle slot: a dark round plate with a gold rim
    Image img(136, 136);
    Canvas c(img, 1, {}, kOut);
    Shape plate = circle(V(68, 68), 58);
    c.fill(plate.grown(kOut), pal::outline);
    c.fill(plate, pal::gold_dark);
    // The 8 px between the two radii is the gold rim. The dark disc is slightly transparent, so
    // some gold tints it.
    c.fill(circle(V(68, 68), 50), Color::hex(0x3d3150, 210));
    add_sprite(lib, "ui.skill.slot", std::move(img), {0.5f, 0.5f}, kUiPixelsPerUnit);
  }
  {  // a red frame, nine-sliced, flashed over a panel
    Image img(96, 96);
    Canvas c(img, 1, {}, 3);
    // A hollow square 12 px thick. Its outer corners finish curving at 4 + 22 = 26 and the inner
    // ones at 16 + 12 = 28, both inside the 30 px borders given below, so stretching the frame
    // does not bend them.
    Shape band = rect(R(4, 4, 88, 88), 22) - rect(R(16, 16, 64, 64), 12);
    c.fill(band.grown(3), pal::outline);
    c.fill(band, pal::bar_red);
    // Subtracting a copy moved up by 3 leaves a thin strip along the lower edges.
    c.fill(band - band.moved(0, -3), lighten(pal::bar_red, 0.3f));
    add_sprite(lib, "ui.frame.red", std::move(img), {0.5f, 0.5f}, kUiPixelsPerUnit, 30, 30, 30, 30);
  }
  {  // the soul barrier: a tall translucent bubble, 240 across
    Image img(260, 260);
    Canvas c(img, 1, {}, 4);
    Shape bubble = circle(V(130, 130), 118);
    // Faint in the middle and denser towards the rim, so whatever is inside the bubble stays
    // visible.
    c.fill(bubble, Paint::radial(V(130, 130), 118, Color::hex(0x7fe8ff, 30), Color::hex(0x7fe8ff, 120)));
    c.fill(bubble.ring(10), Color::hex(0xc8f6ff, 220));
    c.fill(bubble.ring(3).moved(0, 0), pal::outline, 0.6f);
    c.fill(ellipse(V(84, 70), V(34, 16)).rotated(-35, V(84, 70)), Color::hex(0xeafcff, 170));
    for (int i = 0; i < 5; ++i) {
      // Five glints 72 degrees apart, beginning at 30. At 92 from the centre and 10 long they stay
      // within the bubble's radius of 118.
      float a = (30.0f + 72.0f * float(i)) * core::kDeg2Rad;
      c.fill(star(V(130 + 92 * std::cos(a), 130 + 92 * std::sin(a)), 4, 10, 3), Color::hex(0xeafcff, 200));
    }
    add_sprite(lib, "fx.barrier", std::move(img), {0.5f, 0.5f}, kWorldPixelsPerUnit);
  }
  {  // an enemy's barrier: a violet hex-patterned bubble, 220 across
    Image img(224, 224);
    Canvas c(img, 1, {}, 4);
    Shape bubble = circle(V(112, 112), 104);
    c.fill(bubble, Paint::radial(V(112, 112), 104, Color::hex(0xc26bff, 24), Color::hex(0xc26bff, 110)));
    c.fill(bubble.ring(8), Color::hex(0xe6c2ff, 220));
    c.fill(bubble.ring(3), pal::outline, 0.6f);
    for (int i = 0; i < 6; ++i) {
      float a = float(i) * 60.0f * core::kDeg2Rad;
      Vec2 p{112 + 58 * std::cos(a), 112 + 58 * std::sin(a)};
      // A six-pointed star with radii 22 and 19 is very nearly a plain hexagon, because the middle
      // of a hexagon's side lies 22 * cos(30) = 19.05 from its centre.
      c.fill(star(p, 6, 22, 19, 0, 0).ring(3), Color::hex(0xe6c2ff, 150));
    }
    c.fill(ellipse(V(76, 62), V(28, 12)).rotated(-35, V(76, 62)), Color::hex(0xf6eaff, 170));
    add_sprite(lib, "fx.enemy_barrier", std::move(img), {0.5f, 0.5f}, kWorldPixelsPerUnit);
  }
  {  // ice and fire riding on a shot (pointing right, the shot at the pivot)
    Image ice(112, 72);
    Canvas ci(ice, 1, {}, 3);
    ci.glow(V(74, 36), 38, kIce, 0.7f);
    ci.fill(tapered(V(6, 36), V(74, 36), 4, 28), Color::hex(0x8fe3ff, 150));
    // The flakes zigzag about the middle row: (30, 22), (52, 50) and (74, 22).
    for (int i = 0; i < 3; ++i) ci.toon(snowflake(V(30.0f + 22.0f * float(i), 36.0f + (i % 2 ? 14.0f : -14.0f)), 9, 3), kIce, Toon{.outline = 2, .shade = 0, .highlight = 0});
    // 0.66 * 112 is about 74 and 0.5 * 72 is 36, the point where the glow is centred. Moving the
    // artwork means changing the pivot with it.
    add_sprite(lib, "fx.ice_trail", std::move(ice), {0.66f, 0.5f}, kWorldPixelsPerUnit);
    Image fire(112, 72);
    Canvas cf(fire, 1, {}, 3);
    cf.glow(V(74, 36), 38, kFire, 0.7f);
    // This flame and the inner one turn about their own foot, which keeps both feet on the pivot.
    Shape tongue = flame(V(74, 36), 44, 70).rotated(90, V(74, 36));
    cf.toon(tongue, kFire, Toon{.outline = 3, .shade = 0, .highlight = 0});
    cf.fill(flame(V(74, 36), 22, 40).rotated(90, V(74, 36)), kFireCore);
    add_sprite(lib, "fx.fire_trail", std::move(fire), {0.66f, 0.5f}, kWorldPixelsPerUnit);
  }
  {  // the double-damage aura behind the hero
    Image img(240, 300);
    Canvas c(img, 1, {}, 3);
    c.glow(V(120, 170), 120, kRage, 0.55f);
    for (int i = 0; i < 7; ++i) {
      float x = 36.0f + 28.0f * float(i);
      // (i * 5) % 3 runs 0, 2, 1, 0, 2, 1, 0, giving heights of 120, 220, 170 and so on: uneven,
      // yet the same on every run. The flames are 34 wide but 28 apart, so their translucent sides
      // overlap and deepen.
      float h = 120.0f + 50.0f * float((i * 5) % 3);
      c.fill(flame(V(x, 280), 34, h), Color::hex(0xff4a4a, 120));
    }
    // 0.93 * 300 is 279, next to the flames' foot line at 280.
    add_sprite(lib, "fx.double_damage", std::move(img), {0.5f, 0.93f}, kWorldPixelsPerUnit);
  }
  {  // a rain shot: a falling bolt of light, pointing right
    Image img(96, 64);
    Canvas c(img, 1, {}, 3);
    c.glow(V(60, 32), 30, pal::gold_light, 0.7f);
    Shape bolt = tapered(V(8, 32), V(72, 32), 3, 22);
    c.fill(bolt.grown(3), pal::outline);
    c.fill(bolt, Paint::linear(V(8, 32), Color::hex(0xffb13b, 80), V(72, 32), pal::gold_light));
    c.toon(circle(V(74, 32), 12), pal::gold, Toon{.outline = 3, .shade = 0, .highlight = 0});
    // 0.77 * 96 is about 74, the centre of the round head, so the tail trails behind the shot's
    // position.
    add_sprite(lib, "shot.rain", std::move(img), {0.77f, 0.5f}, kWorldPixelsPerUnit);
  }
}

}  // namespace assets::detail
