#pragma once
// A small anti-aliased CPU rasteriser for the procedural art.
//
// Shapes are signed distance functions (negative inside, in the units they were made in), so
// every edge gets the same smooth one-pixel ramp, shapes combine with union / cut / intersect,
// and an outline is simply the shape grown by the outline width. A Canvas maps design units to
// pixels (uniform scale and offset) and composites paints "over" into a straight-alpha image.
// Rasterising walks 8x8 pixel tiles and only evaluates pixels one by one near an edge.
#include <memory>
#include <utility>
#include <vector>

#include "assets/sizes_only.h"
#include "core/image.h"
#include "core/math.h"

namespace assets {

using core::Color;
using core::Rect;
using core::Vec2;

enum class FillRule { NonZero, EvenOdd };

class Shape {
 public:
  struct Node {
    virtual ~Node() = default;
    virtual float dist(Vec2 p) const = 0;
    Rect box;  // conservative bounds of the inside
  };

  Shape() = default;
  explicit Shape(std::shared_ptr<const Node> n) : n_(std::move(n)) {}
  bool empty() const { return !n_; }
  float dist(Vec2 p) const { return n_ ? n_->dist(p) : 1e9f; }
  bool contains(Vec2 p) const { return dist(p) < 0; }
  Rect bounds() const { return n_ ? n_->box : Rect{}; }

  Shape operator|(const Shape& o) const;  // union
  Shape operator&(const Shape& o) const;  // intersection
  Shape operator-(const Shape& o) const;  // this with o cut away
  Shape grown(float r) const;             // r < 0 shrinks
  Shape ring(float width) const;          // band of `width` centred on the edge
  Shape moved(Vec2 d) const;
  Shape moved(float dx, float dy) const { return moved(Vec2{dx, dy}); }
  Shape rotated(float deg, Vec2 about = {}) const;  // counter-clockwise on screen (y down)
  Shape scaled(float k, Vec2 about = {}) const;
  Shape mirrored_x(float axis_x = 0) const;

 private:
  std::shared_ptr<const Node> n_;
};

Shape circle(Vec2 c, float r);
Shape ellipse(Vec2 c, Vec2 radii);
Shape rect(Rect r, float radius = 0);
Shape round_rect(Rect r, float r_tl, float r_tr, float r_br, float r_bl);
Shape polygon(std::vector<Vec2> pts, FillRule rule = FillRule::NonZero);
Shape polygons(std::vector<std::vector<Vec2>> contours, FillRule rule = FillRule::NonZero);
Shape line(Vec2 a, Vec2 b, float width);  // round caps
Shape polyline(std::vector<Vec2> pts, float width, bool closed = false);
// Line whose width goes from w0 at a to w1 at b (round ends): tails, horns, blades of grass.
Shape tapered(Vec2 a, Vec2 b, float w0, float w1);
Shape star(Vec2 c, int points, float r_outer, float r_inner, float rounding = 0, float rot_deg = -90);
// Everything below the curve y(x) (y grows downwards), sampled every dx from x0; bottomless.
Shape below_curve(float x0, float dx, std::vector<float> ys, float bottom = 1e6f);
Shape half_plane(Vec2 p, Vec2 outward_normal);  // inside where dot(q - p, n) < 0
Shape smooth_union(const Shape& a, const Shape& b, float k);

// Curve flattening: append the points after p0 (p0 itself is not appended).
void add_quad(std::vector<Vec2>& out, Vec2 p0, Vec2 p1, Vec2 p2, int steps = 12);
void add_cubic(std::vector<Vec2>& out, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, int steps = 16);
void add_arc(std::vector<Vec2>& out, Vec2 c, float r, float deg0, float deg1, int steps = 16);

struct Paint {
  enum class Kind : uint8_t { Solid, Linear, Radial } kind = Kind::Solid;
  Color color;
  Vec2 a, b;      // linear: from a to b; radial: centre a, radius b.x
  std::vector<std::pair<float, Color>> stops;

  static Paint solid(Color c);
  static Paint linear(Vec2 a, Color ca, Vec2 b, Color cb);
  static Paint radial(Vec2 c, float r, Color inner, Color outer);
  Paint& stop(float t, Color c);  // extra stop, t in 0..1, keep them ordered
  Color at(Vec2 p) const;
};

// Colour helpers used by all the art: tones move towards a warm light and a cool dark,
// never to pure white or black.
Color lighten(Color c, float t);
Color darken(Color c, float t);
Color mix(Color a, Color b, float t);

// Cartoon shading options for Canvas::toon.
struct Toon {
  float outline = -1;          // design units; < 0 uses the canvas default
  Color outline_color = Color(0x2a, 0x1f, 0x36);
  float shade = -1;            // depth of the bottom shadow band; < 0 picks from the size
  float highlight = -1;        // depth of the top highlight band; < 0 picks from the size, 0 none
  float shade_amount = 0.28f;  // how much darker the shadow tone is
  float light_amount = 0.38f;  // how much lighter the highlight tone is
  Vec2 shade_dir{0.35f, 1};    // where the shadow sits (down and a little right)
};

class Canvas {
 public:
  // A design point q lands on pixel origin + q * scale. `outline` is the default outline
  // width in design units (3-4 canvas units at the size the picture is shown).
  explicit Canvas(core::Image& img, float scale = 1, Vec2 origin = {}, float outline = 4);

  core::Image& image() { return img_; }
  float scale() const { return scale_; }
  Vec2 origin() const { return origin_; }
  float outline() const { return outline_; }
  void set_outline(float w) { outline_ = w; }
  // A canvas on the same image with design point `at` as its origin and units `k` times smaller.
  Canvas sub(Vec2 at, float k = 1) const;

  void fill(const Shape& s, const Paint& p, float opacity = 1);
  void fill(const Shape& s, Color c, float opacity = 1) { fill(s, Paint::solid(c), opacity); }
  // Outline only, centred outside the edge.
  void stroke(const Shape& s, float width, Color c);
  // Dark outline, flat base, one shadow band along the bottom, one highlight band along the top.
  void toon(const Shape& s, Color base, const Toon& t = {});
  void toon(const Shape& s, const Paint& base, Color tone, const Toon& t = {});
  // Shadow and highlight bands only (for shapes already filled), clipped to s.
  void shade(const Shape& s, Color base, const Toon& t = {});
  // Soft round glow: a radial fade from c (at `alpha`) to nothing.
  void glow(Vec2 c, float r, Color col, float alpha = 0.6f);

 private:
  void toon_pass(const Shape& s, const Paint* base, Color tone, const Toon& t, bool outline_and_base);
  core::Image& img_;
  float scale_;
  Vec2 origin_;
  float outline_;
};

// Straight-alpha "over" of one pixel.
void blend_over(Color& dst, Color src, float coverage);
// Draws src over dst with its top-left corner at (x, y), no scaling.
void blit(core::Image& dst, const core::Image& src, int x, int y);
// Area-averaged resize (premultiplied, so edges do not darken).
core::Image resized(const core::Image& src, int w, int h);
// Smallest rectangle holding every pixel with alpha above `min_alpha`.
Rect opaque_bounds(const core::Image& img, uint8_t min_alpha = 8);

}  // namespace assets
