// Buttons, panels, bars, icons and the title plate: canvas-unit sprites at 2 px per unit.
#include <cmath>

#include "assets/sprites_internal.h"

namespace assets::detail {
namespace {

using core::Image;
constexpr float kOut = 6.0f;  // outline in px: 3 canvas units at 2 px a unit

// Each tooth gives four points in order of angle: root, tip, tip, root. With 8 teeth a step is 45
// degrees, so the first tooth has its roots at -13.5 and 13.5 and its tips at -7.65 and 7.65. The
// narrower tip makes the sides slope, and the 18 degrees left before the next root form the gap.
// The angles must keep rising, or the outline would cross itself.
Shape gear_shape(Vec2 c, float r_out, float r_in, int teeth, float hole) {
  std::vector<Vec2> pts;
  for (int i = 0; i < teeth; ++i) {
    float a0 = 360.0f * i / teeth;
    float step = 360.0f / teeth;
    float angs[4] = {a0 - step * 0.30f, a0 - step * 0.17f, a0 + step * 0.17f, a0 + step * 0.30f};
    float rads[4] = {r_in, r_out, r_out, r_in};
    for (int k = 0; k < 4; ++k) {
      float a = angs[k] * core::kDeg2Rad;
      pts.push_back(c + Vec2{std::cos(a), std::sin(a)} * rads[k]);
    }
  }
  return rounded_poly_shape(pts, 2) - circle(c, hole);
}

// A wedge from the centre between two angles (degrees, y down), for wheels.
Shape wedge(Vec2 c, float r, float a0, float a1) {
  // Starting the list at the centre turns the arc into a slice, as the polygon closes back to that
  // point.
  std::vector<Vec2> pts{c};
  add_arc(pts, c, r, a0, a1, 10);
  return polygon(pts);
}

// s sets the size. The lobes sit 0.5 * s either side of the middle with a radius of 0.55 * s, so
// they overlap slightly at the centre line. The triangle below has its point 1.05 * s under c, and
// the smooth union fills the creases where it meets the lobes.
Shape heart_shape(Vec2 c, float s) {
  Shape lobes = circle(c + V(-0.5f * s, -0.25f * s), 0.55f * s) | circle(c + V(0.5f * s, -0.25f * s), 0.55f * s);
  Shape tip = polygon({c + V(-1.02f * s, -0.05f * s), c + V(1.02f * s, -0.05f * s), c + V(0, 1.05f * s)}).grown(-0.06f * s).grown(0.06f * s);
  return smooth_union(lobes, tip, 0.25f * s);
}

// Takes the list by value so that it can be moved on without another copy.
Shape rounded_poly(std::vector<Vec2> pts, float r) { return rounded_poly_shape(std::move(pts), r); }

// Paints a stretchable button: a darker body with the face on top, the visible strip of body below
// being the button's depth. Both states use the same picture size and the same bottom edge, so
// swapping one for the other makes the face sink without moving the button.
void draw_button(core::SpriteLibrary& lib, const std::string& name, const pal::ButtonColors& col, bool pressed) {
  const int W = 128, H = 120;
  // e is the depth of the visible edge. Unpressed, the top is 6 and the face runs from 6 to 102;
  // pressed, the top is 13 and the face runs from 13 to 109. The face is 96 high both times and
  // only slides down by 7.
  const float e_full = 12, e = pressed ? 5.0f : e_full;
  const float top = kOut + (e_full - e);
  const float rad = 30;
  Image img(W, H);
  Canvas c(img, 1, {}, kOut);
  Shape body = rect(R(kOut, top, W - 2 * kOut, H - kOut - top), rad);
  Shape face = rect(R(kOut, top, W - 2 * kOut, H - kOut - top - e), rad);
  c.fill(body.grown(kOut), pal::outline);
  c.fill(body, col.edge);
  Color f = pressed ? col.pressed : col.face;
  c.fill(face, f);
  // A straight gloss stripe (not following the corners) keeps the stretchable middle clean.
  c.fill(face.grown(-5) & rect(R(0, 0, W, top + 21)), lighten(f, 0.32f));
  // The face minus a copy moved up by 5 leaves a dark strip along its lower edge.
  c.fill(face - face.moved(0, -5), darken(f, 0.12f));
  c.fill(ellipse(V(kOut + 20, top + 13), V(8, 4.5f)), lighten(f, 0.75f));
  // The borders leave 128 - 84 = 44 columns and 120 - 110 = 10 rows to stretch. The rounded
  // corners, the gloss and the small glint have to stay outside that middle, or they would smear
  // on a large button.
  add_sprite(lib, name, std::move(img), {0.5f, 0.5f}, kUiPixelsPerUnit, 42, 56, 42, 54);
}

// The round counterpart of draw_button. The lower circle stays put and the face circle sits e
// above it, so pressing lowers the face by 6 px. It is registered without borders, since a circle
// cannot be stretched in slices.
void draw_round_button(core::SpriteLibrary& lib, const std::string& name, const pal::ButtonColors& col, bool pressed) {
  const int W = 128, H = 136;
  const float r = 56, e = pressed ? 4.0f : 10.0f;
  Image img(W, H);
  Canvas c(img, 1, {}, kOut);
  // The raised face and its outline reach the top row but one: a pixel of room at either end.
  Vec2 edge_c{64, H - 1 - kOut - r};
  // Unpressed, the centres are at rows 73 and 63: the outlined top is 63 - 56 - 6 = 1 and the
  // outlined bottom 73 + 56 + 6 = 135. A larger radius or depth needs a taller picture.
  Vec2 face_c = edge_c - V(0, e);
  Shape body = circle(edge_c, r) | circle(face_c, r);
  c.fill(body.grown(kOut), pal::outline);
  c.fill(body, col.edge);
  Color f = pressed ? col.pressed : col.face;
  Shape face = circle(face_c, r);
  c.fill(face, f);
  Shape in = face.grown(-6);
  // Moving the copy down leaves a light crescent at the top; the next line moves it up instead and
  // gets a dark one at the bottom.
  c.fill(in - in.moved(0, 22), lighten(f, 0.32f));
  c.fill(face - face.moved(0, -6), darken(f, 0.12f));
  c.fill(ellipse(face_c + V(-30, -30), V(9, 6)).rotated(40, face_c + V(-30, -30)), lighten(f, 0.75f));
  add_sprite(lib, name, std::move(img), {0.5f, 0.5f}, kUiPixelsPerUnit);
}

}  // namespace

// Paints a coin turned about its upright axis, for both the still icons and the spinning frames.
// The back rim goes down first, then the front face over it, then the emblem and the glint.
void coin_face(Canvas& c, Vec2 ctr, float r, float squash) {
  // squash 1 faces the viewer; smaller values turn the coin edge-on.
  Vec2 rad{std::max(r * squash, 2.0f), r};
  Color edge = pal::gold_dark;
  // The visible thickness grows as the coin turns: none at squash 1, about 0.16 * r edge-on. With
  // r = 40 and squash 0.5 it is 6.4 * 0.866, about 5.5. The max keeps the square root off negative
  // numbers if squash goes above 1.
  float thick = r * 0.16f * std::sqrt(std::max(0.0f, 1 - squash * squash));
  Shape rim_back = ellipse(ctr + V(thick, 0), rad);
  Shape front = ellipse(ctr, rad);
  // One outline around both ellipses together, at the canvas's own width, so no dark line falls
  // between rim and face.
  c.fill((rim_back | front).grown(c.outline()), pal::outline);
  c.fill(rim_back, edge);
  c.fill(front, pal::gold);
  c.shade(front, pal::gold, Toon{.shade = r * 0.16f, .highlight = r * 0.14f});
  // On a narrower coin the ring and star would be too thin to read, so they are left out.
  if (squash > 0.35f) {
    Shape ring = ellipse(ctr, rad * 0.72f).ring(r * 0.07f);
    c.fill(ring, pal::gold_dark);
    // The emboss star is squeezed with the coin; it has no outline, so nothing else distorts.
    std::vector<Vec2> pts;
    // Ten points alternate between the outer and inner radius, beginning at -90 degrees, which is
    // straight up. Only x is multiplied by squash, so the star narrows with the coin and keeps its
    // height.
    for (int i = 0; i < 10; ++i) {
      float a = (-90 + 36.0f * i) * core::kDeg2Rad;
      float rr = i % 2 == 0 ? r * 0.42f : r * 0.19f;
      pts.push_back(ctr + V(std::cos(a) * rr * squash, std::sin(a) * rr));
    }
    Shape emb = polygon(pts);
    // The dark copy goes first and slightly lower, leaving a lip under the light star that makes
    // it look raised.
    c.fill(emb.moved(0, r * 0.04f), pal::gold_dark);
    c.fill(emb, pal::gold_light);
  }
  // The extra pixel keeps the glint from vanishing when the coin is nearly edge-on.
  c.fill(ellipse(ctr + V(-r * 0.38f * squash, -r * 0.5f), V(r * 0.12f * squash + 1, r * 0.09f)), lighten(pal::gold_light, 0.6f));
}

// Registers a flat and a round button in four colours, each with a second sprite whose name ends
// in ".pressed", such as "ui.button.round.green.pressed". The disabled buttons get no pressed
// sprite, so code that builds names has to leave the suffix off for them.
void build_ui_buttons(core::SpriteLibrary& lib) {
  struct {
    const char* n;
    const pal::ButtonColors* c;
  } kinds[] = {{"green", &pal::button_green}, {"blue", &pal::button_blue}, {"orange", &pal::button_orange},
               {"red", &pal::button_red}};
  for (auto& k : kinds) {
    std::string base = std::string("ui.button.") + k.n;
    draw_button(lib, base, *k.c, false);
    draw_button(lib, base + ".pressed", *k.c, true);
    std::string round = std::string("ui.button.round.") + k.n;
    draw_round_button(lib, round, *k.c, false);
    draw_round_button(lib, round + ".pressed", *k.c, true);
  }
  draw_button(lib, "ui.button.disabled", pal::button_disabled, false);
  draw_round_button(lib, "ui.button.round.disabled", pal::button_disabled, false);
}

void build_ui_panels(core::SpriteLibrary& lib) {
  // Shared by the plain and the headed panel. It layers outline, coloured frame, edge strips and
  // inner face; top_face is the row where the face begins, which leaves room above it for a
  // header. The other margins are fixed: 18 at the sides and 22 at the bottom.
  auto frame = [](Canvas& c, float W, float H, float top_face) {
    Shape outer = rect(R(kOut, kOut, W - 2 * kOut, H - 2 * kOut), 34);
    c.fill(outer.grown(kOut), pal::outline);
    c.fill(outer, pal::panel_edge);
    // The shape minus a copy moved up leaves the bottom strip in shadow; two lines down, a copy
    // moved down leaves a lit strip along the top.
    c.fill(outer - outer.moved(0, -6), darken(pal::panel_edge, 0.2f));
    Shape oin = outer.grown(-3);
    c.fill(oin - oin.moved(0, 5), lighten(pal::panel_edge, 0.35f));
    Shape face = rect(R(18, top_face, W - 36, H - top_face - 22), 24);
    // Painted 3 px larger and before the face, so a dark line remains around it and the face looks
    // set into the frame.
    c.fill(face.grown(3), darken(pal::panel_edge, 0.35f));
    c.fill(face, pal::panel);
    c.fill(face & rect(R(0, 0, W, top_face + 9)), pal::panel_inner);  // inner shadow under the frame
    return face;
  };
  {
    Image img(160, 160);
    Canvas c(img, 1, {}, kOut);
    frame(c, 160, 160, 18);
    // The frame's corners finish curving at 6 + 34 = 40 and the face's at 18 + 24 = 42, both
    // within the 52 px borders.
    add_sprite(lib, "ui.panel", std::move(img), {0.5f, 0.5f}, kUiPixelsPerUnit, 52, 52, 52, 52);
  }
  {
    const float W = 160, H = 240;
    Image img{int(W), int(H)};
    Canvas c(img, 1, {}, kOut);
    // The header band ends at row 78 and its outline at 84, so the face starts just beneath, at
    // 86.
    frame(c, W, H, 86);
    // Two corners repeat the frame's radius of 34, so the band follows the panel's outline; the
    // other two are nearly square.
    Shape band = round_rect(R(kOut, kOut, W - 2 * kOut, 72), 34, 34, 8, 8);
    c.fill(band.grown(kOut) & rect(R(0, 0, W, 90)), pal::outline);
    c.fill(band, pal::panel_header);
    c.fill(band - band.moved(0, -8), darken(pal::panel_header, 0.25f));
    Shape bin = band.grown(-5);
    c.fill(bin - bin.moved(0, 18), lighten(pal::panel_header, 0.3f));
    c.fill(ellipse(V(30, 22), V(9, 5)), lighten(pal::panel_header, 0.7f));
    // The face's upper corners finish curving at 86 + 24 = 110, which is why that border is so
    // deep. The header keeps its height however tall the panel becomes.
    add_sprite(lib, "ui.panel.header", std::move(img), {0.5f, 0.5f}, kUiPixelsPerUnit, 52, 110, 52, 52);
  }
  {
    Image img(96, 96);
    Canvas c(img, 1, {}, 4);
    Shape s = rect(R(4, 4, 88, 88), 22);
    Color base = mix(pal::panel_inner, pal::panel_edge, 0.45f);
    // A light lip in place of a dark outline. With the darkened upper rows below, it makes the
    // field look pressed into the panel.
    c.fill(s.grown(3), lighten(pal::panel, 0.4f));
    c.fill(s, base);
    c.fill(s & rect(R(0, 0, 96, 14)), darken(base, 0.22f));
    add_sprite(lib, "ui.panel.inset", std::move(img), {0.5f, 0.5f}, kUiPixelsPerUnit, 30, 30, 30, 30);
  }
  {
    // Straight bands only (no curved shading) so the middle rows stretch cleanly.
    Image img(112, 60);
    Canvas c(img, 1, {}, kOut);
    Shape s = rect(R(kOut, kOut, 100, 48), 18);
    c.fill(s.grown(kOut), pal::outline);
    c.fill(s, pal::bar_frame);
    c.fill(s.grown(-2) & rect(R(0, 0, 112, 13)), lighten(pal::bar_frame, 0.25f));
    // The well for the bar's filling. Its corners finish at 14 + 12 = 26, exactly the border
    // width, so a larger radius here would need larger borders too.
    Shape back = rect(R(14, 14, 84, 32), 12);
    c.fill(back, pal::bar_back);
    c.fill(back & rect(R(0, 0, 112, 20)), darken(pal::bar_back, 0.3f));
    add_sprite(lib, "ui.bar.frame", std::move(img), {0.5f, 0.5f}, kUiPixelsPerUnit, 26, 26, 26, 26);
  }
  struct {
    const char* n;
    Color c;
  } fills[] = {{"green", pal::bar_green}, {"red", pal::bar_red}, {"blue", pal::bar_blue}, {"yellow", pal::bar_yellow}};
  for (auto& f : fills) {
    Image img(64, 36);
    // Outline 0, because the separate bar frame already supplies one. The filling is 32 px high,
    // the same as the well in that frame.
    Canvas c(img, 1, {}, 0);
    Shape s = rect(R(2, 2, 60, 32), 12);
    c.fill(s, f.c);
    // The shade starts at row 26 and the highlight ends at row 13, so the rows that stretch
    // between the 14 px borders hold one flat colour.
    c.fill(s & rect(R(0, 26, 64, 10)), darken(f.c, 0.22f));
    c.fill(rect(R(10, 6, 44, 7), 3.5f), lighten(f.c, 0.5f));
    add_sprite(lib, std::string("ui.bar.fill.") + f.n, std::move(img), {0.5f, 0.5f}, kUiPixelsPerUnit, 16, 14, 16, 14);
  }
  {
    Image img(128, 48);
    Canvas c(img, 1, {}, 0);
    // The colour stays the same from centre to rim and only its opacity falls, from one half to
    // nothing.
    c.fill(ellipse(V(64, 24), V(62, 22)), Paint::radial(V(64, 24), 62, pal::outline.with_alpha(0.5f), pal::outline.with_alpha(0)));
    add_sprite(lib, "ui.shadow", std::move(img), {0.5f, 0.5f}, kUiPixelsPerUnit);
  }
}

// Paints the icon called w into a 128 by 128 canvas; draw_skill_icon borrows "heart" and "magic"
// from here. An unknown name falls through the whole chain and paints nothing, without any error.
// Within a branch, later calls cover earlier ones.
void draw_icon(Canvas& c, const std::string& w) {
  const Color cream = pal::text;
  const Vec2 C{64, 64};
  // The shared look of the plain cream symbols. It captures the canvas by reference and is used
  // only during this call.
  auto glyph = [&](const Shape& s) { c.toon(s, cream, Toon{.shade = 8, .highlight = 0}); };
  if (w == "play") {
    glyph(rounded_poly({V(38, 22), V(106, 64), V(38, 106)}, 10));
  } else if (w == "resume") {
    glyph(rect(R(22, 28, 18, 72), 7) | rounded_poly({V(52, 26), V(110, 64), V(52, 102)}, 9));
  } else if (w == "pause") {
    glyph(rect(R(30, 24, 24, 80), 8) | rect(R(74, 24, 24, 80), 8));
  } else if (w == "back") {
    std::vector<Vec2> arc;
    // With y down, the arc runs from the top (-90) clockwise past the right side to the lower left
    // (120). It starts at (64, 40), level with the middle of the arrowhead's back edge, so the two
    // join.
    add_arc(arc, V(64, 70), 30, -90, 120, 14);
    Shape s = polyline(arc, 20) | rounded_poly({V(22, 40), V(66, 12), V(66, 68)}, 5);
    glyph(s);
  } else if (w == "arrow_left" || w == "arrow_right") {
    Shape s = rounded_poly({V(18, 64), V(66, 18), V(66, 44), V(108, 44), V(108, 84), V(66, 84), V(66, 110)}, 8);
    // Only the left arrow is drawn by hand. Mirroring about x = 64 carries its tip from x = 18 to
    // x = 110.
    if (w == "arrow_right") s = s.mirrored_x(64);
    glyph(s);
  } else if (w == "close") {
    Shape bar = rect(R(18, 50, 92, 28), 12);
    // The bar is centred on C, so turning it both ways about C gives an even cross.
    Shape x = bar.rotated(45, C) | bar.rotated(-45, C);
    c.toon(x, pal::button_red.face);
  } else if (w == "check") {
    Shape s = polyline({V(26, 64), V(52, 92), V(104, 34)}, 24);
    c.toon(s, pal::button_green.face);
  } else if (w == "map") {
    Color paper = Color::hex(0xf3dca2);
    std::vector<std::vector<Vec2>> panels = {{V(14, 30), V(46, 20), V(46, 100), V(14, 110)},
                                             {V(46, 20), V(82, 30), V(82, 110), V(46, 100)},
                                             {V(82, 30), V(114, 20), V(114, 100), V(82, 110)}};
    Shape all = rounded_poly({V(14, 30), V(46, 20), V(82, 30), V(114, 20), V(114, 100), V(82, 110), V(46, 100), V(14, 110)}, 3);
    c.fill(all.grown(kOut), pal::outline);
    // Each fold is clipped to the rounded outline, or its sharp corners would cover the outline.
    // The darker middle fold suggests creased paper.
    for (int i = 0; i < 3; ++i) c.fill(polygon(panels[size_t(i)]) & all, i == 1 ? darken(paper, 0.12f) : paper);
    c.fill(polygon({V(14, 30), V(46, 20), V(46, 34), V(14, 44)}) & all, lighten(paper, 0.3f));
    c.fill(circle(V(30, 84), 9) | circle(V(40, 74), 8), Color::hex(0x79c35a));
    std::vector<Vec2> path = {V(30, 60), V(50, 70), V(64, 56), V(80, 70), V(94, 52)};
    // Each leg of the route is drawn from 20 to 70 percent of its length, which makes dashes with
    // gaps. The first leg, from (30, 60) to (50, 70), gets a dash from (34, 62) to (44, 67).
    for (size_t i = 0; i + 1 < path.size(); ++i)
      c.fill(line(Vec2::lerp(path[i], path[i + 1], 0.2f), Vec2::lerp(path[i], path[i + 1], 0.7f), 5), pal::heart);
    Shape xm = rect(R(86, 44, 22, 7), 3.5f);
    c.toon(xm.rotated(45, V(97, 47.5f)) | xm.rotated(-45, V(97, 47.5f)), pal::gem_red, Toon{.outline = 3, .highlight = 0});
  } else if (w == "roulette") {
    Shape disc = circle(V(64, 70), 48);
    c.fill(disc.grown(kOut), pal::outline);
    c.fill(disc, pal::gold_dark);
    Color segs[8] = {pal::button_red.face,  pal::gold,           pal::button_blue.face, pal::button_green.face,
                     pal::button_red.face,  pal::gold,           pal::button_blue.face, pal::button_green.face};
    // Each wedge gives up 1.5 degrees at either side, so 3 degrees of the gold disc show between
    // neighbours as spokes.
    for (int i = 0; i < 8; ++i) c.fill(wedge(V(64, 70), 41, i * 45.0f + 1.5f, (i + 1) * 45.0f - 1.5f), segs[i]);
    // The wheel minus a copy moved up by 4 leaves a crescent of shadow at the bottom.
    c.fill(circle(V(64, 70), 41) - circle(V(64, 66), 41), pal::shadow);
    c.toon(circle(V(64, 70), 11), pal::gold, Toon{.outline = 4});
    // The pointer is painted last because it reaches row 34, over the wheel's upper rim at row 22.
    c.toon(rounded_poly({V(50, 8), V(78, 8), V(64, 34)}, 4), pal::button_red.face, Toon{.outline = 5});
  } else if (w == "shop") {
    Shape shirt = rounded_poly({V(40, 22), V(54, 22), V(64, 32), V(74, 22), V(88, 22), V(116, 44), V(102, 64),
                                V(92, 58), V(92, 110), V(36, 110), V(36, 58), V(26, 64), V(12, 44)}, 5);
    c.toon(shirt, pal::button_blue.face);
    // Clipping to the shirt trims the stripe to its sides.
    c.fill(rect(R(36, 78, 56, 10), 0) & shirt, pal::gold);
    c.fill(circle(V(64, 52), 4) | circle(V(64, 66), 4), lighten(pal::button_blue.face, 0.5f));
  } else if (w == "skills") {
    Shape bolt = rounded_poly({V(56, 8), V(30, 72), V(60, 72), V(46, 122), V(100, 50), V(70, 50), V(90, 8)}, 3);
    c.glow(C, 60, pal::gold_light, 0.45f);
    c.toon(bolt, pal::gold);
  } else if (w == "options") {
    Shape g = gear_shape(C, 54, 40, 8, 16);
    c.toon(g, pal::silver, Toon{.shade = 9, .highlight = 7});
    c.fill(circle(C, 16).ring(5), darken(pal::silver, 0.3f));
  } else if (w == "coin") {
    coin_face(c, C, 50, 1);
  } else if (w == "free_coins") {
    coin_face(c, V(56, 58), 44, 1);
    Shape plus = rect(R(84, 70, 36, 12), 5) | rect(R(96, 58, 12, 36), 5);
    // The badge is centred on (102, 76), like the plus built above, and covers part of the coin.
    c.toon(circle(V(102, 76), 22), pal::button_green.face, Toon{.outline = 5});
    c.fill(plus.grown(1), cream);
  } else if (w == "missions") {
    Color paper = Color::hex(0xf3dca2);
    Shape sheet = rect(R(30, 20, 68, 88), 6);
    Shape roll_t = rect(R(22, 12, 84, 18), 9), roll_b = rect(R(22, 98, 84, 18), 9);
    c.toon(sheet, paper, Toon{.highlight = 0});
    // Four lines of writing at rows 38, 52, 66 and 80, the last one shorter, like the end of a
    // paragraph.
    for (int i = 0; i < 4; ++i) c.fill(rect(R(42, 38 + i * 14.0f, i == 3 ? 26 : 44, 5), 2.5f), darken(paper, 0.35f));
    // The rolls follow the sheet so that they cover its upper and lower ends.
    c.toon(roll_t, Color::hex(0xe3c07c));
    c.toon(roll_b, Color::hex(0xe3c07c));
    Shape flag = rounded_poly({V(88, 50), V(120, 60), V(88, 72)}, 2) | rect(R(84, 44, 6, 52), 3);
    c.toon(flag, pal::button_red.face, Toon{.outline = 4});
  } else if (w == "info") {
    c.toon(circle(C, 52), pal::button_blue.face);
    Shape i = circle(V(64, 36), 10) | rect(R(54, 54, 20, 44), 8);
    c.fill(i.grown(3.5f), pal::outline);
    c.fill(i, cream);
  } else if (w == "quit") {
    Shape frame = rect(R(20, 14, 64, 104), 8);
    c.toon(frame, darken(pal::wood, 0.45f), Toon{.highlight = 0});
    Shape door = rounded_poly({V(30, 24), V(70, 30), V(70, 112), V(30, 118)}, 3);
    c.toon(door, pal::wood, Toon{.outline = 4, .shade = 0, .highlight = 6});
    c.fill(circle(V(60, 72), 5), pal::gold);
    Shape arrow = rounded_poly({V(74, 54), V(98, 54), V(98, 38), V(124, 64), V(98, 90), V(98, 74), V(74, 74)}, 4);
    c.toon(arrow, pal::button_red.face, Toon{.outline = 5});
  } else if (w == "home") {
    Shape roof = rounded_poly({V(64, 12), V(118, 60), V(10, 60)}, 8);
    Shape walls = rect(R(24, 52, 80, 62), 6);
    Shape chimney = rect(R(86, 20, 16, 32), 3);
    // Chimney, walls, roof, in that order: the roof hides the foot of the chimney and the top of
    // the walls.
    c.toon(chimney, darken(pal::wood, 0.2f), Toon{.highlight = 0});
    c.toon(walls, cream, Toon{.shade = 8, .highlight = 0});
    c.toon(roof, pal::button_blue.face, Toon{.shade = 8, .highlight = 6});
    c.toon(rect(R(52, 76, 24, 38), 5), pal::wood, Toon{.outline = 4, .shade = 0, .highlight = 0});
    c.fill(circle(V(70, 96), 3), pal::gold);
  } else if (w == "lock") {
    std::vector<Vec2> arc;
    add_arc(arc, V(64, 50), 24, 180, 360, 16);
    // The arc alone ends at row 50. A point added at either end extends it into straight legs down
    // to row 62, where the body, painted later from row 54, hides the ends.
    arc.insert(arc.begin(), V(40, 62));
    arc.push_back(V(88, 62));
    c.toon(polyline(arc, 13), pal::steel, Toon{.highlight = 0});
    Shape body = rect(R(24, 54, 80, 62), 14);
    c.toon(body, pal::gold);
    Shape hole = circle(V(64, 78), 9) | rounded_poly({V(58, 80), V(70, 80), V(67, 100), V(61, 100)}, 1);
    c.fill(hole, pal::outline);
  } else if (w == "star" || w == "star_empty") {
    // Both stars share one outline, so a full star can replace an empty one without shifting.
    Shape s = star(V(64, 68), 5, 58, 28, 8);
    if (w == "star") {
      c.toon(s, pal::gold, Toon{.shade = 10, .highlight = 9});
      c.fill(ellipse(V(44, 48), V(7, 4)).rotated(-30, V(44, 48)), lighten(pal::gold_light, 0.6f));
    } else {
      Color slot = Color::hex(0x6a5a80);
      c.fill(s.grown(kOut), pal::outline);
      c.fill(s, slot);
      // Here the dark strip lies along the upper edges, so the empty star looks sunken.
      c.fill(s - s.moved(0, 9), darken(slot, 0.3f));
    }
  } else if (w == "heart") {
    Shape h = heart_shape(V(64, 62), 46);
    c.toon(h, pal::heart, Toon{.shade = 11, .highlight = 0});
    c.fill(ellipse(V(40, 44), V(11, 7)).rotated(-35, V(40, 44)), lighten(pal::heart, 0.6f));
  } else if (w == "magic") {
    // A disc for the belly and a triangle for the point; the blend of 12 smooths the shoulders
    // between them.
    Shape drop = smooth_union(circle(V(64, 78), 38), rounded_poly({V(64, 6), V(100, 64), V(28, 64)}, 3), 12);
    c.glow(V(64, 70), 62, pal::magic, 0.35f);
    c.toon(drop, pal::magic, Toon{.shade = 10, .highlight = 0});
    c.fill(ellipse(V(48, 74), V(8, 14)).rotated(-20, V(48, 74)), lighten(pal::magic, 0.6f));
    c.fill(star(V(80, 86), 4, 12, 4), lighten(pal::magic, 0.8f));
  } else if (w == "shield") {
    std::vector<Vec2> pts = {V(18, 20), V(64, 10), V(110, 20)};
    add_cubic(pts, V(110, 20), V(112, 70), V(96, 98), V(64, 120), 12);
    add_cubic(pts, V(64, 120), V(32, 98), V(16, 70), V(18, 20), 12);
    Shape s = polygon(pts);
    c.toon(s, pal::steel);
    // Shrinking the outline by 11 leaves the steel rim. The gold cross is clipped to this inner
    // shape, and the shading comes after it so that it falls on the cross as well.
    Shape inner = s.grown(-11);
    c.fill(inner, pal::button_blue.face);
    c.fill(inner & rect(R(56, 0, 16, 128)), pal::gold);
    c.fill(inner & rect(R(0, 46, 128, 16)), pal::gold);
    c.shade(inner, pal::button_blue.face, Toon{.shade = 8, .highlight = 0});
  } else if (w == "gift") {
    Color box = pal::button_red.face;
    Shape body = rect(R(22, 58, 84, 60), 6);
    Shape lid = rect(R(14, 40, 100, 24), 7);
    Shape bow = (ellipse(V(46, 28), V(20, 13)).rotated(-20, V(46, 28)) | ellipse(V(82, 28), V(20, 13)).rotated(20, V(82, 28)));
    // The bow comes first so that the lid covers its lower part; the knot is painted last, over
    // everything.
    c.toon(bow, pal::gold, Toon{.highlight = 0});
    c.toon(body, box, Toon{.highlight = 0});
    c.toon(lid, lighten(box, 0.1f));
    c.fill(rect(R(55, 40, 18, 78), 0) & (body | lid), pal::gold);
    c.fill(rect(R(55, 58, 18, 6), 0), pal::gold_dark);
    c.toon(circle(V(64, 34), 9), pal::gold, Toon{.outline = 4});
  }
}

// These names and those in build_ui_icons_b must match the branches of draw_icon exactly, because
// a misspelt one would still be registered, as an empty picture. The two lists share no name.
void build_ui_icons_a(core::SpriteLibrary& lib) {
  for (const char* n : {"play", "map", "roulette", "shop", "skills", "options", "free_coins", "missions", "info",
                        "quit", "close", "pause"}) {
    Image img(128, 128);
    Canvas c(img, 1, {}, kOut);
    draw_icon(c, n);
    add_sprite(lib, std::string("ui.icon.") + n, std::move(img), {0.5f, 0.5f}, kUiPixelsPerUnit);
  }
}

void build_ui_icons_b(core::SpriteLibrary& lib) {
  for (const char* n : {"resume", "back", "home", "arrow_left", "arrow_right", "lock", "star", "star_empty", "coin", "heart",
                        "magic", "shield", "gift", "check"}) {
    Image img(128, 128);
    Canvas c(img, 1, {}, kOut);
    draw_icon(c, n);
    add_sprite(lib, std::string("ui.icon.") + n, std::move(img), {0.5f, 0.5f}, kUiPixelsPerUnit);
  }
  for (int i = 0; i < 6; ++i) {
    Image img(96, 96);
    Canvas c(img, 1, {}, 5);
    // Steps of 30 degrees give widths of 1, 0.87, 0.5, 0, 0.5 and 0.87. A seventh frame would
    // repeat the first, so the six play as a loop.
    float squash = std::cos(i * (core::kPi / 6));  // half a turn: the back looks the same
    // The floor of 0.12 keeps the edge-on frame visible, 4.8 px to either side of its centre. The
    // centre moves left by up to 4 px to make up for the rim that coin_face adds on the right.
    coin_face(c, V(48 - 4 * (1 - std::fabs(squash)), 48), 40, std::max(std::fabs(squash), 0.12f));
    add_sprite(lib, "fx.coin." + std::to_string(i), std::move(img), {0.5f, 0.5f}, kUiPixelsPerUnit);
  }
}

// Builds the plate from back to front: ribbon tails, shadow, gold plate, violet field, studs,
// crown and sparkles. The canvas is offset by 30 rows, which is what lets the crown use negative
// y.
void build_ui_logo(core::SpriteLibrary& lib) {
  // A plate for the title text (text itself is drawn by the renderer's font on top).
  const int W = 1200, H = 400;
  Image img(W, H);
  Canvas c(img, 1, {0, 30}, 8);
  // ribbon tails behind the plate
  for (int side = 0; side < 2; ++side) {
    Shape tail = rounded_poly({V(40, 200), V(250, 190), V(250, 320), V(40, 330), V(100, 265)}, 6);
    Shape fold = polygon({V(190, 300), V(250, 320), V(250, 280)});
    // The right tail mirrors the left one about the middle, x = 600. The comma keeps both changes
    // under the one condition.
    if (side) tail = tail.mirrored_x(W * 0.5f), fold = fold.mirrored_x(W * 0.5f);
    c.toon(tail, pal::button_red.face, Toon{.shade = 14, .highlight = 10});
    c.fill(fold, darken(pal::button_red.face, 0.45f));
  }
  Shape plate = rect(R(150, 40, 900, 250), 70);
  c.fill(plate.grown(8).moved(0, 14), pal::shadow);
  c.toon(plate, pal::gold, Toon{.outline = 9, .shade = 22, .highlight = 18});
  // Leaves a gold rim 36 px wide at the sides and 32 at the top and bottom.
  Shape inner = rect(R(186, 72, 828, 186), 48);
  c.fill(inner.grown(6), pal::gold_dark);
  c.fill(inner, Paint::linear(V(0, 72), Color::hex(0x7b4fd0), V(0, 258), Color::hex(0x4a2f9a)));
  c.fill(inner - inner.moved(0, 12), darken(Color::hex(0x7b4fd0), 0.3f));
  Shape gloss = rect(R(210, 82, 780, 60), 30);
  c.fill(gloss, lighten(Color::hex(0x7b4fd0), 0.25f), 0.55f);
  // studs and gems on the gold rim
  for (int i = 0; i < 2; ++i) {
    float x = i ? 1010 : 190;
    c.toon(circle(V(x, 165), 20), pal::gem_blue, Toon{.outline = 6});
    c.fill(circle(V(x - 6, 158), 5), lighten(pal::gem_blue, 0.7f));
  }
  // Nine studs from x = 300 to 900, centred on 600. The crown is painted afterwards and lies over
  // the middle ones.
  for (int i = 0; i < 9; ++i) c.fill(circle(V(300 + i * 75.0f, 56), 5), pal::gold_light);
  Shape crown = rounded_poly({V(530, 40), V(540, -4), V(570, 24), V(600, -16), V(630, 24), V(660, -4), V(670, 40)}, 4);
  // No larger than the picture's top leaves room for, outline and all.
  c.toon(crown.moved(0, 14).scaled(1.3f, V(600, 56)), pal::gold, Toon{.outline = 8});
  c.toon(circle(V(600, 4), 13), pal::gem_red, Toon{.outline = 5});
  for (int i = 0; i < 3; ++i) {
    Vec2 p = i == 0 ? V(260, 300) : i == 1 ? V(940, 296) : V(1080, 90);
    c.fill(star(p, 4, 22, 6), pal::gold_light);
  }
  add_sprite(lib, "ui.logo", std::move(img), {0.5f, 0.5f}, kUiPixelsPerUnit);
}

}  // namespace assets::detail
