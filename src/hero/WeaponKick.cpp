/*
 * Plays a 0.3 s half-sine kick on the weapon's local x, peaking at 10 units halfway.
 */
#include "hero/WeaponKick.h"

#include <algorithm>
#include <cmath>

#include "core/animator.h"

void WeaponKick::start() {
  if (weapon) rest = weapon->local_position();
}

void WeaponKick::update() {
  if (!animator_) animator_ = game_object().get_component<core::Animator>();
  core::Animator* a = animator_;
  if (!weapon || !a) return;
  if (a->get_bool("atacando")) {
    // A kick under way runs to its end before the flag can restart it.
    if (t_ >= 1) t_ = 0;
  }
  if (t_ < 1) t_ = std::min(1.0f, t_ + delta_time() / 0.3f);
  float kick = t_ < 1 ? std::sin(t_ * core::kPi) * 10.0f : 0.0f;
  weapon->set_local_position(rest - core::Vec2{kick, 0});
}
