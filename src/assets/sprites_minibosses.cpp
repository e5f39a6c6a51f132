// The eight mini-bosses: the foot soldier's head and body dressed as a season's champion (own
// skin, hair, hat and tabard, a cape behind), their dialogue portraits, the aura of the super
// pose, the teleport puff and the super attack's flare. World units at 1 px per unit.
#include <array>
#include <cmath>

#include "assets/sprites_internal.h"

namespace assets::detail {
namespace {

using core::Image;
constexpr float kOut = 4.5f;
const Vec2 kTiltAbout{6, -8};

struct MiniLook {
  Color skin, hair, hat, trim, uniform, cape;
};

const std::array<MiniLook, 8> kLooks{{
    {Color::hex(0xf2c08e), Color::hex(0xc4502a), Color::hex(0x3f8a3a), Color::hex(0xf4d35e), Color::hex(0x4f9a3f), Color::hex(0xc83a3a)},  // meadow sergeant
    {Color::hex(0xc98e5a), Color::hex(0x2e2430), Color::hex(0xf1e6cf), Color::hex(0x3fb6e0), Color::hex(0xd9903a), Color::hex(0x2f7fb8)},  // desert captain
    {Color::hex(0xf5cfb0), Color::hex(0xe8eef6), Color::hex(0x8a5a3c), Color::hex(0xf0f4fa), Color::hex(0x4a7fc8), Color::hex(0x2e4f8a)},  // snow elder
    {Color::hex(0xe8b488), Color::hex(0xd9762a), Color::hex(0x9aa4b4), Color::hex(0xf1e0b8), Color::hex(0xa8452c), Color::hex(0x6a4a2a)},  // autumn viking
    {Color::hex(0xb8d08a), Color::hex(0x5a4a3a), Color::hex(0x5f7a3a), Color::hex(0xc8a0e8), Color::hex(0x6a5a8a), Color::hex(0x4a6a2e)},  // swamp witch
    {Color::hex(0xd89a78), Color::hex(0x3a2a2a), Color::hex(0x5a3a3a), Color::hex(0xff8a2a), Color::hex(0x9a2a2a), Color::hex(0x2e2226)},  // volcano brute
    {Color::hex(0xe6d6e0), Color::hex(0x2a2240), Color::hex(0x6a6a8a), Color::hex(0xb46ae0), Color::hex(0x3a2e6a), Color::hex(0x8a2a4a)},  // night knight
    {Color::hex(0xf0c8a0), Color::hex(0xf2f2ff), Color::hex(0x5a7ab8), Color::hex(0xfff07a), Color::hex(0x2a5aa8), Color::hex(0x1e2e5a)},  // storm caller
}};

Shape rpoly(std::vector<Vec2> pts, float r) { return rounded_poly_shape(std::move(pts), r); }
Toon hard(float sh = 4, float hi = 3) { return Toon{.outline = kOut, .shade = sh, .highlight = hi}; }

// A shape of the hat turned with the head's tilt.
Shape tilted(const Shape& s, float tilt) { return s.rotated(tilt, kTiltAbout); }
Shape dome_shape() { return circle(V(2, -6), 34) & rect(R(-40, -50, 80, 40), 0); }

void draw_hat(Canvas& c, int k, float tilt) {
  const MiniLook& L = kLooks[size_t(k - 1)];
  auto T = [tilt](const Shape& s) { return tilted(s, tilt); };
  switch (k) {
    case 1: {  // a beret with a long feather
      c.toon(T(curve(V(14, -36), V(40, -62), V(58, -58), 9, 2)), L.trim, hard(2, 1));
      c.toon(T(ellipse(V(-2, -26), V(40, 15))), L.hat, hard());
      c.toon(T(circle(V(6, -40), 5)), darken(L.hat, 0.2f), hard(1, 0));
      c.toon(T(rect(R(-30, -18, 62, 8), 4)), darken(L.hat, 0.3f), hard(1, 1));
      break;
    }
    case 2: {  // a wrapped turban with a gem and a plume
      c.toon(T(curve(V(-14, -44), V(-26, -72), V(-6, -82), 7, 2)), L.trim, hard(2, 1));
      Shape wrap = ellipse(V(4, -26), V(40, 22)) & rect(R(-44, -60, 90, 48), 0);
      c.toon(T(wrap), L.hat, hard(5, 4));
      for (int i = 0; i < 3; ++i)
        c.fill(T(curve(V(-34 + i * 6.0f, -16 - i * 9.0f), V(4, -34 - i * 8.0f), V(40 - i * 4.0f, -18 - i * 9.0f), 2.4f, 2.4f)) & T(wrap),
               darken(L.hat, 0.18f));
      c.toon(T(circle(V(-22, -24), 7)), L.trim, hard(2, 2));
      c.fill(T(circle(V(-24, -26), 2.2f)), lighten(L.trim, 0.6f));
      break;
    }
    case 3: {  // a tall fur hat
      Shape fur = rect(R(-40, -66, 82, 50), 22);
      for (int i = 0; i < 6; ++i) fur = fur | circle(V(-34 + i * 14.0f, -16), 9);
      c.toon(T(fur), L.hat, hard(6, 5));
      for (int i = 0; i < 5; ++i) c.fill(T(tapered(V(-26 + i * 13.0f, -58), V(-30 + i * 13.0f, -40), 3, 1)), darken(L.hat, 0.25f));
      c.toon(T(circle(V(-30, -44), 8)), L.trim, hard(2, 2));
      break;
    }
    case 4: {  // a horned helmet
      for (int side = 0; side < 2; ++side) {
        Shape horn = side ? curve(V(30, -22), V(58, -30), V(56, -64), 14, 3) : curve(V(-30, -22), V(-58, -30), V(-54, -66), 14, 3);
        c.toon(T(horn), L.trim, hard(3, 3));
      }
      c.toon(T(dome_shape()), L.hat, hard(6, 5));
      c.toon(T(rect(R(-42, -16, 82, 10), 4)), darken(L.hat, 0.2f), hard(2, 1));
      c.fill(T(rect(R(-6, -40, 10, 26), 3)), darken(L.hat, 0.3f));
      break;
    }
    case 5: {  // a deep hood with a patch and a brooch
      Shape cap = ellipse(V(4, -18), V(42, 30)) & rect(R(-48, -60, 100, 44), 0);
      c.toon(T(cap), L.hat, hard(6, 4));
      c.toon(T(rect(R(14, -40, 14, 12), 2)), darken(L.hat, 0.25f), hard(1, 0));
      c.toon(T(circle(V(-30, -18), 6)), L.trim, hard(2, 2));
      break;
    }
    case 6: {  // a spiked iron helm
      for (int i = 0; i < 5; ++i) {
        float x = -26 + i * 13.0f;
        c.toon(T(polygon({V(x - 7, -34), V(x + 7, -34), V(x + 1, -62 - (i == 2 ? 10.0f : 0.0f))})), L.trim, hard(2, 1));
      }
      c.toon(T(dome_shape()), L.hat, hard(6, 5));
      c.toon(T(rect(R(-42, -16, 82, 10), 3)), darken(L.hat, 0.25f), hard(2, 1));
      for (float x : {-26.0f, -6.0f, 14.0f}) c.fill(T(circle(V(x, -11), 2.2f)), L.trim);
      break;
    }
    case 7: {  // a knight's helm with a plume and a raised visor
      c.toon(T(curve(V(6, -38), V(40, -70), V(68, -40), 16, 5)), L.trim, hard(3, 3));
      c.toon(T(dome_shape()), L.hat, hard(6, 5));
      c.toon(T(rpoly({V(-44, -20), V(10, -24), V(8, -10), V(-42, -8)}, 4)), lighten(L.hat, 0.1f), hard(2, 2));
      for (int i = 0; i < 3; ++i) c.fill(T(rect(R(-36 + i * 14.0f, -18, 8, 3), 1)), darken(L.hat, 0.4f));
      break;
    }
    default: {  // a winged helm with a lightning bolt
      for (int side = 0; side < 2; ++side) {
        float s = side ? 1.0f : -1.0f;
        std::vector<Vec2> wing = {V(30 * s, -22), V(62 * s, -54), V(54 * s, -40), V(66 * s, -38), V(50 * s, -26), V(58 * s, -20), V(34 * s, -12)};
        c.toon(T(rpoly(wing, 3)), L.trim, hard(2, 2));
      }
      c.toon(T(dome_shape()), L.hat, hard(6, 5));
      c.toon(T(polygon({V(-4, -46), V(-14, -26), V(-4, -28), V(-10, -12), V(6, -32), V(-4, -30)})), L.trim, hard(1, 1));
      c.toon(T(rect(R(-42, -16, 82, 9), 3)), darken(L.hat, 0.2f), hard(2, 1));
      break;
    }
  }
}

void draw_hood_back(Canvas& c, float tilt) {
  const MiniLook& L = kLooks[4];
  c.toon(tilted(circle(V(8, -2), 44), tilt), darken(L.hat, 0.1f), hard(6, 2));
}

void draw_face(Canvas& c, int k, bool hurt) {
  const MiniLook& L = kLooks[size_t(k - 1)];
  switch (k) {
    case 2:  // a pointed black beard
      c.toon(polygon({V(-34, 20), V(-2, 24), V(-20, 52)}), L.hair, hard(2, 1));
      break;
    case 3:  // a great white beard
      c.toon(ellipse(V(-16, 34), V(24, 20)) | polygon({V(-36, 30), V(4, 30), V(-18, 66)}), L.hair, hard(3, 2));
      break;
    case 4:  // two braids
      for (float x : {-26.0f, -8.0f}) {
        c.toon(rect(R(x - 5, 24, 10, 30), 5), L.hair, hard(2, 1));
        c.fill(rect(R(x - 6, 44, 12, 4), 2), L.trim);
      }
      break;
    case 6:  // a scar and an eye patch over the near eye
      c.fill(line(V(-26, -8), V(-16, 16), 2.4f), darken(L.skin, 0.35f));
      if (!hurt) {
        c.toon(ellipse(V(-11, 2), V(8, 7.5f)), Color::hex(0x2a2030), hard(1, 0));
        c.fill(line(V(-18, -4), V(18, -12), 2.2f), Color::hex(0x2a2030));
      }
      break;
    case 7:  // pale cheeks, a thin curled moustache
      c.fill(circle(V(-28, 10), 5), mix(L.skin, Color::hex(0xe06a8a), 0.35f), 0.7f);
      break;
    case 8:  // stormy eyes: a spark in each
      if (!hurt)
        for (float x : {-11.0f, -26.0f}) c.fill(star(V(x - 1.5f, 3), 4, 3.2f, 1.2f), L.trim);
      break;
    default:
      break;
  }
}

HeadDress dress(int k) {
  const MiniLook& L = kLooks[size_t(k - 1)];
  HeadDress d;
  d.skin = L.skin;
  d.hair = L.hair;
  d.hat = [k](Canvas& c, float tilt) { draw_hat(c, k, tilt); };
  d.face = [k](Canvas& c, bool hurt) { draw_face(c, k, hurt); };
  if (k == 5) d.hat_back = draw_hood_back;
  return d;
}

// A cloak from the shoulders to the knees, behind the body (hips at the origin's +30).
void draw_cape(Canvas& c, Color col) {
  Shape cape = rpoly({V(-22, -34), V(26, -34), V(44, 52), V(22, 62), V(4, 54), V(-14, 62), V(-30, 50)}, 8);
  c.toon(cape, col, hard(8, 4));
  c.fill(line(V(-18, -30), V(22, -30), 5) & cape, darken(col, 0.3f));
}

void draw_sash(Canvas& c, Color col) {
  Shape sash = polygon({V(-26, -30), V(-14, -30), V(26, 20), V(26, 30), V(16, 30), V(-26, -18)});
  c.toon(sash & rpoly({V(-27, -30), V(26, -30), V(25, 34), V(-26, 34)}, 10), col, hard(2, 1));
}

}  // namespace

void build_miniboss(core::SpriteLibrary& lib, int k) {
  {
    const MiniLook& L = kLooks[size_t(k - 1)];
    const std::string stem = "miniboss." + std::to_string(k);
    const HeadDress d = dress(k);
    for (int hurt = 0; hurt < 2; ++hurt) {  // head, centre at (76, 100) with room for the hat
      Image img(156, 172);
      Canvas c(img, 1, {76, 100}, kOut);
      draw_head(c, hurt, d);
      add_sprite(lib, stem + (hurt ? ".head.hurt" : ".head"), std::move(img), {76 / 156.0f, 100 / 172.0f}, kWorldPixelsPerUnit);
    }
    {  // torso with a sash, centre at (40, 42) as the soldier's
      Image img(80, 86);
      Canvas c(img, 1, {40, 42}, kOut);
      draw_body(c, L.uniform);
      draw_sash(c, L.trim);
      add_sprite(lib, stem + ".body", std::move(img), {0.5f, 42 / 86.0f}, kWorldPixelsPerUnit);
    }
    {  // cape, hung like the torso
      Image img(100, 120);
      Canvas c(img, 1, {46, 42}, kOut);
      draw_cape(c, L.cape);
      add_sprite(lib, stem + ".cape", std::move(img), {46 / 100.0f, 42 / 120.0f}, kWorldPixelsPerUnit);
    }
    {  // the dialogue portrait: the head large on a round badge of the season's colour
      Image img(176, 176);
      Canvas c(img, 1, {88, 88}, kOut);
      const pal::Season& s = pal::season(k);
      c.toon(circle(V(0, 0), 82), Paint::radial(V(-20, -24), 110, lighten(s.accent, 0.35f), darken(s.accent, 0.2f)),
             s.accent, Toon{.outline = 5, .shade = 8, .highlight = 6});
      for (int i = 0; i < 12; ++i) {
        float a = float(i) * 30.0f;
        c.fill(tapered(core::rotate(V(30, 0), a), core::rotate(V(78, 0), a), 2, 10) & circle(V(0, 0), 78),
               lighten(s.accent, 0.2f), 0.5f);
      }
      Canvas h = c.sub(V(-4, 12), 1.3f);
      draw_head(h, false, d);
      add_sprite(lib, stem + ".portrait", std::move(img), {0.5f, 0.5f}, kWorldPixelsPerUnit);
    }
  }
}

void build_miniboss_fx(core::SpriteLibrary& lib) {
  {  // the super pose's aura: a golden glow with rays, behind the figure
    Image img(220, 260);
    Canvas c(img, 1, {110, 130});
    c.glow(V(0, 0), 110, Color::hex(0xffd84a), 0.55f);
    for (int i = 0; i < 10; ++i) {
      float a = float(i) * 36.0f + 18.0f;
      c.fill(tapered(core::rotate(V(40, 0), a), core::rotate(V(104, 0), a), 10, 1), Color::hex(0xfff0a0), 0.6f);
    }
    add_sprite(lib, "miniboss.aura", std::move(img), {0.5f, 0.5f}, kWorldPixelsPerUnit);
  }
  {  // the teleport puff: a violet swirl of smoke with sparks
    Image img(200, 200);
    Canvas c(img, 1, {100, 100}, 4);
    c.glow(V(0, 0), 96, Color::hex(0xb070ff), 0.5f);
    for (int i = 0; i < 7; ++i) {
      Vec2 p = core::rotate(V(44, 0), float(i) * 51.4f);
      c.toon(circle(p, 24 + float(i % 3) * 5), mix(Color::hex(0xc9a8ff), Color::hex(0x8a5ad8), float(i % 3) / 2.0f),
             Toon{.outline = 3.5f, .shade = 5, .highlight = 4});
    }
    c.toon(circle(V(0, 0), 30), Color::hex(0xe6d8ff), Toon{.outline = 3.5f, .shade = 5, .highlight = 4});
    for (int i = 0; i < 5; ++i)
      c.fill(star(core::rotate(V(72, 0), float(i) * 72.0f + 20.0f), 4, 11, 3), Color::hex(0xfff4a0));
    add_sprite(lib, "fx.teleport", std::move(img), {0.5f, 0.5f}, kWorldPixelsPerUnit);
  }
  {  // the super attack's flare at the feet: a golden burst ring
    Image img(240, 120);
    Canvas c(img, 1, {120, 80}, 4);
    c.glow(V(0, -10), 110, Color::hex(0xffb830), 0.6f);
    c.toon(ellipse(V(0, 0), V(100, 26)).ring(12), Color::hex(0xffd84a), Toon{.outline = 3.5f, .shade = 3, .highlight = 3});
    for (int i = 0; i < 7; ++i) {
      float x = -84 + i * 28.0f;
      c.toon(tapered(V(x, -4), V(x + 4, -60 - float((i * 37) % 20)), 12, 2), Color::hex(0xffa23a), Toon{.outline = 3, .shade = 2, .highlight = 2});
    }
    add_sprite(lib, "fx.super", std::move(img), {0.5f, 80 / 120.0f}, kWorldPixelsPerUnit);
  }
}

void build_minibosses(core::SpriteLibrary& lib) {
  for (int k = 1; k <= 8; ++k) build_miniboss(lib, k);
  build_miniboss_fx(lib);
}

}  // namespace assets::detail
