// The prize wheel, its pointer, the chests and the rays behind a prize.
#include <cmath>
#include <functional>
#include <string>

#include "assets/sprites_internal.h"

namespace assets::detail {

namespace {

using core::Color;
using core::Image;

struct ChestColours {
  Color body, band, lock;
};

// Tier 0 has no case of its own: it takes the default, as does a tier outside 0 to 2.
ChestColours chest_colours(int tier) {
  switch (tier) {
    case 1: return {pal::gold, pal::wood_dark, pal::gem_red};
    case 2: return {pal::magic_purple, pal::gold, pal::gem_blue};
    default: return {pal::wood, pal::steel, pal::gold};
  }
}

// A chest in a frame centred on the origin, about 110 wide and 95 tall, up is -y. `place` moves
// each shape where it goes.
void chest_icon(Canvas& c, int tier, const std::function<Shape(Shape)>& place) {
  ChestColours k = chest_colours(tier);
  Shape body = rect(R(-52, -8, 104, 54), 8);
  Shape lid = round_rect(R(-56, -44, 112, 38), 26, 26, 4, 4);
  c.toon(place(body), k.body, Toon{.highlight = 0});
  c.toon(place(lid), lighten(k.body, 0.12f));
  for (float x : {-38.0f, 26.0f}) {
    // The bands are cut to the chest's outline before being placed, while all three shapes still
    // share the local frame; this trims them at the lid's rounded corners.
    c.fill(place(rect(R(x, -44, 12, 90), 0) & (body | lid)), k.band);
  }
  c.fill(place(rect(R(-56, -10, 112, 6), 0)), darken(k.body, 0.35f));
  c.toon(place(rect(R(-11, -16, 22, 26), 5)), k.lock, Toon{.outline = 3, .highlight = 0});
  c.fill(place(circle(V(0, -6), 4)), pal::outline);
}

// The ring and star are fractions of r, so a coin keeps its look at each size: with r = 26 the
// star's points reach 10.9, inside the ring at 17.7.
void coin_icon(Canvas& c, Vec2 at, float r, const std::function<Shape(Shape)>& place) {
  c.toon(place(circle(at, r)), pal::gold, Toon{.highlight = 0});
  c.fill(place(circle(at, r * 0.68f).ring(r * 0.12f)), pal::gold_dark);
  c.fill(place(star(at, 5, r * 0.42f, r * 0.2f)), pal::gold_light);
}

void coins_icon(Canvas& c, bool pro, const std::function<Shape(Shape)>& place) {
  if (!pro) {
    coin_icon(c, V(-24, 14), 26, place);
    coin_icon(c, V(24, 14), 26, place);
    // Drawn last so that it lies over the two lower coins, which it overlaps.
    coin_icon(c, V(0, -22), 28, place);
    return;
  }
  // A full sack of coins with more spilling out.
  Shape sack = smooth_union(circle(V(0, 12), 44), rounded_poly_shape({V(-18, -40), V(18, -40), V(12, -20), V(-12, -20)}, 6), 14);
  c.toon(place(sack), pal::leather);
  c.fill(place(rect(R(-20, -28, 40, 9), 4)), pal::gold_dark);
  coin_icon(c, V(0, 16), 24, place);
  coin_icon(c, V(-46, 40), 16, place);
  coin_icon(c, V(46, 38), 16, place);
  c.fill(place(star(V(34, -30), 4, 14, 4)), pal::gold_light);
}

// The wheel is painted from back to front: shadow, wooden rim, sectors, dividers, prizes, pins,
// hub. Later layers hide the rough ends of earlier ones, so the order matters.
void build_wheel(core::SpriteLibrary& lib) {
  const int N = 720;
  const Vec2 ctr{360, 360};
  Image img(N, N);
  Canvas c(img, 1, {}, 8);
  c.fill(circle(ctr + V(0, 10), 352), pal::shadow);
  c.toon(circle(ctr, 350), pal::wood, Toon{.shade = 18, .highlight = 14});
  // Wider than the sectors' radius of 318, so a gold edge remains around them.
  c.fill(circle(ctr, 326), pal::gold_dark);
  // Indexed by sector and matched to the prizes below: blue has the plain chest, orange the loose
  // coins, red (2) the gold chest and green (5) the sack. Change both together.
  const Color colours[8] = {pal::button_blue.face,   pal::button_orange.face, pal::button_red.face,
                            pal::button_orange.face, pal::button_blue.face,   pal::button_green.face,
                            pal::button_blue.face,   pal::button_orange.face};
  for (int k = 0; k < 8; ++k) {
    // Sector k's middle sits 45k degrees clockwise from the top.
    float mid = -90.0f + 45.0f * float(k);  // image angle, y down
    std::vector<Vec2> pts{ctr};
    // For k = 2 mid is 0, so the arc runs from -22.5 to 22.5 degrees and the sector points right.
    add_arc(pts, ctr, 318, mid - 22.5f, mid + 22.5f, 18);
    Shape wedge = polygon(pts);
    Color face = colours[k];
    c.fill(wedge, Paint::radial(ctr, 318, lighten(face, 0.35f), face));
  }
  // A separate pass, because a sector filled later would cover half of the divider on its edge.
  // The lines start 40 from the centre, under the hub of radius 52.
  for (int k = 0; k < 8; ++k) {
    float a = (-90.0f + 45.0f * float(k) + 22.5f) * core::kDeg2Rad;
    Vec2 dir{std::cos(a), std::sin(a)};
    c.fill(line(ctr + dir * 40.0f, ctr + dir * 318.0f, 7), pal::gold_light);
  }
  c.stroke(circle(ctr, 318), 6, pal::outline);
  for (int k = 0; k < 8; ++k) {
    // The sign is opposite to that of mid above. Flipping it would swap the prizes of sectors 2
    // and 6 but leave 0 and 4 where they are.
    const float turn = -45.0f * float(k);
    // Moves the picture from the origin to 212 above the centre, then turns it about the centre,
    // so its top faces the rim. Turning first would break the placement, since the move is always
    // straight up.
    auto place = [&](Shape s) { return s.moved(ctr + V(0, -212)).rotated(turn, ctr); };
    if (k == 0 || k == 4 || k == 6) chest_icon(c, 0, place);
    else if (k == 2) chest_icon(c, 1, place);
    else coins_icon(c, k == 5, place);
  }
  // The pins between the sectors, on the rim.
  for (int k = 0; k < 8; ++k) {
    float a = (-90.0f + 45.0f * float(k) + 22.5f) * core::kDeg2Rad;
    // At 337 a pin of radius 11 spans 326 to 348, which fits the wooden rim between the gold disc
    // (326) and the outer edge (350).
    Vec2 p = ctr + Vec2{std::cos(a), std::sin(a)} * 337.0f;
    c.toon(circle(p, 11), pal::gold_light, Toon{.outline = 4, .shade = 3, .highlight = 0});
  }
  c.toon(circle(ctr, 52), pal::gold, Toon{.outline = 7, .shade = 8, .highlight = 8});
  c.fill(star(ctr, 5, 30, 13, 3), pal::button_red.face);
  add_sprite(lib, "rewards.wheel", std::move(img), {0.5f, 0.5f}, kUiPixelsPerUnit);
}

void build_pointer(core::SpriteLibrary& lib) {
  Image img(120, 150);
  Canvas c(img, 1, {}, 7);
  Shape arrow = rounded_poly_shape({V(18, 40), V(102, 40), V(60, 142)}, 8);
  c.toon(arrow, pal::button_red.face, Toon{.shade = 10, .highlight = 0});
  c.fill(rounded_poly_shape({V(44, 56), V(76, 56), V(60, 104)}, 4), lighten(pal::button_red.face, 0.3f));
  // Covers the middle of the arrow's flat top edge at y 40. The pivot stays at the picture's
  // centre, not at this knob or the tip.
  c.toon(circle(V(60, 40), 32), pal::gold, Toon{.shade = 8, .highlight = 8});
  c.fill(circle(V(60, 40), 12), pal::gold_dark);
  add_sprite(lib, "rewards.pointer", std::move(img), {0.5f, 0.5f}, kUiPixelsPerUnit);
}

void build_chests(core::SpriteLibrary& lib) {
  for (int tier = 0; tier < 3; ++tier) {
    {
      Image img(256, 224);
      Canvas c(img, 1, {}, 7);
      c.fill(ellipse(V(128, 204), V(100, 14)), pal::shadow);
      // Scales about the origin the chest is drawn around, then moves it: the body's bottom at y
      // 46 lands at 46 * 1.9 + 118 = 205.4, on the shadow.
      chest_icon(c, tier, [](Shape s) { return s.scaled(1.9f).moved(V(128, 118)); });
      add_sprite(lib, "rewards.chest." + std::to_string(tier), std::move(img), {0.5f, 0.5f}, kUiPixelsPerUnit);
    }
    {
      // Open: the lid thrown back, light pouring out.
      Image img(256, 224);
      Canvas c(img, 1, {}, 7);
      ChestColours k = chest_colours(tier);
      // The same placement and picture size as the closed chest, so the body stays put when one
      // sprite replaces the other.
      auto at = [](Shape s) { return s.scaled(1.9f).moved(V(128, 118)); };
      c.fill(ellipse(V(128, 204), V(100, 14)), pal::shadow);
      // Drawn before lid and body so that the light shows around them and through the gap between.
      c.glow(V(128, 100), 110, pal::gold_light, 0.8f);
      // The lid stands clear above the body, its top inside the picture.
      c.toon(at(round_rect(R(-54, -56, 108, 26), 4, 4, 18, 18)), darken(k.body, 0.15f), Toon{.highlight = 0});
      c.fill(at(rect(R(-48, -52, 96, 18), 4)), darken(k.body, 0.45f));
      Shape body = rect(R(-52, -8, 104, 54), 8);
      c.toon(at(body), k.body, Toon{.highlight = 0});
      // The lit opening goes in before the bands, which then run over it.
      c.fill(at(rect(R(-46, -8, 92, 10), 3)), lighten(pal::gold_light, 0.3f));
      for (float x : {-38.0f, 26.0f}) c.fill(at(rect(R(x, -8, 12, 54), 0) & body), k.band);
      c.toon(at(rect(R(-11, -2, 22, 20), 5)), k.lock, Toon{.outline = 3, .highlight = 0});
      add_sprite(lib, "rewards.chest." + std::to_string(tier) + ".open", std::move(img), {0.5f, 0.5f}, kUiPixelsPerUnit);
    }
  }
  Image img(400, 400);
  Canvas c(img, 1, {}, 0);
  const Vec2 ctr{200, 200};
  for (int i = 0; i < 12; ++i) {
    // Twelve rays 30 degrees apart, each 14 wide, leave gaps of 16. Their alpha falls from 200 to
    // 0 at radius 198, so they fade out before the picture's edge.
    float a = float(i) * 30.0f;
    std::vector<Vec2> pts{ctr};
    add_arc(pts, ctr, 198, a - 7, a + 7, 4);
    c.fill(polygon(pts), Paint::radial(ctr, 198, Color(255, 240, 170, 200), Color(255, 240, 170, 0)));
  }
  add_sprite(lib, "rewards.rays", std::move(img), {0.5f, 0.5f}, kUiPixelsPerUnit);
}

}  // namespace

void build_reward_wheel(core::SpriteLibrary& lib) { build_wheel(lib); }

// Also adds the rays, which are made at the end of build_chests.
void build_reward_chests(core::SpriteLibrary& lib) {
  build_pointer(lib);
  build_chests(lib);
}

void build_rewards(core::SpriteLibrary& lib) {
  build_reward_wheel(lib);
  build_reward_chests(lib);
}

}  // namespace assets::detail
