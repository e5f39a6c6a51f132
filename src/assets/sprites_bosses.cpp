// The eight bosses, one creature a season, facing left: a body, an arm (or wing) drawn twice,
// and five faces for their looks; the glowing weak point; the boss's stones, spike and the
// dust that warns of a spike row. World units at 1 px per unit.
#include <array>
#include <cmath>

#include "assets/sprites_internal.h"

namespace assets {

// Draws the pictures of the eight bosses and their shared props, and gives the layout that places
// the parts. build_bosses calls build_boss for k from 1 to 8, then build_boss_props once. Each
// picture follows the same path: an Image, a Canvas whose origin is the pivot pixel, a draw
// function, then add_sprite with that same pixel as a fraction of the picture size. The draw
// functions pick a branch by k and take colours from row k - 1 of one table. The layout ignores k,
// so each body has to be drawn to suit the same face and shoulder points.
BossLayout boss_layout(int k) {
  (void)k;
  BossLayout L;
  // Layout points have y up from the feet, so the face sits 300 above the ground; the drawing code
  // below needs the sign turned.
  L.face = {-46, 300};
  L.shoulder_front = {-120, 236};
  L.shoulder_back = {112, 244};
  // Around the front and the top, clear of the body zone at the back.
  L.spots = {{{-150, 240}, {-42, 400}, {-116, 92}, {-196, 150}, {46, 430}, {-58, 180}}};
  // Of the spots above, only (46, 430) lies to the right of x = 30, where this zone begins, and it
  // clears the zone by height. Check the spots again if the zone moves.
  L.body_zone = {30, 40, 150, 290};
  return L;
}

namespace detail {
namespace {

using core::Image;
constexpr float kOut = 5.0f;
// With the origin at kFeet and a scale of 1, a design point (x, y up) lands on pixel (220 + x, 470
// - y). That gives 220 units to either side, 470 above the feet and 10 below them.
constexpr int kW = 440, kH = 480;  // body pictures; the feet's middle at (220, 470)
constexpr Vec2 kFeet{220, 470};

Shape rpoly(std::vector<Vec2> pts, float r) { return rounded_poly_shape(std::move(pts), r); }
// Design points of the body pictures are world units from the feet, y down (so y = -300 is
// 300 above the feet).
Vec2 P(float x, float y_up) { return V(x, -y_up); }

// skin paints the main bulk, belly the lighter patches and eye the iris. accent has a different
// job per boss: leaves for 4, flame and glow for 6, cape and wing for 7, lightning for 8.
struct Look {
  Color skin, belly, eye, accent;
};

// Row k - 1 belongs to boss k, so the order here must stay in step with the case numbers in
// draw_body and draw_arm.
const std::array<Look, 8> kLooks{{
    {Color::hex(0x6cbf46), Color::hex(0xc8e89a), Color::hex(0xffd23f), Color::hex(0x8a5a34)},  // meadow ogre
    {Color::hex(0xd9a35a), Color::hex(0xf3d49a), Color::hex(0x5bd0ff), Color::hex(0x8a5a34)},  // desert scorpion golem
    {Color::hex(0xe6f0fa), Color::hex(0x9cc8ee), Color::hex(0x4dc3ff), Color::hex(0x5a86c8)},  // snow yeti
    {Color::hex(0x9a6a3e), Color::hex(0xc89a64), Color::hex(0xffb23d), Color::hex(0xe2652e)},  // autumn treant
    {Color::hex(0x7a9a3a), Color::hex(0xd6d884), Color::hex(0xff6a5a), Color::hex(0x9a6ac8)},  // swamp toad king
    {Color::hex(0x4a3a44), Color::hex(0x6a5058), Color::hex(0xffd23f), Color::hex(0xff6a1f)},  // volcano lava golem
    {Color::hex(0x6a4a9a), Color::hex(0xb8a0e0), Color::hex(0xff4d6d), Color::hex(0x2f2458)},  // night bat lord
    {Color::hex(0x4a78b8), Color::hex(0xa8c8e8), Color::hex(0xfff07a), Color::hex(0xfff07a)},  // storm dragon
}};

// The defaults suit a whole body; small parts pass lower shade and highlight widths so that the
// bands don't swallow them.
Toon big(float sh = 16, float hi = 12) { return Toon{.outline = kOut, .shade = sh, .highlight = hi}; }

void legs(Canvas& c, Color col) {
  // Each leg is 80 wide and runs from 90 above the ground to 2 below it (-90 + 92). Callers draw
  // the legs first, so the body covers their tops.
  for (float x : {-70.0f, 70.0f}) c.toon(rect(R(x - 40, -90, 80, 92), 26), darken(col, 0.1f), big(10, 6));
}

// Paint goes on in call order, so whatever belongs behind must be drawn first. Joining shapes with
// | before toon gives one outline round the whole, and & with a shrunken body keeps markings off
// its edge.
void draw_body(Canvas& c, int k) {
  // k must be 1 to 8: a 0 would wrap to a huge index, and operator[] does no range check.
  const Look& L = kLooks[size_t(k - 1)];
  switch (k) {
    case 1: {  // the ogre: a round green bulk with tusks' horns and a leaf skirt
      legs(c, L.skin);
      Shape b = ellipse(P(0, 200), V(170, 170)) | circle(P(-20, 320), 90);
      c.toon(b, L.skin, big());
      // The belly is cut to the body shrunk by 8, so that strip of skin stays visible wherever the
      // ellipse would run over the edge.
      c.fill(ellipse(P(-30, 170), V(110, 100)) & b.grown(-8), L.belly);
      for (float x : {-90.0f, 40.0f}) c.toon(tapered(P(x, 390), P(x - 20, 450), 26, 8), pal::cloth_white, big(4, 3));
      Shape skirt = rpoly({P(-170, 90), P(170, 90), P(150, 40), P(80, 60), P(20, 30), P(-50, 60), P(-120, 30)}, 8);
      c.toon(skirt, Color::hex(0x3f8a3a), big(6, 4));
      break;
    }
    case 2: {  // the scorpion golem: sandstone blocks and a stinger curled over its back
      legs(c, L.skin);
      // Drawn before the blocks, which hide its root: (140, 160) lies inside the lower block,
      // which spans x from -170 to 160 and heights 80 to 300.
      Shape tail = curve(P(140, 160), P(260, 420), P(60, 450), 46, 20, 12);
      c.toon(tail, darken(L.skin, 0.1f), big(8, 6));
      c.toon(star(P(40, 440), 3, 40, 14, 4, 200), Color::hex(0xb84a2e), big(4, 3));
      Shape b = rect(R(-170, -300, 330, 220), 30) | rect(R(-130, -410, 220, 130), 30);
      c.toon(b, L.skin, big());
      // R takes raw canvas coordinates with y down, without the flip done by P: the first block
      // covers heights 200 to 270.
      for (auto r : {R(-150, -270, 90, 70), R(-40, -260, 110, 80), R(-110, -170, 150, 60)})
        c.toon(rect(r, 14) & b.grown(-6), L.belly, big(6, 4));
      c.fill(polyline({P(60, 380), P(80, 340), P(60, 300)}, 5), darken(L.skin, 0.35f));
      break;
    }
    case 3: {  // the yeti: shaggy fur all round and a blue face
      legs(c, L.belly);
      // Two stars with many shallow points make the shaggy edge: the body's 22 tips reach 190 and
      // its notches 160. A wider gap between the two radii makes longer tufts.
      Shape b = star(P(0, 210), 22, 190, 160, 10, 0) | star(P(-20, 330), 16, 100, 82, 8, 0);
      c.toon(b, L.skin, big());
      c.fill(ellipse(P(-40, 310), V(74, 64)), L.belly);
      c.fill(ellipse(P(-30, 170), V(100, 90)) & b.grown(-10), lighten(L.belly, 0.35f));
      break;
    }
    case 4: {  // the treant: a bark trunk under a crown of autumn leaves
      // The roots stand in for legs here. They rise to 70 and the trunk starts at 40, so the
      // trunk, drawn later, hides the join.
      Shape roots = rpoly({P(-180, 0), P(-100, 70), P(100, 70), P(180, 0), P(60, 30), P(0, 0), P(-60, 30)}, 10);
      c.toon(roots, darken(L.skin, 0.15f), big(6, 4));
      Shape trunk = rect(R(-140, -380, 280, 340), 60);
      c.toon(trunk, L.skin, big());
      for (float x : {-90.0f, -20.0f, 60.0f, 110.0f})
        c.fill(curve(P(x, 60), P(x + 20, 200), P(x - 10, 340), 8, 5) & trunk.grown(-6), darken(L.skin, 0.28f));
      // Only the first entry names std::pair: the list's element type is deduced from it, and the
      // bare braces after it convert to that type. Without it the loop would not compile.
      for (auto [p, r] : {std::pair{P(-110, 420), 70.0f}, {P(0, 450), 80.0f}, {P(110, 420), 70.0f}, {P(-160, 360), 50.0f}, {P(160, 370), 55.0f}}) {
        c.toon(circle(p, r), L.accent, big(10, 8));
        // The light patch scales with its clump and sits up and to the left: for r = 80 it is 24
        // units off in both directions with a radius of 28.
        c.fill(circle(p + V(-r * 0.3f, -r * 0.3f), r * 0.35f), Color::hex(0xffb23d));
      }
      break;
    }
    case 5: {  // the toad king: wide and squat, warts and a golden crown
      // These flat feet replace legs() and go first, so the wide body overlaps their inner sides.
      for (float x : {-130.0f, 130.0f}) c.toon(ellipse(P(x, 40), V(70, 42)), darken(L.skin, 0.1f), big(8, 5));
      Shape b = ellipse(P(0, 190), V(200, 170));
      c.toon(b, L.skin, big());
      c.fill(ellipse(P(-20, 140), V(140, 100)) & b.grown(-8), L.belly);
      for (auto p : {P(90, 260), P(130, 190), P(40, 320), P(150, 120), P(-140, 260)})
        c.toon(circle(p, 14), darken(L.skin, 0.18f), Toon{.outline = 3, .shade = 3, .highlight = 3});
      // The crown's base is at about 340 while the body's top is at 360, so it must come after the
      // body to sit on the head.
      Shape crown = rpoly({P(-90, 340), P(-100, 420), P(-60, 380), P(-20, 440), P(20, 380), P(60, 420), P(50, 340)}, 5);
      c.toon(crown, pal::gold, big(6, 5));
      c.fill(circle(P(-20, 370), 10), pal::gem_red);
      break;
    }
    case 6: {  // the lava golem: dark boulders split by glowing cracks, a flame on top
      legs(c, L.skin);
      // The glow goes behind the body, which then covers its middle and leaves a halo. Drawn after
      // the body it would wash over the rock.
      c.glow(P(-10, 220), 230, L.accent, 0.35f);
      Shape b = rpoly({P(-180, 100), P(-190, 280), P(-90, 380), P(60, 390), P(170, 290), P(170, 90), P(40, 60), P(-80, 70)}, 30);
      c.toon(b, L.skin, big());
      // The type is spelled out because the cracks have different numbers of points (4, 4 and 2)
      // and nested braces alone give the loop no type to deduce.
      for (auto pts : std::vector<std::vector<Vec2>>{{P(-150, 260), P(-90, 220), P(-110, 150), P(-40, 110)},
                                                     {P(30, 360), P(10, 280), P(70, 230), P(50, 150)},
                                                     {P(-60, 340), P(-20, 290)}})
        c.fill(polyline(pts, 9) & b.grown(-4), Color::hex(0xffb23d));
      Shape flame = tapered(P(-10, 380), P(-30, 470), 70, 6) | tapered(P(30, 380), P(50, 450), 46, 4);
      c.toon(flame, L.accent, big(6, 8));
      c.fill(tapered(P(0, 380), P(-10, 440), 34, 4), pal::gold);
      break;
    }
    case 7: {  // the bat lord: huge ears, a high collar and a cape
      Shape cape = rpoly({P(-190, 10), P(-150, 330), P(150, 330), P(190, 10), P(100, 40), P(0, 0), P(-100, 40)}, 14);
      c.toon(cape, L.accent, big(10, 6));
      Shape b = ellipse(P(0, 200), V(140, 150)) | circle(P(-20, 320), 86);
      c.toon(b, L.skin, big());
      // s mirrors the ears about x = -20, the middle of the head: the tips come out at x = -130
      // and x = 90.
      for (float s : {-1.0f, 1.0f}) {
        Shape ear = rpoly({P(-20 + s * 40, 380), P(-20 + s * 110, 470), P(-20 + s * 90, 360)}, 8);
        c.toon(ear, L.skin, big(6, 4));
        c.fill(ear.grown(-14), Color::hex(0xe88aa8));
      }
      c.fill(ellipse(P(-20, 170), V(90, 90)) & b.grown(-8), L.belly);
      // The collar comes last so that it lies over both the body and the belly patch.
      c.toon(rpoly({P(-120, 250), P(-160, 320), P(-70, 270), P(30, 270), P(120, 320), P(90, 250)}, 6), Color::hex(0xc8263e), big(4, 3));
      break;
    }
    // Boss 8 lands here.
    default: {  // the storm dragon: a long neck, horns, a spiked back with lightning marks
      legs(c, L.skin);
      Shape tail = curve(P(150, 90), P(260, 60), P(200, 220), 50, 14, 10);
      c.toon(tail, darken(L.skin, 0.1f), big(6, 4));
      Shape b = ellipse(P(20, 180), V(160, 140)) | curve(P(0, 200), P(-40, 300), P(-30, 330), 120, 110, 6) | ellipse(P(-40, 340), V(100, 76));
      // The spikes step down the back from (60, 310) to (148, 130), turning 10 degrees each time.
      // They are painted before b, although b is already built, so that the body hides their inner
      // halves.
      for (int i = 0; i < 5; ++i) {
        Vec2 p = P(60 + i * 22.0f, 310 - i * 45.0f);
        c.toon(star(p, 3, 34, 12, 3, -30 + i * 10.0f), Color::hex(0x2f4a80), big(4, 3));
      }
      c.toon(b, L.skin, big());
      c.fill(ellipse(P(-30, 160), V(100, 90)) & b.grown(-8), L.belly);
      for (float x : {-70.0f, 0.0f}) c.toon(tapered(P(x, 390), P(x + 40, 460), 24, 6), Color::hex(0xf0e6cc), big(4, 3));
      c.fill(polyline({P(40, 260), P(70, 220), P(40, 200), P(80, 150)}, 8) & b.grown(-6), L.accent);
      break;
    }
  }
}

// The arm (or wing) hangs down from its shoulder at the image's top middle.
void draw_arm(Canvas& c, int k) {
  const Look& L = kLooks[size_t(k - 1)];
  switch (k) {
    case 7: {
      Shape wing = rpoly({V(0, 0), V(-100, 60), V(-150, 200), V(-100, 170), V(-70, 230), V(-30, 180), V(0, 230), V(20, 60)}, 8);
      c.toon(wing, L.accent, big(8, 5));
      c.fill(polyline({V(0, 10), V(-100, 170)}, 6) | polyline({V(0, 10), V(-30, 180)}, 6), lighten(L.accent, 0.3f));
      break;
    }
    case 8: {
      Shape wing = rpoly({V(0, 0), V(-120, 40), V(-170, 180), V(-110, 150), V(-80, 220), V(-40, 160), V(0, 200), V(24, 40)}, 8);
      c.toon(wing, darken(L.skin, 0.15f), big(8, 5));
      c.fill(wing.grown(-18), L.belly, 0.6f);
      break;
    }
    // Bosses 1 to 6 share one tapered arm and differ only in the fist and what is added to it; the
    // two winged ones have their own cases above.
    default: {
      Color col = k == 4 ? L.skin : (k == 3 ? L.skin : L.skin);
      Shape arm = tapered(V(0, 10), V(-6, 150), 62, 46);
      c.toon(arm, col, big(8, 6));
      Shape fist = circle(V(-6, 170), 38);
      // Bosses 3 and 4 swap the round fist for a star before it is painted: a shaggy paw with 12
      // shallow points, and a spread of five twigs.
      if (k == 4) fist = star(V(-6, 170), 5, 44, 20, 6, 90);
      if (k == 3) fist = star(V(-6, 170), 12, 42, 34, 4, 0);
      c.toon(fist, k == 6 ? Color::hex(0x6a5058) : lighten(col, 0.08f), big(6, 5));
      if (k == 1) c.toon(tapered(V(-6, 170), V(-20, 250), 30, 46), pal::wood, big(5, 4));  // the club
      if (k == 2) c.toon(star(V(-6, 190), 2, 40, 10, 4, 90), Color::hex(0xb84a2e), big(4, 3));  // a pincer
      if (k == 5) c.fill(ellipse(V(-6, 182), V(30, 12)), L.belly);
      if (k == 6) c.fill(polyline({V(-20, 40), V(0, 90), V(-14, 130)}, 7), Color::hex(0xffb23d));
      break;
    }
  }
}

// The face, centred on (0, 0): eyes looking left and a mouth, by look.
enum Face { kIdle, kAttack, kHurt, kDying, kGloat };

void draw_face(Canvas& c, int k, Face f) {
  const Look& L = kLooks[size_t(k - 1)];
  Vec2 eyes[2] = {V(-38, -16), V(30, -20)};
  // The dying, hurt and gloating looks replace the whole eye with ink strokes and continue; idle
  // and attack fall through to the open eye.
  for (int i = 0; i < 2; ++i) {
    Vec2 e = eyes[i];
    if (f == kDying) {
      c.fill(line(e + V(-14, -14), e + V(14, 14), 8) | line(e + V(-14, 14), e + V(14, -14), 8), pal::ink);
      continue;
    }
    if (f == kHurt) {
      // s mirrors the stroke so that both points face the nose: the left eye becomes a > and the
      // right eye a <.
      float s = i ? -1.0f : 1.0f;
      c.fill(polyline({e + V(-14 * s, -12), e + V(10 * s, 0), e + V(-14 * s, 12)}, 7), pal::ink);
      continue;
    }
    if (f == kGloat) {
      c.fill(polyline({e + V(-16, 6), e + V(0, -10), e + V(16, 6)}, 8), pal::ink);
      continue;
    }
    // A dark disc of radius 23 under a white one of 20 leaves a rim 3 wide. Iris, pupil and glint
    // are each shifted further left, which turns the gaze that way.
    c.fill(circle(e, 20).grown(3), pal::outline);
    c.fill(circle(e, 20), pal::eye_white);
    c.fill(circle(e + V(-6, 2), 11), L.eye);
    c.fill(circle(e + V(-8, 2), 6), pal::ink);
    c.fill(circle(e + V(-12, -4), 3), pal::eye_white);
    float slant = f == kAttack ? 14.0f : 6.0f;
    float s = i ? 1.0f : -1.0f;  // brows slant down to the middle
    c.fill(tapered(e + V(-24, -26 - (s < 0 ? 0 : slant)), e + V(24, -26 - (s < 0 ? slant : 0)), 9, 7), pal::ink);
  }
  Color mouth_in = Color::hex(0x7a2438);
  switch (f) {
    case kAttack: {
      Shape m = ellipse(V(-4, 38), V(40, 26));
      c.fill(m.grown(4), pal::outline);
      c.fill(m, mouth_in);
      // The cut with m keeps the teeth inside the lips: at x = -28 the mouth's upper edge is near
      // y = 17, lower than the tooth's top at 14.
      for (float x : {-28.0f, -8.0f, 12.0f}) c.fill(polygon({V(x, 14), V(x + 14, 14), V(x + 7, 30)}) & m, pal::cloth_white);
      break;
    }
    case kGloat: {
      Shape m = ellipse(V(-4, 30), V(50, 30)) & half_plane(V(0, 28), V(0, -1));
      c.fill(m.grown(4), pal::outline);
      c.fill(m, mouth_in);
      c.fill(ellipse(V(-4, 50), V(22, 10)) & m, Color::hex(0xf07088));
      break;
    }
    case kHurt:
      c.fill(polyline({V(-36, 40), V(-20, 30), V(-4, 40), V(12, 30), V(28, 40)}, 7), pal::ink);
      break;
    case kDying:
      c.fill(line(V(-30, 34), V(24, 34), 7), pal::ink);
      c.toon(ellipse(V(4, 48), V(12, 14)), Color::hex(0xf07088), Toon{.outline = 3, .shade = 2, .highlight = 0});
      break;
    // The idle mouth: a closed line, with two fangs painted over it.
    default:
      c.fill(polyline({V(-34, 36), V(-4, 28), V(26, 36)}, 7), pal::ink);
      for (float x : {-26.0f, 16.0f}) c.fill(polygon({V(x, 32), V(x + 10, 32), V(x + 5, 46)}), pal::cloth_white);
      break;
  }
}

void draw_weak(Canvas& c) {
  // The discs must go from largest to smallest, as each covers the middle of the last; what stays
  // visible are the rings. The outermost reaches 48, just inside the 50 that its picture allows.
  c.fill(circle(V(0, 0), 44).grown(4), pal::outline);
  c.fill(circle(V(0, 0), 44), Color::hex(0xff4d6d));
  c.fill(circle(V(0, 0), 32), Color::hex(0xfff0a0));
  c.fill(circle(V(0, 0), 20), Color::hex(0xff4d6d));
  c.fill(circle(V(0, 0), 9), Color::hex(0xfff0a0));
  c.fill(circle(V(-14, -16), 7), Color::hex(0xfff4dc), 0.8f);
}

// The shape, shade and highlight scale with r but the outline stays at 4, so pebbles keep a line
// as bold as the big stone's. With r = 20 the shade is 6 and the highlight 4.
void draw_stone(Canvas& c, float r, Color col) {
  Shape s = rpoly({V(-r, -r * 0.3f), V(-r * 0.4f, -r), V(r * 0.6f, -r * 0.8f), V(r, r * 0.1f), V(r * 0.5f, r), V(-r * 0.7f, r * 0.8f)}, r * 0.3f);
  c.toon(s, col, Toon{.outline = 4, .shade = r * 0.3f, .highlight = r * 0.2f});
  c.fill(circle(V(r * 0.2f, r * 0.2f), r * 0.18f), darken(col, 0.3f));
}

void draw_spike(Canvas& c, float len) {
  // Pivot at the base (0, 0), the point up at (0, -len).
  Shape s = rpoly({V(-30, 0), V(-6, -len), V(6, -len), V(30, 0)}, 4);
  c.toon(s, pal::stone_light, Toon{.outline = 4, .shade = 10, .highlight = 6});
  c.fill(polyline({V(-10, -20), V(-2, -len * 0.6f)}, 4) & s, pal::stone_dark);
  // The rubble at the foot is drawn last to hide the spike's flat lower edge.
  c.toon(ellipse(V(0, 0), V(44, 14)), pal::stone_dark, Toon{.outline = 4, .shade = 3, .highlight = 3});
}

void draw_dust(Canvas& c, core::Random& rng) {
  for (int i = 0; i < 7; ++i) {
    Vec2 p = V(rng.range(-40.0f, 40.0f), rng.range(-30.0f, 0.0f));
    float r = rng.range(12.0f, 24.0f);
    // Each puff's dark rim is painted just before its own fill, so a later puff outlines itself
    // against earlier ones instead of merging with them.
    c.fill(circle(p, r).grown(3), Color::hex(0x7a6a58), 0.7f);
    c.fill(circle(p, r), Color::hex(0xd8c8a8), 0.9f);
  }
}

}  // namespace

void build_boss(core::SpriteLibrary& lib, int k) {
  // Indexed by the values of Face; these words become part of the sprite names.
  static const char* kFaces[5] = {"idle", "attack", "hurt", "dying", "gloat"};
  // The pivot is a fraction of the picture: 220 / 440 = 0.5 across and 470 / 480, about 0.98,
  // down.
  const Vec2 kFeetPivot{kFeet.x / kW, kFeet.y / kH};
  {
    std::string stem = "boss." + std::to_string(k);
    {
      Image img(kW, kH);
      Canvas c(img, 1, kFeet, kOut);
      draw_body(c, k);
      // The canvas draws into img, so the move has to come after the last drawing call.
      add_sprite(lib, stem + ".body", std::move(img), kFeetPivot, kWorldPixelsPerUnit);
    }
    {
      Image img(200, 270);
      Canvas c(img, 1, {150, 8}, kOut);
      draw_arm(c, k);
      // The pivot repeats the canvas origin (150, 8), so the arm turns about its shoulder. Change
      // both together, and keep the float divisors: 150 / 200 in integers would be 0.
      add_sprite(lib, stem + ".arm", std::move(img), {150 / 200.0f, 8 / 270.0f}, kWorldPixelsPerUnit);
    }
    for (int f = 0; f < 5; ++f) {
      Image img(160, 130);
      Canvas c(img, 1, {80, 56}, kOut);
      draw_face(c, k, Face(f));
      add_sprite(lib, stem + ".face." + kFaces[f], std::move(img), {0.5f, 56 / 130.0f}, kWorldPixelsPerUnit);
    }
  }
}

void build_boss_props(core::SpriteLibrary& lib) {
  {
    Image img(100, 100);
    Canvas c(img, 1, {50, 50}, kOut);
    draw_weak(c);
    add_sprite(lib, "boss.weak", std::move(img), {0.5f, 0.5f}, kWorldPixelsPerUnit);
  }
  {
    Image img(160, 160);
    Canvas c(img, 1, {80, 80}, kOut);
    // A separate picture from the weak point itself. The radius of 78 stays within the 80 units
    // from centre to edge, so the glow isn't cut off square.
    c.glow(V(0, 0), 78, Color::hex(0xffd23f), 0.85f);
    add_sprite(lib, "boss.weak.glow", std::move(img), {0.5f, 0.5f}, kWorldPixelsPerUnit);
  }
  {
    Image img(90, 90);
    Canvas c(img, 1, {45, 45}, kOut);
    draw_stone(c, 36, pal::stone);
    add_sprite(lib, "boss.stone", std::move(img), {0.5f, 0.5f}, kWorldPixelsPerUnit);
  }
  for (int i = 0; i < 2; ++i) {
    Image img(52, 52);
    Canvas c(img, 1, {26, 26}, kOut);
    draw_stone(c, 20, i ? Color::hex(0xb56cff) : Color::hex(0xc0704a));
    add_sprite(lib, "boss.pebble." + std::to_string(i), std::move(img), {0.5f, 0.5f}, kWorldPixelsPerUnit);
  }
  {
    const float len = float(kSpikeLength);
    // The height follows kSpikeLength, leaving 16 units above the tip; the origin and the pivot
    // below use the same len + 16, so the base stays the anchor at any length.
    Image img(96, int(len) + 24);
    Canvas c(img, 1, {48, len + 16}, kOut);
    draw_spike(c, len);
    add_sprite(lib, "boss.spike", std::move(img), {0.5f, (len + 16) / (len + 24)}, kWorldPixelsPerUnit);
  }
  {
    Image img(120, 70);
    Canvas c(img, 1, {60, 60}, 3);
    auto rng = rng_for("fx.dust");
    draw_dust(c, rng);
    add_sprite(lib, "fx.dust", std::move(img), {0.5f, 60 / 70.0f}, kWorldPixelsPerUnit);
  }
}

void build_bosses(core::SpriteLibrary& lib) {
  // Kinds count from 1, matching the sprite names and the k - 1 lookups.
  for (int k = 1; k <= 8; ++k) build_boss(lib, k);
  build_boss_props(lib);
}

}  // namespace detail
}  // namespace assets
