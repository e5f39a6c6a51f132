// Hats, suits and weapons: every piece has its own silhouette, and the higher numbers carry more
// trim, gems and glow. Pieces are drawn in their own frame (world units, y down, origin at the
// pivot: the crown point of the head for hats, the torso centre for suits, the grip for weapons).
#include <cmath>

#include "assets/sprites_internal.h"

namespace assets {
namespace {

using namespace detail;
using core::Image;
// Outline width, in drawing units, that build_kind() gives to the canvas. A part that passes its
// own .outline in a Toon is asking for something else, mostly a thinner line so that small details
// are not swallowed by their border.
constexpr float kOut = 4.5f;

// Takes the points by value, so a named vector is copied and can still be used afterwards: the
// cowboy hat passes its crown here and then clips the ribbon with polygon(crown).
Shape rpoly(std::vector<Vec2> pts, float r) { return rounded_poly_shape(std::move(pts), r); }


// Everything but the outline scales with r, so a gem keeps its cut at any size. With r = 5 the
// four tips reach 5.75, the waists 4, and a glint of radius 1.4 sits 1.5 up and to the left. The
// outline stays at 3, so on very small gems the border takes up a larger share.
void gem(Canvas& c, Vec2 p, float r, Color col) {
  c.toon(star(p, 4, r * 1.15f, r * 0.8f, r * 0.25f, 0), col, Toon{.outline = 3, .shade = r * 0.45f, .highlight = 0});
  c.fill(circle(p + V(-r * 0.3f, -r * 0.3f), r * 0.28f), lighten(col, 0.8f));
}

// A plain fill with no outline, so it can lie on top of finished parts as a light. The waist is
// 0.28 of the reach, which makes thin needles: r = 8 gives a waist of 2.24.
void sparkle(Canvas& c, Vec2 p, float r, Color col) { c.fill(star(p, 4, r, r * 0.28f, 0, 0), col); }

// ---------------------------------------------------------------- hats

void draw_hat(Canvas& c, int n) {
  // Shorthand for toon() on this canvas. Each call paints over the earlier ones, so in every case
  // below the order of calls is the depth order: parts behind the head piece come first, trim and
  // gems last.
  auto T = [&](const Shape& s, Color col, Toon t = {}) { c.toon(s, col, t); };
  // Keeps y from -120 down to 4. Domes are drawn as whole ellipses and cut here, which gives them
  // a flat foot just below the crown point.
  Shape top_half = rect(R(-80, -120, 160, 124), 0);
  switch (n) {
    case 0: {  // beanie
      Color col = Color::hex(0x4fbf6a);
      // The ellipse would reach down to y = 24; the clip stops it at 4. The band drawn afterwards
      // spans -10 to 5 and so hides the cut edge.
      Shape dome = ellipse(V(0, -6), V(35, 30)) & top_half;
      T(circle(V(0, -38), 10), lighten(col, 0.5f));
      T(dome, col);
      Shape band = rect(R(-37, -10, 74, 15), 7);
      T(band, darken(col, 0.12f), Toon{.highlight = 0});
      // The ribs start at x = -30 and step by 10 up to 30. They are clipped to the band so that
      // their ends follow its lower edge instead of hanging over it.
      for (int i = 0; i < 7; ++i) c.fill(rect(R(-30 + i * 10.0f, -7, 3, 9), 1.5f) & band, darken(col, 0.35f));
      break;
    }
    case 1: {  // cap with a visor to the front
      Color col = Color::hex(0xe8473e);
      // The visor reaches from x = 6 to 62, towards the front. It is painted before the dome,
      // which then covers its rear part and makes it seem to come out from under the cap.
      Shape visor = ellipse(V(34, 0), V(28, 7)) & rect(R(0, -8, 80, 20), 0);
      T(visor, darken(col, 0.15f), Toon{.highlight = 0});
      Shape dome = ellipse(V(-2, -2), V(34, 30)) & rect(R(-80, -120, 160, 122), 0);
      T(dome, col);
      c.fill(curve(V(-2, -31), V(12, -18), V(14, 0), 2.5f, 2.5f), darken(col, 0.3f));
      T(circle(V(-2, -33), 4.5f), lighten(col, 0.3f), Toon{.outline = 3});
      c.toon(rect(R(-16, -18, 16, 10), 4), pal::cloth_white, Toon{.outline = 2.5f, .shade = 2, .highlight = 0});
      break;
    }
    case 2: {  // cowboy hat: wide brim curled at both ends, dented crown
      Color col = Color::hex(0xc98a4a);
      // One closed outline: the two lower curves run left to right, the two upper ones run back.
      // In the middle the brim is 12 thick (y from -6 to 6), and it narrows to a point at both
      // ends, which sit at y = -14 and so look curled up. Each curve has to begin where the last
      // one ended.
      std::vector<Vec2> brim = {V(-60, -14)};
      add_quad(brim, V(-60, -14), V(-50, 6), V(0, 6), 8);
      add_quad(brim, V(0, 6), V(50, 6), V(62, -14), 8);
      add_quad(brim, V(62, -14), V(40, -6), V(0, -6), 8);
      add_quad(brim, V(0, -6), V(-40, -6), V(-60, -14), 8);
      std::vector<Vec2> crown = {V(-25, -2), V(-22, -40)};
      // The dent comes from two humps meeting at (0, -38). The middle of each curve lies at 0.25 *
      // -40 + 0.5 * -48 + 0.25 * -38 = -43.5, about 5 above the dip.
      add_quad(crown, V(-22, -40), V(-10, -48), V(0, -38), 6);
      add_quad(crown, V(0, -38), V(10, -48), V(22, -40), 6);
      crown.push_back(V(25, -2));
      T(rpoly(crown, 3), col);
      c.fill(rect(R(-24, -14, 48, 9), 2) & polygon(crown), Color::hex(0x6a3a20));
      c.toon(rect(R(8, -15, 10, 11), 2), pal::gold, Toon{.outline = 2.5f, .shade = 2, .highlight = 0});
      // Painted after the crown and its ribbon so that the brim covers the crown's foot at y = -2.
      T(rpoly(brim, 2), lighten(col, 0.05f), Toon{.highlight = 2});
      break;
    }
    case 3: {  // chef hat
      Color col = pal::cloth_white;
      // The blend of 8 fills the creases between the three puffs, so they read as one soft mass.
      // The rectangle is joined with a plain union: it only closes the gap down to the band, which
      // hides its lower edge.
      Shape puff = smooth_union(smooth_union(circle(V(-20, -34), 19), circle(V(2, -48), 23), 8), circle(V(22, -34), 19), 8) |
                   rect(R(-28, -36, 56, 30), 4);
      T(puff, col, Toon{.shade = 8, .highlight = 0});
      c.fill(line(V(-8, -30), V(-10, -14), 3), darken(col, 0.2f));
      c.fill(line(V(12, -30), V(12, -14), 3), darken(col, 0.2f));
      Shape band = rect(R(-31, -14, 62, 18), 6);
      T(band, darken(col, 0.06f), Toon{.highlight = 0});
      break;
    }
    case 4: {  // top hat
      Color col = Color::hex(0x3f3652);
      Shape brim = ellipse(V(0, 0), V(46, 9));
      Shape tube = rpoly({V(-27, 0), V(-30, -66), V(30, -66), V(27, 0)}, 5);
      T(brim, lighten(col, 0.1f), Toon{.highlight = 0});
      T(tube, col, Toon{.shade = 8, .highlight = 0});
      // Clipping with the tube gives the ribbon the tube's slanted ends, since the tube widens
      // from 27 at the foot to 30 at the top on each side.
      c.fill(tube & rect(R(-40, -22, 80, 12), 0), pal::button_red.face);
      c.fill(ellipse(V(0, -66), V(30, 6)), lighten(col, 0.25f));
      c.fill(rect(R(-18, -58, 6, 34), 3), lighten(col, 0.3f));
      break;
    }
    case 5: {  // party cone, tilted back
      Shape cone = rpoly({V(-30, 2), V(28, 2), V(-10, -72)}, 4);
      T(cone, Color::hex(0xff6fb0));
      for (int i = 0; i < 4; ++i) {
        // Each stripe is a line far wider than the cone, dropping 14 from left to right, with 18
        // between one stripe and the next. Only the part inside the cone is painted, and shrinking
        // the cone by 1 keeps the gold off its outline.
        Shape band = line(V(-50, -8 - i * 18.0f), V(50, 6 - i * 18.0f), 7);
        c.fill(band & cone.grown(-1), pal::gold);
      }
      for (int i = 0; i < 3; ++i) c.fill(circle(V(-8 + i * 10.0f, -20 - i * 14.0f), 3), pal::gem_blue);
      T(circle(V(-10, -74), 9), pal::gold, Toon{.outline = 4});
      T(ellipse(V(-1, 0), V(31, 6)), Color::hex(0x8a5ad0), Toon{.outline = 3.5f, .highlight = 0});
      break;
    }
    case 6: {  // pirate tricorne with a skull
      Color col = Color::hex(0x3a3050);
      std::vector<Vec2> pts = {V(-52, -8)};
      add_quad(pts, V(-52, -8), V(-44, -42), V(-20, -40), 6);
      add_quad(pts, V(-20, -40), V(0, -56), V(20, -40), 6);
      add_quad(pts, V(20, -40), V(44, -42), V(52, -8), 6);
      // Closes the shape with a sagging front edge: the control point is at y = 14, but the middle
      // of the curve only gets to 0.5 * -8 + 0.5 * 14 = 3.
      add_quad(pts, V(52, -8), V(0, 14), V(-52, -8), 10);
      Shape hat = rpoly(pts, 2);
      T(hat, col);
      // The clip leaves the gold trim only below y = -10, along the front brim; the upper edge of
      // the hat stays plain.
      c.fill(hat.grown(-2).ring(4) & rect(R(-80, -10, 160, 40), 0), pal::gold);
      Vec2 s{0, -22};
      // fill() draws no border, so the same shape is first painted 2 larger in the outline colour.
      // Skull and jaw are joined before growing, otherwise a dark line would run between them.
      c.fill((circle(s, 10) | rect(R(-6, -18, 12, 10), 3)).grown(2), pal::outline);
      c.fill(circle(s, 10) | rect(R(-6, -18, 12, 10), 3), pal::cloth_white);
      c.fill(circle(s + V(-4, 0), 3) | circle(s + V(4, 0), 3), pal::ink);
      // The bones are painted after the skull, so a circle of 12 is cut out of them: the skull's
      // radius of 10 plus its border of 2. Without the cut they would run across that border.
      c.fill((line(V(-16, -4), V(16, -14), 4) | line(V(-16, -14), V(16, -4), 4)) - circle(s, 12), pal::cloth_white);
      break;
    }
    case 7: {  // feathered cap, tip swept back
      Color col = Color::hex(0x3f9a4a);
      // The feather goes first, so the cap covers its root at (0, -14) and it appears to be tucked
      // in behind. It narrows from 9 at the root to 3 at the tip.
      c.toon(curve(V(0, -14), V(-20, -44), V(-40, -74), 9, 3), pal::button_red.face, Toon{.outline = 3.5f, .shade = 2, .highlight = 0});
      std::vector<Vec2> pts = {V(-36, 2), V(-58, -30)};
      add_quad(pts, V(-58, -30), V(-10, -48), V(28, -28), 8);
      add_quad(pts, V(28, -28), V(44, -16), V(40, 2), 6);
      Shape cap = rpoly(pts, 4);
      T(cap, col);
      Shape brim = rpoly({V(-36, -8), V(38, -10), V(44, 2), V(-38, 4)}, 4);
      T(brim, darken(col, 0.15f), Toon{.highlight = 0});
      break;
    }
    case 8: {  // knight helm with a plume
      Color col = pal::steel;
      // Only the rear lobe is turned, around its own centre, before the two are blended; turning
      // the blended shape would move the front lobe as well.
      Shape plume = smooth_union(ellipse(V(-8, -40), V(16, 10)), ellipse(V(-34, -30), V(16, 9)).rotated(-30, V(-34, -30)), 8);
      T(plume, pal::button_red.face, Toon{.shade = 5, .highlight = 4});
      Shape dome = ellipse(V(-2, 4), V(37, 38)) & rect(R(-80, -120, 160, 120), 0);
      // Hangs down to y = 22 on the rear side only, leaving the face open. It is painted before
      // the dome so that its upper end disappears under the rim, which is cut at y = 0.
      Shape guard = rpoly({V(-38, -4), V(-38, 20), V(-24, 22), V(-22, -4)}, 3);
      T(guard, darken(col, 0.1f), Toon{.highlight = 0});
      T(dome, col);
      c.fill(rect(R(-40, -10, 80, 10), 3) & dome.grown(0.5f), lighten(col, 0.2f));
      for (int i = 0; i < 5; ++i) c.fill(circle(V(-26 + i * 13.0f, -5), 2.2f), darken(col, 0.4f));
      c.fill(rect(R(-3, -36, 6, 26), 3), lighten(col, 0.35f));
      break;
    }
    case 9: {  // viking helmet with horns
      Color col = pal::steel;
      Color horn = Color::hex(0xf1e2c0);
      // Both horns start at x = 26 or -26, inside the dome's ellipse, and are painted before it.
      // The dome then hides the wide, blunt roots, and only the tapering part shows.
      T(curve(V(-26, -12), V(-56, -12), V(-56, -52), 15, 4), horn, Toon{.shade = 3, .highlight = 0});
      T(curve(V(26, -12), V(56, -12), V(56, -52), 15, 4), horn, Toon{.shade = 3, .highlight = 0});
      Shape dome = ellipse(V(0, -2), V(34, 32)) & top_half;
      T(dome, col);
      c.fill(line(V(0, -34), V(0, -6), 6), darken(col, 0.2f));
      Shape band = rect(R(-36, -10, 72, 13), 5);
      T(band, pal::gold, Toon{.highlight = 0});
      // Six studs 11.2 apart run from -28 to 28, which keeps the row centred on the band; a
      // different count needs a different step.
      for (int i = 0; i < 6; ++i) c.fill(circle(V(-28 + i * 11.2f, -3.5f), 2.2f), pal::gold_dark);
      break;
    }
    case 10: {  // wizard hat, tip bent back
      Color col = Color::hex(0x4a5ad8);
      std::vector<Vec2> pts = {V(-30, -4)};
      // The outline climbs the rear side, bends back to the tip at (-54, -92) and returns along
      // the front to (30, -4). The pompom below is placed by hand near that tip, so the two have
      // to be moved together.
      add_quad(pts, V(-30, -4), V(-20, -50), V(-14, -80), 8);
      add_quad(pts, V(-14, -80), V(-30, -96), V(-54, -92), 6);
      add_quad(pts, V(-54, -92), V(-20, -70), V(30, -4), 10);
      Shape cone = rpoly(pts, 1);
      T(ellipse(V(0, -2), V(54, 10)), darken(col, 0.1f), Toon{.highlight = 0});
      T(cone, col);
      c.fill(cone & rect(R(-80, -18, 160, 10), 0), pal::gold);
      sparkle(c, V(2, -36), 8, pal::gold_light);
      sparkle(c, V(-14, -58), 6, pal::gold_light);
      std::vector<Vec2> moon;
      c.fill(circle(V(12, -52), 6) - circle(V(15, -55), 5), pal::gold_light);
      T(circle(V(-56, -92), 6), pal::gold, Toon{.outline = 3});
      break;
    }
    case 11: {  // turban with a gem and plume
      Color col = Color::hex(0xf08a3a);
      c.toon(curve(V(16, -24), V(26, -50), V(10, -66), 10, 3), Color::hex(0x5bc8e8), Toon{.outline = 3.5f, .shade = 2, .highlight = 0});
      Shape t = smooth_union(ellipse(V(0, -14), V(40, 22)), ellipse(V(-4, -34), V(30, 16)), 10);
      T(t, col);
      // The folds follow freely drawn curves and are clipped to the turban, so their ends stop at
      // its edge whatever the shape of the blend.
      c.fill(curve(V(-36, -8), V(0, -30), V(30, -34), 3, 3) & t, darken(col, 0.25f));
      c.fill(curve(V(-34, -26), V(0, -14), V(38, -6), 3, 3) & t, darken(col, 0.25f));
      c.toon(rpoly({V(12, -30), V(22, -30), V(26, -20), V(17, -12), V(8, -20)}, 1), pal::gold, Toon{.outline = 3, .shade = 2, .highlight = 0});
      gem(c, V(17, -22), 5, pal::gem_blue);
      break;
    }
    case 12: {  // samurai kabuto: flared neck guard, crescent crest
      Color col = Color::hex(0xb8383e);
      Shape guard = rpoly({V(-34, -14), V(34, -14), V(50, 10), V(-54, 12)}, 4);
      T(guard, darken(col, 0.1f), Toon{.highlight = 0});
      for (int i = 0; i < 2; ++i) c.fill(line(V(-46 + i * 2.0f, 0 + i * 7.0f), V(44, -2 + i * 7.0f), 2.5f) & guard, pal::gold);
      Shape dome = ellipse(V(0, -12), V(32, 28)) & rect(R(-80, -120, 160, 110), 0);
      T(dome, Color::hex(0x4a3a5a));
      // The ribs fan out downwards: for i = 2 the line goes from x = 18 at the top to 24 at the
      // bottom. The dome clip trims both ends.
      for (int i = -2; i <= 2; ++i) c.fill(line(V(i * 9.0f, -36), V(i * 12.0f, -14), 2) & dome, lighten(Color::hex(0x4a3a5a), 0.3f));
      // The right flap is the left one mirrored about x = 0, so a change to the points keeps the
      // pair equal.
      Shape flapL = rpoly({V(-34, -22), V(-48, -34), V(-44, -12)}, 2), flapR = flapL.mirrored_x(0);
      T(flapL, col, Toon{.outline = 3.5f, .highlight = 0});
      T(flapR, col, Toon{.outline = 3.5f, .highlight = 0});
      // Taking away an equal circle 14 higher leaves a crescent that opens upwards. It is 14 thick
      // at the bottom (y from -36 to -22) and runs out into points where the circles cross, near x
      // = 29 and -29 at y = -59.
      Shape crescent = (circle(V(0, -52), 30) - circle(V(0, -66), 30)) & rect(R(-80, -120, 160, 100), 0);
      T(crescent, pal::gold, Toon{.outline = 3.5f, .shade = 2, .highlight = 0});
      T(circle(V(0, -30), 5), pal::gold, Toon{.outline = 3});
      break;
    }
    case 13: {  // laurel wreath under a glowing halo
      c.glow(V(0, -44), 40, pal::gold_light, 0.55f);
      Shape halo = ellipse(V(0, -46), V(30, 9)).ring(6);
      T(halo, pal::gold, Toon{.outline = 3, .shade = 2, .highlight = 0});
      Color leaf = Color::hex(0x4caf50);
      for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 6; ++i) {
          // The leaves follow an arc from the side of the head to the front. On the side = 1 half,
          // i = 0 gives 200 degrees and a leaf at about (34, -10); i = 5 gives 90 degrees and one
          // at about (0, 6.5). The other half is its mirror image, so the two last leaves meet in
          // the middle. Each leaf is also turned 12 degrees more than the one before, from 30 to
          // 90.
          float a = (200 - i * 22.0f) * core::kDeg2Rad;
          Vec2 p{side * std::cos(a) * -36.0f, -4 + std::sin(a) * 18.0f - i * 1.5f};
          Shape l = ellipse(p, V(9, 4.5f)).rotated(side * (30.0f + i * 12), p);
          T(l, i % 2 ? leaf : lighten(leaf, 0.15f), Toon{.outline = 3, .shade = 1.5f, .highlight = 0});
        }
      }
      T(rect(R(-36, -6, 72, 7), 3.5f), Color::hex(0x3f8a40), Toon{.outline = 3, .highlight = 0});
      gem(c, V(0, -3), 5, pal::gem_red);
      break;
    }
    case 14: {  // crown
      c.glow(V(0, -24), 54, pal::gold_light, 0.5f);
      std::vector<Vec2> pts = {V(-32, 0), V(-36, -40), V(-18, -22), V(0, -50), V(18, -22), V(36, -40), V(32, 0)};
      Shape crown = rpoly(pts, 3);
      T(crown, pal::gold, Toon{.shade = 7, .highlight = 5});
      // The balls sit 2 above the three peaks in pts and cover their rounded tips. The positions
      // are repeated here by hand, so moving a peak means moving its ball too.
      for (Vec2 p : {V(-36, -42), V(0, -52), V(36, -42)}) T(circle(p, 6), pal::gold_light, Toon{.outline = 3.5f});
      c.fill(rect(R(-33, -12, 66, 12), 3), pal::gold_dark);
      gem(c, V(0, -6), 6, pal::gem_red);
      gem(c, V(-20, -6), 4.5f, pal::gem_blue);
      gem(c, V(20, -6), 4.5f, pal::gem_green);
      sparkle(c, V(-26, -30), 6, lighten(pal::gold_light, 0.6f));
      break;
    }
    default: {  // 15: phoenix helm, golden with flame wings
      c.glow(V(0, -30), 70, Color::hex(0xffb040), 0.55f);
      // Both wings use the same points with x multiplied by side; for side = -1 the outline
      // therefore runs round in the opposite direction. They are painted before the dome, which
      // covers their inner ends.
      for (int side = -1; side <= 1; side += 2) {
        std::vector<Vec2> w = {V(side * 24.0f, -6)};
        add_quad(w, w[0], V(side * 60.0f, -10), V(side * 66.0f, -62), 8);
        add_quad(w, V(side * 66.0f, -62), V(side * 48.0f, -40), V(side * 44.0f, -44), 4);
        add_quad(w, V(side * 44.0f, -44), V(side * 40.0f, -30), V(side * 30.0f, -34), 4);
        add_quad(w, V(side * 30.0f, -34), V(side * 30.0f, -20), V(side * 20.0f, -22), 4);
        Shape wing = rpoly(w, 1);
        T(wing, Color::hex(0xff7a2a), Toon{.shade = 5, .highlight = 0});
        // Shrinking by 6 eats away the thin feather tips and leaves a bright core in the thick
        // part of the wing, like the hot middle of a flame.
        c.fill(wing.grown(-6), pal::gold_light);
      }
      Shape dome = ellipse(V(0, -4), V(34, 34)) & rect(R(-80, -120, 160, 122), 0);
      T(dome, pal::gold, Toon{.shade = 7, .highlight = 6});
      Shape crest = rpoly({V(-8, -36), V(0, -62), V(10, -36)}, 2);
      T(crest, Color::hex(0xff5a2a), Toon{.outline = 3.5f, .shade = 2, .highlight = 0});
      c.fill(rect(R(-36, -10, 72, 10), 3) & dome.grown(1), pal::gold_dark);
      gem(c, V(0, -22), 8, pal::gem_red);
      sparkle(c, V(-30, -56), 7, lighten(pal::gold_light, 0.6f));
      sparkle(c, V(34, -66), 5, lighten(pal::gold_light, 0.6f));
      break;
    }
  }
}

// ---------------------------------------------------------------- suits

Shape tunic(float hem, float flare, float shoulder = 27) {
  // The shared torso shape. The shoulders are at y = -32, and the hem is 24 + flare wide on each
  // side: the robe's tunic(60, 12) goes from 54 wide at the top to 72 at y = 60. The suits below
  // place collars, belts and pauldrons against these fixed shoulder values, so a change here
  // shifts the fit of all of them.
  return rpoly({V(-shoulder, -32), V(shoulder, -32), V(24 + flare, hem), V(-24 - flare, hem)}, 9);
}

void draw_suit(Canvas& c, int n) {
  // As with the hats, later calls cover earlier ones. Hoods, capes, tails and skirts that belong
  // behind the body are painted before the tunic; belts, trim and gems after it.
  auto T = [&](const Shape& s, Color col, Toon t = {}) { c.toon(s, col, t); };
  // y is the top edge of the strap: belt(14, ...) covers 14 to 22, and the buckle stands out 2
  // above and below it. The buckle sits at x = 4 to 15, off centre towards the front. The width is
  // fixed at 54 and not clipped, which suits the nearly straight tunics that use it.
  auto belt = [&](float y, Color col, Color buckle) {
    Shape b = rect(R(-27, y, 54, 8), 2);
    c.fill(b.grown(2.5f), pal::outline);
    c.fill(b, col);
    c.toon(rect(R(4, y - 2, 11, 12), 3), buckle, Toon{.outline = 2.5f, .shade = 2, .highlight = 0});
  };
  switch (n) {
    case 0: {  // tunic with a belt
      Color col = Color::hex(0x5cb85c);
      Shape hood = rpoly({V(-30, -30), V(-40, -52), V(-16, -42), V(-4, -30), V(-20, -16)}, 6);
      T(hood, darken(col, 0.15f), Toon{.highlight = 0});
      Shape t = tunic(36, 2);
      T(t, col);
      c.fill(rpoly({V(-6, -32), V(10, -32), V(2, -18)}, 1), pal::skin);
      belt(14, pal::leather, pal::gold);
      break;
    }
    case 1: {  // shirt, open vest and a neckerchief
      Color vest = Color::hex(0x9a5a34);
      T(tunic(30, 0), pal::cloth_white);
      // The two vest panels leave a gap of about 14 between them, through which the white tunic
      // painted before shows as the shirt.
      Shape l = rpoly({V(-27, -32), V(-4, -32), V(0, 40), V(-25, 30)}, 5);
      Shape r = rpoly({V(10, -32), V(27, -32), V(25, 30), V(16, 40)}, 5);
      T(l, vest, Toon{.highlight = 0});
      T(r, vest, Toon{.highlight = 0});
      c.fill(circle(V(-8, 0), 2.5f) | circle(V(-8, 14), 2.5f), pal::gold);
      Shape scarf = rpoly({V(-8, -34), V(16, -34), V(30, -20), V(44, -8), V(34, -4), V(4, -20)}, 3);
      T(scarf, pal::button_red.face, Toon{.outline = 3.5f, .highlight = 0});
      break;
    }
    case 2: {  // striped sailor shirt, square collar over the back, bow at the front
      Color navy = Color::hex(0x34508e);
      Shape t = tunic(34, 1);
      T(t, pal::cloth_white);
      // Stripes are 5 high with 6 between them. They are clipped to the tunic shrunk by 1 so that
      // they do not run over its outline. The collar comes later because it has to cover the upper
      // ones.
      for (int i = 0; i < 5; ++i) c.fill(rect(R(-40, -18 + i * 11.0f, 80, 5), 0) & t.grown(-1), navy);
      Shape collar = rpoly({V(-40, -34), V(12, -34), V(-8, -10), V(-44, -8)}, 3);
      T(collar, navy, Toon{.highlight = 0});
      c.fill(line(V(-38, -12), V(-10, -14), 2.5f) & collar, pal::cloth_white);
      Shape bow = rpoly({V(6, -22), V(24, -30), V(24, -14)}, 2) | rpoly({V(14, -22), V(30, -2), V(20, 2)}, 2);
      T(bow, pal::button_red.face, Toon{.outline = 3.5f, .highlight = 0});
      break;
    }
    case 3: {  // red tunic with a scalloped flared hem and a gold sash
      Color col = Color::hex(0xd9483e);
      Shape body = tunic(30, 6);
      // Starts as an empty shape to which each circle is joined. The circles are 10.4 apart with a
      // radius of 7, so neighbours overlap; their centres lie on the skirt's lower edge at y = 40,
      // and only the lower halves stick out as scallops, down to 47.
      Shape hem;
      for (int i = 0; i < 6; ++i) hem = hem | circle(V(-26 + i * 10.4f, 40), 7);
      Shape t = body | (hem & rect(R(-40, 20, 80, 30), 0)) | rpoly({V(-28, 20), V(28, 20), V(32, 40), V(-32, 40)}, 2);
      T(t, col);
      Shape sash = line(V(-22, -30), V(24, 26), 12) & t;
      // The dark border is clipped to the tunic as well, not just the sash; otherwise its ends
      // would stick out past the shoulder and the hem.
      c.fill(sash.grown(2) & t, pal::outline);
      c.fill(sash, pal::gold);
      c.fill(circle(V(-12, -18), 3) | circle(V(4, 2), 3), pal::gold_dark);
      break;
    }
    case 4: {  // leather armour: pauldrons, studs, pouch
      Color col = Color::hex(0x8a5a34);
      T(rpoly({V(-36, 12), V(-22, 12), V(-22, 30), V(-36, 30)}, 4), darken(col, 0.1f), Toon{.highlight = 0});
      Shape t = tunic(34, 1);
      T(t, col);
      // Odd rows shift by 5, half the spacing, so the studs are staggered: x runs from -15 to 15
      // in rows 0 and 2 and from -10 to 20 in row 1. The last row is at y = 6, clear of the belt
      // that starts at 18.
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) c.fill(circle(V(-15 + x * 10.0f + (y % 2) * 5, -16 + y * 11.0f), 2), pal::silver);
      belt(18, darken(col, 0.35f), pal::silver);
      T(ellipse(V(-24, -28), V(14, 10)), lighten(col, 0.1f), Toon{.shade = 3, .highlight = 2});
      T(ellipse(V(24, -28), V(14, 10)), lighten(col, 0.1f), Toon{.shade = 3, .highlight = 2});
      break;
    }
    case 5: {  // long robe with a rope belt
      Color col = Color::hex(0x3f7fd0);
      Shape t = tunic(60, 12);
      T(t, col);
      c.fill(t & rect(R(-40, 50, 80, 10), 0), lighten(col, 0.2f));
      c.fill(rpoly({V(-6, -32), V(10, -32), V(2, -16)}, 1), pal::cloth_white);
      // The cord and its hanging end are joined before they are painted, so that one outline goes
      // round both and no line cuts across the knot.
      Shape rope = line(V(-26, 12), V(26, 12), 5) | curve(V(8, 12), V(10, 24), V(6, 36), 4, 4);
      T(rope, Color::hex(0xe8c46a), Toon{.outline = 2.5f, .shade = 0, .highlight = 0});
      T(circle(V(6, 38), 4), Color::hex(0xe8c46a), Toon{.outline = 2.5f});
      break;
    }
    case 6: {  // chain mail with a long tabard
      Color col = pal::silver;
      Shape t = tunic(38, 3);
      T(t, col);
      // The links sit 10 apart and odd rows shift by 5. The shifted rows reach x = 30, beyond the
      // side of the tunic, so each ring is clipped to it.
      for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
          c.fill(circle(V(-25 + x * 10.0f + (y % 2) * 5, -24 + y * 10.0f), 4).ring(1.5f) & t, darken(col, 0.3f));
      Shape tab = rpoly({V(-14, -30), V(14, -30), V(16, 58), V(-16, 58)}, 4);
      T(tab, pal::button_red.face, Toon{.highlight = 0});
      Shape cross = rect(R(-3, -10, 6, 30), 1) | rect(R(-10, -2, 20, 6), 1);
      c.fill(cross, pal::gold);
      break;
    }
    case 7: {  // ninja gi with belt tails blowing back
      Color col = Color::hex(0x4a3a6e);
      Shape tails = curve(V(-18, 16), V(-36, 18), V(-50, 34), 7, 5) | curve(V(-18, 18), V(-30, 26), V(-44, 46), 7, 5);
      T(tails, pal::button_red.face, Toon{.outline = 3.5f, .highlight = 0});
      Shape t = tunic(36, 2);
      T(t, col);
      c.fill(line(V(-20, -32), V(16, 14), 6) & t, lighten(col, 0.25f));
      c.fill(rect(R(-27, 12, 54, 9), 2).grown(2.5f), pal::outline);
      c.fill(rect(R(-27, 12, 54, 9), 2), pal::button_red.face);
      // The knot is painted last because it hides two joints at once: the start of the belt and
      // the roots of both tails, which begin at (-18, 16) and (-18, 18).
      c.toon(circle(V(-18, 16), 6), pal::button_red.face, Toon{.outline = 3});
      break;
    }
    case 8: {  // tunic with a red cape behind
      Color col = Color::hex(0x4a8ad8);
      Color cape = Color::hex(0xd93a4a);
      // The cape hangs from both shoulders, but its hem is pulled back to x = -56. The tunic
      // painted over it hides the middle, so what shows is mostly the part blowing out behind.
      std::vector<Vec2> cp = {V(-20, -34), V(20, -34)};
      add_quad(cp, V(20, -34), V(6, 20), V(-8, 54), 6);
      add_quad(cp, V(-8, 54), V(-30, 50), V(-56, 60), 6);
      add_quad(cp, V(-56, 60), V(-44, 10), V(-20, -34), 8);
      T(rpoly(cp, 2), cape, Toon{.highlight = 0});
      Shape t = tunic(34, 1);
      T(t, col);
      belt(14, pal::leather, pal::gold);
      T(circle(V(0, -30), 6), pal::gold, Toon{.outline = 3});
      break;
    }
    case 9: {  // plate armour: big round pauldrons and hanging tassets
      Color col = pal::steel;
      // Three plates 15 wide at a step of 17, which leaves a gap of 2. Their tops at y = 20 lie
      // under the breastplate, whose hem is at 26, so they seem to hang from inside it.
      for (int i = 0; i < 3; ++i) T(rpoly({V(-24 + i * 17.0f, 20), V(-9 + i * 17.0f, 20), V(-10 + i * 17.0f, 44), V(-23 + i * 17.0f, 44)}, 3), darken(col, 0.1f), Toon{.highlight = 0});
      Shape t = tunic(26, 0);
      T(t, col, Toon{.shade = 7, .highlight = 6});
      c.fill(line(V(0, -26), V(0, 18), 3), darken(col, 0.3f));
      c.fill(curve(V(-20, -4), V(0, 6), V(20, -4), 2.5f, 2.5f), darken(col, 0.3f));
      for (int side = -1; side <= 1; side += 2) {
        Shape p = circle(V(side * 26.0f, -26), 15);
        T(p, lighten(col, 0.1f), Toon{.shade = 4, .highlight = 3});
        // The clip starts at the circle's centre line, y = -26, so only the lower half of the rim
        // gets the dark edge and the pauldron looks rounded from below.
        c.fill(circle(V(side * 26.0f, -26), 15).ring(2.5f) & rect(R(-60, -26, 120, 20), 0), darken(col, 0.3f));
      }
      break;
    }
    case 10: {  // wizard robe: long, high collar, stars
      Color col = Color::hex(0x7a4ad0);
      Shape collar = rpoly({V(-34, -26), V(-30, -58), V(-4, -36), V(14, -36)}, 4);
      T(collar, darken(col, 0.2f), Toon{.highlight = 0});
      Shape t = tunic(64, 16);
      T(t, col);
      c.fill(t & rect(R(-60, 54, 120, 10), 0), pal::gold);
      c.fill(rect(R(0, -32, 5, 96), 0) & t, pal::gold);
      sparkle(c, V(-14, 8), 7, pal::gold_light);
      sparkle(c, V(14, 36), 6, pal::gold_light);
      sparkle(c, V(-20, 40), 5, pal::gold_light);
      c.fill(circle(V(14, -6), 6) - circle(V(17, -9), 5), pal::gold_light);
      break;
    }
    case 11: {  // samurai armour: square shoulder plates and a layered skirt
      Color col = Color::hex(0xc23a3a);
      Shape skirt = rpoly({V(-28, 16), V(28, 16), V(40, 50), V(-40, 50)}, 4);
      T(skirt, darken(col, 0.1f), Toon{.highlight = 0});
      for (int i = 0; i < 3; ++i) c.fill(line(V(-44, 26 + i * 9.0f), V(44, 26 + i * 9.0f), 2.5f) & skirt, pal::gold);
      Shape t = tunic(20, 0);
      T(t, col);
      for (int i = 0; i < 4; ++i) c.fill(line(V(-30, -18 + i * 9.0f), V(30, -18 + i * 9.0f), 2.5f) & t, pal::gold);
      for (int side = -1; side <= 1; side += 2) {
        // The plate's top and bottom edges drop by 8 towards the outside. The gold cords below
        // drop by 8 too and are longer than the plate, so the clip gives them exact ends.
        Shape sode = rpoly({V(side * 18.0f, -38), V(side * 44.0f, -30), V(side * 46.0f, -2), V(side * 20.0f, -10)}, 3);
        T(sode, darken(col, 0.05f), Toon{.highlight = 0});
        for (int i = 0; i < 3; ++i) c.fill(line(V(side * 16.0f, -28 + i * 8.0f), V(side * 50.0f, -20 + i * 8.0f), 2) & sode, pal::gold);
      }
      break;
    }
    case 12: {  // royal coat: tails, epaulettes with fringe, double buttons
      Color col = Color::hex(0x2f4fa8);
      Shape tails = rpoly({V(-26, 10), V(-6, 10), V(-20, 62), V(-40, 56)}, 4);
      T(tails, darken(col, 0.15f), Toon{.highlight = 0});
      Shape t = tunic(36, 3);
      T(t, col);
      c.fill(rpoly({V(-8, -32), V(12, -32), V(2, -10)}, 2), pal::cloth_white);
      c.fill(t & rect(R(-40, 28, 80, 8), 0), pal::gold);
      for (int i = 0; i < 3; ++i) c.fill(circle(V(-6, -10 + i * 12.0f), 2.8f) | circle(V(10, -10 + i * 12.0f), 2.8f), pal::gold);
      for (int side = -1; side <= 1; side += 2) {
        Shape ep = ellipse(V(side * 27.0f, -32), V(15, 7));
        // All the strand borders are painted before any gold. A strand with its border is 2.5 + 2
        // * 1.5 = 5.5 wide but the step is only 5, so in a single loop each new border would eat
        // into the strand before it. The epaulette comes last and covers the upper ends.
        for (int i = 0; i < 5; ++i) c.fill(line(V(side * 17.0f + side * i * 5.0f, -30), V(side * 17.0f + side * i * 5.0f, -18), 2.5f).grown(1.5f), pal::outline);
        for (int i = 0; i < 5; ++i) c.fill(line(V(side * 17.0f + side * i * 5.0f, -30), V(side * 17.0f + side * i * 5.0f, -18), 2.5f), pal::gold);
        T(ep, pal::gold, Toon{.outline = 3.5f, .shade = 2, .highlight = 0});
      }
      break;
    }
    case 13: {  // golden armour with spiked pauldrons and a ruby
      c.glow(V(0, -4), 60, pal::gold_light, 0.35f);
      Shape t = tunic(34, 2);
      T(t, pal::gold, Toon{.shade = 7, .highlight = 6});
      c.fill(curve(V(-20, 6), V(0, 16), V(20, 6), 2.5f, 2.5f), pal::gold_dark);
      for (int side = -1; side <= 1; side += 2) {
        Shape sp = rpoly({V(side * 12.0f, -36), V(side * 30.0f, -58), V(side * 34.0f, -40), V(side * 50.0f, -44), V(side * 40.0f, -18), V(side * 16.0f, -18)}, 2);
        T(sp, pal::gold, Toon{.shade = 4, .highlight = 3});
      }
      gem(c, V(0, -10), 9, pal::gem_red);
      gem(c, V(-14, 24), 4, pal::gem_blue);
      gem(c, V(14, 24), 4, pal::gem_blue);
      break;
    }
    case 14: {  // crystal armour
      Color ice = Color::hex(0x8fe0ff);
      c.glow(V(0, -10), 66, Color::hex(0x8fe0ff), 0.45f);
      for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 3; ++i) {
          // The crystals stand at 14, 26 and 38 from the centre, with tips at y = -62, -52 and
          // -42, so they are tallest beside the neck and get smaller and paler outwards. They are
          // painted before the tunic, which covers the bases that lie behind the shoulders.
          float x = side * (14.0f + i * 12);
          Shape cr = rpoly({V(x - 6, -30), V(x + side * 2.0f, -62 + i * 10.0f), V(x + 6, -30)}, 1);
          T(cr, lighten(ice, 0.2f * i), Toon{.outline = 3.5f, .shade = 2, .highlight = 0});
        }
      }
      Shape t = tunic(40, 6);
      T(t, Color::hex(0x4aa8e0), Toon{.shade = 7, .highlight = 6});
      Shape chest = rpoly({V(-14, -24), V(14, -24), V(0, 4)}, 2);
      T(chest, ice, Toon{.outline = 3, .shade = 3, .highlight = 0});
      for (Vec2 p : {V(-18, 20), V(0, 26), V(18, 20)}) gem(c, p, 4, lighten(ice, 0.4f));
      break;
    }
    default: {  // 15: cosmic suit with a glowing cape
      Color night = Color::hex(0x2e2a6a);
      c.glow(V(-20, 10), 80, pal::magic_purple, 0.45f);
      std::vector<Vec2> cp = {V(-24, -34), V(24, -34)};
      add_quad(cp, V(24, -34), V(20, 30), V(0, 64), 6);
      add_quad(cp, V(0, 64), V(-40, 56), V(-66, 70), 6);
      add_quad(cp, V(-66, 70), V(-50, 0), V(-24, -34), 8);
      Shape cape = rpoly(cp, 2);
      // The colour runs along the cape from the neck to its trailing corner rather than straight
      // down, following the way it blows back.
      c.toon(cape, Paint::linear(V(0, -34), pal::magic_purple, V(-40, 70), Color::hex(0x5a2ab0)), pal::magic_purple, Toon{.highlight = 0});
      Shape t = tunic(38, 4);
      T(t, night);
      // The generator is made here, from a fixed name, each time the suit is drawn. build_kind()
      // draws every piece twice, and neither pass carries generator state over to the other.
      core::Random rng = rng_for("suit.cosmic.stars");
      for (int i = 0; i < 14; ++i) c.fill(circle(V(rng.range(-24.0f, 24.0f), rng.range(-28.0f, 34.0f)), rng.range(1.0f, 2.2f)) & t, pal::gold_light);
      c.fill(t.grown(-1).ring(3) & rect(R(-60, -40, 120, 120), 0), pal::gold);
      // The glow must come before the gem; painted after it, the light would lie over the stone
      // and wash out its outline.
      c.glow(V(0, -8), 18, pal::magic, 0.8f);
      gem(c, V(0, -8), 8, pal::magic);
      for (int side = -1; side <= 1; side += 2) {
        Shape st = star(V(side * 27.0f, -30), 5, 13, 6, 2);
        T(st, pal::gold, Toon{.outline = 3.5f, .shade = 3, .highlight = 0});
      }
      break;
    }
  }
}

// ---------------------------------------------------------------- weapons

void draw_weapon(Canvas& c, int n) {
  // The hand is at the origin and the weapon points along +x. Parts are again painted from back to
  // front, so sleeves, collars and rings come after the joints they hide.
  auto T = [&](const Shape& s, Color col, Toon t = {}) { c.toon(s, col, t); };
  switch (n) {
    case 0: {  // slingshot
      Color wood = pal::wood;
      Shape y = line(V(0, 22), V(0, -4), 9) | curve(V(0, -4), V(-12, -12), V(-12, -34), 8, 7) |
                curve(V(0, -4), V(12, -12), V(12, -34), 8, 7);
      // The strap is painted in two halves around the fork: this one before the wood, so it passes
      // behind the rear prong, and the other half after it, so it lies over the front prong. They
      // meet at (6, -20).
      c.fill(curve(V(-12, -32), V(-4, -18), V(6, -20), 3, 3), Color::hex(0xd83a3a));
      T(y, wood, Toon{.shade = 3, .highlight = 0});
      c.fill(curve(V(6, -20), V(10, -28), V(12, -32), 3, 3), Color::hex(0xd83a3a));
      T(rect(R(-5, 8, 10, 6), 2), pal::leather, Toon{.outline = 2.5f, .shade = 0, .highlight = 0});
      break;
    }
    case 1: {  // boomerang held at one tip
      // Two curves that meet at (44, -30), both 15 wide there, so no step shows at the bend. They
      // narrow to 13 at the held end and 12 at the free one.
      Shape b = curve(V(-4, 4), V(20, -36), V(44, -30), 13, 15) | curve(V(44, -30), V(56, -28), V(76, -6), 15, 12);
      T(b, Color::hex(0xe8953a), Toon{.shade = 4, .highlight = 3});
      c.fill(curve(V(14, -14), V(22, -28), V(34, -28), 3, 3) | curve(V(52, -26), V(62, -22), V(68, -12), 3, 3), Color::hex(0x3a8fd8));
      break;
    }
    case 2: {  // wand with a star tip
      c.glow(V(58, -2), 26, pal::gold_light, 0.55f);
      T(tapered(V(-10, 1), V(48, -2), 8, 5), Color::hex(0x5a3a7a), Toon{.shade = 2, .highlight = 0});
      T(star(V(58, -2), 5, 15, 7, 2), pal::gold, Toon{.outline = 3.5f, .shade = 3, .highlight = 0});
      sparkle(c, V(72, -18), 5, pal::gold_light);
      sparkle(c, V(70, 12), 4, pal::gold_light);
      break;
    }
    case 3: {  // bow with an arrow
      Shape limb = curve(V(-6, -54), V(40, 0), V(-6, 54), 6, 6);
      // The string joins the two ends of the limb and is painted first, so the limb covers its
      // tips. Its border is made by hand with a copy grown by 1, thinner than the usual outline,
      // because the string is only 2 wide.
      c.fill(line(V(-6, -54), V(-6, 54), 2).grown(1), pal::outline);
      c.fill(line(V(-6, -54), V(-6, 54), 2), Color::hex(0xf1e2c0));
      T(limb, pal::wood, Toon{.shade = 2, .highlight = 0});
      T(rect(R(8, -7, 8, 14), 3), pal::leather, Toon{.outline = 2.5f, .shade = 0, .highlight = 0});
      Shape shaft = line(V(-6, 0), V(54, 0), 4);
      T(shaft, Color::hex(0xc9a070), Toon{.outline = 2.5f, .shade = 0, .highlight = 0});
      T(rpoly({V(52, -7), V(66, 0), V(52, 7)}, 1), pal::steel, Toon{.outline = 3});
      T(rpoly({V(-12, -7), V(-2, -2), V(-2, 2), V(-12, 7)}, 1), pal::button_red.face, Toon{.outline = 2.5f});
      break;
    }
    case 4: {  // spear with a tassel
      T(line(V(-44, 0), V(100, 0), 7), pal::wood, Toon{.shade = 2, .highlight = 0});
      T(rpoly({V(98, -10), V(134, 0), V(98, 10), V(92, 0)}, 1), pal::silver, Toon{.shade = 3, .highlight = 0});
      T(curve(V(94, 3), V(90, 14), V(82, 22), 6, 3), pal::button_red.face, Toon{.outline = 3, .shade = 0, .highlight = 0});
      // The collar comes after the tassel and the spearhead to cover the tassel's root at (94, 3)
      // and the seam between shaft and blade.
      T(rect(R(88, -5, 8, 10), 2), pal::gold, Toon{.outline = 2.5f, .shade = 0, .highlight = 0});
      break;
    }
    case 5: {  // axe
      T(line(V(-14, 0), V(70, 0), 9), pal::wood, Toon{.shade = 2, .highlight = 0});
      std::vector<Vec2> h = {V(52, -4), V(52, -16)};
      add_quad(h, V(52, -16), V(58, -30), V(48, -44), 6);
      add_quad(h, V(48, -44), V(76, -44), V(90, -20), 8);
      add_quad(h, V(90, -20), V(78, -14), V(70, -4), 6);
      T(polygon(h), pal::silver, Toon{.shade = 5, .highlight = 0});
      // The shine uses the points of the cutting edge moved about 2 inwards, (48, -44) to (50,
      // -42) and so on, so it has to be changed along with the curve above.
      c.fill(curve(V(50, -42), V(74, -42), V(88, -20), 3, 3), lighten(pal::silver, 0.6f));
      T(rect(R(54, -6, 16, 12), 3), pal::steel_dark, Toon{.outline = 3});
      break;
    }
    case 6: {  // crossbow
      Shape limbs = curve(V(44, -40), V(64, 0), V(44, 40), 7, 7);
      // The string is drawn back to (24, 0). Both halves are painted before the stock, which hides
      // the point where they meet.
      c.fill((line(V(44, -40), V(24, 0), 2) | line(V(44, 40), V(24, 0), 2)).grown(1), pal::outline);
      c.fill(line(V(44, -40), V(24, 0), 2) | line(V(44, 40), V(24, 0), 2), Color::hex(0xf1e2c0));
      T(limbs, pal::steel_dark, Toon{.shade = 2, .highlight = 0});
      Shape stock = rpoly({V(-26, -4), V(62, -5), V(62, 5), V(10, 6), V(-4, 16), V(-26, 12)}, 3);
      T(stock, pal::wood, Toon{.shade = 3, .highlight = 0});
      T(line(V(24, -8), V(70, -8), 4), Color::hex(0xc9a070), Toon{.outline = 2.5f, .shade = 0, .highlight = 0});
      T(rpoly({V(68, -14), V(80, -8), V(68, -2)}, 1), pal::steel, Toon{.outline = 3});
      break;
    }
    case 7: {  // war hammer
      T(line(V(-12, 0), V(62, 0), 9), pal::wood, Toon{.shade = 2, .highlight = 0});
      Shape head = rect(R(54, -30, 34, 60), 7);
      T(head, pal::steel, Toon{.shade = 7, .highlight = 5});
      c.fill(rect(R(54, -22, 34, 6), 0) | rect(R(54, 16, 34, 6), 0), pal::gold);
      c.fill(circle(V(71, 0), 5), pal::gold);
      break;
    }
    case 8: {  // staff with a glowing orb
      c.glow(V(100, -6), 40, pal::magic, 0.6f);
      // The shaft and the two prongs all start or end at (84, 0) and are joined into one shape, so
      // the fork has no seam. The orb is painted afterwards and rests between the prongs.
      Shape staff = curve(V(-52, 4), V(20, 0), V(84, 0), 8, 7) | curve(V(84, 0), V(92, -20), V(104, -22), 5, 4) |
                    curve(V(84, 0), V(94, 14), V(108, 8), 5, 4);
      T(staff, pal::wood_dark, Toon{.shade = 2, .highlight = 0});
      T(circle(V(100, -6), 13), pal::magic, Toon{.outline = 3.5f, .shade = 4, .highlight = 0});
      c.fill(circle(V(96, -10), 4), lighten(pal::magic, 0.8f));
      break;
    }
    case 9: {  // trident
      Color metal = Color::hex(0x5ac8b0);
      T(line(V(-44, 0), V(84, 0), 7), Color::hex(0xc98a4a), Toon{.shade = 2, .highlight = 0});
      Shape head = rect(R(80, -22, 9, 44), 4) | line(V(84, -18), V(112, -18), 6) | line(V(84, 18), V(112, 18), 6) |
                   line(V(84, 0), V(120, 0), 7);
      // The points are joined to the prongs before toon() is called, so the whole head gets a
      // single outline. The middle point reaches 134, the outer two 124.
      head = head | rpoly({V(110, -24), V(124, -18), V(110, -12)}, 1) | rpoly({V(110, 12), V(124, 18), V(110, 24)}, 1) |
             rpoly({V(118, -7), V(134, 0), V(118, 7)}, 1);
      T(head, metal, Toon{.shade = 3, .highlight = 0});
      c.fill(circle(V(84, 0), 5), pal::gold);
      break;
    }
    case 10: {  // rifle
      Shape stock = rpoly({V(-40, -6), V(-8, -6), V(-8, 6), V(-24, 8), V(-40, 16)}, 3);
      T(stock, pal::wood, Toon{.shade = 3, .highlight = 0});
      T(rect(R(-10, -8, 44, 14), 3), pal::steel_dark, Toon{.shade = 3, .highlight = 0});
      T(rect(R(32, -6, 84, 7), 3), pal::steel, Toon{.shade = 2, .highlight = 0});
      T(rect(R(30, 1, 54, 7), 3), pal::wood, Toon{.outline = 3, .shade = 2, .highlight = 0});
      T(rect(R(108, -12, 5, 8), 1), pal::steel_dark, Toon{.outline = 2.5f, .shade = 0, .highlight = 0});
      // Only the part of the ring below y = 8 is kept, which makes an open guard hanging under the
      // receiver instead of a full circle running into it.
      c.fill(circle(V(6, 12), 6).ring(2.5f) & rect(R(-4, 8, 20, 20), 0), pal::outline);
      break;
    }
    case 11: {  // shuriken launcher
      Color body = Color::hex(0x6a4ab0);
      T(rpoly({V(-14, -14), V(50, -14), V(56, -4), V(50, 10), V(-14, 10)}, 4), body, Toon{.shade = 4, .highlight = 3});
      T(rect(R(54, -8, 14, 12), 3), pal::steel_dark, Toon{.outline = 3});
      Shape sh = star(V(30, -30), 4, 17, 6, 1, 15);
      // The centre is cut out of the star before painting, so it is a real hole through which the
      // parts behind can be seen.
      T(sh - circle(V(30, -30), 3.5f), pal::silver, Toon{.outline = 3.5f, .shade = 3, .highlight = 0});
      c.fill(rect(R(-6, -6, 40, 4), 2), lighten(body, 0.4f));
      break;
    }
    case 12: {  // hand cannon
      Color iron = Color::hex(0x4e4a62);
      T(rpoly({V(-30, -8), V(-4, -8), V(-4, 8), V(-30, 12)}, 3), pal::wood, Toon{.shade = 3, .highlight = 0});
      Shape barrel = rpoly({V(-6, -14), V(70, -20), V(70, 20), V(-6, 14)}, 5);
      T(barrel, iron, Toon{.shade = 6, .highlight = 5});
      T(rect(R(66, -25, 14, 50), 5), lighten(iron, 0.1f), Toon{.shade = 4, .highlight = 0});
      // The band is 17 high on each side, but at x = 21 the flared barrel measures only about 16,
      // so the clip trims the band to the slope.
      c.fill(rect(R(18, -17, 6, 34), 0) & barrel, pal::gold);
      c.fill(rect(R(44, -19, 6, 38), 0) & barrel, pal::gold);
      T(curve(V(4, -14), V(0, -24), V(8, -30), 3, 3), pal::leather, Toon{.outline = 2, .shade = 0, .highlight = 0});
      c.glow(V(9, -32), 10, Color::hex(0xffb040), 0.9f);
      break;
    }
    case 13: {  // blaster
      Color body = Color::hex(0xe8eef5);
      c.glow(V(84, -4), 26, pal::magic, 0.7f);
      T(rpoly({V(-8, 0), V(6, 0), V(2, 22), V(-12, 22)}, 3), pal::steel_dark, Toon{.shade = 2, .highlight = 0});
      T(rpoly({V(-4, -26), V(20, -16), V(8, -16)}, 1), pal::button_orange.face, Toon{.outline = 3});
      T(rpoly({V(-16, -16), V(52, -16), V(60, -6), V(52, 6), V(-16, 6)}, 6), body, Toon{.shade = 4, .highlight = 3});
      T(rect(R(52, -11, 30, 13), 4), pal::steel, Toon{.shade = 2, .highlight = 0});
      // The rings are 17 high against the barrel's 13 and stand out 2 above and below, so they
      // read as coils around it.
      for (int i = 0; i < 3; ++i) c.fill(rect(R(56 + i * 8.0f, -13, 4, 17), 2), pal::magic);
      c.fill(rect(R(-6, -10, 40, 5), 2.5f), pal::magic);
      break;
    }
    case 14: {  // scepter
      c.glow(V(84, 0), 44, pal::gem_red, 0.45f);
      T(line(V(-24, 0), V(70, 0), 8), pal::gold, Toon{.shade = 2, .highlight = 0});
      for (float x : {-24.0f, 20.0f}) T(circle(V(x, 0), 6.5f), pal::gold_light, Toon{.outline = 3});
      Shape wings = rpoly({V(70, -4), V(78, -28), V(90, -16)}, 2) | rpoly({V(70, 4), V(78, 28), V(90, 16)}, 2);
      T(wings, pal::gold, Toon{.outline = 3.5f, .shade = 2, .highlight = 0});
      T(circle(V(88, 0), 15), pal::gem_red, Toon{.shade = 4, .highlight = 0});
      c.fill(circle(V(83, -5), 4.5f), lighten(pal::gem_red, 0.8f));
      sparkle(c, V(104, -22), 6, pal::gold_light);
      break;
    }
    default: {  // 15: royal bazooka
      Color tube = Color::hex(0x2f4fa8);
      c.glow(V(100, -4), 40, Color::hex(0xffd060), 0.7f);
      T(rpoly({V(-4, 0), V(10, 0), V(6, 24), V(-8, 24)}, 3), pal::wood_dark, Toon{.shade = 2, .highlight = 0});
      Shape body = rect(R(-50, -22, 146, 30), 12);
      T(body, tube, Toon{.shade = 6, .highlight = 5});
      // The two gold rims are painted after the tube to cover its rounded ends.
      T(rect(R(88, -27, 16, 40), 5), pal::gold, Toon{.shade = 3, .highlight = 0});
      T(rect(R(-56, -26, 14, 38), 5), pal::gold, Toon{.shade = 3, .highlight = 0});
      c.fill(rect(R(20, -22, 8, 30), 0) & body, pal::gold);
      T(rect(R(30, -34, 24, 10), 3), pal::steel_dark, Toon{.outline = 3});
      gem(c, V(0, -7), 7, pal::gem_red);
      break;
    }
  }
}

// The working image for one kind of piece, in pixels. It must hold the largest drawing of that
// kind, since whatever falls outside is missing from the sprite and from the bounds that size the
// icon.
struct Frame {
  int w, h;
  Vec2 pivot;  // pixel position of the piece's origin
};
// The pivots are off centre because the pieces are. Weapons reach much farther ahead of the grip
// than behind it (the spear goes from -44 to 134), so their frame has 90 pixels on the left and
// 170 on the right. Hats get 130 above the crown point and only 50 below. Check these numbers when
// a piece grows.
Frame frame_for(EquipKind k) {
  switch (k) {
    case EquipKind::Hat: return {200, 180, {100, 130}};
    case EquipKind::Suit: return {180, 200, {100, 80}};
    case EquipKind::Weapon: return {260, 160, {90, 80}};
  }
  // Reached only by a value outside the three kinds. draw_equipment() paints nothing for such a
  // value, so the frame then stays empty.
  return {200, 200, {100, 100}};
}

// Makes two sprites from each drawing routine. The first pass paints the piece at world scale,
// measures what was painted and crops to it; the second uses those measurements to paint it again,
// scaled and centred, as the icon. The second pass therefore depends on the first having run.
void build_kind(core::SpriteLibrary& lib, EquipKind k) {
  for (int n = 0; n < kEquipCount; ++n) {
    Frame f = frame_for(k);
    Image img(f.w, f.h);
    Canvas c(img, kWorldPixelsPerUnit, f.pivot, kOut);
    {
      // The guard lives only inside these braces, so it covers this one drawing and has ended
      // before the icon is painted.
      RealPixels real;  // the crop and the icon's scale follow from the drawn bounds
      draw_equipment(c, k, n);
    }
    Rect b = opaque_bounds(img, 0);
    // With nothing painted, the bounds fall back to one pixel in the corner. The crop is then 2 x
    // 2, and neither the pivot nor the icon scale below divides by zero.
    if (b.w <= 0) b = {0, 0, 1, 1};
    // One spare pixel is kept on each side and the result is held inside the frame, since the copy
    // below reads img directly. Bounds starting at 40 with a width of 60 give x0 = 39 and x1 =
    // 101, the end being exclusive, so the crop is 62 wide.
    int x0 = std::max(0, int(b.x) - 1), y0 = std::max(0, int(b.y) - 1);
    int x1 = std::min(f.w, int(b.x + b.w) + 1), y1 = std::min(f.h, int(b.y + b.h) + 1);
    Image crop(x1 - x0, y1 - y0);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) crop.at(x - x0, y - y0) = img.at(x, y);
    // The origin is stored as a fraction of the cropped size, so trimming does not move the piece
    // on the soldier: an origin at pixel 100 with x0 = 39 and a width of 62 becomes 61 / 62. It is
    // not clamped, and it falls outside 0 to 1 if the crop leaves the origin out.
    Vec2 pivot{(f.pivot.x - x0) / float(crop.width), (f.pivot.y - y0) / float(crop.height)};
    add_sprite(lib, equip_sprite_name(k, n), std::move(crop), pivot, kWorldPixelsPerUnit);

    // The shop icon: the same drawing redone to fill a 128 px square (64 canvas units).
    const float box = 112;
    // The longer side is fitted to 112 pixels, which leaves 8 at each end of the 128. Bounds of
    // 140 x 70 give 112 / 140 = 0.8 icon pixels per frame pixel, so the piece covers 112 x 56.
    // Multiplying by the world scale turns this into pixels per drawing unit, which is what the
    // canvas takes.
    float s = box / std::max(b.w, b.h) * kWorldPixelsPerUnit;
    Vec2 centre{b.x + b.w * 0.5f, b.y + b.h * 0.5f};  // in frame pixels
    // Moves the origin so that the middle of the painted bounds, not the pivot, lands at (64, 64).
    // The offset is in frame pixels and needs the frame-to-icon ratio: with 0.8 and a pivot 30 to
    // the right of the centre, the origin goes to x = 64 + 24 = 88.
    Vec2 origin = Vec2{64, 64} + (f.pivot - centre) * (s / kWorldPixelsPerUnit);
    Image icon(128, 128);
    // The outline is widened when the scale drops below 1.3, so it never gets thinner than 4.5 *
    // 1.3 = 5.85 pixels. At s = 0.65 the factor is 2, and 9 units come out as those 5.85 pixels.
    // Larger scales keep the plain 4.5 units.
    Canvas ic(icon, s, origin, kOut * std::max(1.0f, 1.3f / s));
    draw_equipment(ic, k, n);
    add_sprite(lib, equip_icon_name(k, n), std::move(icon), {0.5f, 0.5f}, kUiPixelsPerUnit);
  }
}

}  // namespace

// Paints one piece around the canvas origin and leaves scale and placement to the caller, which is
// how build_kind() can use it for both passes. The clamp turns a number that is too high into the
// last piece and a negative one into the first; without it, a negative number would land in the
// default case and show the most ornate piece.
void draw_equipment(Canvas& c, EquipKind k, int n) {
  n = std::clamp(n, 0, kEquipCount - 1);
  switch (k) {
    case EquipKind::Hat: draw_hat(c, n); break;
    case EquipKind::Suit: draw_suit(c, n); break;
    case EquipKind::Weapon: draw_weapon(c, n); break;
  }
}

namespace detail {
// build_kind() is in the unnamed namespace and cannot be reached from other source files, so these
// three give each kind its own entry point. Each call fills the library with both the world
// sprites and the shop icons of its kind.
void build_hats(core::SpriteLibrary& lib) { build_kind(lib, EquipKind::Hat); }
void build_suits(core::SpriteLibrary& lib) { build_kind(lib, EquipKind::Suit); }
void build_weapons(core::SpriteLibrary& lib) { build_kind(lib, EquipKind::Weapon); }
}  // namespace detail

}  // namespace assets
