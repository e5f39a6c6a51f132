/*
 * Lays out UI rectangles and runs the buttons, the slider and the shared opacity access. Each
 * frame is computed from its parent's, with y up, and canvas_rect turns the result to y down for
 * pointer tests. No layout is stored, so a query walks up the tree again and sees the current
 * anchors and scales.
 */
#include "core/ui.h"

#include <algorithm>

#include "core/renderable.h"
#include "core/scene.h"

namespace core {

// Recurses through the nearest ancestor that has a rect. Objects without one are skipped, so their
// scale has no effect here; if a canvas or the top comes first, the parent is the whole canvas.
UiRect::Frame UiRect::frame() const {
  const GameObject& o = game_object();
  if (o.get_component<UiCanvas>()) return canvas_frame();
  for (GameObject* p = o.parent(); p; p = p->parent()) {
    if (auto* pr = p->get_component<UiRect>()) return frame_in(pr->frame());
    if (p->get_component<UiCanvas>()) break;
  }
  return frame_in(canvas_frame());
}

UiRect::Frame UiRect::frame_in(const Frame& pf) const {
  const GameObject& o = game_object();
  if (o.get_component<UiCanvas>()) return canvas_frame();
  const Rect& P = pf.layout;
  Vec2 amin{P.x + P.w * anchor_min.x, P.y + P.h * anchor_min.y};
  Vec2 amax{P.x + P.w * anchor_max.x, P.y + P.h * anchor_max.y};
  Vec2 size = (amax - amin) + size_delta;
  Vec2 piv = amin + Vec2{(amax.x - amin.x) * pivot.x, (amax.y - amin.y) * pivot.y} + anchored_position;
  Rect r{piv.x - size.x * pivot.x, piv.y - size.y * pivot.y, size.x, size.y};
  Vec2 s = o.local_scale();
  // Scaling happens about the pivot.
  Frame f;
  f.layout = r;
  f.scale = {pf.scale.x * s.x, pf.scale.y * s.y};
  // Keeps the pivot in place under scaling. A centred 100-wide rect on the 1280 canvas has its
  // pivot at 640 and spans 590 to 690; at scale 2 the shift is -640, so it spans 540 to 740.
  Vec2 shift{piv.x * (1 - s.x), piv.y * (1 - s.y)};
  f.offset = pf.offset + Vec2{shift.x * pf.scale.x, shift.y * pf.scale.y};
  return f;
}

namespace {

Rect rect_y_up(const UiRect::Frame& f) {
  Vec2 a = f.offset + Vec2{f.layout.x * f.scale.x, f.layout.y * f.scale.y};
  Vec2 b = f.offset + Vec2{(f.layout.x + f.layout.w) * f.scale.x, (f.layout.y + f.layout.h) * f.scale.y};
  // A negative scale swaps the corners; min and fabs keep the size non-negative.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

}  // namespace

Rect UiRect::canvas_rect(const Frame& f) {
  Rect r = rect_y_up(f);
  return {r.x, kCanvasHeight - (r.y + r.h), r.w, r.h};
}

Rect UiRect::canvas_rect_y_up() const { return rect_y_up(frame()); }

Rect UiRect::canvas_rect() const { return canvas_rect(frame()); }

Vec2 UiRect::layout_size() const {
  Rect r = frame().layout;
  return {r.w, r.h};
}

Vec2 UiRect::canvas_scale() const { return frame().scale; }

// ---- button ----

void UiButton::click() {
  if (interactable && on_click) on_click();
}

void UiButton::on_pointer_down(const Pointer&) {
  if (!interactable) return;
  pressed_ = true;
  over_ = true;
}

void UiButton::on_pointer_drag(const Pointer& p) {
  if (auto* r = game_object().get_component<UiRect>()) over_ = r->canvas_rect().contains(p.canvas);
}

void UiButton::on_pointer_up(const Pointer& p) {
  // Cleared before the click, so on_click already finds the button released.
  bool was = pressed_;
  pressed_ = false;
  if (!was || !interactable) return;
  auto* r = game_object().get_component<UiRect>();
  if (r && r->canvas_rect().contains(p.canvas)) click();
}

// ---- slider ----

void UiSlider::set_value(float v) {
  float nv = std::clamp(v, min_value, max_value);
  bool changed = nv != value_;
  value_ = nv;
  // Done even when the value is unchanged, so the bar follows a changed range. With a range of 1
  // to 5, a value of 3 puts the right anchor at 0.5.
  if (GameObject* f = fill.get())
    if (auto* r = f->get_component<UiRect>()) {
      r->anchor_min = {0, 0};
      r->anchor_max = {normalized(), 1};
    }
  if (changed && on_value_changed) on_value_changed(value_);
}

float UiSlider::normalized() const {
  return max_value > min_value ? (value_ - min_value) / (max_value - min_value) : 0.0f;
}

// ---- alpha ----

float ui_alpha(const GameObject& o) {
  if (auto* i = o.get_component<UiImage>()) return i->color.alpha();
  if (auto* t = o.get_component<UiText>()) return t->color.alpha();
  if (auto* s = o.get_component<SpriteRenderer>()) return s->color.alpha();
  return 1.0f;
}

// Writes to every kind present, while ui_alpha reads only the first it finds.
void set_ui_alpha(GameObject& o, float a) {
  if (auto* i = o.get_component<UiImage>()) i->color = i->color.with_alpha(a);
  if (auto* t = o.get_component<UiText>()) {
    t->color = t->color.with_alpha(a);
    t->outline_color = t->outline_color.with_alpha(a);
  }
  if (auto* s = o.get_component<SpriteRenderer>()) s->color = s->color.with_alpha(a);
}

void UiHoldButton::on_pointer_down(const Pointer&) {
  held_ = true;
  if (on_press) on_press();
}

void UiHoldButton::on_pointer_up(const Pointer&) { let_go(); }
void UiHoldButton::on_disable() { let_go(); }

// Pointer up and disabling both end here; the held_ test makes on_release fire once per hold.
void UiHoldButton::let_go() {
  if (!held_) return;
  held_ = false;
  if (on_release) on_release();
}

}  // namespace core
