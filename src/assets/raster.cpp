/*
 * Draws vector shapes into pixel images with smooth edges. A shape is a function giving the signed
 * distance from a point to its edge, negative inside, together with a box that bounds it;
 * combinators wrap the functions of their operands in a new one, so a drawing becomes a tree
 * evaluated per point. Canvas maps pixels back to design units, asks the tree for the distance,
 * turns that into coverage and blends the paint's colour into the image. Since only pixels near
 * the box are visited, each new shape must supply a box no smaller than its inside. Coordinates
 * are y-down, and colours are stored with alpha not multiplied in.
 */
#include "assets/raster.h"

#include <algorithm>
#include <cmath>

namespace assets {
namespace {

using core::Image;

// Only a box with neither width nor height counts as empty; a flat one, such as the box of a
// horizontal edge, still takes part in the union.
Rect rect_union(Rect a, Rect b) {
  if (a.w <= 0 && a.h <= 0) return b;
  if (b.w <= 0 && b.h <= 0) return a;
  float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}
// Boxes that don't meet give zero size rather than a negative one, which later growing or scaling
// would misread.
Rect rect_intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
Rect rect_grow(Rect a, float r) { return {a.x - r, a.y - r, a.w + 2 * r, a.h + 2 * r}; }
Rect rect_of(const std::vector<Vec2>& pts) {
  if (pts.empty()) return {};
  float x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
  for (Vec2 p : pts) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Stays squared so that callers comparing many segments take a single root at the end. A segment
// of no length is treated as the point a.
float seg_dist_sq(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 pa = p - a, ba = b - a;
  float l = Vec2::dot(ba, ba);
  float h = l > 1e-12f ? std::clamp(Vec2::dot(pa, ba) / l, 0.0f, 1.0f) : 0.0f;
  Vec2 d = pa - ba * h;
  return d.length_sq();
}

// Turns any callable into a shape node. The box is trusted as given: whatever lies inside the
// shape but well outside the box is never painted.
template <class F>
Shape make(Rect box, F f) {
  struct N : Shape::Node {
    F f;
    explicit N(F fn) : f(std::move(fn)) {}
    float dist(Vec2 p) const override { return f(p); }
  };
  auto n = std::make_shared<N>(std::move(f));
  n->box = box;
  return Shape(std::move(n));
}

// Closed contours flattened into one edge list, with the divisions done once up front because dist
// walks the whole list for each sample.
struct PolyNode : Shape::Node {
  struct Edge {
    Vec2 a, ba;
    float inv_len2;  // 1 / |ba|^2, 0 for a degenerate edge
    float y0, y1;    // vertical span, for the crossing test
    float dxdy;      // x step per y step
    int dir;         // +1 going down, -1 going up
  };
  std::vector<Edge> edges;
  FillRule rule;
  void add_contour(const std::vector<Vec2>& c) {
    size_t n = c.size();
    // j trails i and starts at the last point, so the first edge made is the closing one and
    // contours needn't repeat their first point.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      Vec2 a = c[j], b = c[i];
      Edge e;
      e.a = a;
      e.ba = b - a;
      float l = Vec2::dot(e.ba, e.ba);
      // With 0 here the projection in dist becomes 0 and the edge acts as the point a, without
      // dividing by zero.
      e.inv_len2 = l > 1e-12f ? 1.0f / l : 0.0f;
      e.y0 = std::min(a.y, b.y), e.y1 = std::max(a.y, b.y);
      e.dxdy = std::fabs(e.ba.y) > 1e-12f ? e.ba.x / e.ba.y : 0.0f;
      e.dir = b.y > a.y ? 1 : -1;
      edges.push_back(e);
    }
  }
  // Nearest edge gives the size, a ray towards +x gives the sign. For a square from (0,0) to (4,4)
  // and p = (1,2), only the edge at x = 4 lies to the right, so wind ends odd and nonzero; the
  // left edge is nearest, and the result is -1.
  float dist(Vec2 p) const override {
    float best = 1e30f;
    int wind = 0;
    for (const Edge& e : edges) {
      Vec2 pa = p - e.a;
      float h = std::clamp(Vec2::dot(pa, e.ba) * e.inv_len2, 0.0f, 1.0f);
      float dx = pa.x - e.ba.x * h, dy = pa.y - e.ba.y * h;
      best = std::min(best, dx * dx + dy * dy);
      // half-open span so a vertex on the scanline counts once
      if ((e.a.y <= p.y) != (e.a.y + e.ba.y <= p.y)) {
        float x = e.a.x + (p.y - e.a.y) * e.dxdy;
        if (p.x < x) wind += rule == FillRule::EvenOdd ? 1 : e.dir;
      }
    }
    // Where two contours of the same direction overlap, wind is 2: a hole under EvenOdd, solid
    // under the other rule.
    bool inside = rule == FillRule::EvenOdd ? (wind & 1) != 0 : wind != 0;
    float d = std::sqrt(best);
    return inside ? -d : d;
  }
};

// Channel mix without lround: this runs for every gradient pixel.
inline Color fast_lerp(Color a, Color b, float t) {
  // Adding 0.5 before the cut to a byte rounds to nearest: 10 to 20 at t = 0.25 gives 13. t must
  // lie in 0..1, since a value outside the byte range has no defined conversion; mix and Paint::at
  // see to that.
  auto m = [t](uint8_t u, uint8_t v) { return uint8_t(float(u) + (float(v) - float(u)) * t + 0.5f); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

}  // namespace

// ---------------------------------------------------------------- combinators

namespace {
// Distance from p to a box (0 inside): a lower bound of the distance to anything inside it.
inline float box_dist(Vec2 p, const Rect& r) {
  float dx = std::max({r.x - p.x, p.x - (r.x + r.w), 0.0f});
  float dy = std::max({r.y - p.y, p.y - (r.y + r.h), 0.0f});
  return std::sqrt(dx * dx + dy * dy);
}
}  // namespace

// The minimum of two distances is the union. An empty operand is dropped, so a drawing can start
// from an empty shape and gather parts.
Shape Shape::operator|(const Shape& o) const {
  if (empty()) return o;
  if (o.empty()) return *this;
  Shape a = *this, b = o;
  Rect bb = o.bounds();
  // Unions of many small parts are common (curves, bushes): skip a part whose box is
  // farther than the distance found so far.
  return make(rect_union(bounds(), o.bounds()), [a, b, bb](Vec2 p) {
    // a goes first because its distance decides whether b is needed at all. Inside b's box bd is 0
    // and b has to be evaluated, as its distance may be negative there.
    float da = a.dist(p);
    float bd = box_dist(p, bb);
    if (bd > 0 && bd >= da) return da;
    return std::min(da, b.dist(p));
  });
}
// A point is inside only when both distances are negative, hence the maximum. An empty operand
// empties the result.
Shape Shape::operator&(const Shape& o) const {
  if (empty() || o.empty()) return {};
  Shape a = *this, b = o;
  return make(rect_intersect(bounds(), o.bounds()), [a, b](Vec2 p) { return std::max(a.dist(p), b.dist(p)); });
}
// Negating b swaps its inside and outside. Cutting can't enlarge a, so its box still fits.
Shape Shape::operator-(const Shape& o) const {
  if (empty() || o.empty()) return *this;
  Shape a = *this, b = o;
  return make(bounds(), [a, b](Vec2 p) { return std::max(a.dist(p), -b.dist(p)); });
}
// Lowering the distance by r moves the edge outwards, or inwards for a negative r. The box isn't
// shrunk in that case; being too large only costs time.
Shape Shape::grown(float r) const {
  if (empty()) return {};
  Shape a = *this;
  return make(rect_grow(bounds(), std::max(r, 0.0f)), [a, r](Vec2 p) { return a.dist(p) - r; });
}
Shape Shape::ring(float width) const {
  if (empty()) return {};
  Shape a = *this;
  // The band straddles the edge: a width of 4 covers 2 units inside and 2 outside, so the box
  // grows by half the width.
  float h = width * 0.5f;
  return make(rect_grow(bounds(), h), [a, h](Vec2 p) { return std::fabs(a.dist(p)) - h; });
}
Shape Shape::moved(Vec2 d) const {
  if (empty()) return {};
  Shape a = *this;
  Rect b = bounds();
  // The box moves forwards by d while the sample point moves back by it; rotated, scaled and
  // mirrored_x invert their mapping in the same way.
  return make(Rect{b.x + d.x, b.y + d.y, b.w, b.h}, [a, d](Vec2 p) { return a.dist(p - d); });
}
Shape Shape::rotated(float deg, Vec2 about) const {
  if (empty()) return {};
  // Counter-clockwise on a y-down screen is clockwise in the maths sense.
  float c = std::cos(deg * core::kDeg2Rad), s = std::sin(deg * core::kDeg2Rad);
  // Maps shape to screen and serves the box only; the closure below uses the inverse. At 90
  // degrees (1,0) goes to (0,-1), which is up on screen.
  auto fwd = [=](Vec2 q) {
    Vec2 v = q - about;
    return about + Vec2{v.x * c + v.y * s, -v.x * s + v.y * c};
  };
  Rect b = bounds();
  // The new box encloses the turned old box, not the shape itself, so repeated turns inflate it: a
  // 10 by 10 box at 45 degrees becomes about 14.1 wide.
  std::vector<Vec2> corners = {fwd({b.x, b.y}), fwd({b.x + b.w, b.y}), fwd({b.x, b.y + b.h}),
                               fwd({b.x + b.w, b.y + b.h})};
  Shape a = *this;
  return make(rect_of(corners), [a, c, s, about](Vec2 p) {
    Vec2 v = p - about;
    return a.dist(about + Vec2{v.x * c - v.y * s, v.x * s + v.y * c});
  });
}
Shape Shape::scaled(float k, Vec2 about) const {
  if (empty() || k <= 0) return {};
  Shape a = *this;
  Rect b = bounds();
  Rect nb{about.x + (b.x - about.x) * k, about.y + (b.y - about.y) * k, b.w * k, b.h * k};
  // The sampled distance is in the old units, so it is multiplied by k. A circle of radius 3
  // doubled about its centre, seen from 10 away, samples 5 - 3 = 2 and returns 4, which is 10 - 6.
  return make(nb, [a, k, about](Vec2 p) { return a.dist(about + (p - about) / k) * k; });
}
Shape Shape::mirrored_x(float axis_x) const {
  if (empty()) return {};
  Shape a = *this;
  Rect b = bounds();
  // The old right side becomes the new left: with the axis at 50, a box from 10 to 30 turns into
  // 70 to 90.
  return make(Rect{2 * axis_x - b.x - b.w, b.y, b.w, b.h},
              [a, axis_x](Vec2 p) { return a.dist({2 * axis_x - p.x, p.y}); });
}

// ---------------------------------------------------------------- primitives

Shape circle(Vec2 c, float r) {
  return make(Rect{c.x - r, c.y - r, 2 * r, 2 * r}, [c, r](Vec2 p) { return (p - c).length() - r; });
}

// Nearly equal radii take the exact circle, which is also cheaper.
Shape ellipse(Vec2 c, Vec2 rad) {
  if (std::fabs(rad.x - rad.y) < 1e-4f) return circle(c, rad.x);
  // Distance estimate f/|grad f|: exact on the edge, which is all the anti-aliasing needs.
  return make(Rect{c.x - rad.x, c.y - rad.y, 2 * rad.x, 2 * rad.y}, [c, rad](Vec2 p) {
    Vec2 q = p - c;
    // k0 is 1 on the edge and k1 follows the gradient's size, so the quotient below is close to a
    // true distance near the edge and drifts away from it further off.
    float k0 = std::sqrt((q.x * q.x) / (rad.x * rad.x) + (q.y * q.y) / (rad.y * rad.y));
    float k1 = std::sqrt((q.x * q.x) / (rad.x * rad.x * rad.x * rad.x) +
                         (q.y * q.y) / (rad.y * rad.y * rad.y * rad.y));
    // At the centre both terms vanish; the shorter radius is the real depth there and avoids 0 /
    // 0.
    if (k1 < 1e-9f) return -std::min(rad.x, rad.y);
    return k0 * (k0 - 1.0f) / k1;
  });
}

Shape round_rect(Rect r, float tl, float tr, float br, float bl) {
  Vec2 c = r.center();
  Vec2 h{r.w * 0.5f, r.h * 0.5f};
  // No radius may pass half the shorter side, or neighbouring corners would overlap: a 20 by 10
  // rectangle asked for radius 8 gets 5.
  float lim = std::min(h.x, h.y);
  tl = std::clamp(tl, 0.0f, lim), tr = std::clamp(tr, 0.0f, lim);
  br = std::clamp(br, 0.0f, lim), bl = std::clamp(bl, 0.0f, lim);
  return make(r, [c, h, tl, tr, br, bl](Vec2 p) {
    Vec2 q = p - c;
    // The quadrant of p picks the corner; negative y is the top.
    float rad = q.x < 0 ? (q.y < 0 ? tl : bl) : (q.y < 0 ? tr : br);
    // Measured from the centre of the corner's arc. Outside, both positive parts combine into the
    // diagonal distance; inside, the larger negative one remains. With half size (10,5), no radius
    // and q = (13,9) they are 3 and 4, so the result is 5.
    float dx = std::fabs(q.x) - h.x + rad, dy = std::fabs(q.y) - h.y + rad;
    float out = Vec2{std::max(dx, 0.0f), std::max(dy, 0.0f)}.length();
    return out + std::min(std::max(dx, dy), 0.0f) - rad;
  });
}

Shape rect(Rect r, float radius) { return round_rect(r, radius, radius, radius, radius); }

// All contours share one node, so the fill rule works across them and an inner contour can cut a
// hole. Those with fewer than three points are skipped; if none is left the shape is empty.
Shape polygons(std::vector<std::vector<Vec2>> contours, FillRule rule) {
  auto n = std::make_shared<PolyNode>();
  Rect box{};
  bool first = true;
  for (auto& c : contours) {
    if (c.size() < 3) continue;
    Rect b = rect_of(c);
    box = first ? b : rect_union(box, b);
    first = false;
    n->add_contour(c);
  }
  if (n->edges.empty()) return {};
  n->rule = rule;
  n->box = box;
  return Shape(std::move(n));
}

Shape polygon(std::vector<Vec2> pts, FillRule rule) {
  std::vector<std::vector<Vec2>> c;
  c.push_back(std::move(pts));
  return polygons(std::move(c), rule);
}

// Distance to the segment less half the width, which gives round ends reaching that far past a and
// b.
Shape line(Vec2 a, Vec2 b, float width) {
  float r = width * 0.5f;
  Rect box = rect_grow(rect_of({a, b}), r);
  return make(box, [a, b, r](Vec2 p) { return std::sqrt(seg_dist_sq(p, a, b)) - r; });
}

Shape polyline(std::vector<Vec2> pts, float width, bool closed) {
  if (pts.empty()) return {};
  // A single point has no segment to measure, so it becomes a dot as wide as the line.
  if (pts.size() == 1) return circle(pts[0], width * 0.5f);
  if (closed) pts.push_back(pts.front());
  float r = width * 0.5f;
  // Must be computed before pts is moved into the closure on the next step.
  Rect box = rect_grow(rect_of(pts), r);
  return make(box, [pts = std::move(pts), r](Vec2 p) {
    float best = 1e30f;
    for (size_t i = 1; i < pts.size(); ++i) best = std::min(best, seg_dist_sq(p, pts[i - 1], pts[i]));
    return std::sqrt(best) - r;
  });
}

Shape tapered(Vec2 a, Vec2 b, float w0, float w1) {
  float r0 = w0 * 0.5f, r1 = w1 * 0.5f;
  Rect box = rect_grow(rect_of({a, b}), std::max(r0, r1));
  // Uneven capsule: exact enough when the radii differ less than the length.
  return make(box, [a, b, r0, r1](Vec2 p) {
    Vec2 pa = p - a, ba = b - a;
    float l = Vec2::dot(ba, ba);
    float h = l > 1e-12f ? std::clamp(Vec2::dot(pa, ba) / l, 0.0f, 1.0f) : 0.0f;
    // The radius follows the position along the spine: widths 6 and 2 give radii 3 and 1, so 2 at
    // the middle.
    return (pa - ba * h).length() - (r0 + (r1 - r0) * h);
  });
}

Shape star(Vec2 c, int points, float ro, float ri, float rounding, float rot_deg) {
  // Fewer than three tips would not make a star, so smaller counts are raised.
  points = std::max(points, 3);
  std::vector<Vec2> pts;
  float k = rounding;
  for (int i = 0; i < points * 2; ++i) {
    float a = (rot_deg + 180.0f * i / points) * core::kDeg2Rad;
    // Even vertices are tips, odd ones notches. Both are pulled in by the rounding that grown adds
    // back: with ro 10 and rounding 2 the tip vertex sits at 8 and its rounded end reaches 10
    // again.
    float r = (i % 2 == 0 ? ro : ri) - k;
    pts.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
  }
  Shape s = polygon(std::move(pts));
  return k > 0 ? s.grown(k) : s;
}

Shape below_curve(float x0, float dx, std::vector<float> ys, float bottom) {
  if (ys.size() < 2) return {};
  // Smallest y is the highest point on screen. This and x1 are read before ys is moved away.
  float top = *std::min_element(ys.begin(), ys.end());
  float x1 = x0 + dx * float(ys.size() - 1);
  // The sides run far out because the curve continues level beyond its first and last sample. dx
  // must not be zero, as the closure divides by it.
  Rect box{x0 - 1e5f, top, (x1 - x0) + 2e5f, bottom - top};
  return make(box, [x0, dx, ys = std::move(ys), bottom](Vec2 p) {
    float t = (p.x - x0) / dx;
    // Stops at the second last sample so that i + 1 stays valid; the clamped f then holds the end
    // heights outside the range.
    int i = std::clamp(int(std::floor(t)), 0, int(ys.size()) - 2);
    float f = std::clamp(t - float(i), 0.0f, 1.0f);
    float y = ys[size_t(i)] + (ys[size_t(i) + 1] - ys[size_t(i)]) * f;
    float slope = (ys[size_t(i) + 1] - ys[size_t(i)]) / dx;
    // Turns the vertical gap into the distance square to the slope: a gap of 5 at slope 0.75 is 5
    // / 1.25 = 4.
    float d = (y - p.y) / std::sqrt(1 + slope * slope);
    return std::max(d, p.y - bottom);
  });
}

Shape half_plane(Vec2 p0, Vec2 n) {
  // Unit length makes the dot product below a distance. The inside is the side n points away from.
  n = n.normalized();
  // Bounds cover the inside side generously; callers intersect it with something finite.
  Rect box{p0.x - 1e5f, p0.y - 1e5f, 2e5f, 2e5f};
  return make(box, [p0, n](Vec2 p) { return Vec2::dot(p - p0, n); });
}

Shape smooth_union(const Shape& a, const Shape& b, float k) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  // The blend bulges most where both distances are equal, by k / 4, and the box grows by just
  // that. With da = db = 1 and k = 8 the result is -1, so the gap is bridged. k must be above
  // zero; where the distances differ by k or more this is a plain union.
  return make(rect_grow(rect_union(a.bounds(), b.bounds()), k * 0.25f), [a, b, k](Vec2 p) {
    float da = a.dist(p), db = b.dist(p);
    float h = std::clamp(0.5f + 0.5f * (db - da) / k, 0.0f, 1.0f);
    return db + (da - db) * h - k * h * (1 - h);
  });
}

void add_quad(std::vector<Vec2>& out, Vec2 p0, Vec2 p1, Vec2 p2, int steps) {
  // Starts at 1, leaving p0 to the caller, so chained curves don't repeat their joints. The last
  // point is exactly p2.
  for (int i = 1; i <= steps; ++i) {
    float t = float(i) / steps, u = 1 - t;
    out.push_back(p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t));
  }
}
// Leaves out p0 like add_quad.
void add_cubic(std::vector<Vec2>& out, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, int steps) {
  for (int i = 1; i <= steps; ++i) {
    float t = float(i) / steps, u = 1 - t;
    out.push_back(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t));
  }
}
void add_arc(std::vector<Vec2>& out, Vec2 c, float r, float deg0, float deg1, int steps) {
  // Unlike the curves this includes both ends, giving steps + 1 points; steps must be at least 1.
  // Growing angles run clockwise on the y-down screen.
  for (int i = 0; i <= steps; ++i) {
    float a = (deg0 + (deg1 - deg0) * float(i) / steps) * core::kDeg2Rad;
    out.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
  }
}

// ---------------------------------------------------------------- paint and colour

Paint Paint::solid(Color c) {
  Paint p;
  p.color = c;
  return p;
}
Paint Paint::linear(Vec2 a, Color ca, Vec2 b, Color cb) {
  Paint p;
  p.kind = Kind::Linear;
  p.a = a, p.b = b;
  p.stops = {{0.0f, ca}, {1.0f, cb}};
  return p;
}
Paint Paint::radial(Vec2 c, float r, Color inner, Color outer) {
  Paint p;
  p.kind = Kind::Radial;
  // The radius travels in b.x, which is where at() reads it.
  p.a = c, p.b = {r, r};
  p.stops = {{0.0f, inner}, {1.0f, outer}};
  return p;
}
Paint& Paint::stop(float t, Color c) {
  // Keeps the stops sorted, as at() needs. A stop at a t already present goes before the old one,
  // so the two make a hard edge with the new colour on the lower side.
  auto it = std::lower_bound(stops.begin(), stops.end(), t,
                             [](const std::pair<float, Color>& s, float v) { return s.first < v; });
  stops.insert(it, {t, c});
  return *this;
}
Color Paint::at(Vec2 p) const {
  if (kind == Kind::Solid || stops.empty()) return color;
  float t;
  if (kind == Kind::Linear) {
    Vec2 ab = b - a;
    float l = Vec2::dot(ab, ab);
    // Ends that coincide give no direction, so the first stop's colour is used throughout.
    t = l > 1e-12f ? Vec2::dot(p - a, ab) / l : 0.0f;
  } else {
    t = (p - a).length() / std::max(b.x, 1e-6f);
  }
  t = std::clamp(t, 0.0f, 1.0f);
  // From here t lies above the first stop, and the loop takes the first stop at or past it. With
  // stops at 0, 0.5 and 1, t = 0.75 mixes the last two evenly.
  if (t <= stops.front().first) return stops.front().second;
  for (size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].first) {
      float span = stops[i].first - stops[i - 1].first;
      return fast_lerp(stops[i - 1].second, stops[i].second, span > 0 ? (t - stops[i - 1].first) / span : 1);
    }
  }
  return stops.back().second;
}

Color mix(Color a, Color b, float t) { return fast_lerp(a, b, std::clamp(t, 0.0f, 1.0f)); }
// Goes towards a warm cream and keeps the alpha of c.
Color lighten(Color c, float t) { return mix(c, Color(0xff, 0xf6, 0xe0, c.a), t); }
Color darken(Color c, float t) {
  // Shadows lean to violet rather than grey: it keeps the flat colours lively.
  Color deep(uint8_t(c.r * 0.35f + 20), uint8_t(c.g * 0.3f + 12), uint8_t(c.b * 0.45f + 40), c.a);
  // The factor reaches the full deep colour at t = 0.625; mix clamps anything above. Very dark
  // colours end up lighter, since black's deep colour is (20, 12, 40).
  return mix(c, deep, t * 1.6f);
}

// ---------------------------------------------------------------- compositing

void blend_over(Color& d, Color s, float cov) {
  // Coverage thins the source's alpha, so a half covered edge pixel blends like a half transparent
  // one.
  float sa = s.a * (1.0f / 255.0f) * cov;
  if (sa <= 0) return;
  if (sa >= 0.999f) {
    d = Color(s.r, s.g, s.b, 255);
    return;
  }
  float da = d.a * (1.0f / 255.0f);
  // Above zero because sa is, so the division below holds. On a fully transparent target k is 0
  // and the source colour comes through unchanged, without a dark fringe.
  float oa = sa + da * (1 - sa);
  float k = da * (1 - sa);
  auto ch = [&](uint8_t sc, uint8_t dc) {
    return uint8_t(std::clamp((sc * sa + dc * k) / oa + 0.5f, 0.0f, 255.0f));
  };
  d = Color(ch(s.r, d.r), ch(s.g, d.g), ch(s.b, d.b), uint8_t(std::clamp(oa * 255.0f + 0.5f, 0.0f, 255.0f)));
}

Canvas::Canvas(Image& img, float scale, Vec2 origin, float outline)
    : img_(img), scale_(scale), origin_(origin), outline_(outline) {}

Canvas Canvas::sub(Vec2 at, float k) const {
  // Dividing the outline by k cancels the change of scale: at scale 2, outline 3 is 6 pixels, and
  // in a sub canvas with k = 0.5 it is 6 units at scale 1, again 6 pixels.
  Canvas c(img_, scale_ * k, origin_ + at * scale_, outline_ / k);
  return c;
}

void Canvas::fill(const Shape& s, const Paint& paint, float opacity) {
  if (s.empty() || opacity <= 0 || SizesOnly::active()) return;
  Rect b = s.bounds();
  float px0 = origin_.x + b.x * scale_, py0 = origin_.y + b.y * scale_;
  float px1 = origin_.x + (b.x + b.w) * scale_, py1 = origin_.y + (b.y + b.h) * scale_;
  // One extra pixel on each side leaves room for the soft edge; the clamps keep the loops within
  // the image, with x1 and y1 exclusive.
  int x0 = std::max(0, int(std::floor(px0)) - 1), y0 = std::max(0, int(std::floor(py0)) - 1);
  int x1 = std::min(img_.width, int(std::ceil(px1)) + 1), y1 = std::min(img_.height, int(std::ceil(py1)) + 1);
  if (x0 >= x1 || y0 >= y1) return;

  const float inv = 1.0f / scale_;
  const bool solid = paint.kind == Paint::Kind::Solid;
  const Color sc = paint.color;
  // Eight pixels a side. Half a tile's diagonal is about 5.7 pixels, and the margin lifts reach to
  // about 10.
  constexpr int T = 8;
  // Distances of the combined shapes may be estimates; a margin keeps tile culling safe.
  const float reach = T * 0.7072f * 1.6f + 1.0f;
  for (int ty = y0; ty < y1; ty += T) {
    int ty1 = std::min(ty + T, y1);
    for (int tx = x0; tx < x1; tx += T) {
      int tx1 = std::min(tx + T, x1);
      Vec2 cpx{(tx + tx1) * 0.5f, (ty + ty1) * 0.5f};
      // One sample at the centre judges the whole tile: beyond reach outside it is skipped, beyond
      // reach inside it is full and its pixels need no distance of their own.
      float dc = s.dist((cpx - origin_) * inv) * scale_;
      if (dc > reach) continue;
      bool full = dc < -reach;
      for (int y = ty; y < ty1; ++y) {
        Color* row = &img_.pixels[size_t(y) * img_.width];
        for (int x = tx; x < tx1; ++x) {
          Vec2 q = (Vec2{x + 0.5f, y + 0.5f} - origin_) * inv;
          // A ramp one pixel wide centred on the edge: -0.5 pixels gives full coverage, 0 gives
          // half, 0.5 gives none.
          float cov = full ? 1.0f : std::clamp(0.5f - s.dist(q) * scale_, 0.0f, 1.0f);
          if (cov <= 0) continue;
          blend_over(row[x], solid ? sc : paint.at(q), cov * opacity);
        }
      }
    }
  }
}

// Covers only the band outside the edge, width units wide, so the inside of s keeps its pixels.
void Canvas::stroke(const Shape& s, float width, Color c) { fill(s.grown(width) - s, c); }

namespace {
float auto_band(const Shape& s, float frac, float px_min, float scale) {
  Rect b = s.bounds();
  float m = std::min(b.w, b.h);
  // The floor keeps a band visible on small pictures: a 100 by 50 shape at 0.16 gets 8 units, but
  // at scale 0.1 a floor of 1.5 pixels makes it 15.
  return std::max(m * frac, px_min / scale);
}
}  // namespace

// One pass for the whole cartoon look: every pixel evaluates the shape three times (here, shifted
// down for the shadow, shifted up for the highlight) instead of once per layer and band.
void Canvas::toon_pass(const Shape& s, const Paint* base, Color tone, const Toon& t, bool outline_and_base) {
  if (s.empty() || SizesOnly::active()) return;
  // A negative outline in t means the canvas's own, and 0 means none. Shade and highlight
  // likewise: negative picks an automatic width, 0 switches the band off. base may be null only
  // when outline_and_base is false.
  const float ow = outline_and_base ? (t.outline >= 0 ? t.outline : outline_) : 0.0f;
  const float sh = t.shade >= 0 ? t.shade : auto_band(s, 0.16f, 1.5f, scale_);
  const float hl = t.highlight >= 0 ? t.highlight : auto_band(s, 0.12f, 1.2f, scale_);
  // Holds the highlight at least one pixel away from the shape's edge.
  const float inset = std::max(hl * 0.45f, 1.0f / scale_);
  const Vec2 dir = t.shade_dir.normalized();
  const Vec2 sh_off = dir * sh, hl_off = dir * hl;
  const Color shade_col = darken(tone, t.shade_amount), light_col = lighten(tone, t.light_amount);
  const bool solid = base && base->kind == Paint::Kind::Solid;

  Rect b = s.bounds();
  float g = std::max(ow, 0.0f);
  float px0 = origin_.x + (b.x - g) * scale_, py0 = origin_.y + (b.y - g) * scale_;
  float px1 = origin_.x + (b.x + b.w + g) * scale_, py1 = origin_.y + (b.y + b.h + g) * scale_;
  int x0 = std::max(0, int(std::floor(px0)) - 1), y0 = std::max(0, int(std::floor(py0)) - 1);
  int x1 = std::min(img_.width, int(std::ceil(px1)) + 1), y1 = std::min(img_.height, int(std::ceil(py1)) + 1);
  if (x0 >= x1 || y0 >= y1) return;
  const float inv = 1.0f / scale_, k = scale_;
  constexpr int T = 8;
  const float reach = T * 0.7072f * 1.6f + 1.0f;
  auto cov = [](float d_px) { return std::clamp(0.5f - d_px, 0.0f, 1.0f); };
  // Band states per tile: 0 none, 1 everywhere inside the shape, 2 decide per pixel.
  auto state = [&](float d_shifted_px, bool cut_when_inside) {
    // The band lies where the shifted copy is absent, so a tile deep inside the copy has none and
    // one far outside it is all band.
    if (cut_when_inside) return d_shifted_px < -reach ? 0 : d_shifted_px > reach ? 1 : 2;
    return d_shifted_px > reach ? 0 : d_shifted_px < -reach ? 1 : 2;
  };
  for (int ty = y0; ty < y1; ty += T) {
    int ty1 = std::min(ty + T, y1);
    for (int tx = x0; tx < x1; tx += T) {
      int tx1 = std::min(tx + T, x1);
      Vec2 cq = (Vec2{(tx + tx1) * 0.5f, (ty + ty1) * 0.5f} - origin_) * inv;
      float dc = s.dist(cq) * k;
      if (dc - ow * k > reach) continue;
      bool full_in = dc < -reach;
      bool any_in = dc < reach;
      // shadow: inside s and outside s shifted down; highlight: inside the inset s and outside
      // the inset s shifted up
      int ss = sh > 0 && any_in ? state(s.dist(cq + sh_off) * k, true) : 0;
      // The highlight lives in the shape shrunk by inset; tiles that can't touch that skip the
      // extra sample.
      int hs = hl > 0 && dc + inset * k < reach ? state((s.dist(cq - hl_off) + inset) * k, true) : 0;
      for (int y = ty; y < ty1; ++y) {
        Color* row = &img_.pixels[size_t(y) * img_.width];
        for (int x = tx; x < tx1; ++x) {
          Vec2 q = (Vec2{x + 0.5f, y + 0.5f} - origin_) * inv;
          // A full tile gets a huge negative depth, so each coverage below becomes 1 without
          // evaluating the shape.
          float d0 = full_in ? -1e9f : s.dist(q) * k;
          if (ow > 0) {
            // The outline is laid down as the whole grown shape and the base then covers its
            // middle. Painting in that order leaves no gap along the soft edge between them.
            float c0 = cov(d0 - ow * k);
            if (c0 > 0) blend_over(row[x], t.outline_color, c0);
          }
          float cb = cov(d0);
          if (cb <= 0) continue;
          if (outline_and_base) blend_over(row[x], solid ? base->color : base->at(q), cb);
          if (ss) {
            // Limited by cb so the shadow can't spill over the edge. With direction (0,1) and sh
            // 4, a pixel 3 units above a flat bottom edge samples 1 unit below it, finds itself
            // outside and is shaded.
            float c1 = ss == 1 ? cb : std::min(cb, std::clamp(0.5f + s.dist(q + sh_off) * k, 0.0f, 1.0f));
            if (c1 > 0) blend_over(row[x], shade_col, c1);
          }
          if (hs) {
            float ci = cov(d0 + inset * k);
            if (ci > 0) {
              // The same test against the opposite shift, limited by the coverage of the shrunken
              // shape.
              float c2 = hs == 1 ? ci : std::min(ci, std::clamp(0.5f + (s.dist(q - hl_off) + inset) * k, 0.0f, 1.0f));
              if (c2 > 0) blend_over(row[x], light_col, c2);
            }
          }
        }
      }
    }
  }
}

// Adds the two bands only, so the area should already be painted.
void Canvas::shade(const Shape& s, Color base, const Toon& t) { toon_pass(s, nullptr, base, t, false); }

void Canvas::toon(const Shape& s, Color base, const Toon& t) {
  Paint p = Paint::solid(base);
  toon_pass(s, &p, base, t, true);
}

// Takes a separate tone because a gradient has no single colour from which to derive the bands.
void Canvas::toon(const Shape& s, const Paint& base, Color tone, const Toon& t) { toon_pass(s, &base, tone, t, true); }

void Canvas::glow(Vec2 c, float r, Color col, float alpha) {
  // Fades to the same colour at alpha 0, so only the strength changes towards the rim and not the
  // hue.
  fill(circle(c, r), Paint::radial(c, r, col.with_alpha(alpha), col.with_alpha(0)));
}

void blit(Image& dst, const Image& src, int ox, int oy) {
  if (SizesOnly::active()) return;
  for (int y = 0; y < src.height; ++y) {
    int dy = y + oy;
    // Clips pixel by pixel, so ox and oy may be negative or push part of src past the far side.
    if (dy < 0 || dy >= dst.height) continue;
    for (int x = 0; x < src.width; ++x) {
      int dx = x + ox;
      if (dx < 0 || dx >= dst.width) continue;
      Color s = src.at(x, y);
      if (s.a) blend_over(dst.at(dx, dy), s, 1.0f);
    }
  }
}

Image resized(const Image& src, int w, int h) {
  Image out(w, h);
  if (src.empty() || w <= 0 || h <= 0 || SizesOnly::active()) return out;
  // Source pixels per target pixel. Going from 3 wide to 2 gives 1.5, so target pixel 0 takes
  // source pixel 0 whole and half of pixel 1.
  float sx = float(src.width) / w, sy = float(src.height) / h;
  for (int y = 0; y < h; ++y) {
    float fy0 = y * sy, fy1 = (y + 1) * sy;
    for (int x = 0; x < w; ++x) {
      float fx0 = x * sx, fx1 = (x + 1) * sx;
      float r = 0, g = 0, b = 0, a = 0, wsum = 0;
      for (int yy = int(fy0); yy < std::min(src.height, int(std::ceil(fy1))); ++yy) {
        float wy = std::min(fy1, yy + 1.0f) - std::max(fy0, float(yy));
        for (int xx = int(fx0); xx < std::min(src.width, int(std::ceil(fx1))); ++xx) {
          float wx = std::min(fx1, xx + 1.0f) - std::max(fx0, float(xx));
          float wgt = wx * wy;
          Color c = src.at(xx, yy);
          float ca = c.a * wgt;
          // Colour is weighted by alpha as well as area, so transparent pixels don't tint the
          // result. Alpha itself is averaged over the area alone, through wsum.
          r += c.r * ca, g += c.g * ca, b += c.b * ca, a += ca, wsum += wgt;
        }
      }
      // Without any alpha there is no colour to divide out, and the pixel stays as the new image
      // had it.
      if (a > 0) {
        out.at(x, y) = Color(uint8_t(std::clamp(r / a + 0.5f, 0.0f, 255.0f)),
                             uint8_t(std::clamp(g / a + 0.5f, 0.0f, 255.0f)),
                             uint8_t(std::clamp(b / a + 0.5f, 0.0f, 255.0f)),
                             uint8_t(std::clamp(a / wsum + 0.5f, 0.0f, 255.0f)));
      }
    }
  }
  return out;
}

Rect opaque_bounds(const Image& img, uint8_t min_alpha) {
  // Starts inside out, so the first match sets all four; x1 still at -1 afterwards means that no
  // pixel passed.
  int x0 = img.width, y0 = img.height, x1 = -1, y1 = -1;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (img.at(x, y).a > min_alpha) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 < 0) return {};
  // Both corners are inclusive, hence the + 1: a single pixel gives a 1 by 1 box.
  return {float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1)};
}

}  // namespace assets
