// The hero's body parts and the tower: world-unit sprites at 1 px per unit.
#include <cmath>

#include "assets/sprites_internal.h"

namespace assets::detail {
namespace {

using core::Image;
constexpr float kOut = 4.5f;  // 3 canvas units at rest
const Color kTrousers = Color::hex(0x4a4f86);
const Color kBoot = Color::hex(0x7a4a2c);
const Color kShirt = Color::hex(0xe9e1cf);

}  // namespace

Shape rounded_poly_shape(std::vector<Vec2> pts, float r) {
  // Move every corner inwards along its bisector by r, then grow the smaller polygon by r: the
  // convex corners come out as arcs of radius r, the concave ones stay sharp.
  size_t n = pts.size();
  if (n < 3 || r <= 0) return polygon(std::move(pts));
  float area = 0;
  for (size_t i = 0, j = n - 1; i < n; j = i++) area += pts[j].x * pts[i].y - pts[i].x * pts[j].y;
  float side = area > 0 ? 1.0f : -1.0f;  // which hand is inside
  std::vector<Vec2> in(n);
  for (size_t i = 0; i < n; ++i) {
    Vec2 prev = pts[(i + n - 1) % n], cur = pts[i], next = pts[(i + 1) % n];
    Vec2 e1 = (cur - prev).normalized(), e2 = (next - cur).normalized();
    Vec2 n1{-e1.y * side, e1.x * side}, n2{-e2.y * side, e2.x * side};
    Vec2 m = (n1 + n2).normalized();
    float c = Vec2::dot(m, n1);
    float len = c > 0.25f ? r / c : r * 4;
    in[i] = cur + m * len;
  }
  return polygon(std::move(in)).grown(r);
}

void draw_hand(Canvas& c, Vec2 p, float r) {
  c.toon(circle(p, r), pal::skin, Toon{.outline = kOut, .shade = r * 0.4f, .highlight = 0});
  c.fill(line(p + V(-r * 0.2f, -r * 0.55f), p + V(-r * 0.2f, r * 0.2f), 2.2f), pal::skin_shade);
}

Shape torso_shape() {
  // Torso centre at the origin, shoulders at y = -30, hips at y = +30.
  return rounded_poly_shape({V(-25, -30), V(25, -30), V(23, 30), V(-23, 30)}, 10);
}

void build_hero_body(core::SpriteLibrary& lib) {
  {  // head, centre at (48, 50), facing right
    Image img(100, 100);
    Canvas c(img, 1, {}, kOut);
    Vec2 hc{48, 50};
    Shape head = circle(hc, 33);
    Shape hair = circle(hc + V(-3, -5), 34);
    Shape face = ellipse(hc + V(11, 9), V(27, 25)) | circle(hc + V(26, 2), 10);
    c.fill((hair | head).grown(kOut), pal::outline);
    c.fill(head, pal::skin);
    c.shade(head, pal::skin, Toon{.shade = 6, .highlight = 0});
    // hair: everything of the hair circle that is not face, with a fringe flick over the brow
    Shape fringe = ellipse(hc + V(16, -14), V(18, 8)).rotated(-18, hc + V(16, -14));
    Shape locks = (hair - face) | (fringe & hair.grown(1));
    c.fill(locks, pal::hair);
    c.fill(locks - locks.moved(-3, -5), darken(pal::hair, 0.28f));
    c.fill(ellipse(hc + V(-4, -30), V(11, 4)).rotated(-10, hc + V(-4, -30)), lighten(pal::hair, 0.35f));
    c.fill(locks.ring(2.2f) & face.grown(1.1f) & head, pal::outline);
    // ear
    c.toon(ellipse(hc + V(-11, 8), V(7, 9)), pal::skin, Toon{.outline = 3.2f, .shade = 2.5f, .highlight = 0});
    c.fill(ellipse(hc + V(-10, 9), V(3, 4.5f)), pal::skin_shade);
    // eyes look right
    for (int i = 0; i < 2; ++i) {
      Vec2 e = hc + V(i ? 27.0f : 12.0f, 3);
      float w = i ? 4.3f : 4.8f;
      c.fill(ellipse(e, V(w, 6.4f)).grown(1.8f), pal::outline);
      c.fill(ellipse(e, V(w, 6.4f)), pal::eye_white);
      c.fill(ellipse(e + V(1.4f, 0.8f), V(w * 0.62f, 4.2f)), pal::ink);
      c.fill(circle(e + V(2.3f, -1.4f), 1.3f), pal::eye_white);
      c.fill(tapered(e + V(-4.5f, -10), e + V(4.5f, -11.5f), 3.4f, 2.4f), darken(pal::hair, 0.2f));
    }
    c.fill(ellipse(hc + V(8, 16), V(4.5f, 2.6f)), Color::hex(0xff9a8a, 190));
    // nose and a smile
    c.toon(ellipse(hc + V(34, 10), V(4.5f, 4)), pal::skin, Toon{.outline = 2.4f, .shade = 1.5f, .highlight = 0});
    std::vector<Vec2> sm;
    add_arc(sm, hc + V(22, 13), 7, 35, 145, 8);
    c.fill(polyline(sm, 3), pal::ink);
    add_sprite(lib, "hero.head", std::move(img), {48 / 100.0f, 50 / 100.0f}, kWorldPixelsPerUnit);
  }
  {  // torso (an undershirt; suits go over it), centre at (40, 40)
    Image img(80, 80);
    Canvas c(img, 1, {}, kOut);
    Shape t = torso_shape().moved(40, 40);
    c.toon(t, kShirt);
    c.fill(rect(R(14, 60, 52, 8), 2) & t, kBoot);
    add_sprite(lib, "hero.torso", std::move(img), {0.5f, 0.5f}, kWorldPixelsPerUnit);
  }
  {  // leg: hip at (14, 6), sole at y = 56
    Image img(44, 62);
    Canvas c(img, 1, {}, kOut);
    Shape leg = line(V(14, 8), V(14, 42), 17);
    c.toon(leg, kTrousers, Toon{.shade = 4, .highlight = 3});
    Shape boot = round_rect(R(5, 38, 33, 18), 8, 10, 5, 4);
    c.toon(boot, kBoot, Toon{.shade = 4, .highlight = 3});
    c.fill(rect(R(5, 52, 33, 4), 2), darken(kBoot, 0.35f));
    add_sprite(lib, "hero.leg", std::move(img), {14 / 44.0f, 6 / 62.0f}, kWorldPixelsPerUnit);
  }
  for (int back = 0; back < 2; ++back) {  // arms: shoulder at (10, 14), hand at (50, 14)
    Image img(66, 30);
    Canvas c(img, 1, {}, kOut);
    Color skin = back ? darken(pal::skin, 0.15f) : pal::skin;
    c.toon(line(V(10, 15), V(46, 15), 14), skin, Toon{.shade = 3, .highlight = 0});
    Shape sleeve = round_rect(R(2, 5, 22, 20), 9, 5, 5, 9);
    c.toon(sleeve, back ? darken(kShirt, 0.15f) : kShirt, Toon{.shade = 3, .highlight = 0});
    c.fill(rect(R(38, 8, 6, 14), 2), back ? darken(pal::leather, 0.15f) : pal::leather);  // wristband
    if (back) draw_hand(c, V(50, 15), 9.5f);
    add_sprite(lib, back ? "hero.arm.back" : "hero.arm", std::move(img), {10 / 66.0f, 15 / 30.0f}, kWorldPixelsPerUnit);
  }
  {
    Image img(28, 28);
    Canvas c(img, 1, {}, kOut);
    draw_hand(c, V(14, 14), 9.5f);
    add_sprite(lib, "hero.hand", std::move(img), {0.5f, 0.5f}, kWorldPixelsPerUnit);
  }
}

float tower_floor_top_value() { return 38.0f; }

void build_world_tower(core::SpriteLibrary& lib) {
  // 300 x 620 units: the wall top is at y = 20 (the pivot), the rest goes down off screen.
  const int W = 300, H = 640;
  const float top = 20;
  Image img(W, H);
  Canvas c(img, 1, {}, 5);
  core::Random rng = rng_for("world.tower");
  Shape wall = polygon({V(44, top), V(256, top), V(272, H - 2.0f), V(28, H - 2.0f)});
  c.fill(wall.grown(5), pal::outline);
  c.fill(wall, pal::stone);
  // bricks in staggered rows, each its own rounded stone with a tone
  for (int row = 0; row < 22; ++row) {
    float y = top + 8 + row * 28.0f;
    float x = 30 + (row % 2) * 24.0f - 8;
    while (x < 270) {
      float w = rng.range(38.0f, 56.0f);
      Shape b = rect(R(x + 2, y + 2, w - 4, 24), 7) & wall.grown(-3);
      Color tone = mix(pal::stone, rng.value() < 0.5f ? pal::stone_light : pal::stone_dark, rng.range(0.1f, 0.45f));
      c.fill(b, tone);
      c.fill(b - b.moved(0, -4), darken(tone, 0.25f));
      c.fill(b - b.moved(0, 3), lighten(tone, 0.25f));
      x += w;
    }
  }
  // moss tufts and a window slit
  for (int i = 0; i < 6; ++i) {
    Vec2 p{rng.range(50.0f, 250.0f), rng.range(120.0f, 600.0f)};
    c.fill(ellipse(p, V(rng.range(10.0f, 18.0f), 6)) & wall, Color::hex(0x6fae52));
  }
  Shape slit = rect(R(136, 190, 28, 70), 14);
  c.toon(slit, Color::hex(0x3a2f4e), Toon{.outline = 5, .shade = 0, .highlight = 0});
  c.fill(rect(R(141, 196, 18, 10), 5), Color::hex(0x5a4a70));
  // the shade side of the round tower
  c.fill(wall & rect(R(220, 0, 80, H), 0), darken(pal::stone, 0.3f), 0.5f);
  c.fill(wall & rect(R(40, 0, 30, H), 0), lighten(pal::stone, 0.3f), 0.35f);
  // battlements below the floor
  for (int i = 0; i < 5; ++i) {
    Shape m = rect(R(38 + i * 46.0f, top - 18, 34, 34), 6);
    c.toon(m, pal::stone_light, Toon{.outline = 5, .shade = 6, .highlight = 5});
  }
  add_sprite(lib, "world.tower", std::move(img), {0.5f, (top - 18) / H}, kWorldPixelsPerUnit);

  // floor: a wooden platform resting on the battlements; its pivot (bottom of the beam) goes on
  // the tower pivot and the plank top is tower_floor_top() above it
  const int FW = 320, FH = 50;
  Image fimg(FW, FH);
  Canvas f(fimg, 1, {}, 5);
  Shape beam = rect(R(12, 12, FW - 24, 28), 10);
  Shape planks = rect(R(6, 8, FW - 12, 22), 8);
  f.toon(beam, pal::wood_dark, Toon{.shade = 6, .highlight = 0});
  f.toon(planks, pal::wood, Toon{.shade = 5, .highlight = 5});
  for (int i = 1; i < 6; ++i) f.fill(rect(R(6 + i * 51.0f, 12, 3, 16), 1.5f), darken(pal::wood, 0.3f));
  for (int i = 0; i < 6; ++i) f.fill(circle(V(20 + i * 51.0f, 20), 2.5f), darken(pal::wood, 0.45f));
  for (int i = 0; i < 7; ++i) f.fill(circle(V(30 + i * 43.0f, 34), 2.5f), darken(pal::wood_dark, 0.45f));
  add_sprite(lib, "world.tower.floor", std::move(fimg), {0.5f, 44.0f / FH}, kWorldPixelsPerUnit);
}

}  // namespace assets::detail

namespace assets {
float tower_floor_top() { return detail::tower_floor_top_value(); }
}  // namespace assets
