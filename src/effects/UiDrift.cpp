/*
 * Steps the position first, then decays velocity exponentially, so its fading does not depend on
 * frame rate.
 */
#include "effects/UiDrift.h"

#include <cmath>

#include "core/ui.h"

void UiDrift::update() {
  auto* r = game_object().get_component<core::UiRect>();
  if (!r) return;
  float dt = delta_time();
  r->anchored_position = r->anchored_position + velocity * dt;
  velocity = velocity * std::exp(-drag * dt);
}
