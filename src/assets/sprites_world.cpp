// Season backgrounds: sky, far layer, near ground and props for each of the 8 seasons.
#include <cmath>

#include "assets/sprites_internal.h"

namespace assets::detail {
namespace {

using core::Image;
using core::Random;

// The pixel-per-unit scales noted here are written again as plain numbers in the add_sprite calls
// of build_season. Change a size without its scale and the layer covers a different stretch of the
// world: 480 px at 0.25 px a unit is 1920 units. draw_far and draw_ground also read their sizes
// from these constants, not from the canvas they are given.
constexpr int kSkyW = 480, kSkyH = 270;     // 0.25 px a unit: the whole 1920x1080 view
constexpr int kFarW = 960, kFarH = 260;     // 0.5 px a unit: 1920 x 520
constexpr int kGroundW = 960, kGroundH = 150;  // 0.5 px a unit: 1920 x 300

// Returns n + 1 heights spaced dx apart, as base plus a sum of sines. Each octave has about double
// the frequency and exactly half the amplitude of the one before, so three octaves stray at most
// 1.75 * amp from base and two at most 1.5 * amp. y grows downwards, so a smaller height is a
// higher hill.
std::vector<float> wave(Random& rng, int n, float dx, float base, float amp, float freq, int octaves = 3) {
  std::vector<float> ys(size_t(n) + 1);
  // Room for four octaves at most; a larger count would write past these arrays.
  float ph[4], fr[4], am[4];
  for (int o = 0; o < octaves; ++o) {
    // The octaves take their random numbers before the sampling starts, two apiece. Changing the
    // octave count therefore shifts what later draws from the same rng return, and with them the
    // rest of the picture.
    ph[o] = rng.range(0.0f, 6.28f);
    fr[o] = freq * float(1 << o) * rng.range(0.8f, 1.2f);
    am[o] = amp / float(1 << o);
  }
  // Runs to n inclusive, so the last sample falls at n * dx. With 96 steps of 10 px that is 960,
  // the right edge of the far layer.
  for (int i = 0; i <= n; ++i) {
    float x = i * dx, y = base;
    for (int o = 0; o < octaves; ++o) y += std::sin(x * fr[o] + ph[o]) * am[o];
    ys[size_t(i)] = y;
  }
  return ys;
}

Shape rp(std::vector<Vec2> pts, float r) { return rounded_poly_shape(std::move(pts), r); }

// A smooth stroke through the points (quadratic pieces between the midpoints).
Shape curve_line(const std::vector<Vec2>& p, float w) {
  // Needs at least one point. Two points give a plain straight stroke, as the loop below then has
  // nothing to do.
  std::vector<Vec2> pts{p.front()};
  // Inner points are control points that pull the curve without lying on it, and pieces join at
  // midpoints, where both have the same direction. For points a, b, c, d the stroke bends from a
  // to the middle of b and c, on to the middle of c and d, and then runs straight to d.
  for (size_t i = 1; i + 1 < p.size(); ++i) add_quad(pts, pts.back(), p[i], Vec2::lerp(p[i], p[i + 1], 0.5f), 6);
  pts.push_back(p.back());
  return polyline(pts, w);
}

// A wide flat ellipse forms the base and four round puffs are blended into it. The base reaches
// 0.47 * h below c, lower than the puffs themselves, so the underside stays calm while the top is
// lumpy. It takes four numbers from rng, one for the size of each puff.
Shape cloud_shape(Vec2 c, float w, float h, Random& rng) {
  Shape s = ellipse(c + V(0, h * 0.15f), V(w * 0.5f, h * 0.32f));
  int n = 4;
  for (int i = 0; i < n; ++i) {
    // t is 0.125, 0.375, 0.625 and 0.875. The sine makes the middle puffs larger, about 0.48 * h
    // in radius against 0.36 * h for the outer two, before the random factor.
    float t = (i + 0.5f) / n;
    float x = c.x - w * 0.38f + t * w * 0.76f;
    float r = h * (0.28f + 0.22f * std::sin(t * core::kPi)) * rng.range(0.85f, 1.1f);
    s = smooth_union(s, circle(V(x, c.y + h * 0.1f - r * 0.6f), r), h * 0.12f);
  }
  return s;
}

// ------------------------------------------------------------------ skies

void draw_sky(Canvas& c, int k, Random& rng) {
  // Seasons run from 1 to 8. The gradient has to come first because it covers the whole canvas;
  // the cases below only add to it.
  const auto& s = pal::season(k);
  Image& img = c.image();
  float W = float(img.width), H = float(img.height);
  c.fill(rect(R(0, 0, W, H)), Paint::linear(V(0, 0), s.sky_top, V(0, H), s.sky_bottom));
  switch (k) {
    case 1:
      // The glow goes down before the disc, so the disc keeps a crisp edge on top of its halo. The
      // other skies with a disc use the same order.
      c.glow(V(W * 0.8f, H * 0.18f), 90, Color::hex(0xfff4b0), 0.7f);
      c.fill(circle(V(W * 0.8f, H * 0.18f), 22), Color::hex(0xfff2a8));
      break;
    case 2:
      c.glow(V(W * 0.72f, H * 0.42f), 150, Color::hex(0xffe9a0), 0.8f);
      c.fill(circle(V(W * 0.72f, H * 0.42f), 34), Color::hex(0xfff0b8));
      for (int i = 0; i < 3; ++i) c.fill(rect(R(0, H * 0.6f + i * 16, W, 4), 2), Color::hex(0xfff0c8), 0.25f);
      break;
    case 3:
      for (int i = 0; i < 70; ++i) c.fill(circle(V(rng.range(0.0f, W), rng.range(0.0f, H)), rng.range(0.6f, 1.4f)), pal::cloth_white, 0.6f);
      // The white haze starts fully clear at 0.55 * H and thickens towards the bottom, so its
      // upper edge doesn't show as a line.
      c.fill(rect(R(0, H * 0.55f, W, H * 0.45f)), Paint::linear(V(0, H * 0.55f), Color::hex(0xffffff, 0), V(0, H), Color::hex(0xf4fbff, 160)));
      break;
    case 4:
      c.glow(V(W * 0.25f, H * 0.55f), 160, Color::hex(0xffc070), 0.7f);
      c.fill(circle(V(W * 0.25f, H * 0.55f), 30), Color::hex(0xffd890));
      break;
    case 5:
      for (int i = 0; i < 4; ++i)
        c.fill(rect(R(-20, H * (0.45f + i * 0.12f), W + 40, 14), 7), Color::hex(0xe8f0c8), 0.18f);
      c.glow(V(W * 0.6f, H * 0.3f), 80, Color::hex(0xf0ffc0), 0.4f);
      break;
    case 6:
      // The centre lies on the bottom edge, so just the upper half of the glow is in the picture
      // and the light seems to rise from below the horizon.
      c.glow(V(W * 0.5f, H * 1.0f), 260, Color::hex(0xff6a20), 0.55f);
      for (int i = 0; i < 60; ++i)
        c.fill(circle(V(rng.range(0.0f, W), rng.range(0.0f, H)), rng.range(0.6f, 1.5f)), Color::hex(0xffb060), rng.range(0.3f, 0.8f));
      break;
    case 7:
      // Stars come before the moon so that its disc covers those behind it. They stop at 0.8 * H,
      // leaving the lowest fifth of the sky empty.
      for (int i = 0; i < 120; ++i) {
        Vec2 p{rng.range(0.0f, W), rng.range(0.0f, H * 0.8f)};
        float r = rng.range(0.5f, 1.3f);
        c.fill(circle(p, r), Color::hex(0xfff4d0), rng.range(0.4f, 1.0f));
      }
      c.glow(V(W * 0.78f, H * 0.22f), 70, Color::hex(0xfff0c0), 0.45f);
      c.fill(circle(V(W * 0.78f, H * 0.22f), 24), Color::hex(0xfff2cc));
      c.fill(circle(V(W * 0.78f - 6, H * 0.22f + 4), 4) | circle(V(W * 0.78f + 8, H * 0.22f - 6), 3), Color::hex(0xe8dcb0));
      break;
    case 8:
      // Bands sit 0.16 * H apart, at y = 27, 70, 113, 157 and 200 on a sky 270 high. Their centres
      // may fall anywhere across the width, so a band can run off either side.
      for (int i = 0; i < 5; ++i) {
        float y = H * (0.1f + i * 0.16f);
        Shape band = cloud_shape(V(rng.range(0.0f, W), y), rng.range(200.0f, 320.0f), 60, rng);
        c.fill(band, mix(s.sky_top, Color::hex(0x2a3048), 0.35f), 0.5f);
      }
      break;
  }
}

// ------------------------------------------------------------------ far layers

void tree_blob(Canvas& c, Vec2 base, float h, Color col, float ow) {
  // All sizes are fractions of h and base is the foot of the trunk. The trunk is 0.5 * h tall
  // while the crown hangs down to 0.28 * h, so the crown, drawn second, hides the trunk's top.
  Shape trunk = rect(R(base.x - h * 0.06f, base.y - h * 0.5f, h * 0.12f, h * 0.5f), h * 0.04f);
  Shape crown = circle(base + V(0, -h * 0.65f), h * 0.32f) | circle(base + V(-h * 0.2f, -h * 0.5f), h * 0.22f) |
                circle(base + V(h * 0.2f, -h * 0.52f), h * 0.24f);
  c.toon(trunk, darken(col, 0.45f), Toon{.outline = ow, .shade = 0, .highlight = 0});
  c.toon(crown, col, Toon{.outline = ow, .shade = h * 0.08f, .highlight = h * 0.06f});
}

void pine(Canvas& c, Vec2 base, float h, Color col, Color snow, float ow) {
  Shape t;
  // Three triangles, narrower towards the top. They overlap so that no gap opens between tiers:
  // the lowest has its tip 0.6 * h above the base, while the next one starts at 0.44 * h.
  for (int i = 0; i < 3; ++i) {
    float y = base.y - h * (0.18f + i * 0.26f);
    float w = h * (0.34f - i * 0.08f);
    t = t | rp({V(base.x - w, y), V(base.x, y - h * 0.42f), V(base.x + w, y)}, h * 0.03f);
  }
  c.toon(rect(R(base.x - h * 0.05f, base.y - h * 0.22f, h * 0.1f, h * 0.22f)), darken(col, 0.5f), Toon{.outline = ow, .shade = 0, .highlight = 0});
  c.toon(t, col, Toon{.outline = ow, .shade = h * 0.05f, .highlight = 0});
  // Taking away the same tree moved down by 0.06 * h leaves a thin strip along the upper edges,
  // which is where snow would lie. A colour with zero alpha means no snow; season 7 uses that.
  if (snow.a) c.fill(t - t.moved(0, h * 0.06f), snow);
}

void draw_far(Canvas& c, int k, Random& rng) {
  const auto& s = pal::season(k);
  const float W = kFarW, H = kFarH;
  // 96 steps of 10 px span the 960 px width. The hills close at H + 10, below the canvas, so the
  // outline along their bottom edge stays out of the picture.
  const int N = 96;
  const float dx = W / N;
  // Layers are painted from back to front. The rear ones use this blend of the far colour with the
  // lower sky, which makes them look more distant than the plain far colour in front.
  Color haze = mix(s.far, s.sky_bottom, 0.45f);
  Toon thin{.outline = 2.5f, .outline_color = mix(pal::outline, s.far_shade, 0.55f), .shade = 10, .highlight = 0,
            .shade_amount = 0.15f};
  switch (k) {
    case 1: case 4: {
      Shape back = below_curve(0, dx, wave(rng, N, dx, H * 0.45f, 26, 0.012f), H + 10);
      c.toon(back, haze, thin);
      // In season 4 a row of trees stands between the two ridges. It must be drawn before the
      // front ridge, which then hides the trunks wherever it rises above them.
      if (k == 4)
        for (int i = 0; i < 16; ++i) tree_blob(c, V(rng.range(0.0f, W), H * 0.62f + rng.range(-10.0f, 10.0f)), rng.range(70.0f, 110.0f),
                                               mix(i % 2 ? s.accent : s.accent2, s.far, 0.3f), 2.5f);
      Shape front = below_curve(0, dx, wave(rng, N, dx, H * 0.7f, 20, 0.018f), H + 10);
      c.toon(front, s.far, thin);
      for (int i = 0; i < (k == 1 ? 10 : 12); ++i) {
        Vec2 p{rng.range(0.0f, W), H * 0.8f + rng.range(0.0f, 20.0f)};
        Color col = k == 1 ? darken(s.far, 0.1f) : (i % 3 == 0 ? s.accent2 : s.accent);
        tree_blob(c, p, rng.range(50.0f, 80.0f), col, 2.5f);
      }
      break;
    }
    case 2: {
      for (int i = 0; i < 3; ++i) {  // mesas
        float x = rng.range(60.0f, W - 120), w = rng.range(80.0f, 160.0f), top = H * rng.range(0.25f, 0.45f);
        Shape m = rp({V(x, H), V(x + 14, top), V(x + w - 14, top), V(x + w, H)}, 6);
        c.toon(m, haze, thin);
        c.fill(m & rect(R(0, top + 20, W, 6)), darken(haze, 0.12f));
      }
      Shape dunes = below_curve(0, dx, wave(rng, N, dx, H * 0.62f, 22, 0.01f, 2), H + 10);
      c.toon(dunes, s.far, thin);
      Shape dunes2 = below_curve(0, dx, wave(rng, N, dx, H * 0.82f, 14, 0.016f, 2), H + 10);
      c.toon(dunes2, lighten(s.far, 0.12f), thin);
      break;
    }
    case 3: {
      // The outline starts below the left edge, then alternates peak and valley. A peak lies 30 to
      // 60 px past the last valley and the next valley 90 to 150 px past it, so x always moves
      // forward. Peaks stay between 0.1 and 0.35 * H and valleys between 0.45 and 0.6 * H, so the
      // two can't swap.
      std::vector<Vec2> m = {V(-10, H)};
      float x = -10;
      // Going on to W + 40 puts the last valley outside the canvas, so the range leaves the
      // picture at the right instead of ending in it. The closing corner at W + 10 is out of sight
      // as well.
      while (x < W + 40) {
        m.push_back(V(x + rng.range(30.0f, 60.0f), H * rng.range(0.1f, 0.35f)));
        x += rng.range(90.0f, 150.0f);
        m.push_back(V(x, H * rng.range(0.45f, 0.6f)));
      }
      m.push_back(V(W + 10, H));
      Shape mtn = rp(m, 4);
      c.toon(mtn, haze, thin);
      // The snow line is level at 0.33 * H, about 86 px down. A peak whose top is lower than that,
      // which the range up to 0.35 * H permits, gets no cap.
      Shape caps = mtn & rect(R(0, 0, W, H * 0.33f));
      c.fill(caps, Color::hex(0xf2f8ff));
      Shape hills = below_curve(0, dx, wave(rng, N, dx, H * 0.78f, 12, 0.016f), H + 10);
      c.toon(hills, s.far, thin);
      for (int i = 0; i < 18; ++i)
        pine(c, V(rng.range(0.0f, W), H * 0.86f + rng.range(0.0f, 12.0f)), rng.range(50.0f, 80.0f), Color::hex(0x4f8a7a),
             Color::hex(0xf2f8ff), 2.5f);
      break;
    }
    case 5: {
      Shape back = below_curve(0, dx, wave(rng, N, dx, H * 0.55f, 10, 0.02f), H + 10);
      c.toon(back, haze, thin);
      for (int i = 0; i < 9; ++i) {  // drooping swamp trees
        float x = rng.range(0.0f, W), h = rng.range(110.0f, 170.0f);
        Vec2 b{x, H * 0.78f};
        Shape trunk = tapered(b, b + V(rng.range(-14.0f, 14.0f), -h * 0.7f), 16, 7);
        Shape crown = ellipse(b + V(0, -h * 0.75f), V(h * 0.4f, h * 0.2f));
        // Five hanging strands spread evenly from 0.32 * h left of the trunk's foot to 0.32 * h
        // right of it. They start at 0.72 * h, inside the crown's ellipse, so the union gives one
        // outline with no seams.
        for (int j = 0; j < 5; ++j) {
          float xx = b.x - h * 0.32f + j * h * 0.16f;
          crown = crown | tapered(V(xx, b.y - h * 0.72f), V(xx + 2, b.y - h * 0.35f), 12, 3);
        }
        c.toon(trunk, darken(s.far, 0.35f), thin);
        c.toon(crown, s.far, thin);
      }
      Shape water = rect(R(-10, H * 0.8f, W + 20, H * 0.3f));
      c.fill(water, mix(s.far, s.sky_bottom, 0.3f));
      for (int i = 0; i < 12; ++i)
        c.fill(rect(R(rng.range(0.0f, W), H * rng.range(0.84f, 0.98f), rng.range(20.0f, 60.0f), 3), 1.5f), lighten(s.sky_bottom, 0.3f), 0.6f);
      break;
    }
    case 6: {
      Vec2 top{W * 0.62f, H * 0.2f};
      Shape volcano = rp({V(W * 0.3f, H), V(top.x - 40, top.y), V(top.x + 40, top.y), V(W * 0.95f, H)}, 8);
      // Painted before the mountain, which covers the lower part and leaves the light showing
      // around the crater.
      c.glow(top, 110, s.accent, 0.6f);
      c.toon(volcano, s.far, thin);
      // glowing crater lip and two lava runs down the flank
      c.fill(ellipse(top + V(0, 2), V(38, 7)) & volcano.grown(2), s.accent2);
      Shape runs = curve_line({top + V(-14, 4), top + V(-24, 40), top + V(-14, 70), top + V(-34, 120)}, 7) |
                   curve_line({top + V(12, 4), top + V(22, 50), top + V(44, 90)}, 6);
      // The same runs are filled twice, first 3 px wider in the accent colour and then at their
      // own width, which gives bright lava a darker rim. Clipping to the volcano keeps both off
      // the sky.
      c.fill(runs.grown(3) & volcano, s.accent);
      c.fill(runs & volcano, s.accent2);
      for (int i = 0; i < 4; ++i)
        c.fill(circle(top + V(-20.0f + i * 14, -20.0f - i * 26), 16 + i * 6.0f), Color::hex(0x5a4050), 0.55f);
      Shape rocks = below_curve(0, dx, wave(rng, N, dx, H * 0.75f, 18, 0.03f, 2), H + 10);
      c.toon(rocks, darken(s.far, 0.2f), thin);
      break;
    }
    case 7: {
      Shape hill = below_curve(0, dx, wave(rng, N, dx, H * 0.68f, 16, 0.01f), H + 10);
      // castle on the hill
      float cx = W * 0.58f, by = H * 0.68f;
      Shape castle = rect(R(cx - 120, by - 80, 240, 90));
      for (int i = 0; i < 4; ++i) {
        float tx = cx - 140 + i * 86.0f;
        // The two middle towers are 170 px tall and the outer two 120. Towers, roofs, wall and
        // battlements are joined into one shape first, so a single outline runs round the whole
        // castle.
        float th = (i == 1 || i == 2) ? 170.0f : 120.0f;
        castle = castle | rect(R(tx, by - th, 34, th + 10));
        castle = castle | polygon({V(tx - 8, by - th), V(tx + 17, by - th - 44), V(tx + 42, by - th)});
      }
      // Blocks 14 px wide at a pitch of 24 leave gaps of 10. They reach 2 px into the wall, whose
      // top is at by - 80, so that they join it.
      for (int i = 0; i < 10; ++i) castle = castle | rect(R(cx - 118 + i * 24.0f, by - 94, 14, 16));
      c.toon(castle, s.far, thin);
      for (int i = 0; i < 7; ++i) {
        Vec2 p{cx - 130 + rng.range(0.0f, 260.0f), by - rng.range(30.0f, 150.0f)};
        // Seven spots are tried and those in open sky are dropped, so the number of lit windows
        // varies with the random numbers. Just the window's centre is tested, not its full 8 by 12
        // px. The hill comes later and may cover low windows.
        if (castle.contains(p)) {
          c.glow(p, 14, s.accent, 0.5f);
          c.fill(rect(R(p.x - 4, p.y - 6, 8, 12), 4), s.accent);
        }
      }
      c.toon(hill, s.ground_shade, thin);
      for (int i = 0; i < 10; ++i)
        pine(c, V(rng.range(0.0f, W), H * 0.86f + rng.range(0.0f, 14.0f)), rng.range(50.0f, 80.0f), Color::hex(0x2f3a5e), Color(0, 0, 0, 0), 2.5f);
      break;
    }
    case 8: {
      for (int i = 0; i < 4; ++i) {  // floating islands
        float x = rng.range(60.0f, W - 60), y = H * rng.range(0.25f, 0.6f), w = rng.range(70.0f, 130.0f);
        Shape isl = rp({V(x - w * 0.5f, y), V(x + w * 0.5f, y), V(x + w * 0.2f, y + w * 0.35f), V(x - w * 0.05f, y + w * 0.6f),
                        V(x - w * 0.3f, y + w * 0.3f)}, 6);
        c.toon(isl, haze, thin);
        c.fill(rect(R(x - w * 0.5f, y - 4, w, 9), 4), Color::hex(0x7a9a7a));
      }
      Shape bank = below_curve(0, dx, wave(rng, N, dx, H * 0.72f, 18, 0.02f), H + 10);
      // Overlapping circles along the bank's base height turn its edge into cloud. The blend
      // radius of 20 rounds off the notches between them.
      Shape puff;
      for (int i = 0; i < 14; ++i) puff = puff | circle(V(i * 74.0f + rng.range(-10.0f, 10.0f), H * 0.72f), rng.range(36.0f, 56.0f));
      c.toon(smooth_union(bank, puff, 20), s.far, thin);
      c.fill(rect(R(0, H * 0.86f, W, H)), lighten(s.far, 0.08f));
      break;
    }
  }
}

// ------------------------------------------------------------------ ground

void draw_ground(Canvas& c, int k, Random& rng) {
  const auto& s = pal::season(k);
  const float W = kGroundW, H = kGroundH;
  const int N = 120;
  const float dx = W / N;
  const float ow = 3.5f;
  // Two octaves of amplitude 3 keep the surface between y = 17.5 and 26.5. That leaves room above
  // it for the 3.5 px outline and for grass and reeds, which would be cut off if the base were
  // much smaller.
  std::vector<float> top = wave(rng, N, dx, 22, 3, 0.03f, 2);
  Shape earth = below_curve(0, dx, top, H + 10);
  // Subtracting the earth moved straight down leaves a top layer of even depth that follows the
  // surface, 26 px deep in season 3 and 18 in the others.
  Shape cap = earth - earth.moved(0, k == 3 ? 26.0f : 18.0f);
  c.fill(earth.grown(ow), pal::outline);
  c.fill(earth, Paint::linear(V(0, 20), s.ground, V(0, H), darken(s.ground, 0.25f)));
  // texture bits inside the body
  for (int i = 0; i < 70; ++i) {
    // These bits start at y = 50, and some can reach up under the top layer. That is why the cap
    // is filled after this loop: it covers whatever strays into it.
    Vec2 p{rng.range(0.0f, W), rng.range(50.0f, H - 6)};
    float r = rng.range(2.0f, 6.0f);
    Color tone = rng.value() < 0.5f ? darken(s.ground, 0.2f) : lighten(s.ground, 0.15f);
    switch (k) {
      case 2: c.fill(rect(R(p.x, p.y, r * 5, 2.5f), 1.2f), darken(s.ground, 0.12f)); break;
      case 3: c.fill(circle(p, r * 0.5f), lighten(s.ground, 0.4f)); break;
      case 6:
        if (i % 3 == 0) {
          Shape crack = polyline({p, p + V(r * 2, r), p + V(r * 3, -r), p + V(r * 5, 0)}, 2.5f);
          c.fill(crack.grown(2), s.accent, 0.5f);
          c.fill(crack, s.accent2);
        } else {
          c.fill(ellipse(p, V(r * 1.4f, r)), tone);
        }
        break;
      case 7: c.toon(rect(R(p.x, p.y, r * 4, r * 2.5f), r), mix(s.ground, pal::stone, 0.4f), Toon{.outline = 2, .shade = 2, .highlight = 0}); break;
      default: c.fill(ellipse(p, V(r * 1.3f, r)), tone); break;
    }
  }
  c.fill(cap, s.ground_top);
  // Taking away the cap moved up by 5 leaves its lowest 5 px as a shadow line. The next fill moves
  // the earth down instead, which leaves the top 5 px as a light edge.
  c.fill(cap - cap.moved(0, -5), darken(s.ground_top, 0.25f));
  c.fill(earth - earth.moved(0, 5), lighten(s.ground_top, 0.3f));
  // details on the top edge
  auto top_at = [&](float x) {
    // Uses the sample to the left without interpolating: x = 100 with 8 px steps reads sample 12,
    // taken at x = 96. The surface climbs at most about 1.7 px in one step, so plants rooted 2 to
    // 4 px below this height don't float. The clamp keeps x = W in range.
    int i = std::clamp(int(x / dx), 0, N - 1);
    return top[size_t(i)];
  };
  // All seasons share these 60 random spots, and the tests on i set how densely they are used.
  // Every third spot, for instance, gives 20 stars in season 3.
  for (int i = 0; i < 60; ++i) {
    float x = rng.range(0.0f, W);
    float y = top_at(x);
    switch (k) {
      case 1: case 4: {
        float h = rng.range(6.0f, 12.0f);
        Color g = i % 2 ? s.ground_top : darken(s.ground_top, 0.15f);
        c.fill(tapered(V(x, y + 4), V(x + rng.range(-3.0f, 3.0f), y - h), 5, 1).grown(1.5f), pal::outline);
        c.fill(tapered(V(x, y + 4), V(x + rng.range(-3.0f, 3.0f), y - h), 5, 1), g);
        // Ten of the sixty blades carry a flower, and i % 12 alternates the two accent colours,
        // five of each. Multiples of 12 get accent2.
        if (k == 1 && i % 6 == 0) c.toon(circle(V(x, y - h), 3), i % 12 ? s.accent : s.accent2, Toon{.outline = 1.5f, .shade = 0, .highlight = 0});
        if (k == 4 && i % 3 == 0)
          c.toon(ellipse(V(x, y + rng.range(4.0f, 14.0f)), V(5, 2.5f)).rotated(rng.range(-40.0f, 40.0f), V(x, y + 8)),
                 i % 2 ? s.accent : s.accent2, Toon{.outline = 1.5f, .shade = 0, .highlight = 0});
        break;
      }
      case 2: if (i % 4 == 0) c.toon(ellipse(V(x, y + 2), V(6, 4)), Color::hex(0xc9a070), Toon{.outline = 2, .shade = 1.5f, .highlight = 0}); break;
      case 3: if (i % 3 == 0) c.fill(star(V(x, y + rng.range(6.0f, 20.0f)), 4, 3, 1, 0, 0), pal::cloth_white); break;
      case 5:
        // Every third spot is a reed, 20 in all. Puddles take the spots with i % 7 == 1 that
        // aren't reeds, which leaves six: 1, 8, 22, 29, 43 and 50.
        if (i % 3 == 0) {
          float h = rng.range(14.0f, 26.0f);
          c.fill(line(V(x, y + 2), V(x, y - h), 2.5f).grown(1.2f), pal::outline);
          c.fill(line(V(x, y + 2), V(x, y - h), 2.5f), darken(s.ground_top, 0.2f));
          c.toon(rect(R(x - 2.5f, y - h - 2, 5, 10), 2.5f), pal::wood_dark, Toon{.outline = 1.5f, .shade = 0, .highlight = 0});
        } else if (i % 7 == 1) {
          c.toon(ellipse(V(x, y + 16), V(18, 5)), mix(s.sky_bottom, s.ground, 0.4f), Toon{.outline = 2, .shade = 0, .highlight = 2});
        }
        break;
      case 6: if (i % 5 == 0) c.toon(rp({V(x - 8, y + 4), V(x - 2, y - 10), V(x + 8, y + 4)}, 1.5f), darken(s.ground_top, 0.15f), Toon{.outline = 2, .shade = 2, .highlight = 0}); break;
      case 7:
        if (i % 2) {
          float h = rng.range(4.0f, 8.0f);
          c.fill(tapered(V(x, y + 4), V(x + 1, y - h), 4, 1), s.ground_top);
        }
        break;
      case 8: if (i % 4 == 0) c.fill(ellipse(V(x, y + rng.range(8.0f, 20.0f)), V(12, 3)), lighten(s.sky_bottom, 0.2f), 0.7f); break;
    }
  }
}

// ------------------------------------------------------------------ props

struct PropPic {
  Image img;
  // A fraction of the picture's size, with y counted from the top.
  Vec2 pivot;
};

// Standing props pivot 4 px above the bottom edge, which leaves room for the outline under their
// foot. On a 240 px canvas that is row 236. draw_prop takes the same 4 px off its height, so the
// two numbers must change together or props will sink or hover. Centred props pivot in the middle.
PropPic prop_canvas(int w, int h, bool centred = false) {
  return {Image(w, h), centred ? Vec2{0.5f, 0.5f} : Vec2{0.5f, 1.0f - 4.0f / h}};
}

void draw_prop(Canvas& c, int k, int n, Random& rng) {
  const auto& s = pal::season(k);
  // H is the ground line, not the canvas height. Shapes given as an offset from foot or from H in
  // pixels don't scale with the canvas; those given as a share of W and H do.
  float W = float(c.image().width), H = float(c.image().height) - 4;
  Vec2 foot{W * 0.5f, H};
  auto cloud = [&](Color col) {
    Shape cl = cloud_shape(V(W * 0.5f, H * 0.55f), W * 0.86f, H * 0.72f, rng);
    c.toon(cl, col, Toon{.shade = H * 0.12f, .highlight = 0, .shade_amount = 0.18f});
  };
  auto torch = [&](Color flame) {
    c.toon(rp({V(foot.x - 8, H), V(foot.x - 5, H * 0.45f), V(foot.x + 5, H * 0.45f), V(foot.x + 8, H)}, 3), pal::wood_dark);
    c.toon(rp({V(foot.x - 16, H * 0.46f), V(foot.x + 16, H * 0.46f), V(foot.x + 11, H * 0.34f), V(foot.x - 11, H * 0.34f)}, 3), pal::steel_dark);
    Vec2 f{foot.x, H * 0.26f};
    c.glow(f, 60, flame, 0.55f);
    Shape fl = smooth_union(circle(f + V(0, 4), 14), rp({V(f.x - 10, f.y), V(f.x + 2, f.y - 40), V(f.x + 12, f.y)}, 2), 8);
    c.toon(fl, flame, Toon{.outline = 4, .shade = 0, .highlight = 0});
    c.fill(fl.grown(-6), pal::gold_light);
  };
  // Season and prop number are packed into one key, so 23 is prop 3 of season 2. This works
  // because n stays below 10. The cases cover all 24 pairs that build_season asks for; another key
  // would leave the canvas blank.
  switch (k * 10 + n) {
    case 11: {  // round tree
      c.toon(tapered(foot, foot + V(0, -120), 26, 16), pal::wood);
      Shape crown = circle(foot + V(0, -150), 56) | circle(foot + V(-44, -118), 40) | circle(foot + V(44, -116), 42);
      c.toon(crown, Color::hex(0x5cbf4a), Toon{.shade = 14, .highlight = 10});
      for (int i = 0; i < 5; ++i) c.toon(circle(foot + V(rng.range(-50.0f, 50.0f), rng.range(-180.0f, -110.0f)), 6), pal::button_red.face, Toon{.outline = 3});
      break;
    }
    case 12: {  // flowering bush
      Shape bush = circle(foot + V(-30, -30), 30) | circle(foot + V(10, -44), 36) | circle(foot + V(44, -26), 26) |
                   rect(R(foot.x - 60, foot.y - 30, 120, 30), 10);
      c.toon(bush, Color::hex(0x4aa848), Toon{.shade = 10, .highlight = 8});
      for (int i = 0; i < 7; ++i) {
        Vec2 p = foot + V(rng.range(-52.0f, 52.0f), rng.range(-70.0f, -14.0f));
        // Flowers that would hang outside the leaves are dropped, so a bush may have fewer than
        // seven. The position is drawn first either way.
        if (!bush.contains(p)) continue;
        c.toon(circle(p, 6), i % 2 ? s.accent : s.accent2, Toon{.outline = 3, .shade = 0, .highlight = 0});
        c.fill(circle(p, 2.5f), pal::gold_light);
      }
      break;
    }
    case 13: case 23: case 33: cloud(Color::hex(0xf6fbff)); break;
    case 21: {  // cactus
      Shape body = rect(R(foot.x - 18, H - 150, 36, 150), 18);
      Shape arm_l = rect(R(foot.x - 56, H - 110, 20, 50), 10) | rect(R(foot.x - 56, H - 72, 50, 18), 9);
      Shape arm_r = rect(R(foot.x + 34, H - 130, 20, 60), 10) | rect(R(foot.x + 4, H - 84, 50, 18), 9);
      // Trunk and arms are joined before painting. The arms' crossbars reach into the trunk, so
      // the cactus gets one outline with no lines across the joints.
      c.toon(body | arm_l | arm_r, Color::hex(0x5fae58), Toon{.shade = 8, .highlight = 6});
      for (int i = 0; i < 5; ++i) c.fill(line(V(foot.x - 4, H - 136 + i * 26.0f), V(foot.x - 4, H - 124 + i * 26.0f), 2.5f), lighten(Color::hex(0x5fae58), 0.4f));
      c.toon(circle(V(foot.x + 4, H - 152), 8), Color::hex(0xff7eb6), Toon{.outline = 3});
      break;
    }
    case 22: {  // desert rock
      Shape rock = rp({V(foot.x - 70, H), V(foot.x - 56, H - 60), V(foot.x - 10, H - 90), V(foot.x + 40, H - 70),
                       V(foot.x + 70, H)}, 12);
      c.toon(rock, Color::hex(0xc9824a), Toon{.shade = 16, .highlight = 10});
      c.fill(line(V(foot.x - 40, H - 40), V(foot.x + 30, H - 46), 4) & rock, darken(Color::hex(0xc9824a), 0.25f));
      break;
    }
    case 31: {  // snowman
      Color snow = Color::hex(0xf0f6ff);
      // The balls go from the bottom up, each overlapping the one beneath it. The scarf comes
      // later and covers the join between head and middle, which lies 138 to 144 px above the
      // foot.
      c.toon(circle(foot + V(0, -44), 44), snow, Toon{.shade = 10, .highlight = 0});
      c.toon(circle(foot + V(0, -112), 32), snow, Toon{.shade = 8, .highlight = 0});
      c.toon(circle(foot + V(0, -162), 24), snow, Toon{.shade = 6, .highlight = 0});
      c.toon(rp({V(foot.x + 4, H - 164), V(foot.x + 40, H - 158), V(foot.x + 4, H - 154)}, 1.5f), pal::button_orange.face, Toon{.outline = 3});
      c.fill(circle(foot + V(-6, -170), 3.5f) | circle(foot + V(10, -170), 3.5f), pal::ink);
      c.toon(rect(R(foot.x - 28, H - 142, 56, 12), 6), s.accent, Toon{.outline = 4, .highlight = 0});
      c.toon(rect(R(foot.x + 6, H - 136, 12, 30), 5), s.accent, Toon{.outline = 4, .highlight = 0});
      c.fill(circle(foot + V(0, -112), 4) | circle(foot + V(0, -96), 4), pal::ink);
      c.toon(rect(R(foot.x - 22, H - 206, 44, 30), 3) | rect(R(foot.x - 30, H - 182, 60, 8), 3), Color::hex(0x3f3652), Toon{.outline = 4, .highlight = 0});
      break;
    }
    case 32: pine(c, foot, 220, Color::hex(0x3f8a6a), Color::hex(0xf0f6ff), 4.5f); break;
    case 41: {  // autumn tree
      c.toon(tapered(foot, foot + V(6, -120), 26, 14), pal::wood_dark);
      Shape crown = circle(foot + V(0, -150), 54) | circle(foot + V(-42, -114), 38) | circle(foot + V(46, -118), 40);
      c.toon(crown, s.accent, Toon{.shade = 14, .highlight = 10});
      for (int i = 0; i < 6; ++i) {
        Vec2 p = foot + V(rng.range(-50.0f, 50.0f), rng.range(-190.0f, -100.0f));
        c.fill(ellipse(p, V(8, 4)).rotated(rng.range(0.0f, 180.0f), p), s.accent2);
      }
      break;
    }
    case 42: {  // toadstool
      c.toon(rect(R(foot.x - 16, H - 70, 32, 70), 12), pal::cloth_white, Toon{.shade = 6, .highlight = 0});
      // The clip cuts the ellipse flat 8 px below its centre, leaving a dome. The stalk is drawn
      // first and ends 4 px above that cut, so the cap hides its top.
      Shape cap = ellipse(foot + V(0, -74), V(60, 40)) & rect(R(0, 0, W, H - 66), 0);
      c.toon(cap, pal::button_red.face, Toon{.shade = 8, .highlight = 8});
      for (Vec2 d : {V(-30, -86), V(4, -100), V(32, -82)}) c.fill(circle(foot + d, 8), pal::cloth_white);
      break;
    }
    case 43: {  // pumpkin
      Color o = Color::hex(0xf08a2a);
      for (int i = -1; i <= 1; ++i) c.toon(ellipse(foot + V(i * 26.0f, -38), V(i ? 30.0f : 34.0f, 38)), i ? o : lighten(o, 0.08f), Toon{.shade = 8, .highlight = 6});
      c.toon(tapered(foot + V(0, -70), foot + V(10, -94), 12, 8), Color::hex(0x5a8a3a));
      break;
    }
    case 51: {  // dead swamp tree
      Color bark = Color::hex(0x5a4a3a);
      Shape t = tapered(foot, foot + V(-10, -170), 40, 16) | tapered(foot + V(-6, -110), foot + V(50, -160), 14, 6) |
                tapered(foot + V(-8, -140), foot + V(-60, -190), 12, 5) | tapered(foot + V(-4, -20), foot + V(-40, 0), 16, 8);
      c.toon(t, bark, Toon{.shade = 8, .highlight = 0});
      for (int i = 0; i < 4; ++i) {
        float x = foot.x - 40 + i * 24.0f;
        c.fill(tapered(V(x, H - 160 + (i % 2) * 20.0f), V(x + 2, H - 110 + i * 6.0f), 6, 2), Color::hex(0x7aa048), 0.9f);
      }
      break;
    }
    case 52: {  // cattails on a lily pad pool
      c.toon(ellipse(foot + V(0, -10), V(70, 12)), mix(s.sky_bottom, s.ground, 0.3f), Toon{.outline = 3.5f, .shade = 0, .highlight = 3});
      for (int i = 0; i < 4; ++i) {
        float x = foot.x - 36 + i * 22.0f, h = 90 + (i % 2) * 30.0f;
        c.toon(line(V(x, H - 10), V(x + 4, H - h), 4), Color::hex(0x6a8a3a), Toon{.outline = 3, .shade = 0, .highlight = 0});
        c.toon(rect(R(x - 3, H - h - 4, 14, 30), 7), pal::wood_dark, Toon{.outline = 3, .shade = 3, .highlight = 0});
      }
      // Subtracting a triangle whose tip is at the pad's centre cuts the notch of a lily leaf.
      c.toon(ellipse(foot + V(36, -12), V(20, 7)) - polygon({foot + V(36, -12), foot + V(58, -20), foot + V(58, -8)}), Color::hex(0x7ac048), Toon{.outline = 3});
      break;
    }
    case 53: {  // glowing mushrooms
      for (int i = 0; i < 3; ++i) {
        Vec2 b = foot + V(-30.0f + i * 30, 0);
        // The comparison counts as 0 or 1, so the heights are 40, 64 and 40, with the tallest in
        // the middle.
        float h = 40 + (i == 1) * 24.0f;
        c.glow(b + V(0, -h), 36, s.accent, 0.5f);
        c.toon(rect(R(b.x - 5, b.y - h, 10, h), 5), Color::hex(0xe8e0c8), Toon{.outline = 3, .shade = 2, .highlight = 0});
        c.toon(ellipse(b + V(0, -h), V(20, 12)) & rect(R(0, 0, W, b.y - h + 3), 0), s.accent, Toon{.outline = 3.5f, .shade = 3, .highlight = 3});
      }
      break;
    }
    case 61: {  // lava rock
      Shape rock = rp({V(foot.x - 60, H), V(foot.x - 50, H - 50), V(foot.x - 10, H - 80), V(foot.x + 44, H - 60), V(foot.x + 60, H)}, 10);
      c.toon(rock, Color::hex(0x4a3a44), Toon{.shade = 14, .highlight = 8});
      Shape crack = polyline({foot + V(-40, -30), foot + V(-14, -44), foot + V(6, -24), foot + V(34, -40)}, 5);
      c.fill(crack.grown(3) & rock, s.accent, 0.6f);
      c.fill(crack & rock, s.accent2);
      break;
    }
    case 62: case 71: torch(k == 6 ? s.accent : Color::hex(0xffb040)); break;
    case 63: {  // smoke plume
      c.toon(cloud_shape(V(W * 0.5f, H * 0.55f), W * 0.8f, H * 0.6f, rng), Color::hex(0x6a5a68), Toon{.outline = 4, .shade = 10, .highlight = 0});
      break;
    }
    case 72: {  // gravestone
      // The circle's radius equals half the slab's width, 40, and its centre lies on the slab's
      // top edge, so the arch runs into the sides without a step.
      Shape st = rp({V(foot.x - 40, H), V(foot.x - 40, H - 80), V(foot.x + 40, H - 80), V(foot.x + 40, H)}, 4) |
                 circle(foot + V(0, -80), 40);
      c.toon(st, pal::stone, Toon{.shade = 10, .highlight = 8});
      c.fill(rect(R(foot.x - 4, H - 110, 8, 44), 2) | rect(R(foot.x - 18, H - 96, 36, 8), 2), darken(pal::stone, 0.35f));
      c.fill(ellipse(foot + V(-30, -4), V(20, 8)), Color::hex(0x5e7a5a));
      break;
    }
    case 73: {  // banner pole
      c.toon(rect(R(foot.x - 6, H - 220, 12, 220), 5), pal::steel_dark);
      Shape flag = rp({V(foot.x + 4, H - 212), V(foot.x + 74, H - 206), V(foot.x + 60, H - 170), V(foot.x + 76, H - 134), V(foot.x + 4, H - 140)}, 3);
      c.toon(flag, s.accent2, Toon{.shade = 8, .highlight = 0});
      // One disc minus a smaller one, shifted right and up, leaves a crescent.
      c.fill(circle(V(foot.x + 34, H - 172), 12) - circle(V(foot.x + 40, H - 176), 10), s.accent);
      // The knob ends 232 px above the foot, and the canvas has 236 there. The 4 px left just hold
      // its 3 px outline, so a taller pole needs a taller canvas.
      c.toon(circle(V(foot.x, H - 224), 8), pal::gold, Toon{.outline = 3});
      break;
    }
    case 81: {  // storm cloud with a bolt
      // The bolt starts at 0.5 * H, but the cloud's base hangs to about 0.58 * H. Painting the
      // cloud afterwards hides the bolt's blunt top, so it seems to come out of the cloud.
      Shape bolt = rp({V(W * 0.5f, H * 0.5f), V(W * 0.38f, H * 0.8f), V(W * 0.48f, H * 0.8f), V(W * 0.4f, H * 1.0f),
                       V(W * 0.6f, H * 0.72f), V(W * 0.5f, H * 0.72f), V(W * 0.58f, H * 0.5f)}, 1);
      c.glow(V(W * 0.48f, H * 0.8f), 50, s.accent, 0.5f);
      c.toon(bolt, s.accent, Toon{.outline = 4, .shade = 0, .highlight = 0});
      Shape cl = cloud_shape(V(W * 0.5f, H * 0.35f), W * 0.9f, H * 0.5f, rng);
      c.toon(cl, Color::hex(0x5a6480), Toon{.shade = 14, .highlight = 0, .shade_amount = 0.2f});
      break;
    }
    case 82: {  // broken pillar
      Shape p = rp({V(foot.x - 30, H - 12), V(foot.x - 30, H - 150), V(foot.x - 10, H - 166), V(foot.x + 4, H - 150), V(foot.x + 18, H - 172),
                    V(foot.x + 30, H - 150), V(foot.x + 30, H - 12)}, 3);
      c.toon(rect(R(foot.x - 44, H - 16, 88, 16), 4), pal::stone_dark);
      c.toon(p, pal::stone_light, Toon{.shade = 8, .highlight = 6});
      // The grooves end at H - 16, exactly the top of the foot slab.
      for (int i = 0; i < 3; ++i) c.fill(rect(R(foot.x - 18 + i * 14.0f, H - 146, 5, 130), 2.5f), darken(pal::stone_light, 0.2f));
      break;
    }
    case 83: {  // floating rock (centred)
      // Placed above the middle because the rock hangs 70 px below this point, while the grass
      // rises just 24 above it.
      Vec2 cc{W * 0.5f, H * 0.45f};
      Shape rock = rp({cc + V(-70, -16), cc + V(70, -16), cc + V(40, 30), cc + V(0, 70), cc + V(-40, 28)}, 8);
      c.toon(rock, pal::stone, Toon{.shade = 12, .highlight = 0});
      c.toon(rect(R(cc.x - 74, cc.y - 24, 148, 16), 8), Color::hex(0x7ab06a), Toon{.shade = 4, .highlight = 3});
      break;
    }
  }
}

}  // namespace

// Expects k from 1 to 8 and adds six sprites: sky, far, ground and three props. Each picture has
// its own generator, so drawing more in one doesn't change the random numbers of another. The
// canvas paints into img, which is then moved into the library, so nothing may be drawn after
// add_sprite.
void build_season(core::SpriteLibrary& lib, int k) {
  std::string p = "bg." + std::to_string(k) + ".";
  {
    Image img(kSkyW, kSkyH);
    Random rng = rng_for(p + "sky");
    Canvas c(img, 1, {}, 2);
    draw_sky(c, k, rng);
    add_sprite(lib, p + "sky", std::move(img), {0.5f, 0.5f}, 0.25f);
  }
  {
    Image img(kFarW, kFarH);
    Random rng = rng_for(p + "far");
    Canvas c(img, 1, {}, 2.5f);
    draw_far(c, k, rng);
    add_sprite(lib, p + "far", std::move(img), {0.5f, 1.0f}, 0.5f);
  }
  {
    Image img(kGroundW, kGroundH);
    Random rng = rng_for(p + "ground");
    Canvas c(img, 1, {}, 3.5f);
    draw_ground(c, k, rng);
    // The pivot is the top edge of the picture, not the surface. The surface lies around 22 px
    // further down, which at 0.5 px a unit is about 44 units below the pivot.
    add_sprite(lib, p + "ground", std::move(img), {0.5f, 0.0f}, 0.5f);
  }
  for (int n = 1; n <= 3; ++n) {
    // Centred props float: the clouds of seasons 1, 2 and 3, the smoke of season 6, and the storm
    // cloud and rock of season 8. The others stand on their foot. A new floating prop has to be
    // listed here too, or it will be placed by its bottom edge.
    bool centred = (k == 1 && n == 3) || (k == 2 && n == 3) || (k == 3 && n == 3) || (k == 6 && n == 3) || (k == 8 && n != 2);
    int w = 240, h = 240;
    // Clouds and smoke get a wide canvas. The floating rock of season 8 keeps the square one, as
    // it hangs 70 px below its own centre.
    if (centred && !(k == 8 && n == 3)) w = 300, h = 180;
    if (k == 3 && n == 2) w = 200, h = 240;
    PropPic pic = prop_canvas(w, h, centred);
    Random rng = rng_for(p + "prop." + std::to_string(n));
    Canvas c(pic.img, 1, {}, 4.5f);
    draw_prop(c, k, n, rng);
    add_sprite(lib, p + "prop." + std::to_string(n), std::move(pic.img), pic.pivot, kWorldPixelsPerUnit);
  }
}

}  // namespace assets::detail
