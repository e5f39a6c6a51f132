/*
 * Sets the sprite's rotation from the body's velocity on every update.
 */
#include "hero/FaceVelocity.h"

#include <cmath>

#include "core/physics.h"

void FaceVelocity::update() {
  auto* rb = game_object().get_component<core::Rigidbody>();
  if (!rb || !sprite) return;
  core::Vec2 v = rb->velocity();
  // At a speed of 1 or less the last angle stays.
  if (v.length_sq() > 1.0f) sprite->set_rotation(std::atan2(v.y, v.x) * core::kRad2Deg);
}
