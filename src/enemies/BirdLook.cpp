/*
 * Drives the picture from one clock, t_, which runs at 0.4 speed while frozen, so wings and bob
 * slow together.
 */
#include "enemies/BirdLook.h"

#include <cmath>

#include "enemies/enemy_1.h"

void BirdLook::update() {
  if (!bird || !body || frames.empty()) return;
  const bool frozen = bird->iceando;
  t_ += delta_time() * (frozen ? 0.4f : 1.0f);
  body->sprite = frames[size_t(int(t_ * 11.0f)) % frames.size()];
  body->game_object().set_local_position({0, 6.0f * std::sin(t_ * 7.0f)});
  const core::Vec2 p = game_object().position();
  // Skipped on the first frame, when last_ holds no real position yet.
  if (seen_ && std::fabs(p.x - last_.x) > 0.01f) body->flip_x = p.x > last_.x;  // drawn facing left
  last_ = p;
  seen_ = true;
  body->color = frozen ? core::Color(170, 214, 255) : core::Color();
  if (frost && frost->active_self() != frozen) frost->set_active(frozen);
}
