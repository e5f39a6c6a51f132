/*
 * Copies the tank's position and its ice and fire flags into the picture every frame. The root
 * moves with the ram, so chassis and mast are set back against it in local units.
 */
#include "enemies/TankLook.h"

#include <cmath>

#include "core/math.h"
#include "enemies/tank.h"

void TankLook::update() {
  if (!owner) return;
  core::GameObject& root = game_object();
  const float y = root.position().y;
  // The ram is placed by the tank itself; the chassis goes back down to the ground under it.
  if (y != placed_y_ && chassis && mast) {
    placed_y_ = y;
    // Offsets are divided by the root's scale because the children inherit it; with y -95,
    // ground_y -395 and scale 1 the chassis sits at -300.
    const float sy = root.local_scale().y != 0 ? root.local_scale().y : 1.0f;
    chassis->set_local_position({chassis->local_position().x, (ground_y - y) / sy});
    const float foot = ground_y + mast_foot;
    mast->game_object().set_local_position({mast->game_object().local_position().x, (foot - y) / sy});
    mast->size = {40, std::max(10.0f, y - foot)};
  }
  const float x = root.position().x;
  // The first frame has no earlier x, so counting it would add a false distance from 0.
  if (seen_) travel_ += std::fabs(x - last_x_);
  last_x_ = x;
  seen_ = true;
  t_ += delta_time();
  if (treads && !tread_frames.empty()) treads->sprite = tread_frames[size_t(int(travel_ / 6.0f)) % tread_frames.size()];
  core::Color tint;
  if (owner->iceando) tint = core::Color(170, 214, 255);
  if (owner->fireando) {
    float f = 0.5f + 0.5f * std::sin(t_ * 17.0f) * std::sin(t_ * 7.3f);
    // f runs from 0 to 1, so the burn colour's share flickers between 0.35 and 0.75.
    tint = core::lerp(tint, core::Color(255, 150, 110), 0.35f + 0.4f * f);
  }
  for (auto* s : skin) s->color = tint;
  for (core::GameObject* f : {frost, frost_hull})
    if (f && f->active_self() != owner->iceando) f->set_active(owner->iceando);
  if (flames && flames->active_self() != owner->fireando) flames->set_active(owner->fireando);
}
