/*
 * Times how long "press" has been set and lights one more dot every sixth of a second, each lit
 * dot pulsing in size.
 */
#include "hero/ChargeDots.h"

#include <cmath>

#include "core/animator.h"

void ChargeDots::update() {
  if (!animator_) animator_ = game_object().get_component<core::Animator>();
  core::Animator* a = animator_;
  bool pressed = a && a->get_bool("press");
  t_ = pressed ? t_ + delta_time() : 0.0f;
  for (size_t i = 0; i < dots.size(); ++i) {
    // Dot 0 lights at once, dot 3 after 0.5 s (0.5 * 6 = 3).
    bool lit = pressed && t_ * 6.0f >= float(i);
    dots[i]->sprite = lit ? on : off;
    dots[i]->game_object().set_local_scale(lit ? 1.0f + 0.15f * std::sin(t_ * 10.0f + float(i)) : 0.8f);
  }
}
