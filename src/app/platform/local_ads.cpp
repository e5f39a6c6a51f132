/*
 * Plays a make-believe advert inside the game, one at a time, and reports its course to listeners.
 * show either refuses the request or opens the advert; update then advances elapsed_, the clock
 * that decides the countdown, the buttons and the animation. In Finish and Skip modes the clock
 * ends the advert, in Interactive mode a button released in handle_pointer does, and both ways go
 * through finish. draw asks the same reached and available rules as the input code, so the picture
 * and the touchable areas change together. initialize has to run before show can succeed.
 */
#include "app/platform/local_ads.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/log.h"

namespace platform {

using core::Color;
using core::DrawList;
using core::Rect;
using core::Vec2;
using core::Vertex;

namespace {

// Frame times add up with rounding; a countdown should not end one frame late for it.
constexpr double kTimeSlack = 1e-4;

// The advert's own colours: a bright gold-and-sky picture on a cream card.
namespace ink {
constexpr Color outline = Color(38, 28, 48);
// The fourth number is the opacity; draw scales it from nothing to this value while the card
// opens.
constexpr Color backdrop = Color(18, 14, 30, 200);
constexpr Color card = Color(255, 244, 222);
constexpr Color card_shade = Color(224, 196, 160);
constexpr Color ribbon = Color(236, 86, 64);
constexpr Color ribbon_light = Color(255, 134, 96);
constexpr Color ribbon_dark = Color(168, 50, 44);
constexpr Color sky_top = Color(84, 170, 240);
constexpr Color sky_bottom = Color(176, 228, 250);
constexpr Color cloud = Color(246, 250, 255);
constexpr Color hill = Color(110, 196, 84);
constexpr Color hill_light = Color(150, 220, 104);
constexpr Color hill_dark = Color(70, 150, 64);
constexpr Color gold = Color(255, 196, 40);
constexpr Color gold_light = Color(255, 230, 120);
constexpr Color gold_dark = Color(214, 136, 20);
constexpr Color gold_edge = Color(170, 98, 18);
constexpr Color ray = Color(255, 246, 190);
constexpr Color text = Color(255, 250, 236);
constexpr Color slogan = Color(255, 170, 40);
constexpr Color track = Color(92, 70, 80);
constexpr Color fill = Color(255, 176, 48);
constexpr Color fill_light = Color(255, 222, 120);
constexpr Color green = Color(88, 200, 72);
constexpr Color green_light = Color(150, 236, 110);
constexpr Color green_dark = Color(46, 132, 48);
constexpr Color slate = Color(96, 104, 136);
constexpr Color slate_light = Color(140, 148, 180);
constexpr Color slate_dark = Color(56, 60, 86);
constexpr Color highlight = Color(255, 255, 250, 80);
}  // namespace ink

// Layout on the 1280x720 canvas, at rest (the panel drops in from above when it opens).
constexpr Rect kPanel{250, 70, 780, 580};
constexpr Rect kRibbon{490, 36, 300, 72};
constexpr Rect kPicture{280, 130, 720, 330};
// 130 + 330 - 92 = 368: the grass takes the lowest 92 pixels of the picture.
constexpr float kGroundTop = kPicture.y + kPicture.h - 92;
// kSkip and kClose serve both as the drawn buttons and as the hit areas, always at rest.
// kOpenSeconds therefore has to stay shorter than the wait for either button, or they would appear
// before the card has landed under them.
constexpr Rect kSkip{826, 146, 158, 72};
constexpr Rect kClose{500, 540, 280, 88};
// Shares its centre (640, 584) with kClose, so the Close button appears exactly where the
// countdown bar was.
constexpr Rect kBar{430, 552, 420, 64};
constexpr Vec2 kCoin{640, 282};
constexpr float kCoinRadius = 92;
constexpr float kOpenSeconds = 0.3f;

Rect moved(Rect r, Vec2 d) { return {r.x + d.x, r.y + d.y, r.w, r.h}; }
Rect grown(Rect r, float by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

// Shapes are convex outlines filled as a fan from their centre; the centre angle of every
// triangle is well below 90 degrees, so the software renderer draws them as they are.
class Shapes {
 public:
  // Keeps a reference to the list, which must outlive this object. Shapes are appended in call
  // order, and the drawing code counts on later ones covering earlier ones.
  explicit Shapes(DrawList& list) : list_(list) {}

  void quad(Rect r, Color c) {
    core::DrawQuad q;
    q.center = r.center();
    q.size = {r.w, r.h};
    q.tint = c;
    list_.commands.push_back(q);
  }

  // Colour runs from `top` to `bottom` down the shape.
  void rounded(Rect r, float radius, Color top, Color bottom) {
    // Keeps the corner centres from crossing on small shapes: a progress fill 4 wide with radius
    // 22 is drawn with radius 2.
    radius = std::min({radius, r.w * 0.5f, r.h * 0.5f});
    std::vector<Vec2> pts;
    // The order matches the angles below: with y pointing down, -90 degrees is straight up, so the
    // outline starts at the top right corner and runs clockwise. Another order would make the
    // outline cross itself.
    const Vec2 corners[4] = {{r.x + r.w - radius, r.y + radius},
                             {r.x + r.w - radius, r.y + r.h - radius},
                             {r.x + radius, r.y + r.h - radius},
                             {r.x + radius, r.y + radius}};
    constexpr int kSteps = 8;
    for (int c = 0; c < 4; ++c) {
      for (int i = 0; i <= kSteps; ++i) {
        float a = (-90.0f + 90.0f * float(c) + 90.0f * float(i) / kSteps) * core::kDeg2Rad;
        pts.push_back(corners[c] + Vec2{std::cos(a), std::sin(a)} * radius);
      }
    }
    // The colour depends on height alone: 0 at the top edge, 1 at the bottom. The max avoids a
    // division by zero for a flat rectangle.
    fan(r.center(), pts, [&](Vec2 p) { return core::lerp(top, bottom, (p.y - r.y) / std::max(r.h, 1.0f)); });
  }
  void rounded(Rect r, float radius, Color c) { rounded(r, radius, c, c); }

  // steps sets how round the outline looks: 40 gives 9 degrees a triangle, 20 gives 18.
  void ellipse(Vec2 c, Vec2 radii, Color top, Color bottom, int steps = 40) {
    std::vector<Vec2> pts;
    for (int i = 0; i < steps; ++i) {
      float a = 2 * core::kPi * float(i) / float(steps);
      pts.push_back(c + Vec2{std::cos(a) * radii.x, std::sin(a) * radii.y});
    }
    fan(c, pts, [&](Vec2 p) { return core::lerp(top, bottom, (p.y - c.y + radii.y) / std::max(2 * radii.y, 1.0f)); });
  }
  void circle(Vec2 c, float r, Color col) { ellipse(c, {r, r}, col, col); }
  void circle(Vec2 c, float r, Color top, Color bottom) { ellipse(c, {r, r}, top, bottom); }

  // Outer and inner points alternate, 180 / points degrees apart, so five points step by 36
  // degrees. At rot_deg 0 the first tip points straight up. The outline is not convex, but each
  // edge can be seen from the centre, which is all the fan needs.
  void star(Vec2 c, float outer, float inner, int points, float rot_deg, Color col) {
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
      float a = (rot_deg - 90.0f + 180.0f * float(i) / float(points)) * core::kDeg2Rad;
      float r = i % 2 ? inner : outer;
      pts.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
    }
    fan(c, pts, [&](Vec2) { return col; });
  }

  // Thin wedges out of a centre, alternate ones lit.
  void rays(Vec2 c, float length, int count, float rot_deg, Color col) {
    core::DrawTriangles t;
    // A quarter of the spacing between rays, so a wedge is as wide as the gap beside it: 14 rays
    // stand 25.7 degrees apart and each covers 12.9.
    const float half = 180.0f / float(count) * 0.5f;
    for (int i = 0; i < count; ++i) {
      float mid = rot_deg + 360.0f * float(i) / float(count);
      float a0 = (mid - half) * core::kDeg2Rad, a1 = (mid + half) * core::kDeg2Rad;
      t.vertices.push_back({c, col});
      t.vertices.push_back({c + Vec2{std::cos(a0), std::sin(a0)} * length, col.with_alpha(0)});
      t.vertices.push_back({c + Vec2{std::cos(a1), std::sin(a1)} * length, col.with_alpha(0)});
    }
    list_.commands.push_back(std::move(t));
  }

  void text(std::string s, Vec2 at, float size, Color col = ink::text, float outline = 3.5f) {
    core::DrawText t;
    t.text = std::move(s);
    t.pos = at;
    t.size = size;
    t.color = col;
    t.outline = ink::outline;
    t.outline_width = outline;
    list_.commands.push_back(std::move(t));
  }

  // A pressable button: dark rim, a darker bottom edge it sinks onto when held, a top sheen.
  void button(Rect r, Color light, Color base, Color dark, bool pressed) {
    constexpr float kEdge = 7, kRadius = 22;
    // A held face sinks 5 of the 7 pixels, leaving a 2 pixel edge showing. The rim's top moves
    // down with it while its bottom stays put, so the button seems pushed in rather than moved.
    // Labels are drawn by the caller, who has to shift them by the same 5.
    const float sink = pressed ? kEdge - 2 : 0;
    rounded({r.x - 4, r.y - 4 + sink, r.w + 8, r.h + kEdge + 8 - sink}, kRadius + 4, ink::outline);
    rounded({r.x, r.y + kEdge, r.w, r.h}, kRadius, dark);
    const Rect face = moved(r, {0, sink});
    rounded(face, kRadius, pressed ? base : light, pressed ? dark : base);
    rounded({face.x + 12, face.y + 6, face.w - 24, face.h * 0.34f}, kRadius * 0.6f, ink::highlight);
  }

  // A gold coin face-on: rim, sunk ring, embossed star and a glint.
  void coin(Vec2 c, float r) {
    // The copies shifted down by this much form the coin's thickness, about 8 pixels for radius
    // 92. Further in, the smaller disc turns the rim's gradient upside down, which makes it look
    // sunk.
    const float edge = r * 0.09f;
    circle(c + Vec2{0, edge}, r + 4, ink::outline);
    circle(c, r + 4, ink::outline);
    circle(c + Vec2{0, edge}, r, ink::gold_edge);
    circle(c, r, ink::gold_light, ink::gold);
    circle(c, r * 0.78f, ink::gold_dark);
    circle(c, r * 0.72f, ink::gold, ink::gold_light);
    star(c + Vec2{0, r * 0.04f}, r * 0.5f, r * 0.22f, 5, 0, ink::gold_edge);
    star(c, r * 0.46f, r * 0.2f, 5, 0, ink::gold_light);
    ellipse(c + Vec2{-r * 0.42f, -r * 0.5f}, {r * 0.16f, r * 0.09f}, ink::highlight, ink::highlight);
  }

  // A coin lying flat, as in a stack.
  void flat_coin(Vec2 c, float rx) {
    // For rx 40 the face is 13.6 high from its centre and the side 11.2 deep. The side is a second
    // ellipse lower down, joined to the face by a plain quad; the face is drawn last to cover the
    // quad's upper part.
    const float ry = rx * 0.34f, edge = rx * 0.28f;
    ellipse(c + Vec2{0, edge * 0.5f}, {rx + 3, ry + edge * 0.5f + 3}, ink::outline, ink::outline, 28);
    ellipse(c + Vec2{0, edge}, {rx, ry}, ink::gold_edge, ink::gold_edge, 28);
    quad({c.x - rx, c.y, 2 * rx, edge}, ink::gold_edge);
    ellipse(c, {rx, ry}, ink::gold_light, ink::gold, 28);
    ellipse(c, {rx * 0.6f, ry * 0.6f}, ink::gold_dark, ink::gold, 20);
  }

  void cloud(Vec2 c, float s) {
    // All the outline shapes go first, 4 pixels larger, then all the fills. Outlining each puff in
    // turn would leave dark lines where the puffs overlap.
    for (int pass = 0; pass < 2; ++pass) {
      float g = pass ? 0 : 4;
      Color col = pass ? ink::cloud : ink::outline;
      circle(c + Vec2{-30, 8} * s, 22 * s + g, col);
      circle(c + Vec2{30, 8} * s, 22 * s + g, col);
      circle(c + Vec2{0, -4} * s, 32 * s + g, col);
      rounded({c.x - 48 * s - g, c.y - 2 * s - g, 96 * s + 2 * g, 32 * s + 2 * g}, 16 * s + g, col);
    }
  }

  // A four-point twinkle.
  void sparkle(Vec2 c, float r, Color col) {
    star(c, r, r * 0.24f, 4, 0, col);
  }

 private:
  // Colours are taken at the centre and the outline points only and blended across each triangle,
  // which is enough for flat colours and straight top-to-bottom gradients. The modulo closes the
  // outline from the last point to the first.
  template <class ColorAt>
  void fan(Vec2 centre, const std::vector<Vec2>& pts, ColorAt color_at) {
    core::DrawTriangles t;
    t.vertices.reserve(pts.size() * 3);
    const Color cc = color_at(centre);
    for (size_t i = 0; i < pts.size(); ++i) {
      const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
      // Drops triangles with no width. They occur when the radius is half a side: the last point
      // of one corner then falls on the first point of the next.
      if ((a - b).length_sq() < 1e-6f) continue;
      t.vertices.push_back({centre, cc});
      t.vertices.push_back({a, color_at(a)});
      t.vertices.push_back({b, color_at(b)});
    }
    list_.commands.push_back(std::move(t));
  }

  DrawList& list_;
};

// These words go into the log; "?" is reached only by a value outside the enum.
std::string_view result_name(core::AdResult r) {
  switch (r) {
    case core::AdResult::Failed: return "failed";
    case core::AdResult::Skipped: return "skipped";
    case core::AdResult::Finished: return "finished";
  }
  return "?";
}

bool known_placement(std::string_view placement) {
  return std::find(kAdPlacements.begin(), kAdPlacements.end(), placement) != kAdPlacements.end();
}

}  // namespace

// Searches through ad_mode_name, so each spelling is kept in one place. The match is exact:
// "Finish" gives nullopt. A new mode has to be added to this list as well as to the switch.
std::optional<AdMode> parse_ad_mode(std::string_view text) {
  for (AdMode m : {AdMode::Interactive, AdMode::Finish, AdMode::Skip, AdMode::Fail})
    if (text == ad_mode_name(m)) return m;
  return std::nullopt;
}

std::string_view ad_mode_name(AdMode mode) {
  switch (mode) {
    case AdMode::Interactive: return "interactive";
    case AdMode::Finish: return "finish";
    case AdMode::Skip: return "skip";
    case AdMode::Fail: return "fail";
  }
  return "?";
}

LocalAdService::LocalAdService(AdMode mode) : mode_(mode) {}

// Listeners may remove themselves or add others while being told: walk a copy, and skip any
// that left in the meantime. Ones added during a report hear from the next one.
template <class F>
void LocalAdService::notify(F&& report) {
  // A listener that has left is only compared by address and not called, so it may already be
  // destroyed by the time its turn comes.
  const std::vector<core::AdListener*> snapshot = listeners_;
  for (core::AdListener* l : snapshot)
    if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) report(*l);
}

void LocalAdService::initialize(std::string_view app_id, bool test_mode) {
  app_id_ = std::string(app_id);
  test_mode_ = test_mode;
  // Set before the announcements, so a listener that asks is_ready or calls show from on_ad_ready
  // is not turned away as uninitialised.
  initialized_ = true;
  core::log_info("Adverts: local service, app id '" + app_id_ + "'" + (test_mode ? ", test mode" : "") +
                 ", mode " + std::string(ad_mode_name(mode_)));
  for (std::string_view p : kAdPlacements) notify([p](core::AdListener& l) { l.on_ad_ready(p); });
}

// Null and repeated listeners are ignored, so each one hears a report once and a single removal is
// enough. The pointers are borrowed: a listener must be removed before it is destroyed.
void LocalAdService::add_listener(core::AdListener* listener) {
  if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
    listeners_.push_back(listener);
}

void LocalAdService::remove_listener(core::AdListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

// Says only that the placement exists and the service has started. It stays true while another
// advert is showing and in Fail mode, when show still refuses.
bool LocalAdService::is_ready(std::string_view placement) const { return initialized_ && known_placement(placement); }

// Sends on_ad_error in every case, and then a Failed result if report_failed is set. on_ad_started
// is not sent, so listeners must accept a result without a start before it. All of it happens
// inside the call to show.
void LocalAdService::refuse(std::string_view placement, std::string_view why, bool report_failed) {
  const std::string message = "advert '" + std::string(placement) + "' " + std::string(why);
  core::log_warning("Adverts: " + message);
  notify([&](core::AdListener& l) { l.on_ad_error(message); });
  if (report_failed) {
    const std::string p(placement);
    core::log_info("Advert '" + p + "' result: failed");
    notify([&](core::AdListener& l) { l.on_ad_finished(p, core::AdResult::Failed); });
  }
}

void LocalAdService::show(std::string_view placement) {
  // The advert on screen carries on; the refused request gets no result of its own, so that a
  // second request for the same placement cannot be mistaken for the first one failing.
  if (showing_) return refuse(placement, "refused: '" + placement_ + "' is showing", false);
  if (!initialized_) return refuse(placement, "refused: adverts not initialised", true);
  if (!known_placement(placement)) return refuse(placement, "refused: unknown placement", true);
  if (mode_ == AdMode::Fail) return refuse(placement, "failed to load (ads mode fail)", true);

  showing_ = true;
  // Fixed for the whole advert, so a later change of mode_ cannot alter how the one on screen
  // ends.
  active_mode_ = mode_;
  placement_ = std::string(placement);
  elapsed_ = 0;
  pressed_ = Button::None;
  pointer_held_ = false;
  core::log_info("Advert '" + placement_ + "' shown (" + std::string(ad_mode_name(active_mode_)) + ")");
  // A copy, because the service's own string may change while listeners are being told.
  const std::string p = placement_;
  notify([&](core::AdListener& l) { l.on_ad_started(p); });
}

void LocalAdService::finish(core::AdResult result) {
  // Closed before anyone hears of it, so a listener may show the next advert right away.
  const std::string p = std::move(placement_);
  // A moved-from string has unspecified contents, so it is emptied explicitly.
  placement_.clear();
  showing_ = false;
  elapsed_ = 0;
  pressed_ = Button::None;
  core::log_info("Advert '" + p + "' result: " + std::string(result_name(result)));
  notify([&](core::AdListener& l) { l.on_ad_finished(p, result); });
}

// The slack makes 4.99995 seconds count as 5.
bool LocalAdService::reached(float seconds) const { return elapsed_ + kTimeSlack >= double(seconds); }

void LocalAdService::update(float real_dt) {
  if (!showing_ || !(real_dt > 0.0f)) return;  // NaN and negative steps are dropped
  elapsed_ += double(real_dt);
  // Returns straight after finish, since a listener may have opened the next advert during the
  // report and this step's time must not act on it. An Interactive advert is never ended here,
  // however long it runs.
  if (active_mode_ == AdMode::Finish && reached(kCountdownSeconds)) return finish(core::AdResult::Finished);
  if (active_mode_ == AdMode::Skip && reached(kAutoSkipSeconds)) return finish(core::AdResult::Skipped);
  if (!available(pressed_)) pressed_ = Button::None;  // Skip made way for Close under a finger
}

bool LocalAdService::available(Button b) const {
  if (!showing_ || active_mode_ != AdMode::Interactive) return false;
  switch (b) {
    // Skip ends at the very moment Close begins, so the two are never available together.
    case Button::Skip: return reached(kSkipAfterSeconds) && !reached(kCountdownSeconds);
    case Button::Close: return reached(kCountdownSeconds);
    case Button::None: return false;
  }
  return false;
}

LocalAdService::Button LocalAdService::button_at(Vec2 canvas) const {
  if (available(Button::Skip) && kSkip.contains(canvas)) return Button::Skip;
  if (available(Button::Close) && kClose.contains(canvas)) return Button::Close;
  return Button::None;
}

void LocalAdService::handle_pointer(Vec2 canvas, bool down, bool held, bool up) {
  if (!showing_) return;
  pointer_ = canvas;
  pointer_held_ = held;
  // Handled before the release, so a press and release arriving in the same call still count as a
  // click. A press outside the buttons stores None, and sliding onto a button afterwards does not
  // fire it.
  if (down) pressed_ = button_at(canvas);
  if (up) {
    // Fires only when the release is over the button that was pressed and that button is still
    // available. Pressing Skip, sliding off and letting go does nothing.
    const Button fired = pressed_ != Button::None && button_at(canvas) == pressed_ ? pressed_ : Button::None;
    pressed_ = Button::None;
    if (fired == Button::Skip) return finish(core::AdResult::Skipped);
    if (fired == Button::Close) return finish(core::AdResult::Finished);
  } else if (!down && !held) {
    pressed_ = Button::None;  // the press was lost (input reset)
  }
}

// Holds at most one entry, and none in Finish and Skip modes or before the first button appears.
std::vector<std::pair<std::string, Rect>> LocalAdService::buttons() const {
  std::vector<std::pair<std::string, Rect>> out;
  if (available(Button::Skip)) out.emplace_back(std::string(kSkipButton), kSkip);
  if (available(Button::Close)) out.emplace_back(std::string(kCloseButton), kClose);
  return out;
}

void LocalAdService::draw(DrawList& list) {
  if (!showing_) return;
  const float t = float(elapsed_);
  Shapes s(list);

  // Backdrop fades in while the card drops into place with a little overshoot.
  const float open = core::clamp01(t / kOpenSeconds);
  // Runs from 0 to 1 and slightly past it: at open 0 it is 1 - 1.7 + 0.7 = 0, so the card starts
  // 120 pixels high; near open 0.73 it peaks at about 1.018, some 2 pixels too low; at open 1 it
  // is exactly 1 and the offset is gone.
  const float back = 1.0f + 1.7f * std::pow(open - 1.0f, 3.0f) + 0.7f * std::pow(open - 1.0f, 2.0f);
  const Vec2 d{0, (1.0f - back) * -120.0f};
  s.quad({0, 0, core::kCanvasWidth, core::kCanvasHeight}, ink::backdrop.with_alpha(ink::backdrop.alpha() * open));

  // Card.
  const Rect panel = moved(kPanel, d);
  s.rounded({panel.x - 4, panel.y - 4, panel.w + 8, panel.h + 16}, 36, ink::outline);
  s.rounded({panel.x, panel.y + 8, panel.w, panel.h}, 32, ink::card_shade);
  s.rounded(panel, 32, ink::card, lerp(ink::card, ink::card_shade, 0.35f));

  // Picture: sky, clouds, hills, rays behind a floating coin, coin stacks, twinkles.
  const Rect pic = moved(kPicture, d);
  s.rounded(grown(pic, 4), 24, ink::outline);
  s.rounded(pic, 20, ink::sky_top, ink::sky_bottom);
  s.cloud(Vec2{392, 190} + d, 0.9f);
  s.cloud(Vec2{900, 300} + d, 0.7f);
  const float ground = kGroundTop + d.y;
  // The hills are whole ellipses centred below the ground line; the ground drawn next hides their
  // lower parts. This one rises 56 - 22 = 34 pixels above it.
  s.ellipse({450, ground + 22}, {156, 56}, ink::hill_light, ink::hill, 48);
  s.ellipse({826, ground + 28}, {160, 46}, ink::hill_light, ink::hill, 48);
  s.rounded({pic.x, ground, pic.w, pic.y + pic.h - ground}, 20, ink::hill, ink::hill_dark);
  s.quad({pic.x, ground, pic.w, 20}, ink::hill);  // square top corners: the hills run on past the frame

  // Bobs 6 pixels up and down. The rays and twinkles are placed from this point too, so they move
  // with the coin.
  const Vec2 coin = kCoin + d + Vec2{0, std::sin(t * 2.4f) * 6.0f};
  s.rays(coin, 150, 14, t * 18.0f, ink::ray.with_alpha(0.75f));
  // Stacked from the bottom up, 15 pixels apart, so each coin covers part of the one beneath it.
  for (int i = 0; i < 4; ++i) s.flat_coin(Vec2{388, ground + 56 - 15.0f * float(i)}, 40);
  for (int i = 0; i < 3; ++i) s.flat_coin(Vec2{472, ground + 64 - 15.0f * float(i)}, 34);
  for (int i = 0; i < 5; ++i) s.flat_coin(Vec2{880, ground + 58 - 15.0f * float(i)}, 40);
  s.coin(coin, kCoinRadius);
  const Vec2 twinkles[] = {{-150, -58}, {142, -70}, {-120, 78}, {158, 52}, {30, -128}};
  // The count has to match the length of twinkles.
  for (int i = 0; i < 5; ++i) {
    // Swings between 0.1 and 1, giving a radius of 10.9 to 19; the 1.7 per index keeps the
    // twinkles out of step.
    float pulse = 0.55f + 0.45f * std::sin(t * 5.0f + float(i) * 1.7f);
    s.sparkle(coin + twinkles[i], 10.0f + 9.0f * pulse, ink::text.with_alpha(0.5f + 0.5f * pulse));
  }

  // Ribbon over the card's top edge.
  const Rect ribbon = moved(kRibbon, d);
  s.rounded(grown(ribbon, 4), 26, ink::outline);
  s.rounded({ribbon.x, ribbon.y + 6, ribbon.w, ribbon.h}, 22, ink::ribbon_dark);
  s.rounded({ribbon.x, ribbon.y, ribbon.w, ribbon.h - 4}, 22, ink::ribbon_light, ink::ribbon);
  s.text("Advert", ribbon.center() + Vec2{0, -2}, 40);

  s.text(reached(kCountdownSeconds) ? "Your reward is ready!" : "Treasure for brave heroes!", Vec2{640, 500} + d, 32,
         ink::slogan);

  const bool interactive = active_mode_ == AdMode::Interactive;
  if (!reached(kCountdownSeconds)) {
    // Countdown bar: frame, track, fill, label.
    const Rect bar = moved(kBar, d);
    const float done = core::clamp01(t / kCountdownSeconds);
    s.rounded(grown(bar, 4), 32, ink::outline);
    s.rounded(bar, 28, ink::track);
    const float fw = (bar.w - 12) * done;
    // A sliver under 4 pixels is left out. The full width is 420 - 12 = 408, so half the countdown
    // fills 204.
    if (fw >= 4.0f) s.rounded({bar.x + 6, bar.y + 6, fw, bar.h - 12}, 22, ink::fill_light, ink::fill);
    // Rounds up, so 2.3 seconds left reads 3. Taking off the slack keeps a remainder of 2.00005
    // from reading 3, and the max keeps the label from showing 0.
    const int left = int(std::ceil(kCountdownSeconds - t - float(kTimeSlack)));
    s.text("Reward in " + std::to_string(std::max(left, 1)), bar.center(), 30);
  } else {
    // The same test that decides whether a release would fire: sliding off the button raises it
    // again.
    const bool held = pressed_ == Button::Close && pointer_held_ && kClose.contains(pointer_);
    s.button(kClose, ink::green_light, ink::green, ink::green_dark, held);
    // The 5 pixels are how far button sinks its face when held, so the label moves with it.
    const Vec2 c = kClose.center() + Vec2{0, held ? 5.0f : 0.0f};
    s.coin(c + Vec2{-78, 0}, 24);
    s.text("Close", c + Vec2{26, -2}, 38);
  }

  // The other modes end by themselves, so they show the bar without a Skip button or its waiting
  // pill.
  if (interactive && !reached(kCountdownSeconds)) {
    if (reached(kSkipAfterSeconds)) {
      const bool held = pressed_ == Button::Skip && pointer_held_ && kSkip.contains(pointer_);
      s.button(kSkip, ink::slate_light, ink::slate, ink::slate_dark, held);
      const Vec2 c = kSkip.center() + Vec2{0, held ? 5.0f : 0.0f};
      s.text("Skip", c + Vec2{-16, -2}, 30);
      // A play-forward arrow, two stacked chevrons.
      for (int i = 0; i < 2; ++i) {
        const Vec2 a = c + Vec2{38.0f + 14.0f * float(i), 0};
        core::DrawTriangles tri;
        tri.vertices = {{a + Vec2{-9, -13}, ink::outline}, {a + Vec2{9, 0}, ink::outline},
                        {a + Vec2{-9, 13}, ink::outline}};
        // Pushed as a copy, because tri is refilled with the smaller, lighter arrow that goes on
        // top.
        list.commands.push_back(tri);
        tri.vertices = {{a + Vec2{-6, -8}, ink::text}, {a + Vec2{5, 0}, ink::text}, {a + Vec2{-6, 8}, ink::text}};
        list.commands.push_back(std::move(tri));
      }
    } else {
      // Not touchable yet: a flat, dim pill that says when it will be.
      const Rect pill = moved(kSkip, d);
      s.rounded(grown(pill, 3), 25, ink::outline.with_alpha(0.6f));
      s.rounded(pill, 22, ink::slate_dark.with_alpha(0.7f));
      const int left = int(std::ceil(kSkipAfterSeconds - t - float(kTimeSlack)));
      s.text("Skip in " + std::to_string(std::max(left, 1)), pill.center(), 24, ink::text.with_alpha(0.85f), 3);
    }
  }
}

}  // namespace platform
