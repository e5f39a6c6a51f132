// Battle pictures: the projectile of every weapon, the aim markers and the battle HUD pieces.
// Shots are drawn pointing right (+x) around their centre, in world units; the HUD pieces are
// canvas-unit sprites like the rest of the UI.
#include <cmath>

#include "assets/sprites_internal.h"

namespace assets::detail {
namespace {

using core::Image;
constexpr float kOut = 4.0f;    // world units: a touch thinner than the weapons, shots are small
constexpr float kUiOut = 6.0f;  // px: 3 canvas units at 2 px a unit

// Taking the points by value lets callers pass a brace list or a named vector; a named vector such
// as the flag's pts is copied, so the caller's own stays intact.
Shape rpoly(std::vector<Vec2> pts, float r) { return rounded_poly_shape(std::move(pts), r); }


// The inner radius is 0.28 of r, so a sparkle of r = 5 narrows to 1.4 between its four points.
void sparkle(Canvas& c, Vec2 p, float r, Color col) { c.fill(star(p, 4, r, r * 0.28f, 0, 0), col); }

// Streaks behind a fast shot: light, thin and half transparent so they never hide the shot.
void speed_lines(Canvas& c, float x0, float x1, std::initializer_list<float> ys, Color col) {
  for (float y : ys) {
    // Outer streaks start nearer the shot, so the group trails to a point: with x0 = -30, the
    // streak at y = 0 starts at -30 and those at y = 8 and -8 start at -23.6. Keep 0.8 * |y| below
    // x1 - x0, or a streak would turn round.
    float shorten = std::fabs(y) * 0.8f;
    c.fill(tapered(V(x0 + shorten, y), V(x1, y), 1.5f, 4.5f), col, 0.75f);
  }
}

// The halo of a magic shot: a soft glow and a thin light ring, so it reads on any sky.
void magic_halo(Canvas& c, Vec2 p, float r, Color col) {
  c.glow(p, r, col, 0.6f);
  c.fill(circle(p, r * 0.78f).ring(2.5f), lighten(col, 0.5f), 0.55f);
}

// Parts are painted back to front, so the order of calls inside a case decides what covers what.
// The origin is the point the shot turns about, and negative y is up. Nothing is kept between
// calls.
void draw_shot(Canvas& c, int n) {
  // T draws the outlined, shaded parts; direct c.fill calls add flat details without an outline,
  // so they normally come after the part they sit on.
  auto T = [&](const Shape& s, Color col, Toon t = {}) { c.toon(s, col, t); };
  const Color streak = lighten(pal::cloth_white, 0.2f);
  switch (n) {
    case 0: {  // slingshot stone
      speed_lines(c, -30, -11, {-8, 0, 8}, streak);
      Shape pebble = rpoly({V(-11, -7), V(1, -16), V(18, -12), V(24, 1), V(16, 15), V(-1, 16), V(-13, 7)}, 6);
      T(pebble, pal::stone, Toon{.shade = 5, .highlight = 0});
      c.fill(ellipse(V(4, -8), V(8, 3.5f)).rotated(15, V(4, -8)), pal::stone_light);
      c.fill(circle(V(12, 6), 2.6f) | circle(V(-4, 5), 2), pal::stone_dark);
      break;
    }
    case 1: {  // boomerang, elbow forward
      Color wood = Color::hex(0xe8953a);
      // Both arcs share their x positions and differ only in height, with ends at y = 23.4 and 18
      // above and below the centre line.
      for (float r : {26.0f, 20.0f})
        c.fill(curve(V(-24, -r * 0.9f), V(-34, 0), V(-24, r * 0.9f), 2, 2), streak, 0.6f);
      // The two arms meet at (18, 0) with the same width of 13, so the elbow has no step, and they
      // thin to 11 at the tips. Joining them before the toon call gives one outline with no seam
      // across the elbow.
      Shape b = curve(V(-20, -22), V(0, -20), V(18, 0), 11, 13) | curve(V(18, 0), V(0, 20), V(-20, 22), 13, 11);
      T(b, wood, Toon{.shade = 4, .highlight = 3});
      c.fill(curve(V(-12, -18), V(2, -16), V(11, -5), 3, 3) | curve(V(11, 5), V(2, 16), V(-12, 18), 3, 3),
             Color::hex(0x3a8fd8));
      break;
    }
    case 2: {  // wand spark: a gold star in a halo, sparkles behind
      magic_halo(c, V(6, 0), 26, pal::gold_light);
      sparkle(c, V(-16, -9), 5, pal::gold_light);
      sparkle(c, V(-24, 5), 4, pal::gold_light);
      T(star(V(6, 0), 5, 16, 7.5f, 2, -90), pal::gold, Toon{.shade = 3, .highlight = 0});
      c.fill(circle(V(2, -4), 2.5f), lighten(pal::gold_light, 0.6f));
      break;
    }
    case 3: {  // arrow
      // The shaft is only 4 wide, so the canvas outline of 4 would be as thick as the wood; the
      // thin parts of this shot set a smaller one.
      T(line(V(-24, 0), V(18, 0), 4), Color::hex(0xc9a070), Toon{.outline = 3, .shade = 0, .highlight = 0});
      T(rpoly({V(16, -8), V(31, 0), V(16, 8)}, 1), pal::steel, Toon{.outline = 3.5f, .shade = 2, .highlight = 0});
      // The inner vane corners at y = -2 and 2 match half the shaft width, so the feathers grow
      // straight out of the wood. The last point, (-25, 0), cuts the notch in the tail.
      Shape vanes = rpoly({V(-30, -9), V(-16, -2), V(-16, 2), V(-30, 9), V(-25, 0)}, 1);
      T(vanes, pal::button_red.face, Toon{.outline = 3, .shade = 2, .highlight = 0});
      break;
    }
    case 4: {  // thrown spear with its tassel
      T(line(V(-30, 0), V(14, 0), 6), pal::wood, Toon{.shade = 2, .highlight = 0});
      T(curve(V(9, 3), V(4, 12), V(-6, 16), 6, 3), pal::button_red.face, Toon{.outline = 3, .shade = 0, .highlight = 0});
      T(rpoly({V(12, -9), V(32, 0), V(12, 9), V(8, 0)}, 1), pal::silver, Toon{.shade = 3, .highlight = 0});
      // The gold band spans x 5 to 12 and is drawn last, covering the root of the tassel at (9, 3)
      // and the joint between shaft and point.
      T(rect(R(5, -5, 7, 10), 2), pal::gold, Toon{.outline = 2.5f, .shade = 0, .highlight = 0});
      break;
    }
    case 5: {  // throwing axe: short handle, the blade balanced on the centre
      T(line(V(-24, 4), V(12, 4), 7), pal::wood, Toon{.shade = 2, .highlight = 0});
      std::vector<Vec2> h = {V(0, 2), V(0, -6)};
      // Each curve begins where the previous one ended, which keeps the blade one unbroken path;
      // moving a shared point means changing it in both calls. The middle curve is the cutting
      // edge and gets 8 steps instead of 6 because it is the longest.
      add_quad(h, V(0, -6), V(4, -16), V(-4, -26), 6);
      add_quad(h, V(-4, -26), V(18, -26), V(26, -8), 8);
      add_quad(h, V(26, -8), V(18, -2), V(14, 4), 6);
      T(polygon(h), pal::silver, Toon{.shade = 4, .highlight = 0});
      c.fill(curve(V(-2, -24), V(16, -24), V(24, -9), 2.5f, 2.5f), lighten(pal::silver, 0.6f));
      T(rect(R(2, -1, 12, 10), 3), pal::steel_dark, Toon{.outline = 3});
      break;
    }
    case 6: {  // crossbow bolt: shorter and heavier than the arrow, steel vanes
      T(line(V(-20, 0), V(12, 0), 6), Color::hex(0xc9a070), Toon{.outline = 3, .shade = 0, .highlight = 0});
      // The fourth point, (13, 0), lies ahead of the corners at x = 10 and sweeps them back into
      // barbs. On the spear the same point lies behind the corners, which makes a diamond instead.
      T(rpoly({V(10, -9), V(27, 0), V(10, 9), V(13, 0)}, 1), pal::steel_dark, Toon{.outline = 3.5f, .shade = 2, .highlight = 0});
      c.fill(line(V(14, -3), V(22, 0), 2), pal::silver);
      T(rpoly({V(-24, -10), V(-12, -3), V(-12, 3), V(-24, 10)}, 1), pal::steel, Toon{.outline = 3, .shade = 2, .highlight = 0});
      break;
    }
    case 7: {  // hammer, head forward
      T(line(V(-26, 0), V(8, 0), 8), pal::wood, Toon{.shade = 2, .highlight = 0});
      Shape head = rect(R(4, -19, 22, 38), 6);
      T(head, pal::steel, Toon{.shade = 5, .highlight = 4});
      c.fill((rect(R(4, -13, 22, 5), 0) | rect(R(4, 8, 22, 5), 0)) & head, pal::gold);
      c.fill(circle(V(15, 0), 3.5f), pal::gold);
      break;
    }
    case 8: {  // staff orb with a short comet tail
      magic_halo(c, V(8, 0), 26, pal::magic);
      // The tail is 22 wide where it ends at x = 4, inside the orb of diameter 26, so it must be
      // drawn before the orb, which then hides its blunt end.
      c.fill(tapered(V(-28, 0), V(4, 0), 3, 22), lighten(pal::magic, 0.3f), 0.55f);
      T(circle(V(8, 0), 13), pal::magic, Toon{.shade = 4, .highlight = 0});
      c.fill(circle(V(3, -5), 4), lighten(pal::magic, 0.8f));
      sparkle(c, V(-20, -10), 4.5f, lighten(pal::magic, 0.7f));
      sparkle(c, V(-14, 11), 3.5f, lighten(pal::magic, 0.7f));
      break;
    }
    case 9: {  // trident head on a short shaft, water drops behind
      Color metal = Color::hex(0x5ac8b0);
      for (Vec2 p : {V(-30, -6), V(-36, 5), V(-27, 9)}) c.fill(circle(p, 2.8f), lighten(metal, 0.45f), 0.8f);
      T(line(V(-24, 0), V(4, 0), 6), Color::hex(0xc98a4a), Toon{.shade = 2, .highlight = 0});
      // Crossbar, prongs and tips are all joined into one shape before the toon call, so a single
      // outline runs round the whole head. The middle prong ends at x = 24 and the outer two at
      // 20, and the tips below are placed to overlap those ends.
      Shape head = rect(R(0, -15, 7, 30), 3) | line(V(3, -12), V(20, -12), 5) | line(V(3, 12), V(20, 12), 5) |
                   line(V(3, 0), V(24, 0), 6);
      head = head | rpoly({V(18, -17), V(29, -12), V(18, -7)}, 1) | rpoly({V(18, 7), V(29, 12), V(18, 17)}, 1) |
             rpoly({V(22, -6), V(34, 0), V(22, 6)}, 1);
      T(head, metal, Toon{.shade = 3, .highlight = 0});
      c.fill(circle(V(3, 0), 3.5f), pal::gold);
      break;
    }
    case 10: {  // rifle bullet
      speed_lines(c, -30, -12, {-6, 0, 6}, streak);
      // The front corners stay square because the nose joins there. The nose is an ellipse centred
      // on that front edge, x = 6, cut to its front half; its half height of 6.5 equals half the
      // body's 13, so the two meet without a step.
      Shape body = round_rect(R(-12, -6.5f, 18, 13), 2, 0, 0, 2);
      Shape nose = ellipse(V(6, 0), V(12, 6.5f)) & rect(R(6, -8, 14, 16), 0);
      T(body | nose, pal::gold, Toon{.shade = 3, .highlight = 0});
      c.fill(rect(R(-12, -6.5f, 4, 13), 1) & body, pal::gold_dark);
      c.fill(nose.grown(-0.5f) & rect(R(6, -8, 14, 16), 0), Color::hex(0xd9824a));
      c.fill(rect(R(-6, -4, 14, 2.5f), 1.2f), pal::gold_light);
      break;
    }
    case 11: {  // shuriken, a spin arc behind
      // The mask spans x -40 to -8, which keeps only the rear part of the ring.
      c.fill(circle(V(0, 0), 26).ring(2.5f) & rect(R(-40, -30, 32, 60), 0), streak, 0.6f);
      Shape sh = star(V(0, 0), 4, 21, 7, 1.5f, 15);
      T(sh - circle(V(0, 0), 4), pal::silver, Toon{.shade = 4, .highlight = 0});
      for (int i = 0; i < 4; ++i) {
        // The 15 degrees must match the rotation given to the star above, or the glints would miss
        // the blades. They lie at 15, 105, 195 and 285 degrees and run from the inner radius 7 to
        // 16, short of the tips at 21.
        float a = (15 + 90.0f * i) * core::kDeg2Rad;
        Vec2 d{std::cos(a), std::sin(a)};
        c.fill(line(d * 7, d * 16, 2), lighten(pal::silver, 0.6f));
      }
      break;
    }
    case 12: {  // cannonball, a puff of smoke behind and a hot glint
      Color iron = Color::hex(0x5e5a78);
      c.fill(circle(V(-34, 2), 6) | circle(V(-24, -3), 8), pal::stone_light, 0.75f);
      c.glow(V(6, 0), 28, Color::hex(0xffb040), 0.45f);
      T(circle(V(6, 0), 17), iron, Toon{.shade = 5, .highlight = 4});
      c.fill(ellipse(V(0, -7), V(5, 3)).rotated(-30, V(0, -7)), lighten(iron, 0.7f));
      break;
    }
    case 13: {  // blaster bolt: a cyan capsule with a light core
      // The gradient reaches zero at radius 34, the tips of the ellipse, so the glow fades out
      // lengthwise. Above and below, the ellipse stops at 16, about 47% of the way, where the
      // alpha is still near 0.32.
      c.fill(ellipse(V(0, 0), V(34, 16)), Paint::radial(V(0, 0), 34, pal::magic.with_alpha(0.6f), pal::magic.with_alpha(0)));
      c.fill(ellipse(V(0, 0), V(30, 13)).ring(2.5f), lighten(pal::magic, 0.5f), 0.5f);
      T(line(V(-20, 0), V(20, 0), 13), pal::magic, Toon{.shade = 3, .highlight = 0});
      c.fill(line(V(-15, -1), V(16, -1), 5), lighten(pal::magic, 0.8f));
      break;
    }
    case 14: {  // scepter gem bolt
      magic_halo(c, V(4, 0), 26, pal::gem_red);
      sparkle(c, V(-20, -9), 5, pal::gold_light);
      sparkle(c, V(-26, 6), 3.5f, pal::gold_light);
      // The widest point is at x = 2, with 14 units behind it and 20 in front, so the longer taper
      // shows the direction of flight.
      Shape gem = rpoly({V(-12, 0), V(2, -13), V(22, 0), V(2, 13)}, 2);
      T(gem, pal::gem_red, Toon{.shade = 4, .highlight = 0});
      c.fill(polygon({V(-8, -1), V(2, -10), V(9, -1)}), lighten(pal::gem_red, 0.45f));
      c.fill(circle(V(1, -5), 2.2f), lighten(pal::gem_red, 0.85f));
      break;
    }
    // Being the default, this case also draws any number outside 0 to 14, so a weapon added
    // without its own case appears as a rocket.
    default: {  // 15: royal rocket: blue body, gold fins, red nose, flame behind
      Color tube = Color::hex(0x2f4fa8);
      c.fill(tapered(V(-20, 0), V(-38, 0), 15, 4), Color::hex(0xff8a2a));
      c.fill(tapered(V(-20, 0), V(-32, 0), 8, 2), pal::gold_light);
      // The inner fin edges at y = -7 and 7 lie inside the body, whose half height is 8, so the
      // body drawn afterwards covers the roots.
      Shape fins = rpoly({V(-20, -7), V(-27, -17), V(-10, -7)}, 1.5f) | rpoly({V(-20, 7), V(-27, 17), V(-10, 7)}, 1.5f);
      T(fins, pal::gold, Toon{.outline = 3.5f, .shade = 2, .highlight = 0});
      Shape body = rect(R(-22, -8, 34, 16), 6);
      T(body, tube, Toon{.shade = 4, .highlight = 3});
      T(rpoly({V(10, -8), V(28, 0), V(10, 8)}, 2), pal::gem_red, Toon{.shade = 2, .highlight = 0});
      c.fill(rect(R(2, -8, 5, 16), 0) & body, pal::gold);
      c.fill(circle(V(-8, 0), 3), pal::gold_light);
      break;
    }
  }
}

// ---------------------------------------------------------------- HUD icons (128 px, ui units)

void draw_battle_icon(Canvas& c, const std::string& w) {
  const Color cream = pal::text;
  const Vec2 C{64, 64};
  // The name selects the picture by exact match. An unknown name draws nothing and raises no
  // error, so the caller would register an empty icon.
  if (w == "level") {  // a waving flag on a pole
    Color flag = pal::button_red.face;
    std::vector<Vec2> pts = {V(36, 18)};
    add_cubic(pts, V(36, 18), V(60, 8), V(80, 30), V(112, 20), 10);
    pts.push_back(V(108, 70));
    // The lower edge is travelled right to left, so its control points come in reverse. Both edges
    // are pulled up 10 at x = 60 and down 10 at x = 80, which makes the cloth ripple at an even
    // height instead of bulging.
    add_cubic(pts, V(108, 70), V(80, 80), V(60, 58), V(36, 68), 10);
    Shape f = rpoly(pts, 3);
    c.toon(line(V(30, 16), V(30, 116), 11), pal::wood, Toon{.shade = 3, .highlight = 0});
    c.toon(f, flag, Toon{.shade = 9, .highlight = 7});
    c.fill(star(V(70, 44), 5, 15, 7, 1.5f) & f, pal::gold_light);
    c.toon(circle(V(30, 14), 9), pal::gold, Toon{.outline = 5, .highlight = 0});
  } else if (w == "shots") {  // crosshair
    Shape ring = circle(C, 40).ring(13);
    // Each tick runs from 26 to 56 units from the centre and so crosses the ring of radius 40; the
    // union gives ring and ticks one common outline.
    Shape ticks = rect(R(58, 8, 12, 30), 5) | rect(R(58, 90, 12, 30), 5) | rect(R(8, 58, 30, 12), 5) |
                  rect(R(90, 58, 30, 12), 5);
    c.toon(ring | ticks, cream, Toon{.shade = 8, .highlight = 0});
    c.toon(circle(C, 11), pal::button_red.face, Toon{.outline = 5, .highlight = 0});
  } else if (w == "skull") {
    Color bone = Color::hex(0xf1e2c0);
    Shape head = smooth_union(circle(V(64, 54), 42), rect(R(40, 70, 48, 40), 12), 10);
    c.toon(head, bone, Toon{.shade = 9, .highlight = 0});
    Shape eyes = ellipse(V(46, 58), V(12, 13)) | ellipse(V(82, 58), V(12, 13));
    c.fill(eyes, pal::outline);
    c.fill(rpoly({V(64, 72), V(71, 86), V(57, 86)}, 2), pal::outline);
    // The three gaps start at x = 50, 62 and 74 and are 4 wide, which centres the row on x = 64.
    for (int i = 0; i < 3; ++i) c.fill(rect(R(50 + i * 12.0f, 94, 4, 16), 2), darken(bone, 0.45f));
    c.fill(circle(V(42, 54), 3.5f) | circle(V(78, 54), 3.5f), pal::button_red.face);
  } else if (w == "sword") {  // diagonal sword, tip up and right
    Shape blade = rpoly({V(-8, -58), V(0, -76), V(8, -58), V(8, 24), V(-8, 24)}, 2.5f);
    Shape guard = rect(R(-28, 20, 56, 13), 6);
    Shape grip = rect(R(-6, 32, 12, 22), 3);
    Shape pommel = circle(V(0, 59), 8);
    // The sword is modelled upright round the origin, so it has to be turned first and moved
    // second; the other way round it would swing away from the icon's centre. On the diagonal the
    // tip's distance of 76 becomes about 54 on each axis. Every part goes through this helper to
    // stay aligned.
    auto place = [&](const Shape& s) { return s.rotated(-45, V(0, 0)).moved(C + V(0, -6)); };
    c.toon(place(blade), pal::silver, Toon{.shade = 5, .highlight = 0});
    c.fill(place(rect(R(-4.5f, -56, 3.5f, 74), 1.75f)), lighten(pal::silver, 0.6f));
    c.toon(place(grip), pal::leather, Toon{.shade = 2, .highlight = 0});
    // The guard covers y 20 to 33, hiding both the blade's end at 24 and the grip's start at 32,
    // so it is drawn after them.
    c.toon(place(guard), pal::gold, Toon{.shade = 4, .highlight = 0});
    c.toon(place(pommel), pal::gem_red, Toon{.outline = 5, .highlight = 0});
  }
}

}  // namespace

void build_battle_shots(core::SpriteLibrary& lib) {
  // Every shot in the same 96x64 box, centred: the pivot is the box centre.
  for (int n = 0; n < kEquipCount; ++n) {
    Image img(96, 64);
    Canvas c(img, kWorldPixelsPerUnit, {48, 32}, kOut);
    draw_shot(c, n);
    // The image is moved into the call, so all drawing must be finished before it; the other
    // blocks in this function end the same way. The number in the name is the same n that picked
    // the picture.
    add_sprite(lib, "shot." + std::to_string(n), std::move(img), {0.5f, 0.5f}, kWorldPixelsPerUnit);
  }

  // Aim markers, world units.
  {
    Image img(76, 76);
    Canvas c(img, 1, {38, 38}, kOut);
    c.fill(circle(V(0, 0), 30), pal::panel_dark, 0.3f);
    c.toon(circle(V(0, 0), 30).ring(7), pal::text, Toon{.shade = 2.5f, .highlight = 0});
    c.toon(circle(V(0, 0), 6.5f), pal::text, Toon{.shade = 2, .highlight = 0});
    add_sprite(lib, "aim.anchor", std::move(img), {0.5f, 0.5f}, kWorldPixelsPerUnit);
  }
  {
    Image img(52, 52);
    Canvas c(img, 1, {26, 26}, kOut);
    Color face = pal::button_orange.face;
    c.toon(circle(V(0, 0), 20), face, Toon{.shade = 5, .highlight = 4});
    for (float r : {8.0f, 14.0f}) c.fill(circle(V(0, 0), r).ring(2.2f), darken(face, 0.22f));
    c.fill(circle(V(0, 0), 3.5f), lighten(face, 0.6f));
    add_sprite(lib, "aim.finger", std::move(img), {0.5f, 0.5f}, kWorldPixelsPerUnit);
  }
  // Both states use the same image size, centre and pivot, so swapping one for the other does not
  // shift the dot. The glow radius of 12 just reaches the image edge.
  for (bool lit : {false, true}) {
    Image img(24, 24);
    Canvas c(img, 1, {12, 12}, 2.5f);
    if (lit) {
      c.glow(V(0, 0), 12, pal::gold_light, 0.7f);
      c.toon(circle(V(0, 0), 6.5f), pal::gold, Toon{.shade = 2, .highlight = 0});
      c.fill(circle(V(-2, -2), 1.8f), lighten(pal::gold_light, 0.6f));
    } else {
      c.toon(circle(V(0, 0), 6.5f), mix(pal::panel_dark, pal::stone, 0.35f), Toon{.shade = 2, .highlight = 0});
    }
    add_sprite(lib, lit ? "aim.dot.lit" : "aim.dot", std::move(img), {0.5f, 0.5f}, kWorldPixelsPerUnit);
  }

  // The head-shot badge: a wide red-orange starburst with a golden heart for the "x2".
  {
    const int W = 448, H = 224;
    Image img(W, H);
    Canvas c(img, 1, {W * 0.5f, H * 0.5f}, 8);
    auto burst = [](int points, Vec2 ro, Vec2 ri, float wobble) {
      std::vector<Vec2> pts;
      for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between outer and inner radius, so 14 points give 28 corners about
        // 12.9 degrees apart, starting straight up. Separate x and y radii flatten the burst into
        // an oval.
        float a = (-90 + 180.0f * i / points) * core::kDeg2Rad;
        // The factor i / 2 % 2 is 1 for every second outer point, which is shortened: 212 by 100
        // becomes about 195 by 92 at a wobble of 0.08. Use an even number of points, or two long
        // ones end up side by side where the loop closes.
        Vec2 r = i % 2 == 0 ? ro * (1 - wobble * float(i / 2 % 2)) : ri;
        pts.push_back(V(std::cos(a) * r.x, std::sin(a) * r.y));
      }
      return rounded_poly_shape(pts, 5);
    };
    Shape outer = burst(14, V(212, 100), V(168, 72), 0.08f);
    // The shadow grows by 8, the canvas outline width, so it still shows below the outlined burst.
    // The lowest point is a shortened one at 92, and 92 + 8 + 10 = 110 stays within the half
    // height of 112.
    c.fill(outer.grown(8).moved(0, 10), pal::shadow);
    c.toon(outer, Color::hex(0xff6a2a), Toon{.shade = 16, .highlight = 0});
    Shape inner = burst(14, V(178, 80), V(150, 62), 0.0f);
    c.toon(inner, pal::gold, Toon{.outline = 5, .shade = 12, .highlight = 10});
    // A ribbon across the middle carries the text; its notched tails fold behind.
    for (int side = -1; side <= 1; side += 2) {
      // Mirrors a point for the left tail (side -1) and leaves it alone for the right one, so both
      // come from one set of coordinates.
      auto sx = [side](Vec2 p) { return V(p.x * side, p.y); };
      Shape tail = rpoly({sx(V(130, -34)), sx(V(216, -40)), sx(V(190, 6)), sx(V(216, 52)), sx(V(130, 56))}, 4);
      c.toon(tail, darken(pal::button_red.face, 0.12f), Toon{.outline = 6, .shade = 8, .highlight = 0});
      // This dark triangle is the fold of the ribbon. The band, drawn later, ends at y = 42 on its
      // sides, so only the part below that remains visible.
      c.fill(polygon({sx(V(130, 40)), sx(V(154, 56)), sx(V(154, 40))}), darken(pal::button_red.face, 0.5f));
    }
    // The middle points sit 8 higher than the ends on both edges, so the ribbon bends upwards
    // while keeping a height of 92.
    Shape band = rpoly({V(-154, -50), V(0, -58), V(154, -50), V(154, 42), V(0, 34), V(-154, 42)}, 6);
    c.toon(band, pal::button_red.face, Toon{.outline = 6, .shade = 10, .highlight = 8});
    c.fill(band.grown(-7).ring(3), pal::gold_light, 0.8f);
    for (Vec2 p : {V(-186, -72), V(178, 76), V(196, -60)}) sparkle(c, p, 16, pal::gold_light);
    add_sprite(lib, "ui.banner.headshot", std::move(img), {0.5f, 0.5f}, kUiPixelsPerUnit);
  }

  // HUD plate: translucent dark rounded plate; straight bands only so the middle stretches.
  {
    const int W = 112, H = 72;
    Image img(W, H);
    Canvas c(img, 1, {}, 4);
    Shape s = rect(R(4, 4, W - 8, H - 8), 22);
    // Growing the plate by 4 takes it exactly to the image edge. This layer also lies under the
    // whole plate, so the middle ends up about 96% opaque, not 72%.
    c.fill(s.grown(4), pal::outline, 0.85f);
    c.fill(s, pal::panel_dark, 0.72f);
    c.fill(s.grown(-3) & rect(R(0, 0, W, 14), 0), lighten(pal::panel_dark, 0.3f), 0.6f);
    c.fill(s & rect(R(0, H - 12, W, 12), 0), darken(pal::panel_dark, 0.3f), 0.6f);
    // The borders of 28 must contain everything that may not stretch: the rounded corners end 26
    // from the edge, the light band ends at y = 14 and the dark one starts 12 above the bottom. A
    // larger radius or taller band needs larger borders.
    add_sprite(lib, "ui.hud.plate", std::move(img), {0.5f, 0.5f}, kUiPixelsPerUnit, 28, 28, 28, 28);
  }

  // Each string is both the key draw_battle_icon compares and the end of the sprite name, so a new
  // icon needs an entry here and a matching branch there.
  for (const char* n : {"level", "shots", "skull", "sword"}) {
    Image img(128, 128);
    Canvas c(img, 1, {}, kUiOut);
    draw_battle_icon(c, n);
    add_sprite(lib, std::string("ui.icon.") + n, std::move(img), {0.5f, 0.5f}, kUiPixelsPerUnit);
  }
}

}  // namespace assets::detail
