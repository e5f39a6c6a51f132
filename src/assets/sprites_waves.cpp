// Birds, spiders and tanks (all facing left, towards the tower), the frost on a frozen one, the
// tower's lift and its drag control, and the pointing hand of the tower hint. World units at
// 1 px per unit unless said.
#include <cmath>

#include "assets/sprites_internal.h"

namespace assets::detail {
namespace {

using core::Image;
constexpr float kOut = 4.5f;

Shape rpoly(std::vector<Vec2> pts, float r) { return rounded_poly_shape(std::move(pts), r); }

void sparkle(Canvas& c, Vec2 p, float r, Color col) { c.fill(star(p, 4, r, r * 0.28f, 0, 0), col); }

// An angry cartoon eye looking left, its brow slanting down to the middle of the face.
void angry_eye(Canvas& c, Vec2 e, float r, Color iris, float brow_dir) {
  c.fill(circle(e, r).grown(2), pal::outline);
  c.fill(circle(e, r), pal::eye_white);
  c.fill(circle(e + V(-r * 0.35f, r * 0.1f), r * 0.55f), iris);
  c.fill(circle(e + V(-r * 0.45f, r * 0.1f), r * 0.28f), pal::ink);
  c.fill(circle(e + V(-r * 0.6f, -r * 0.2f), r * 0.16f), pal::eye_white);
  c.fill(tapered(e + V(-r * 1.1f, -r * (1.1f + 0.25f * brow_dir)), e + V(r * 1.0f, -r * (1.1f - 0.35f * brow_dir)), 4.5f, 3),
         pal::ink);
}

// ---------------------------------------------------------------- bird

const Color kFeather = Color::hex(0x5a4ab0);
const Color kFeatherLight = Color::hex(0x8a78e0);
const Color kBelly = Color::hex(0xf2d6a0);
const Color kBeak = Color::hex(0xffa62a);

// The wing from its root at the shoulder, raised by `lift` (-1 down .. 1 up).
Shape wing(Vec2 root, float lift, bool far) {
  float span = far ? 46.0f : 58.0f;
  float ang = -lift * 62.0f;  // screen degrees: negative is up
  Vec2 d = core::rotate(V(1, 0), ang);
  Vec2 n{-d.y, d.x};
  Vec2 tip = root + d * span + V(0, 6);
  std::vector<Vec2> pts = {root + n * 12};
  add_quad(pts, root + n * 12, root + d * (span * 0.6f) + n * 20, tip, 8);
  // three feather tips along the trailing edge
  for (int i = 1; i <= 3; ++i) {
    Vec2 p = tip - d * (span * 0.22f * i) - n * (4 + i * 3.0f);
    pts.push_back(p + n * 6);
    pts.push_back(p);
  }
  pts.push_back(root - n * 10);
  return rpoly(pts, 4);
}

void draw_bird(Canvas& c, float lift) {
  const Vec2 body_c = V(8, 6);
  Shape far_wing = wing(V(14, -4), lift * 0.9f, true).mirrored_x(14).moved(-4, 0);
  c.toon(far_wing, darken(kFeather, 0.2f), Toon{.outline = kOut, .shade = 4, .highlight = 0});
  // tail feathers behind, to the right
  Shape tail = rpoly({V(36, 0), V(66, -14), V(70, -2), V(62, 6), V(70, 14), V(58, 20), V(36, 16)}, 4);
  c.toon(tail, kFeather, Toon{.outline = kOut, .shade = 4, .highlight = 0});
  Shape body = ellipse(body_c, V(40, 32));
  Shape head = circle(V(-22, -14), 24);
  Shape all = smooth_union(body, head, 8);
  c.toon(all, kFeather, Toon{.outline = kOut, .shade = 8, .highlight = 6});
  c.fill(ellipse(V(-2, 20), V(24, 15)) & all.grown(-3), kBelly);
  // crest
  Shape crest = tapered(V(-22, -34), V(-8, -52), 9, 3) | tapered(V(-16, -34), V(2, -46), 7, 2.5f);
  c.toon(crest, kFeatherLight, Toon{.outline = 3.5f, .shade = 2, .highlight = 0});
  // beak: open a little, pointing left
  Shape top = rpoly({V(-40, -20), V(-66, -12), V(-40, -8)}, 2.5f);
  Shape low = rpoly({V(-40, -7), V(-58, -2), V(-40, 0)}, 2);
  c.toon(low, darken(kBeak, 0.15f), Toon{.outline = 3.5f, .shade = 2, .highlight = 0});
  c.toon(top, kBeak, Toon{.outline = 3.5f, .shade = 2, .highlight = 2});
  angry_eye(c, V(-26, -20), 8.5f, Color::hex(0xe8453c), 1);
  // feet tucked under
  for (float x : {-2.0f, 14.0f}) c.fill(line(V(x, 36), V(x - 6, 44), 5).grown(1.5f), pal::outline), c.fill(line(V(x, 36), V(x - 6, 44), 5), kBeak);
  Shape near_wing = wing(V(10, 0), lift, false);
  c.toon(near_wing, kFeatherLight, Toon{.outline = kOut, .shade = 5, .highlight = 4});
}

// ---------------------------------------------------------------- spider

const Color kSpider = Color::hex(0x3e3450);
const Color kSpiderMark = Color::hex(0xe8453c);

// Eight legs, four a side; `bend` lifts the knees (crouch), `trail` sweeps them back (leap).
void draw_spider(Canvas& c, float bend, float trail, float drop) {
  const Vec2 body = V(14, drop);
  const Vec2 head = V(-24, 6 + drop * 0.6f);
  Toon leg_t{.outline = 3.5f, .shade = 0, .highlight = 0};
  for (int side = 0; side < 2; ++side) {
    for (int i = 0; i < 4; ++i) {
      float s = side ? 1.0f : -1.0f;  // 1: right (behind), -1: left (front)
      Vec2 hip = V(-10 + i * 7.0f, 8 + drop * 0.8f);
      float spread = (i - 1.5f) * 0.5f;
      Vec2 knee = hip + V(s * (26 + 10 * std::fabs(spread)) + trail * 26, -30 - 22 * bend + 8 * trail);
      Vec2 foot = hip + V(s * (44 + 14 * std::fabs(spread)) + trail * 52 + spread * 12, 30 - 10 * bend - 24 * trail);
      Color col = side ? kSpider : lighten(kSpider, 0.22f);
      Shape l = tapered(hip, knee, 8, 6.5f) | tapered(knee, foot, 6.5f, 3.5f);
      c.toon(l, col, leg_t);
      c.fill(circle(knee, 3.5f), lighten(col, 0.3f));
    }
  }
  Shape abdomen = ellipse(body + V(18, -4), V(34, 28)).rotated(-12, body);
  c.toon(abdomen, kSpider, Toon{.outline = kOut, .shade = 7, .highlight = 6});
  // an hourglass mark on the back
  c.fill(rpoly({body + V(8, -22), body + V(28, -22), body + V(18, -8), body + V(28, 6), body + V(8, 6), body + V(18, -8)}, 2) &
             abdomen.grown(-4),
         kSpiderMark);
  Shape h = circle(head, 20);
  c.toon(h, lighten(kSpider, 0.12f), Toon{.outline = kOut, .shade = 5, .highlight = 4});
  // fangs
  for (float x : {-34.0f, -24.0f}) {
    Shape f = tapered(head + V(x + 24, 14), head + V(x + 22, 28), 5, 1.5f);
    c.toon(f, Color::hex(0xf4efe6), Toon{.outline = 2.5f, .shade = 0, .highlight = 0});
  }
  // a row of glowing eyes
  for (auto [p, r] : {std::pair{V(-12, -2), 6.0f}, {V(-2, -4), 5.0f}, {V(-17, -10), 3.5f}, {V(-6, -12), 3.0f}}) {
    Vec2 e = head + p;
    c.fill(circle(e, r).grown(1.5f), pal::outline);
    c.fill(circle(e, r), Color::hex(0xff5a4a));
    c.fill(circle(e + V(-r * 0.35f, -r * 0.35f), r * 0.35f), Color::hex(0xffe0c0));
  }
  c.fill(tapered(head + V(-20, -16), head + V(-2, -22), 4, 3), pal::ink);
}

// ---------------------------------------------------------------- tank

const Color kArmour = Color::hex(0x6b8a3a);
const Color kArmourDark = Color::hex(0x4a6428);
const Color kIron = Color::hex(0x5d6a80);

void draw_tread(Canvas& c, float phase) {
  Shape belt = rect(R(-124, -26, 248, 52), 26);
  c.toon(belt, Color::hex(0x3a3446), Toon{.outline = kOut, .shade = 5, .highlight = 3});
  // tread plates slide along the belt as it turns
  Shape inside = rect(R(-120, -22, 240, 44), 22);
  for (int i = -8; i <= 8; ++i) {
    float x = i * 16.0f + phase * 16.0f;
    c.fill(rect(R(x - 4, -26, 8, 6), 2) & belt, Color::hex(0x6a6478));
    c.fill(rect(R(x - 4, 20, 8, 6), 2) & belt, Color::hex(0x6a6478));
  }
  for (int i = 0; i < 5; ++i) {
    Vec2 w = V(-96 + i * 48.0f, 0);
    c.toon(circle(w, 17) & inside, pal::steel, Toon{.outline = 3.5f, .shade = 3, .highlight = 3});
    c.fill(circle(w, 6), pal::steel_dark);
    // a spoke that turns with the phase
    Vec2 d = core::rotate(V(11, 0), phase * 90.0f + i * 30.0f);
    c.fill(line(w - d, w + d, 3.5f), pal::steel_dark);
  }
}

void draw_hull(Canvas& c) {
  // the hull with a sloped front, a hatch and rivets; pivot at the middle of its bottom edge
  Shape hull = rpoly({V(-118, 0), V(-96, -58), V(100, -58), V(122, 0)}, 8);
  c.toon(hull, kArmour, Toon{.outline = kOut, .shade = 10, .highlight = 8});
  c.fill(rect(R(-90, -36, 180, 6), 3) & hull, kArmourDark);
  for (int i = 0; i < 8; ++i) c.fill(circle(V(-84 + i * 24.0f, -46), 3), darken(kArmour, 0.35f));
  // a skull emblem so it reads as an enemy at a glance
  Vec2 s = V(40, -24);
  c.toon(circle(s, 13) | rect(R(s.x - 8, s.y + 4, 16, 12), 3), Color::hex(0xf0e6cc), Toon{.outline = 3, .shade = 2, .highlight = 0});
  c.fill(circle(s + V(-5, -1), 3.5f) | circle(s + V(5, -1), 3.5f), pal::ink);
  // the turret with a short cannon pointing left
  Shape turret = rpoly({V(-56, -58), V(-40, -96), V(30, -96), V(44, -58)}, 10);
  Shape barrel = rect(R(-118, -86, 76, 16), 5);
  c.toon(barrel, kIron, Toon{.outline = kOut, .shade = 4, .highlight = 3});
  c.toon(rect(R(-126, -90, 16, 24), 4), darken(kIron, 0.1f), Toon{.outline = kOut, .shade = 3, .highlight = 2});
  c.toon(turret, kArmour, Toon{.outline = kOut, .shade = 8, .highlight = 7});
  c.toon(ellipse(V(-4, -98), V(22, 8)), kArmourDark, Toon{.outline = 3.5f, .shade = 2, .highlight = 2});
}

void draw_mast(Canvas& c, float h) {
  // a steel piston tube, drawn 100 long (pivot at the bottom) and stretched to the ram's height
  Shape tube = rect(R(-14, -h, 28, h), 6);
  c.toon(tube, pal::steel, Toon{.outline = kOut, .shade = 0, .highlight = 0});
  c.fill(rect(R(-14, -h, 9, h), 3) & tube, lighten(pal::steel, 0.3f));
  c.fill(rect(R(6, -h, 8, h), 3) & tube, darken(pal::steel, 0.3f));
}

void draw_ram(Canvas& c) {
  // the battering head the piston lifts to the hero's height: an iron cap with spikes and an
  // angry face, mounted on the piston top at the origin
  Shape arm = rect(R(-60, -12, 76, 24), 8);
  c.toon(arm, kArmourDark, Toon{.outline = kOut, .shade = 4, .highlight = 3});
  Shape head = rpoly({V(-70, -34), V(-40, -40), V(-40, 40), V(-70, 34), V(-96, 14), V(-96, -14)}, 10);
  Shape spikes;
  for (float y : {-22.0f, 0.0f, 22.0f}) spikes = spikes | rpoly({V(-94, y - 9), V(-122, y), V(-94, y + 9)}, 2);
  c.toon(spikes, pal::silver, Toon{.outline = 3.5f, .shade = 3, .highlight = 2});
  c.toon(head, kIron, Toon{.outline = kOut, .shade = 8, .highlight = 7});
  angry_eye(c, V(-66, -10), 8, Color::hex(0xffb020), 1);
  c.fill(rect(R(-84, 14, 30, 6), 3), pal::ink);
  c.toon(circle(V(0, 0), 16), pal::steel, Toon{.outline = kOut, .shade = 3, .highlight = 3});
  c.fill(circle(V(0, 0), 5), pal::steel_dark);
}

// ---------------------------------------------------------------- frost, tower and hand

void draw_frost(Canvas& c, core::Random& rng) {
  Color ice = Color::hex(0x9fdcff), light = Color::hex(0xe0f6ff);
  for (int i = 0; i < 7; ++i) {
    Vec2 p = V(rng.range(-40.0f, 40.0f), rng.range(-30.0f, 30.0f));
    float r = rng.range(12.0f, 20.0f);
    Shape crystal = star(p, 6, r, r * 0.35f, 1.5f, rng.range(0.0f, 60.0f));
    c.fill(crystal.grown(2.5f), Color::hex(0x2a4a78), 0.8f);
    c.fill(crystal, ice, 0.85f);
    c.fill(circle(p, r * 0.25f), light);
  }
  sparkle(c, V(-30, -30), 9, light);
  sparkle(c, V(34, 20), 7, light);
}

void draw_lift(Canvas& c, int w, int h) {
  // a narrower stone column with a wooden brace, its top under the floor's beam
  Shape col = rect(R(-w * 0.5f, 0, float(w), float(h)), 6);
  c.fill(col.grown(5), pal::outline);
  c.fill(col, darken(pal::stone, 0.08f));
  core::Random rng = rng_for("world.tower.lift");
  for (int row = 0; row * 26 < h; ++row) {
    float y = 4 + row * 26.0f;
    float x = -w * 0.5f + (row % 2) * 20.0f - 10;
    while (x < w * 0.5f) {
      float bw = rng.range(34.0f, 48.0f);
      Shape b = rect(R(x + 2, y + 2, bw - 4, 22), 6) & col.grown(-3);
      c.fill(b, mix(pal::stone, pal::stone_dark, rng.range(0.1f, 0.4f)));
      x += bw;
    }
  }
  c.fill(col & rect(R(w * 0.25f, 0, float(w), float(h)), 0), darken(pal::stone, 0.3f), 0.45f);
  for (int i = 0; i * 90 + 30 < h; ++i) {
    float y = 30 + i * 90.0f;
    Shape brace = line(V(-w * 0.5f + 8, y), V(w * 0.5f - 8, y + 60), 12) | line(V(w * 0.5f - 8, y), V(-w * 0.5f + 8, y + 60), 12);
    c.toon(brace & col, pal::wood, Toon{.outline = 3.5f, .shade = 3, .highlight = 2});
  }
}

void draw_updown(Canvas& c) {
  // two fat arrows, up and down, on a round plate: "this moves"
  Shape plate = rect(R(-40, -62, 80, 124), 36);
  c.toon(plate, Color::hex(0x3a2f4e), Toon{.outline = kOut, .shade = 0, .highlight = 0});
  c.fill(plate.grown(-5).ring(3), pal::gold_dark, 0.9f);
  for (float s : {-1.0f, 1.0f}) {
    Shape a = rpoly({V(0, s * 54), V(26, s * 22), V(10, s * 22), V(10, s * 6), V(-10, s * 6), V(-10, s * 22), V(-26, s * 22)}, 3);
    c.toon(a, pal::gold, Toon{.outline = 3.5f, .shade = 3, .highlight = 3});
  }
}

void draw_hand(Canvas& c) {
  // a gloved hand pointing down with its index finger; the fingertip is at the origin
  Color glove = pal::cloth_white;
  Shape finger = rect(R(-9, -56, 18, 56), 9);
  Shape palm = rect(R(-26, -96, 52, 50), 18);
  Shape thumb = tapered(V(22, -70), V(36, -48), 13, 10);
  Shape knuckles = circle(V(-16, -52), 10) | circle(V(-4, -50), 10) | circle(V(8, -52), 10);
  Shape cuff = rect(R(-30, -118, 60, 26), 8);
  Shape hand = finger | palm | thumb | knuckles;
  c.toon(cuff, pal::button_blue.face, Toon{.outline = kOut, .shade = 4, .highlight = 3});
  c.toon(hand, glove, Toon{.outline = kOut, .shade = 6, .highlight = 5});
  c.fill(line(V(-10, -60), V(-10, -70), 2.5f) | line(V(2, -58), V(2, -68), 2.5f), darken(glove, 0.3f));
}

}  // namespace

void build_waves(core::SpriteLibrary& lib) {
  // The bird, 150x120, pivot at the body's centre: four wing beats.
  const float lifts[4] = {1.0f, 0.3f, -0.8f, 0.2f};
  for (int i = 0; i < 4; ++i) {
    Image img(150, 130);
    Canvas c(img, 1, {78, 66}, kOut);
    draw_bird(c, lifts[i]);
    add_sprite(lib, "enemy.bird." + std::to_string(i), std::move(img), {78 / 150.0f, 66 / 130.0f}, kWorldPixelsPerUnit);
  }
  // The spider, 190x150, pivot at the top of its body where the thread holds it: hanging with
  // its legs spread, crouched before the leap, and leaping with its legs swept back.
  struct Pose {
    const char* name;
    float bend, trail, drop;
  };
  for (const Pose& p : {Pose{"hang", 0.0f, 0.0f, 0.0f}, Pose{"crouch", 1.0f, 0.0f, 16.0f}, Pose{"leap", -0.3f, 1.0f, 0.0f}}) {
    Image img(200, 150);
    Canvas c(img, 1, {96, 64}, kOut);
    draw_spider(c, p.bend, p.trail, p.drop);
    add_sprite(lib, std::string("enemy.spider.") + p.name, std::move(img), {124 / 200.0f, 40 / 150.0f}, kWorldPixelsPerUnit);
  }
  // The tank: treads (three frames), hull, piston and ram. Treads and hull pivot at the bottom
  // centre of their picture; the piston at its foot; the ram at its mount.
  for (int i = 0; i < 3; ++i) {
    Image img(260, 64);
    Canvas c(img, 1, {130, 32}, kOut);
    draw_tread(c, float(i) / 3.0f);
    add_sprite(lib, "enemy.tank.tread." + std::to_string(i), std::move(img), {0.5f, 0.5f}, kWorldPixelsPerUnit);
  }
  {
    Image img(260, 120);
    Canvas c(img, 1, {134, 114}, kOut);
    draw_hull(c);
    add_sprite(lib, "enemy.tank.hull", std::move(img), {134 / 260.0f, 114 / 120.0f}, kWorldPixelsPerUnit);
  }
  {
    Image img(40, 104);
    Canvas c(img, 1, {20, 102}, kOut);
    draw_mast(c, 98);
    add_sprite(lib, "enemy.tank.mast", std::move(img), {0.5f, 102 / 104.0f}, kWorldPixelsPerUnit);
  }
  {
    Image img(150, 90);
    Canvas c(img, 1, {128, 45}, kOut);
    draw_ram(c);
    add_sprite(lib, "enemy.tank.ram", std::move(img), {128 / 150.0f, 0.5f}, kWorldPixelsPerUnit);
  }
  {  // frost crystals over a frozen bird or tank part, 110x90, pivot centre
    Image img(110, 90);
    Canvas c(img, 1, {55, 45}, 3);
    auto rng = rng_for("fx.frost");
    draw_frost(c, rng);
    add_sprite(lib, "fx.frost", std::move(img), {0.5f, 0.5f}, kWorldPixelsPerUnit);
  }
  {  // the tower's lift: 200 wide, 300 long, pivot at the top centre (under the floor)
    const int W = 200, H = 300;
    Image img(W + 12, H + 8);
    Canvas c(img, 1, {W * 0.5f + 6, 2}, 5);
    draw_lift(c, W, H);
    add_sprite(lib, "world.tower.lift", std::move(img), {0.5f, 2.0f / (H + 8)}, kWorldPixelsPerUnit);
  }
  {  // the drag control on the tower's face, 90x134, pivot centre
    Image img(90, 134);
    Canvas c(img, 1, {45, 67}, kOut);
    draw_updown(c);
    add_sprite(lib, "world.tower.updown", std::move(img), {0.5f, 0.5f}, kWorldPixelsPerUnit);
  }
  {  // the pointing hand, 84x126, pivot at the fingertip
    Image img(84, 126);
    Canvas c(img, 1, {38, 122}, kOut);
    draw_hand(c);
    add_sprite(lib, "fx.hand", std::move(img), {38 / 84.0f, 122 / 126.0f}, kWorldPixelsPerUnit);
  }
}

}  // namespace assets::detail
