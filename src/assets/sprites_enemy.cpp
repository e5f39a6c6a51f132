// The foot soldier: body parts facing left (towards the tower), his five weapons, their thrown
// pictures and the pieces they break into. World units at 1 px per unit; see soldier_layout()
// for where the parts go.
#include <cmath>

#include "assets/sprites_internal.h"

namespace assets::detail {

void build_enemy_fx(core::SpriteLibrary& lib);  // sprites_enemy_fx.cpp

namespace {

using core::Image;
constexpr float kOut = 4.5f;  // as the hero: 3 canvas units at rest

const Color kSkin = Color::hex(0xf2c08e);
const Color kHelmet = Color::hex(0xaab6c8);
const Color kCrest = Color::hex(0xe8453c);
const Color kMail = Color::hex(0x8a95a8);
const Color kTrousers = Color::hex(0x4e4260);
const Color kBoot = Color::hex(0x6a4028);
const Color kGlove = Color::hex(0x9a6232);
const Color kBomb = Color::hex(0x3e3a58);

// Tabard colours: the plain body, then one per weapon kind so a glance tells what is coming.
const Color kUniform = Color::hex(0xb23a48);
const Color kUniforms[5] = {Color::hex(0xe0603a), Color::hex(0x7d9a3a), Color::hex(0x3f74d0),
                            Color::hex(0x8a52c0), Color::hex(0x2a9a86)};

Shape rpoly(std::vector<Vec2> pts, float r) { return rounded_poly_shape(std::move(pts), r); }

void sparkle(Canvas& c, Vec2 p, float r, Color col) { c.fill(star(p, 4, r, r * 0.28f, 0, 0), col); }

// The arm points up and forward at rest: 160 degrees, y up.
const Vec2 kArmDir{-0.9397f, -0.3420f};  // screen (y down)
constexpr float kArmReach = 44;          // shoulder to grip

// ---------------------------------------------------------------- head

}  // namespace

// Head centre at the canvas origin, facing left. The soldier's own helmet unless the dress
// brings a hat.
void draw_head(Canvas& c, bool hurt, const HeadDress& d) {
  const Color skin = d.skin, hair = d.hair;
  const Vec2 o{0, 0};
  Shape head = circle(o, 31);
  // The helmet sits back on the head; hurt, it is knocked askew.
  float tilt = hurt ? 12.0f : 0.0f;
  Shape dome = circle(V(2, -6), 34) & rect(R(-40, -50, 80, 40), 0);
  Shape brim = rpoly({V(-42, -15), V(38, -13), V(36, -6), V(-40, -7)}, 3.5f);
  Shape crest = ellipse(V(6, -38), V(22, 12)) & rect(R(-20, -60, 50, 24), 0);
  dome = dome.rotated(tilt, V(6, -8));
  brim = brim.rotated(tilt, V(6, -8));
  crest = crest.rotated(tilt, V(6, -8));

  if (d.hat_back) {
    d.hat_back(c, tilt);
  } else if (!d.hat) {
    c.toon(crest, kCrest, Toon{.outline = kOut, .shade = 3, .highlight = 3});
    for (int i = 0; i < 4; ++i) {
      Vec2 a = V(-8 + i * 8.0f, -46), b = V(-6 + i * 8.0f, -40);
      c.fill(line(core::rotate(a - V(6, -8), -tilt) + V(6, -8), core::rotate(b - V(6, -8), -tilt) + V(6, -8), 2),
             darken(kCrest, 0.3f));
    }
  }
  c.toon(head, skin, Toon{.outline = kOut, .shade = 6, .highlight = 0});
  // ear on the back of the head
  c.toon(ellipse(V(12, 6), V(6.5f, 8.5f)), skin, Toon{.outline = 3.2f, .shade = 2.5f, .highlight = 0});
  c.fill(ellipse(V(12.5f, 7), V(2.8f, 4.2f)), darken(skin, 0.18f));
  // chin strap
  c.fill(line(V(6, -6), V(0, 28), 3.2f) & head, darken(pal::leather, 0.1f));

  if (!hurt) {
    for (int i = 0; i < 2; ++i) {  // eyes looking left, the far one narrower
      Vec2 e = V(i ? -26.0f : -11.0f, 2);
      float w = i ? 4.2f : 4.8f;
      c.fill(ellipse(e, V(w, 6)).grown(1.8f), pal::outline);
      c.fill(ellipse(e, V(w, 6)), pal::eye_white);
      c.fill(ellipse(e + V(-1.5f, 1), V(w * 0.62f, 4)), pal::ink);
      c.fill(circle(e + V(-2.4f, -1.2f), 1.3f), pal::eye_white);
    }
    // angry brows, low at the middle
    c.fill(tapered(V(-5, -9), V(-17, -4), 3.4f, 4.2f), hair);
    c.fill(tapered(V(-21, -4), V(-31, -8), 4.2f, 3.2f), hair);
    // frown
    std::vector<Vec2> fr;
    add_arc(fr, V(-17, 30), 7, 215, 325, 8);
    c.fill(polyline(fr, 3), pal::ink);
  } else {
    // eyes squeezed shut, brows up, mouth open in a yelp
    c.fill(polyline({V(-6, -2), V(-13, 2), V(-6, 6)}, 3), pal::ink);
    c.fill(polyline({V(-31, -2), V(-24, 2), V(-31, 6)}, 3), pal::ink);
    c.fill(tapered(V(-5, -10), V(-16, -7), 3.2f, 3.8f), hair);
    c.fill(tapered(V(-22, -7), V(-31, -11), 3.8f, 3.0f), hair);
    Shape mouth = ellipse(V(-17, 24), V(7, 6));
    c.fill(mouth.grown(1.8f), pal::outline);
    c.fill(mouth, Color::hex(0x7a2a3a));
    c.fill(ellipse(V(-16, 28), V(4.5f, 2.5f)) & mouth, Color::hex(0xf07a86));
    // wince lines by the eye and a drop of sweat
    c.fill(line(V(-36, -4), V(-40, -7), 2) | line(V(-36, 6), V(-40, 9), 2), pal::ink);
    std::vector<Vec2> drop = {V(26, -16)};
    add_quad(drop, V(26, -16), V(34, -6), V(30, -2), 5);
    add_arc(drop, V(26, -3), 4.2f, 20, 200, 8);
    c.toon(polygon(drop), Color::hex(0x8fd8ff), Toon{.outline = 2.5f, .shade = 1.5f, .highlight = 0});
  }
  // nose and moustache sit over everything in the face
  c.toon(ellipse(V(-33, 10), V(6.5f, 5.5f)), skin, Toon{.outline = 3, .shade = 2, .highlight = 0});
  c.fill(circle(V(-35, 8), 1.6f), lighten(skin, 0.5f));
  Shape tache = ellipse(V(-27, 18), V(9, 4.5f)).rotated(14, V(-27, 18)) |
                ellipse(V(-13, 18), V(8, 4.2f)).rotated(-16, V(-13, 18));
  c.toon(tache, hair, Toon{.outline = 3, .shade = 2, .highlight = 1.5f});

  if (d.face) d.face(c, hurt);
  if (d.hat) {
    d.hat(c, tilt);
    return;
  }
  Toon steel{.outline = kOut, .shade = 6, .highlight = 5};
  c.toon(dome, kHelmet, steel);
  c.fill(ellipse(V(-12, -28), V(8, 3.5f)).rotated(-30 + tilt, V(-12, -28)), lighten(kHelmet, 0.6f));
  c.toon(brim, lighten(kHelmet, 0.08f), Toon{.outline = 3.5f, .shade = 2.5f, .highlight = 2});
  for (float x : {-28.0f, -8.0f, 12.0f, 28.0f}) {
    Vec2 p = core::rotate(V(x, -10.5f) - V(6, -8), -tilt) + V(6, -8);
    c.fill(circle(p, 1.8f), darken(kHelmet, 0.35f));
  }
}

// ---------------------------------------------------------------- body parts

// Torso centre at the canvas origin, shoulders at y = -30, hips at y = +30.
void draw_body(Canvas& c, Color uni) {
  Shape mail = rpoly({V(-27, -30), V(26, -30), V(25, 34), V(-26, 34)}, 10);
  c.toon(mail, kMail, Toon{.shade = 5, .highlight = 4});
  // rings of the mail along the hem and the shoulders
  for (int i = 0; i < 9; ++i) {
    float x = -22 + i * 5.5f;
    c.fill((circle(V(x, 31), 3).ring(1.3f) | circle(V(x + 2.75f, -26), 3).ring(1.3f)) & mail, darken(kMail, 0.25f));
  }
  std::vector<Vec2> tab = {V(-19, -30), V(-6, -30), V(-1, -20), V(4, -30), V(18, -30), V(21, 28),
                           V(14, 33),   V(8, 28),   V(1, 33),   V(-6, 28), V(-13, 33), V(-21, 28)};
  Shape tabard = rpoly(tab, 2);
  c.toon(tabard, uni, Toon{.outline = 3.5f, .shade = 6, .highlight = 5});
  // a gold trim down the middle and a round badge on the chest
  c.fill(rect(R(-2.5f, -16, 5, 30), 2) & tabard, darken(uni, 0.22f));
  Shape badge = circle(V(-2, -8), 8);
  c.toon(badge, pal::gold, Toon{.outline = 3, .shade = 2, .highlight = 0});
  c.fill(star(V(-2, -8), 4, 5.5f, 2, 0, 0), pal::gold_dark);
  Shape belt = rect(R(-27, 10, 53, 9), 2) & mail.grown(0.5f);
  c.toon(belt, pal::leather, Toon{.outline = 3, .shade = 2, .highlight = 0});
  Shape buckle = rect(R(-19, 8.5f, 11, 12), 3);
  c.toon(buckle, pal::gold, Toon{.outline = 2.5f, .shade = 1.5f, .highlight = 0});
  c.fill(rect(R(-16, 12, 5, 5), 1.5f), pal::leather);
}

namespace {

void draw_glove(Canvas& c, Vec2 p, float r, Color col) {
  c.toon(circle(p, r), col, Toon{.outline = kOut, .shade = r * 0.4f, .highlight = 0});
  c.fill(line(p + V(r * 0.2f, -r * 0.55f), p + V(r * 0.2f, r * 0.2f), 2.2f), darken(col, 0.3f));
}

// The throwing arm from the shoulder (canvas origin) along kArmDir, without the fist.
void draw_arm(Canvas& c) {
  Vec2 d = kArmDir;
  c.toon(line(V(0, 0), d * 36, 14), kSkin, Toon{.shade = 3, .highlight = 0});
  c.toon(line(d * 31, d * 37, 16), kGlove, Toon{.outline = 3.5f, .shade = 3, .highlight = 0});  // cuff
  c.toon(line(V(0, 0), d * 10, 18), kMail, Toon{.shade = 3, .highlight = 3});                    // sleeve
  c.fill(circle(d * 10, 9).ring(1.4f) & line(V(0, 0), d * 10, 18), darken(kMail, 0.25f));
}

void draw_arm_back(Canvas& c) {  // pointing left from the shoulder, fist included
  Color skin = darken(kSkin, 0.15f), mail = darken(kMail, 0.15f), glove = darken(kGlove, 0.15f);
  c.toon(line(V(0, 0), V(-34, 0), 13), skin, Toon{.shade = 3, .highlight = 0});
  c.toon(line(V(-26, 0), V(-34, 0), 15), glove, Toon{.outline = 3.5f, .shade = 3, .highlight = 0});
  c.toon(line(V(0, 0), V(-11, 0), 20), mail, Toon{.shade = 3, .highlight = 0});
  draw_glove(c, V(-40, 0), 9, glove);
}

void draw_leg(Canvas& c) {  // hip at the origin, sole 48 below, toe to the left
  c.toon(line(V(0, 2), V(0, 34), 18), kTrousers, Toon{.shade = 4, .highlight = 3});
  Shape boot = round_rect(R(-20, 30, 32, 18), 10, 8, 4, 5);
  c.toon(boot, kBoot, Toon{.shade = 4, .highlight = 3});
  c.fill(rect(R(-20, 44, 32, 4), 2), darken(kBoot, 0.35f));
  c.fill(rect(R(-12, 30, 24, 5), 2) & boot, lighten(kBoot, 0.25f));  // cuff
}

// ---------------------------------------------------------------- weapons

// Every weapon points right with its grip at the canvas origin.
void draw_weapon(Canvas& c0, int k) {
  // The rock and the bomb sit ahead of the fist, so the hand holds their back.
  Canvas c = c0.sub(k == 1 ? V(13, 0) : k == 3 ? V(10, 0) : V(0, 0));
  auto T = [&](const Shape& s, Color col, Toon t = {}) { c.toon(s, col, t); };
  switch (k) {
    case 0: {  // spear: long shaft, leaf blade, red tassel under the head
      T(line(V(-30, 0), V(36, 0), 6.5f), pal::wood, Toon{.shade = 2, .highlight = 0});
      T(rect(R(-34, -4.5f, 7, 9), 2.5f), pal::steel_dark, Toon{.outline = 3, .shade = 0, .highlight = 0});
      Shape tassel = tapered(V(31, 3), V(24, 16), 6, 3) | tapered(V(33, 3), V(30, 17), 5, 3);
      T(tassel, pal::button_red.face, Toon{.outline = 3, .shade = 0, .highlight = 0});
      Shape blade = rpoly({V(34, 0), V(40, -9), V(56, 0), V(40, 9)}, 1.5f);
      T(blade, pal::silver, Toon{.outline = 4, .shade = 3, .highlight = 0});
      c.fill(line(V(38, 0), V(52, 0), 1.6f), lighten(pal::silver, 0.6f));
      T(rect(R(29, -4.5f, 6, 9), 2), pal::gold, Toon{.outline = 2.5f, .shade = 0, .highlight = 0});
      break;
    }
    case 1: {  // rock: a lumpy grey stone with a chip and a crack
      Shape rock = rpoly({V(-18, -9), V(-5, -21), V(14, -19), V(23, -3), V(17, 15), V(-2, 20), V(-19, 11)}, 7);
      T(rock, pal::stone, Toon{.shade = 7, .highlight = 0});
      c.fill(ellipse(V(-1, -12), V(11, 4.5f)).rotated(12, V(-1, -12)), pal::stone_light);
      c.fill(polyline({V(10, -5), V(5, 3), V(11, 9)}, 2.4f), pal::stone_dark);
      c.fill(circle(V(-9, 7), 2.8f) | circle(V(15, 9), 2), pal::stone_dark);
      c.fill(ellipse(V(4, 12), V(6, 3)) & rock, Color::hex(0x7fae5a));  // a bit of moss
      break;
    }
    case 2: {  // throwing axe: short handle, a wide crescent blade at the far end
      T(line(V(-14, 0), V(38, 0), 7.5f), pal::wood, Toon{.shade = 2, .highlight = 0});
      T(rect(R(-17, -4.5f, 7, 9), 2.5f), pal::leather, Toon{.outline = 3, .shade = 0, .highlight = 0});
      std::vector<Vec2> b = {V(23, -4), V(9, -31)};
      add_quad(b, V(9, -31), V(31, -47), V(53, -31), 12);
      b.push_back(V(37, -4));
      Shape blade = rpoly(b, 2);
      T(blade, pal::silver, Toon{.shade = 5, .highlight = 0});
      std::vector<Vec2> edge;
      add_quad(edge, V(12, -30), V(31, -44), V(50, -30), 12);
      c.fill(polyline(edge, 3), lighten(pal::silver, 0.6f));
      T(rpoly({V(27, 4), V(34, 4), V(35, 12), V(26, 12)}, 2), pal::steel, Toon{.outline = 3, .shade = 0, .highlight = 0});
      T(rect(R(21, -6, 16, 12), 3), pal::steel_dark, Toon{.outline = 3, .shade = 0, .highlight = 0});
      c.fill(circle(V(29, 0), 2), pal::steel);
      break;
    }
    case 3: {  // bomb: dark iron ball, a cap, a curling fuse with a spark
      std::vector<Vec2> fuse = {V(13, -13)};
      add_quad(fuse, V(13, -13), V(16, -26), V(26, -28), 8);
      c.fill(polyline(fuse, 3.2f).grown(2.2f), pal::outline);
      c.fill(polyline(fuse, 3.2f), Color::hex(0xd9b07a));
      T(circle(V(0, 0), 18), kBomb, Toon{.shade = 6, .highlight = 5, .light_amount = 0.5f});
      c.fill(ellipse(V(-7, -8), V(5, 3)).rotated(-35, V(-7, -8)), lighten(kBomb, 0.75f));
      T(rect(R(-5, -5, 10, 10), 2).rotated(-45).moved(11, -11), pal::steel, Toon{.outline = 3, .shade = 1.5f, .highlight = 0});
      c.glow(V(27, -29), 12, pal::bar_yellow, 0.7f);
      T(star(V(27, -29), 6, 8, 3.5f, 0.8f, -90), Color::hex(0xff9a2a), Toon{.outline = 2.5f, .shade = 0, .highlight = 0});
      c.fill(circle(V(27, -29), 2.4f), pal::gold_light);
      break;
    }
    default: {  // dagger: wrapped grip, cross guard, a leaf-shaped blade with a light fuller
      T(line(V(-12, 0), V(8, 0), 8), pal::leather, Toon{.shade = 2, .highlight = 0});
      for (int i = 0; i < 3; ++i) c.fill(line(V(-8 + i * 5.0f, -3.5f), V(-6 + i * 5.0f, 3.5f), 1.6f), darken(pal::leather, 0.3f));
      T(circle(V(-15, 0), 4.5f), pal::gold, Toon{.outline = 3, .shade = 1.5f, .highlight = 0});
      Shape blade = rpoly({V(11, -6), V(36, -5), V(48, 0), V(36, 5), V(11, 6)}, 1.5f);
      T(blade, pal::silver, Toon{.outline = 4, .shade = 3, .highlight = 0});
      c.fill(line(V(14, -0.5f), V(36, -0.5f), 2.2f), lighten(pal::silver, 0.6f));
      T(rect(R(7, -10, 6, 20), 2.5f), pal::gold, Toon{.outline = 3, .shade = 2, .highlight = 0});
      break;
    }
  }
}

struct WeaponBox {
  int w, h;
  Vec2 grip;    // pixel of the grip
  Vec2 centre;  // middle of the picture relative to the grip (where a thrown one spins)
};
const WeaponBox kWeaponBox[5] = {
    {100, 36, {40, 14}, {11, 0}},   // spear, 90 long
    {56, 50, {14, 25}, {13, 0}},    // rock, 44 across
    {80, 70, {22, 54}, {18, -14}},  // axe, 70 long
    {64, 68, {14, 42}, {15, -6}},   // bomb with its fuse
    {72, 28, {24, 14}, {16, 0}},    // dagger, 68 long
};

// Streaks behind a thrown weapon (pointing right, centre at the origin).
void throw_streaks(Canvas& c, int k) {
  Color col = lighten(pal::cloth_white, 0.2f);
  float x0 = k == 0 ? -60.0f : k == 4 ? -42.0f : -34.0f;
  for (float y : {-9.0f, 0.0f, 9.0f}) {
    if (k == 0 && y == 0) continue;  // the shaft is there
    float shorten = std::fabs(y) * 1.2f;
    c.fill(tapered(V(x0 + shorten - 14, y), V(x0 + 4, y), 1.5f, 4.5f), col, 0.7f);
  }
  if (k == 2 || k == 4) {  // a spin arc
    std::vector<Vec2> arc;
    add_arc(arc, V(0, 0), k == 2 ? 30.0f : 26.0f, 120, 240, 10);
    c.fill(polyline(arc, 2.5f), col, 0.6f);
  }
  if (k == 3) {
    for (Vec2 p : {V(-22, -26), V(-34, -18), V(-44, -28)}) sparkle(c, p, 4.5f, pal::gold_light);
  }
}

// ---------------------------------------------------------------- shatter pieces

// Piece n (0..2) of weapon k, centred on the canvas origin, 15-35 units.
void draw_shard(Canvas& c, int k, int n, core::Random& rng) {
  auto T = [&](const Shape& s, Color col, float out = 3.5f) { c.toon(s, col, Toon{.outline = out, .shade = 2.5f, .highlight = 0}); };
  switch (k) {
    case 0:
      if (n == 0) {  // the blade with a snapped stub of shaft
        T(polygon({V(-14, -3), V(-4, -3.5f), V(-4, 3.5f), V(-12, 3), V(-10, 0.5f)}), pal::wood);
        T(rpoly({V(-5, 0), V(1, -8), V(15, 0), V(1, 8)}, 1.5f), pal::silver, 4);
        c.fill(line(V(0, 0), V(11, 0), 1.6f), lighten(pal::silver, 0.6f));
      } else if (n == 1) {  // a length of shaft, splintered at both ends
        T(polygon({V(-14, -1), V(-11, -4), V(-8, -2.5f), V(10, -4.5f), V(12, -2), V(15, -4), V(13, 1), V(11, 3.5f),
                   V(-9, 4.5f), V(-12, 2.5f), V(-15, 3)})
              .rotated(-20),
          pal::wood);
      } else {  // the butt with the tassel
        T(polygon({V(-12, -3.5f), V(6, -3.5f), V(8, -1), V(11, -3), V(9, 3.5f), V(-12, 3.5f)}), pal::wood);
        T(rect(R(-15, -4.5f, 6, 9), 2.5f), pal::steel_dark, 3);
        T(tapered(V(2, 3), V(-4, 14), 6, 3), pal::button_red.face, 3);
      }
      break;
    case 1: {  // three stones of the rock, different sizes
      float r = n == 0 ? 13.0f : n == 1 ? 10.0f : 8.0f;
      std::vector<Vec2> pts;
      float a0 = rng.range(0.0f, 360.0f);
      for (int i = 0; i < 6; ++i) {
        float a = (a0 + 60.0f * i) * core::kDeg2Rad;
        pts.push_back(V(std::cos(a), std::sin(a)) * (r * rng.range(0.7f, 1.1f)));
      }
      c.toon(rpoly(pts, r * 0.25f), pal::stone, Toon{.outline = 3.5f, .shade = r * 0.3f, .highlight = r * 0.2f});
      c.fill(circle(V(r * 0.25f, r * 0.2f), r * 0.15f), pal::stone_dark);
      break;
    }
    case 2:
      if (n == 0) {  // the crescent edge
        std::vector<Vec2> b = {V(-15, 6)};
        add_quad(b, V(-15, 6), V(0, -6), V(15, 6), 8);
        b.push_back(V(8, 10));
        b.push_back(V(2, 6));
        b.push_back(V(-4, 10));
        T(rpoly(b, 1.5f), pal::silver, 4);
        std::vector<Vec2> e;
        add_quad(e, V(-12, 5), V(0, -4), V(12, 5), 8);
        c.fill(polyline(e, 2.5f), lighten(pal::silver, 0.6f));
      } else if (n == 1) {  // a chip of blade and the eye block
        T(polygon({V(-10, -8), V(6, -10), V(11, 4), V(-2, 10), V(-6, 2)}), pal::silver, 4);
        T(rect(R(-2, -4, 11, 9), 2.5f), pal::steel_dark, 3);
      } else {  // the handle, broken off
        T(polygon({V(-14, -3.5f), V(8, -3.5f), V(11, -1), V(14, -4), V(12, 3.5f), V(-14, 3.5f)}).rotated(25), pal::wood);
        T(rect(R(-17, -4.5f, 7, 9), 2.5f).rotated(25), pal::leather, 3);
      }
      break;
    case 3:
      if (n < 2) {  // curved pieces of the iron shell
        float s = n == 0 ? 1.0f : 0.8f;
        Shape shell = (circle(V(0, 6 * s), 16 * s) - circle(V(0, 12 * s), 13 * s)) & rect(R(-20, -14, 40, 22), 0);
        shell = shell.rotated(n == 0 ? -15.0f : 40.0f);
        c.toon(shell, kBomb, Toon{.outline = 3.5f, .shade = 0, .highlight = 0, .light_amount = 0.5f});
        c.fill(ellipse(V(-4, -8 * s), V(4, 1.6f)).rotated(n == 0 ? -15.0f : 40.0f), lighten(kBomb, 0.7f));
      } else {  // the cap with a bit of fuse
        c.fill(polyline({V(0, -2), V(4, -10), V(10, -12)}, 3).grown(2), pal::outline);
        c.fill(polyline({V(0, -2), V(4, -10), V(10, -12)}, 3), Color::hex(0xd9b07a));
        T(rect(R(-6, -3, 12, 10), 2.5f).rotated(-20), pal::steel, 3);
      }
      break;
    default:
      if (n == 0) {  // the tip of the blade
        T(polygon({V(-12, -5), V(2, -5), V(14, 0), V(2, 5), V(-12, 5), V(-9, 1), V(-13, -1)}), pal::silver, 4);
        c.fill(line(V(-8, -0.5f), V(4, -0.5f), 2), lighten(pal::silver, 0.6f));
      } else if (n == 1) {  // the guard with a stub of blade
        T(polygon({V(-2, -6), V(12, -5), V(9, -1), V(13, 2), V(10, 5.5f), V(-2, 6)}), pal::silver, 4);
        T(rect(R(-6, -10, 6, 20), 2.5f), pal::gold, 3);
      } else {  // the grip and pommel
        T(line(V(-8, 0), V(10, 0), 8).rotated(-30), pal::leather);
        T(circle(core::rotate(V(-12, 0), 30), 4.5f), pal::gold, 3);
      }
      break;
  }
}

}  // namespace

void build_enemy(core::SpriteLibrary& lib) {
  for (int hurt = 0; hurt < 2; ++hurt) {  // head, centre at (58, 62)
    Image img(112, 104);
    Canvas c(img, 1, {58, 62}, kOut);
    draw_head(c, hurt, HeadDress{});
    add_sprite(lib, hurt ? "enemy.soldier.head.hurt" : "enemy.soldier.head", std::move(img), {58 / 112.0f, 62 / 104.0f},
               kWorldPixelsPerUnit);
  }
  for (int v = -1; v < 5; ++v) {  // torso, centre at (40, 42)
    Image img(80, 86);
    Canvas c(img, 1, {40, 42}, kOut);
    draw_body(c, v < 0 ? kUniform : kUniforms[v]);
    std::string name = v < 0 ? "enemy.soldier.body" : "enemy.soldier.body." + std::to_string(v);
    add_sprite(lib, name, std::move(img), {0.5f, 42 / 86.0f}, kWorldPixelsPerUnit);
  }
  {  // leg: hip at (30, 6)
    Image img(48, 62);
    Canvas c(img, 1, {30, 6}, kOut);
    draw_leg(c);
    add_sprite(lib, "enemy.soldier.leg", std::move(img), {30 / 48.0f, 6 / 62.0f}, kWorldPixelsPerUnit);
  }
  {  // the throwing arm, shoulder at (54, 30)
    Image img(66, 44);
    Canvas c(img, 1, {54, 30}, kOut);
    draw_arm(c);
    add_sprite(lib, "enemy.soldier.arm", std::move(img), {54 / 66.0f, 30 / 44.0f}, kWorldPixelsPerUnit);
  }
  {  // the other arm, shoulder at (58, 16)
    Image img(70, 32);
    Canvas c(img, 1, {58, 16}, kOut);
    draw_arm_back(c);
    add_sprite(lib, "enemy.soldier.arm.back", std::move(img), {58 / 70.0f, 0.5f}, kWorldPixelsPerUnit);
  }
  {
    Image img(30, 30);
    Canvas c(img, 1, {15, 15}, kOut);
    draw_glove(c, V(0, 0), 9.5f, kGlove);
    add_sprite(lib, "enemy.soldier.hand", std::move(img), {0.5f, 0.5f}, kWorldPixelsPerUnit);
  }
  for (int k = 0; k < 5; ++k) {
    const WeaponBox& b = kWeaponBox[k];
    {
      Image img(b.w, b.h);
      Canvas c(img, 1, b.grip, kOut);
      draw_weapon(c, k);
      add_sprite(lib, "enemy.weapon." + std::to_string(k), std::move(img), {b.grip.x / b.w, b.grip.y / b.h},
                 kWorldPixelsPerUnit);
    }
    {  // in flight: the same weapon around its middle, streaks behind
      Image img(128, 72);
      Canvas c(img, 1, {64, 36}, kOut);
      throw_streaks(c, k);
      Canvas w = c.sub(V(0, 0) - b.centre);
      draw_weapon(w, k);
      add_sprite(lib, "enemy.throw." + std::to_string(k), std::move(img), {0.5f, 0.5f}, kWorldPixelsPerUnit);
    }
    for (int n = 0; n < 3; ++n) {
      std::string name = "enemy.shard." + std::to_string(k) + "." + std::to_string(n);
      auto rng = rng_for(name);
      Image img(40, 40);
      Canvas c(img, 1, {20, 20}, 3.5f);
      draw_shard(c, k, n, rng);
      add_sprite(lib, name, std::move(img), {0.5f, 0.5f}, kWorldPixelsPerUnit);
    }
  }
  build_enemy_fx(lib);
}

}  // namespace assets::detail

namespace assets {

SoldierLayout soldier_layout() {
  SoldierLayout s;
  s.leg_back = {8, 48};
  s.leg_front = {-8, 48};
  s.torso = {0, 78};
  s.head = {8, 136};
  s.head_radius = 38;
  s.body_zone = {-28, 0, 56, 108};
  s.shoulder_front = {-20, 96};
  s.shoulder_back = {12, 104};
  s.hand = {detail::kArmDir.x * detail::kArmReach, -detail::kArmDir.y * detail::kArmReach};
  s.weapon_rest_deg = -10;
  s.arm_back_rest_deg = 70;
  s.bar = {4, 206};
  s.height = 190;
  return s;
}

}  // namespace assets
