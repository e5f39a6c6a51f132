#include "screens/TutorialSpotlight.h"

#include <algorithm>

#include "battle/GameController.h"
#include "core/camera.h"
#include "core/draw.h"
#include "core/engine.h"
#include "core/render.h"
#include "core/ui.h"
#include "screens/TUTORIAL_CONTROLLER.h"

namespace {

constexpr float kHandHeight = 126;
// The fingertip in the hand's picture (y up), which sits on the target. Turned to point up or
// right, the hand keeps its fingertip there too, so its pulse grows away from what it points at:
// the pivot is where the fingertip lands once the picture is turned about its centre.
constexpr core::Vec2 kFingertip{38 / 84.0f, 4 / kHandHeight};
constexpr core::Vec2 kHandSize{84, kHandHeight};
constexpr core::Vec2 kTip{(kFingertip.x - 0.5f) * kHandSize.x, (kFingertip.y - 0.5f) * kHandSize.y};
constexpr core::Vec2 kPointingUp{1 - kFingertip.x, 1 - kFingertip.y};
constexpr core::Vec2 kPointingRight{0.5f - kTip.y / kHandSize.x, 0.5f + kTip.x / kHandSize.y};

bool inside(const core::GameObject* o, const core::GameObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

void place(core::GameObject* o, core::Rect r) {
  if (!o) return;
  auto* rect = o->get_component<core::UiRect>();
  if (!rect) return;
  // Laid out from the canvas's bottom-left corner, y up.
  rect->set_anchor({0, 0});
  rect->pivot = {0, 0};
  rect->anchored_position = {r.x, core::kCanvasHeight - r.y - r.h};
  rect->size_delta = {r.w, r.h};
}

}  // namespace

TutorialSpotlight::Sight TutorialSpotlight::look_at(core::GameObject* anchor) {
  Sight v;
  if (!anchor || !anchor->active_in_hierarchy()) return v;
  if (auto* r = anchor->get_component<core::UiRect>()) {
    // A menu target: seen unless something else that takes touches lies over it.
    core::GameObject* button = anchor->parent();
    auto* br = button ? button->get_component<core::UiRect>() : nullptr;
    v.target = br ? br->canvas_rect() : r->canvas_rect();
    v.point = r->canvas_rect().center();
    core::GameObject* hit = core::ui_event_target(core::ui_hit(scene(), v.point));
    v.seen = !hit || inside(anchor, hit) || inside(hit, anchor->parent());
    v.menu = true;
    if (v.seen && hit) v.name = hit->name();
    v.from_left = std::find(from_left.begin(), from_left.end(), anchor) != from_left.end();
  } else if (core::Camera* cam = scene().main_camera()) {
    // A world target: seen when no touchable screen lies over it.
    v.point = cam->world_to_canvas(anchor->position());
    v.seen = v.point.x >= 0 && v.point.y >= 0 && v.point.x <= core::kCanvasWidth && v.point.y <= core::kCanvasHeight &&
             !core::ui_hit(scene(), v.point);
  }
  return v;
}

void TutorialSpotlight::follow(core::GameObject* hand, const Sight& v) {
  if (!hand) return;
  auto* img = hand->get_component<core::UiImage>();
  if (img) img->set_enabled(v.seen);
  auto* r = hand->get_component<core::UiRect>();
  if (!v.seen || !r) return;
  // The hand points down at its target, or up at one too near the top for it to fit above, or
  // right at one it is told to reach from the left.
  const bool up = !v.from_left && v.point.y < kHandHeight;
  r->pivot = v.from_left ? kPointingRight : up ? kPointingUp : kFingertip;
  r->anchored_position = {v.point.x, core::kCanvasHeight - v.point.y};
  if (img) img->rotation = v.from_left ? 90.0f : up ? 180.0f : 0.0f;
}

void TutorialSpotlight::update() {
  TUTORIAL_CONTROLLER* tc = TUTORIAL_CONTROLLER::instance;
  core::GameObject* hand = tc ? tc->mano : nullptr;
  Sight v;
  if (hand && hand->active_in_hierarchy()) v = look_at(tc->anchor());
  follow(hand, v);
  if (tc) tc->target = v.name;
  // In a battle the field stays in full view.
  const bool battle = GameController::instance && GameController::instance->GAMESTART;
  show_dim(v.seen && v.menu && !battle,
           {v.target.x - margin, v.target.y - margin, v.target.w + 2 * margin, v.target.h + 2 * margin});
  for (auto& [h, anchor] : hands)
    if (h && h->active_in_hierarchy()) follow(h, look_at(anchor));
}

void TutorialSpotlight::show_dim(bool on, core::Rect h) {
  const float W = core::kCanvasWidth, H = core::kCanvasHeight;
  const core::Rect parts[4] = {{0, 0, W, std::max(0.0f, h.y)},
                               {0, h.y + h.h, W, std::max(0.0f, H - h.y - h.h)},
                               {0, h.y, std::max(0.0f, h.x), h.h},
                               {h.x + h.w, h.y, std::max(0.0f, W - h.x - h.w), h.h}};
  for (size_t i = 0; i < dim.size(); ++i) {
    if (!dim[i]) continue;
    dim[i]->set_active(on);
    if (on) place(dim[i], parts[i]);
  }
  if (ring) {
    ring->set_active(on);
    if (on) place(ring, h);
  }
}
