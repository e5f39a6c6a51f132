// Battle effects: the impact burst of every weapon and the shared pieces the effect templates
// tint, scale and fade (ring, spark, debris, smoke, muzzle flash, the hero's last puff, the
// super shot's trail). World units, pivot at the centre unless said otherwise.
#include <cmath>

#include "assets/sprites_internal.h"

namespace assets::detail {
namespace {

using core::Image;
constexpr float kOut = 4.0f;

Shape rpoly(std::vector<Vec2> pts, float r) { return rounded_poly_shape(std::move(pts), r); }

void sparkle(Canvas& c, Vec2 p, float r, Color col) { c.fill(star(p, 4, r, r * 0.28f, 0, 0), col); }

// A star whose points have their own lengths (jittered by rng), rounded at the tips.
Shape burst(core::Random& rng, int points, float r_out, float r_in, float jitter, float rot_deg, float round) {
  std::vector<Vec2> pts;
  for (int i = 0; i < points * 2; ++i) {
    float a = (rot_deg + 180.0f * i / points) * core::kDeg2Rad;
    float r = i % 2 == 0 ? r_out * (1 - jitter * rng.value()) : r_in;
    pts.push_back(V(std::cos(a), std::sin(a)) * r);
  }
  return rpoly(pts, round);
}

// A cartoon cloud: a ring of clearly separate bumps, bigger on top, round a solid middle.
Shape puff(core::Random& rng, float r, int lumps) {
  Shape s = circle(V(0, r * 0.08f), r * 0.55f);
  for (int i = 0; i < lumps; ++i) {
    float deg = 360.0f * i / lumps + rng.range(-10.0f, 10.0f);
    float a = deg * core::kDeg2Rad;
    float up = std::max(0.0f, -std::sin(a));  // bumps on the top half are bigger
    float lr = r * (rng.range(0.3f, 0.36f) + 0.1f * up);
    Vec2 p = V(std::cos(a) * (r - lr), std::sin(a) * (r - lr) * 0.86f);
    s = smooth_union(s, circle(p, lr), r * 0.05f);
  }
  return s;
}

Shape chunk(core::Random& rng, Vec2 p, float r) {
  std::vector<Vec2> pts;
  int n = 5;
  float a0 = rng.range(0.0f, 360.0f);
  for (int i = 0; i < n; ++i) {
    float a = (a0 + 360.0f * i / n) * core::kDeg2Rad;
    pts.push_back(p + V(std::cos(a), std::sin(a)) * (r * rng.range(0.7f, 1.1f)));
  }
  return rpoly(pts, r * 0.25f);
}

enum class Hit { Dust, Pierce, Magic, Blast };
struct ImpactStyle {
  Hit kind;
  Color a, b;  // main colour, second colour
  int points;
};

ImpactStyle impact_style(int n) {
  static const ImpactStyle styles[kEquipCount] = {
      {Hit::Dust, pal::stone_light, pal::stone, 7},                          // slingshot
      {Hit::Dust, Color::hex(0xffb45a), Color::hex(0x3a8fd8), 6},            // boomerang
      {Hit::Magic, pal::gold, pal::gold_light, 5},                           // wand
      {Hit::Pierce, Color::hex(0xffd9a0), pal::button_red.face, 10},         // bow
      {Hit::Pierce, pal::silver, pal::button_red.face, 8},                   // spear
      {Hit::Dust, pal::silver, pal::wood, 8},                                // axe
      {Hit::Pierce, pal::steel, Color::hex(0xc9a070), 12},                   // crossbow
      {Hit::Dust, pal::gold, pal::steel, 9},                                 // hammer
      {Hit::Magic, pal::magic, lighten(pal::magic, 0.6f), 4},                // staff
      {Hit::Magic, Color::hex(0x5ac8b0), Color::hex(0x9af0e0), 6},           // trident
      {Hit::Pierce, pal::gold, Color::hex(0xff9a40), 14},                    // rifle
      {Hit::Pierce, pal::silver, pal::gem_purple, 4},                        // shuriken
      {Hit::Blast, Color::hex(0xff8a2a), pal::stone_light, 9},               // cannon
      {Hit::Magic, lighten(pal::magic, 0.3f), pal::gem_blue, 8},             // blaster
      {Hit::Magic, pal::gem_red, pal::gold_light, 5},                        // scepter
      {Hit::Blast, pal::gold, Color::hex(0x4f6fd8), 11},                     // royal bazooka
  };
  return styles[std::clamp(n, 0, kEquipCount - 1)];
}

void draw_impact(Canvas& c, int n, core::Random& rng) {
  ImpactStyle st = impact_style(n);
  float rot = rng.range(-90.0f, -60.0f);
  switch (st.kind) {
    case Hit::Dust: {  // a chunky star, dust puffs and flying chips
      Shape dust = puff(rng, 44, 6);
      c.fill(dust, pal::stone_light, 0.45f);
      c.toon(burst(rng, st.points, 46, 24, 0.25f, rot, 4), st.a, Toon{.shade = 6, .highlight = 0});
      c.fill(burst(rng, st.points, 26, 13, 0.2f, rot, 2), lighten(st.a, 0.55f));
      for (int i = 0; i < 5; ++i) {
        float a = (rot + 36 + 72.0f * i + rng.range(-10.0f, 10.0f)) * core::kDeg2Rad;
        Vec2 p = V(std::cos(a), std::sin(a)) * rng.range(44.0f, 52.0f);
        c.toon(chunk(rng, p, rng.range(5.0f, 7.5f)), st.b, Toon{.outline = 3, .shade = 2, .highlight = 0});
      }
      break;
    }
    case Hit::Pierce: {  // thin sharp spikes and speed rays
      for (int i = 0; i < st.points; ++i) {
        float a = (rot + 180.0f / st.points + 360.0f * i / st.points) * core::kDeg2Rad;
        Vec2 d{std::cos(a), std::sin(a)};
        c.toon(tapered(d * 34, d * rng.range(48.0f, 56.0f), 6, 2), st.b, Toon{.outline = 2.5f, .shade = 0, .highlight = 0});
      }
      c.toon(burst(rng, st.points, 44, 14, 0.3f, rot, 1.5f), st.a, Toon{.shade = 4, .highlight = 0});
      c.fill(burst(rng, st.points, 22, 8, 0.2f, rot, 1), lighten(st.a, 0.6f));
      c.fill(circle(V(0, 0), 6), lighten(pal::gold_light, 0.5f));
      break;
    }
    case Hit::Magic: {  // glow, a ring, a big four-point sparkle and small ones around
      c.glow(V(0, 0), 60, st.a, 0.55f);
      c.toon(circle(V(0, 0), 42).ring(6), st.b, Toon{.outline = 3, .shade = 0, .highlight = 0});
      // The middle tells the weapons apart: a star (wand), a four-point flare (staff, blaster),
      // a splash (trident), an eight-point gem flare (scepter).
      Shape big;
      if (n == 2) big = star(V(0, 0), 5, 38, 17, 3, -90);
      else if (n == 9) big = burst(rng, 9, 38, 20, 0.3f, rot, 5);
      else if (n == 14) big = star(V(0, 0), 8, 40, 14, 1.5f, -90);
      else big = star(V(0, 0), 4, 40, 9, 1.5f, -90) | star(V(0, 0), 4, 24, 7, 1, -45);
      c.toon(big, st.a, Toon{.shade = 4, .highlight = 0});
      c.fill(n == 2 ? star(V(0, 0), 5, 18, 8, 2, -90) : star(V(0, 0), 4, 20, 5, 0, -90), lighten(st.a, 0.65f));
      for (int i = 0; i < st.points; ++i) {
        float a = (rot + 360.0f * i / st.points + 20) * core::kDeg2Rad;
        Vec2 p = V(std::cos(a), std::sin(a)) * rng.range(48.0f, 56.0f);
        if (n == 9) {  // water drops, pointing outwards
          Vec2 d{std::cos(a), std::sin(a)};
          c.toon(tapered(p - d * 5, p + d * 4, 9, 3), st.b, Toon{.outline = 3, .shade = 0, .highlight = 0});
          continue;
        }
        c.fill(star(p, 4, 8, 2.4f, 0, 0).grown(2.5f), pal::outline);
        sparkle(c, p, 8, st.b);
      }
      break;
    }
    case Hit::Blast: {  // a fiery burst ringed by smoke
      for (int i = 0; i < 6; ++i) {
        float a = (rot + 60.0f * i) * core::kDeg2Rad;
        Vec2 p = V(std::cos(a), std::sin(a)) * 40;
        c.toon(circle(p, rng.range(12.0f, 16.0f)), st.b, Toon{.outline = 3.5f, .shade = 4, .highlight = 0});
      }
      c.toon(burst(rng, st.points, 50, 30, 0.25f, rot, 5), st.a, Toon{.shade = 6, .highlight = 0});
      c.fill(burst(rng, st.points, 32, 20, 0.2f, rot + 10, 4), pal::bar_yellow);
      c.fill(circle(V(0, 0), 14), lighten(pal::gold_light, 0.5f));
      for (int i = 0; i < 4; ++i) {
        float a = (rot + 30 + 90.0f * i) * core::kDeg2Rad;
        sparkle(c, V(std::cos(a), std::sin(a)) * 56, 7, pal::gold_light);
      }
      break;
    }
  }
}

}  // namespace

void build_battle_fx(core::SpriteLibrary& lib) {
  for (int n = 0; n < kEquipCount; ++n) {
    std::string name = "fx.impact." + std::to_string(n);
    auto rng = rng_for(name);
    Image img(128, 128);
    Canvas c(img, kWorldPixelsPerUnit, {64, 64}, kOut);
    draw_impact(c, n, rng);
    add_sprite(lib, name, std::move(img), {0.5f, 0.5f}, kWorldPixelsPerUnit);
  }

  {  // a light ring to tint: bright band with a soft inner fade, thin cool edge
    Image img(128, 128);
    Canvas c(img, 1, {64, 64}, 0);
    Color w = pal::cloth_white;
    c.fill(circle(V(0, 0), 56), Paint::radial(V(0, 0), 56, w.with_alpha(0), w.with_alpha(0.45f)).stop(0.7f, w.with_alpha(0.05f)));
    c.fill(circle(V(0, 0), 52).ring(9), w);
    c.fill(circle(V(0, 0), 57.5f).ring(2), mix(w, pal::silver, 0.6f));
    add_sprite(lib, "fx.ring", std::move(img), {0.5f, 0.5f}, kWorldPixelsPerUnit);
  }
  {
    Image img(44, 44);
    Canvas c(img, 1, {22, 22}, 3);
    c.glow(V(0, 0), 18, pal::gold_light, 0.5f);
    c.toon(star(V(0, 0), 4, 17, 5, 1, -90), pal::gold_light, Toon{.shade = 2, .highlight = 0});
    c.fill(circle(V(0, 0), 3), lighten(pal::gold_light, 0.6f));
    add_sprite(lib, "fx.spark", std::move(img), {0.5f, 0.5f}, kWorldPixelsPerUnit);
  }
  {  // debris: a rock, a clod of earth, a wood splinter, a steel shard
    for (int i = 0; i < 4; ++i) {
      std::string name = "fx.debris." + std::to_string(i);
      auto rng = rng_for(name);
      Image img(40, 40);
      Canvas c(img, 1, {20, 20}, 3.5f);
      switch (i) {
        case 0: c.toon(chunk(rng, V(0, 0), 13), pal::stone, Toon{.shade = 4, .highlight = 3}); break;
        case 1: c.toon(chunk(rng, V(0, 0), 12), Color::hex(0x9a6a3e), Toon{.shade = 4, .highlight = 3});
                c.fill(circle(V(-3, -6), 3) | circle(V(5, -5), 2.5f), Color::hex(0x6fcf45));
                break;
        case 2: c.toon(rpoly({V(-15, -3), V(12, -7), V(16, -1), V(10, 5), V(-14, 4)}, 2), pal::wood, Toon{.shade = 3, .highlight = 2});
                c.fill(line(V(-9, 0), V(8, -2), 1.6f), pal::wood_dark);
                break;
        default: c.toon(rpoly({V(-12, 8), V(-4, -13), V(13, -4), V(4, 11)}, 2), pal::steel, Toon{.shade = 3, .highlight = 3});
                 break;
      }
      add_sprite(lib, name, std::move(img), {0.5f, 0.5f}, kWorldPixelsPerUnit);
    }
  }
  {  // a soft puff of smoke
    auto rng = rng_for("fx.smoke");
    Image img(104, 96);
    Canvas c(img, 1, {52, 50}, 3.5f);
    Color smoke = Color::hex(0xd8d2e4);
    Shape s = puff(rng, 40, 6);
    c.fill(s.grown(3.5f), pal::outline, 0.55f);
    c.fill(s, smoke, 0.92f);
    c.shade(s, smoke, Toon{.shade = 10, .highlight = 7});
    add_sprite(lib, "fx.smoke", std::move(img), {0.5f, 0.5f}, kWorldPixelsPerUnit);
  }
  {  // muzzle flash pointing right; its pivot is the muzzle (left middle)
    Image img(88, 64);
    Canvas c(img, 1, {6, 32}, kOut);
    std::vector<Vec2> pts;
    const int k = 7;
    for (int i = 0; i < k * 2; ++i) {
      float a = (-90 + 180.0f * i / k) * core::kDeg2Rad;
      float r = i % 2 == 0 ? 1.0f : 0.55f;
      Vec2 q{std::cos(a) * r, std::sin(a) * r};
      float stretch = q.x > 0 ? 40.0f : 10.0f;  // long forward, short back
      pts.push_back(V(30 + q.x * stretch, q.y * 24));
    }
    Shape flash = rpoly(pts, 3) | tapered(V(2, 0), V(30, 0), 8, 26);
    c.glow(V(34, 0), 36, Color::hex(0xffb040), 0.5f);
    c.toon(flash, Color::hex(0xff9a2a), Toon{.shade = 5, .highlight = 0});
    Shape core_ = ellipse(V(30, 0), V(22, 11)) | tapered(V(6, 0), V(30, 0), 4, 18);
    c.fill(core_, pal::bar_yellow);
    c.fill(ellipse(V(28, -1), V(12, 5)), lighten(pal::gold_light, 0.5f));
    add_sprite(lib, "fx.flash", std::move(img), {6 / 88.0f, 0.5f}, kWorldPixelsPerUnit);
  }
  {  // the hero's last puff: a big cloud with stars spinning out of it
    auto rng = rng_for("fx.hero_death");
    Image img(208, 208);
    Canvas c(img, 1, {104, 108}, 5);
    Color smoke = Color::hex(0xdcd6e8);
    Shape s = puff(rng, 72, 7);
    c.toon(s, smoke, Toon{.shade = 16, .highlight = 10});
    for (Vec2 p : {V(-30, 12), V(26, 20), V(4, -22)}) c.fill(circle(p, 13), lighten(smoke, 0.4f), 0.8f);
    struct { Vec2 p; float r, rot; } stars[] = {{V(-64, -66), 20, -80}, {V(58, -72), 16, -100}, {V(76, 8), 13, -70},
                                                {V(-80, 14), 12, -95}, {V(0, -86), 11, -90}};
    for (auto& st : stars) {
      c.toon(star(st.p, 5, st.r, st.r * 0.48f, st.r * 0.15f, st.rot), pal::gold, Toon{.outline = 4, .shade = st.r * 0.2f, .highlight = 0});
      c.fill(circle(st.p + V(-st.r * 0.2f, -st.r * 0.25f), st.r * 0.16f), lighten(pal::gold_light, 0.6f));
    }
    sparkle(c, V(-40, -90), 8, pal::gold_light);
    sparkle(c, V(88, -36), 7, pal::gold_light);
    add_sprite(lib, "fx.hero_death", std::move(img), {0.5f, 108 / 208.0f}, kWorldPixelsPerUnit);
  }
  {  // super shot trail: a glowing comet tail pointing left, its pivot at the right end
    const int W = 124, H = 44;
    Image img(W, H);
    Canvas c(img, 1, {W - 4.0f, H * 0.5f}, 0);
    Color gold = pal::gold, cream = lighten(pal::gold_light, 0.4f);
    auto fade = [](Color col, float a) {
      return Paint::linear(V(0, 0), col.with_alpha(a), V(-118, 0), col.with_alpha(0));
    };
    c.fill(tapered(V(-2, 0), V(-118, 0), 38, 4), fade(Color::hex(0xff8a2a), 0.55f));
    c.fill(tapered(V(-2, 0), V(-112, 0), 26, 3), fade(gold, 0.9f));
    c.fill(tapered(V(-2, 0), V(-96, 0), 11, 2), fade(cream, 1.0f));
    for (Vec2 p : {V(-40, -13), V(-72, 9), V(-96, -6)}) sparkle(c, p, 5, cream);
    add_sprite(lib, "fx.super_trail", std::move(img), {(W - 4.0f) / W, 0.5f}, kWorldPixelsPerUnit);
  }
  {  // the mini game's catcher: a woven basket with a gold rim, coins heaped inside
    const int W = 220, H = 130;
    Image img(W, H);
    Canvas c(img, 1, {W * 0.5f, H * 0.5f}, kOut);
    for (Vec2 p : {V(-44, -34), V(-8, -42), V(28, -36), V(58, -28), V(-70, -26)}) coin_face(c, p, 20, 1.0f);
    Shape body = rounded_poly_shape({V(-96, -22), V(96, -22), V(74, 56), V(-74, 56)}, 14);
    c.toon(body, pal::wood, Toon{.outline = kOut, .shade = 12, .highlight = 6});
    for (int i = 0; i < 3; ++i) {
      float y = -4 + i * 18.0f;
      c.fill(line(V(-90 + i * 6, y), V(90 - i * 6, y), 3) & body, pal::wood_dark, 0.8f);
    }
    for (int i = -3; i <= 3; ++i) c.fill(line(V(i * 24.0f, -16), V(i * 19.0f, 52), 3) & body, pal::wood_dark, 0.6f);
    Shape rim = rect(R(-106, -34, 212, 22), 10);
    c.toon(rim, pal::gold, Toon{.outline = kOut, .shade = 5, .highlight = 4});
    sparkle(c, V(84, -50), 9, pal::gold_light);
    add_sprite(lib, "minigame.catcher", std::move(img), {0.5f, 0.5f}, kWorldPixelsPerUnit);
  }
}

}  // namespace assets::detail
