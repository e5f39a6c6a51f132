#include "screens/ani_hand.h"

#include <algorithm>
#include <cmath>

#include "battle/GameController.h"
#include "core/draw.h"
#include "core/render.h"
#include "core/ui.h"

void ani_hand::on_enable() { t_ = 0; }

void ani_hand::update() {
  // It shows how to shoot in a battle: once the battle is over (quit, lost, won) it has nothing
  // to show, and must not lie over the victory panel.
  if (const GameController* gc = GameController::instance; gc && (!gc->GAMESTART || gc->BOSSDEATH_ENDGAME)) {
    game_object().set_active(false);
    return;
  }
  t_ += delta_time();
  if (t_ >= kCycle) {
    t_ -= kCycle;
    DesactiveMano();
    if (!game_object().active_self()) return;
  }
  // 0-0.3 s pressing, 0.3-1.1 s pulling back, 1.1-1.5 s held, then lifted and back.
  float pull = std::clamp((t_ - 0.3f) / 0.8f, 0.0f, 1.0f);
  pull = 1 - (1 - pull) * (1 - pull);
  if (t_ > 1.5f) pull = 0;
  core::Vec2 at = press_at + (pull_to - press_at) * pull;
  // A screen that takes touches over the field (the pause panel) hides it while it is up.
  const bool covered = core::ui_hit(scene(), press_at) || core::ui_hit(scene(), at);
  if (auto* img = game_object().get_component<core::UiImage>()) img->set_enabled(!covered);
  const bool down = t_ > 0.2f && t_ <= 1.5f && !covered;
  if (auto* r = game_object().get_component<core::UiRect>()) r->anchored_position = {at.x, core::kCanvasHeight - at.y};
  game_object().set_local_scale(down ? 0.9f : 1.0f);
  if (trail) {
    trail->set_active(down && pull > 0.05f);
    if (auto* r = trail->get_component<core::UiRect>()) {
      core::Vec2 mid = (press_at + at) * 0.5f;
      core::Vec2 d = at - press_at;
      r->anchored_position = {mid.x, core::kCanvasHeight - mid.y};
      r->size_delta = {std::sqrt(d.x * d.x + d.y * d.y), 10};
    }
    if (auto* img = trail->get_component<core::UiImage>()) {
      core::Vec2 d = at - press_at;
      img->rotation = -std::atan2(d.y, d.x) * 57.29578f;
    }
  }
}

void ani_hand::DesactiveMano() {
  ++xd;
  if (xd > 3) game_object().set_active(false);
}
