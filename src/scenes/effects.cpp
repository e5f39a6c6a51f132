/*
 * Small per-frame components that animate scale, rotation, position or sprites from elapsed time,
 * plus one that passes button touches on to Botones. The charge and recoil effects read flags from
 * the Animator on their own object and do nothing to it.
 */
#include "scenes/effects.h"

#include <cmath>

#include "core/animator.h"
#include "core/physics.h"
#include "core/ui.h"
#include "screens/Botones.h"

namespace scenes {

void Burst::start() { game_object().set_local_scale(from_scale); }

void Burst::update() {
  t_ += delta_time();
  float p = seconds > 0 ? std::min(1.0f, t_ / seconds) : 1.0f;
  // Eases out, fast at first: halfway through, p is 0.5 and e is 0.75, so a burst from 0.4 to 1.2
  // is already at 1.0. The fade lags behind, with alpha still 0.75.
  float e = 1 - (1 - p) * (1 - p);
  game_object().set_local_scale(from_scale + (to_scale - from_scale) * e);
  if (spin != 0) game_object().set_local_rotation(game_object().local_rotation() + spin * delta_time());
  core::set_ui_alpha(game_object(), 1.0f - p * p);
  if (p >= 1.0f) game_object().destroy();
}

void FaceVelocity::update() {
  auto* rb = game_object().get_component<core::Rigidbody>();
  if (!rb || !sprite) return;
  core::Vec2 v = rb->velocity();
  // Below one unit per second the direction means little, so the last angle is kept.
  if (v.length_sq() > 1.0f) sprite->set_rotation(std::atan2(v.y, v.x) * core::kRad2Deg);
}

void ChargeDots::update() {
  auto* a = game_object().get_component<core::Animator>();
  bool pressed = a && a->get_bool("press");
  t_ = pressed ? t_ + delta_time() : 0.0f;
  for (size_t i = 0; i < dots.size(); ++i) {
    // Dot i lights i/6 of a second into the press, so dot 3 comes on at 0.5 s. Letting go resets
    // the time and darkens them all.
    bool lit = pressed && t_ * 6.0f >= float(i);
    dots[i]->sprite = lit ? on : off;
    dots[i]->game_object().set_local_scale(lit ? 1.0f + 0.15f * std::sin(t_ * 10.0f + float(i)) : 0.8f);
  }
}

void WeaponKick::start() {
  if (weapon) rest = weapon->local_position();
}

void WeaponKick::update() {
  auto* a = game_object().get_component<core::Animator>();
  if (!weapon || !a) return;
  if (a->get_bool("atacando")) {
    // A new kick starts only after the last one has ended, so holding the flag repeats whole 0.3 s
    // cycles and dropping it lets the current one finish.
    if (t_ >= 1) t_ = 0;
  }
  if (t_ < 1) t_ = std::min(1.0f, t_ + delta_time() / 0.3f);
  float kick = t_ < 1 ? std::sin(t_ * core::kPi) * 10.0f : 0.0f;
  // Offset from the stored rest position, not the current one, so the kicks never add up to a
  // drift.
  weapon->set_local_position(rest - core::Vec2{kick, 0});
}

void BattleButtonTouch::on_pointer_down(const core::Pointer&) { Botones::instance->PointDown(); }
void BattleButtonTouch::on_pointer_up(const core::Pointer&) { Botones::instance->PointUp(); }

}  // namespace scenes
