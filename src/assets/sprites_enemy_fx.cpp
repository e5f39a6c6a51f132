// What happens to a soldier: flames, the ice block, the hit star, the spirit that rises when he
// falls, his life bar, the coins he drops and the screen flash of a head shot.
#include <cmath>
#include <tuple>

#include "assets/sprites_internal.h"

namespace assets::detail {
namespace {

using core::Image;
constexpr float kOut = 4.0f;

Shape rpoly(std::vector<Vec2> pts, float r) { return rounded_poly_shape(std::move(pts), r); }

void sparkle(Canvas& c, Vec2 p, float r, Color col) { c.fill(star(p, 4, r, r * 0.28f, 0, 0), col); }

// One tongue of fire standing on `base`: a round bottom narrowing to a tip leaning by `lean`.
Shape flame(Vec2 base, float w, float h, float lean) {
  float r = w * 0.5f;
  Vec2 tip = base + V(lean, -h);
  std::vector<Vec2> pts = {base + V(r, 0)};
  add_cubic(pts, base + V(r, 0), base + V(r * 1.05f, -h * 0.45f), tip + V(r * 0.1f - lean * 0.2f, h * 0.3f), tip, 7);
  add_cubic(pts, tip, tip + V(-r * 0.6f - lean * 0.4f, h * 0.35f), base + V(-r * 1.05f, -h * 0.4f), base + V(-r, 0), 7);
  add_arc(pts, base, r, 180, 0, 6);
  pts.pop_back();
  return polygon(pts);
}

}  // namespace

void build_enemy_fx(core::SpriteLibrary& lib) {
  {  // flames over a burning soldier, 120x140, pivot at the bottom centre
    const int W = 124, H = 144;
    Image img(W, H);
    Canvas c(img, 1, {W * 0.5f, H - 8.0f}, kOut);
    auto rng = rng_for("fx.burn");
    c.glow(V(0, -50), 70, Color::hex(0xff8a2a), 0.35f);
    // Tall tongues at the sides, short ones in the middle, so the body still shows.
    struct Tongue { float x, w, h, lean; };
    const Tongue outer[] = {{-44, 30, 104, -10}, {-20, 28, 62, 6}, {2, 30, 80, -4}, {24, 28, 58, 8}, {45, 26, 112, 10}};
    Shape fire;
    for (const auto& t : outer) fire = fire | flame(V(t.x, -14), t.w, t.h * rng.range(0.92f, 1.0f), t.lean);
    fire = fire | ellipse(V(0, -8), V(56, 12));
    c.toon(fire, Color::hex(0xff7a2a), Toon{.shade = 6, .highlight = 0});
    // The inner layers have no outline, so each tongue is filled on its own (cheaper than a union).
    c.fill(ellipse(V(0, -8), V(46, 8)), pal::bar_yellow);
    for (const auto& t : outer) c.fill(flame(V(t.x * 0.9f, -12), t.w * 0.62f, t.h * 0.62f, t.lean * 0.6f), pal::bar_yellow);
    for (const auto& t : outer)
      c.fill(flame(V(t.x * 0.85f, -11), t.w * 0.32f, t.h * 0.3f, t.lean * 0.4f), lighten(pal::gold_light, 0.5f));
    for (Vec2 p : {V(-28, -112), V(28, -110), V(-4, -124)}) {
      c.fill(circle(p, 4).grown(2.5f), pal::outline);
      c.fill(circle(p, 4), Color::hex(0xffb040));
    }
    add_sprite(lib, "fx.burn", std::move(img), {0.5f, (H - 8.0f) / H}, kWorldPixelsPerUnit);
  }
  {  // the ice block a frozen soldier stands in, 140x190, pivot at the bottom centre
    const int W = 148, H = 198;
    Image img(W, H);
    Canvas c(img, 1, {W * 0.5f, H - 4.0f}, kOut);
    Color ice = Color::hex(0x8fd4ff), ice_light = Color::hex(0xd8f2ff), ice_dark = Color::hex(0x4f8fd0);
    Shape block = rpoly({V(-64, 0), V(-68, -150), V(-52, -186), V(54, -190), V(68, -156), V(66, 0)}, 12);
    c.fill(block.grown(kOut) - block, Color::hex(0x2a4a78), 0.9f);
    c.fill(block, ice, 0.38f);
    // facets: a lighter top face, a darker right side, glints across the front
    Shape top = block & rpoly({V(-70, -200), V(70, -200), V(70, -160), V(-70, -150)}, 2);
    c.fill(top, ice_light, 0.4f);
    c.fill(block & rect(R(44, -200, 40, 210), 0), ice_dark, 0.25f);
    c.fill(block.grown(-5).ring(3), ice_light, 0.7f);
    for (auto [a, b, w] : {std::tuple{V(-46, -40), V(-10, -130), 9.0f}, {V(-28, -30), V(-8, -78), 4.0f},
                           {V(10, -24), V(34, -92), 6.0f}}) {
      c.fill(line(a, b, w), ice_light, 0.6f);
    }
    c.fill(polyline({V(22, -150), V(30, -128), V(22, -112), V(34, -96)}, 2.2f), ice_dark, 0.8f);
    // snow along the top edge
    Shape snow = ellipse(V(-30, -184), V(26, 8)) | ellipse(V(6, -188), V(24, 7)) | ellipse(V(38, -184), V(20, 7));
    c.toon(snow & block.grown(3), pal::cloth_white, Toon{.outline = 3, .shade = 2.5f, .highlight = 0});
    sparkle(c, V(-40, -150), 10, lighten(ice_light, 0.5f));
    sparkle(c, V(46, -60), 7, lighten(ice_light, 0.5f));
    add_sprite(lib, "fx.frozen", std::move(img), {0.5f, (H - 4.0f) / H}, kWorldPixelsPerUnit);
  }
  {  // a small hit star
    Image img(60, 60);
    Canvas c(img, 1, {30, 30}, 3.5f);
    c.glow(V(0, 0), 28, pal::gold_light, 0.5f);
    c.toon(star(V(0, 0), 7, 25, 11, 1.5f, -80), Color::hex(0xff8a2a), Toon{.shade = 3, .highlight = 0});
    c.fill(star(V(0, 0), 7, 14, 7, 1, -80), pal::bar_yellow);
    c.fill(circle(V(0, 0), 4.5f), lighten(pal::gold_light, 0.5f));
    add_sprite(lib, "fx.hurt", std::move(img), {0.5f, 0.5f}, kWorldPixelsPerUnit);
  }
  {  // the spirit rising from a fallen soldier: a little ghost with a halo, 120 units
    Image img(120, 124);
    Canvas c(img, 1, {60, 64}, kOut);
    Color ghost = Color::hex(0xeef0fb);
    std::vector<Vec2> pts;
    add_arc(pts, V(0, -10), 30, 180, 360, 16);
    pts.push_back(V(32, 34));
    for (int i = 0; i < 4; ++i) {  // wavy tail
      float x0 = 32 - i * 16.0f;
      add_quad(pts, pts.back(), V(x0 - 8, i % 2 ? 36.0f : 48.0f), V(x0 - 16, 38), 6);
    }
    Shape body = rpoly(pts, 3);
    Shape arms = ellipse(V(-33, 8), V(9, 6)).rotated(30, V(-33, 8)) | ellipse(V(33, 8), V(9, 6)).rotated(-30, V(33, 8));
    c.glow(V(0, 0), 58, pal::magic, 0.35f);
    c.toon(body | arms, ghost, Toon{.shade = 9, .highlight = 0});
    for (float x : {-12.0f, 10.0f}) {  // eyes closed in peace
      std::vector<Vec2> e;
      add_arc(e, V(x, -8), 6, 20, 160, 8);
      c.fill(polyline(e, 3), pal::ink);
    }
    c.fill(ellipse(V(-20, 4), V(5, 3)) | ellipse(V(18, 4), V(5, 3)), Color::hex(0xffa0b0, 200));
    c.fill(ellipse(V(-1, 8), V(3.5f, 4.5f)).grown(1.5f), pal::outline);
    c.fill(ellipse(V(-1, 8), V(3.5f, 4.5f)), Color::hex(0x7a4a6a));
    Shape halo = ellipse(V(0, -50), V(22, 7)).ring(5.5f);
    c.toon(halo, pal::gold, Toon{.outline = 3, .shade = 1.5f, .highlight = 1.5f});
    sparkle(c, V(-40, -40), 7, pal::gold_light);
    sparkle(c, V(42, -28), 5, pal::gold_light);
    add_sprite(lib, "enemy.death", std::move(img), {0.5f, 64 / 124.0f}, kWorldPixelsPerUnit);
  }
  {  // life bar: the frame (pivot centre) and the red fill (pivot at its left end)
    Image frame(94, 20);
    Canvas c(frame, 1, {47, 10}, 2.5f);
    Shape outer = rect(R(-45, -8, 90, 16), 8);
    c.fill(outer.grown(2), pal::outline);
    c.fill(outer, pal::bar_frame);
    c.fill(rect(R(-43, -6, 86, 12), 6), pal::bar_back);
    c.fill(rect(R(-40, -7.2f, 80, 1.6f), 0.8f), lighten(pal::bar_frame, 0.35f));
    add_sprite(lib, "enemy.bar.frame", std::move(frame), {0.5f, 0.5f}, kWorldPixelsPerUnit);

    Image fill(86, 12);
    Canvas f(fill, 1, {0, 6}, 0);
    Shape bar = rect(R(0, -6, 86, 12), 6);
    f.fill(bar, pal::bar_red);
    f.fill(bar & rect(R(0, 2, 86, 4), 0), darken(pal::bar_red, 0.25f));
    f.fill(rect(R(4, -4, 78, 3), 1.5f), lighten(pal::bar_red, 0.45f));
    add_sprite(lib, "enemy.bar.fill", std::move(fill), {0, 0.5f}, kWorldPixelsPerUnit);
  }
  for (int i = 0; i < 6; ++i) {  // a coin on the battle field, spinning like fx.coin.N
    Image img(48, 48);
    Canvas c(img, 1, {}, 3);
    float squash = std::cos(i * (core::kPi / 6));
    coin_face(c, V(24 - 2 * (1 - std::fabs(squash)), 24), 19, std::max(std::fabs(squash), 0.12f));
    add_sprite(lib, "world.coin." + std::to_string(i), std::move(img), {0.5f, 0.5f}, kWorldPixelsPerUnit);
  }
  {  // head-shot flash over the whole canvas: warm edges, rays pointing in, a clear middle
    constexpr float kPpu = 0.25f;
    const int W = int(1280 * kPpu), H = int(720 * kPpu);
    Image img(W, H);
    Canvas c(img, kPpu, {W * 0.5f, H * 0.5f}, 0);  // design units: canvas units about the centre
    auto rng = rng_for("ui.fx.headshot");
    Color hot = Color::hex(0xff5a2a), gold = pal::gold;
    Paint vignette = Paint::radial(V(0, 0), 760, hot.with_alpha(0), hot.with_alpha(0.8f));
    vignette.stop(0.42f, hot.with_alpha(0)).stop(0.7f, hot.with_alpha(0.45f));
    c.fill(rect(R(-640, -360, 1280, 720)), vignette);
    Paint ray_paint = Paint::radial(V(0, 0), 700, gold.with_alpha(0), gold.with_alpha(0.8f)).stop(0.45f, gold.with_alpha(0));
    for (int i = 0; i < 28; ++i) {  // one at a time: a union of them all is far slower to fill
      float a = (360.0f * i / 28 + rng.range(-4.0f, 4.0f)) * core::kDeg2Rad;
      Vec2 d{std::cos(a), std::sin(a)};
      float in = rng.range(300.0f, 420.0f);
      Vec2 n{-d.y, d.x};
      float w = rng.range(14.0f, 30.0f);
      c.fill(polygon({d * in, d * 900 + n * w, d * 900 - n * w}) & rect(R(-640, -360, 1280, 720)), ray_paint);
    }
    c.fill(rect(R(-640, -360, 1280, 720)) - rect(R(-624, -344, 1248, 688), 40), pal::gold_light, 0.55f);
    add_sprite(lib, "ui.fx.headshot", std::move(img), {0.5f, 0.5f}, kPpu);
  }
}

}  // namespace assets::detail
