/*
 * Replays a ring of existing sparks whenever the animator's "play" trigger is consumed, moving
 * them outwards as they shrink and fade.
 */
#include "effects/HeadBurst.h"

#include <algorithm>

#include "core/animator.h"
#include "core/math.h"
#include "core/ui.h"

void HeadBurst::update() {
  if (!animator_) animator_ = game_object().get_component<core::Animator>();
  core::Animator* a = animator_;
  if (a && a->consume_trigger("play")) t_ = 0;
  if (t_ > seconds) return;
  t_ += delta_time();
  float p = std::min(1.0f, t_ / seconds);
  float e = 1 - (1 - p) * (1 - p);
  for (size_t i = 0; i < sparks.size(); ++i) {
    float ang = 360.0f * float(i) / float(sparks.size()) + 9.0f;
    auto* r = sparks[i]->get_component<core::UiRect>();
    // Every spark needs a UiRect. With a reach of 100 the radius runs from 35 to 100.
    r->anchored_position = core::rotate(core::Vec2{reach * (0.35f + 0.65f * e), 0}, ang);
    sparks[i]->set_local_scale(1.2f - 0.6f * p);
    core::set_ui_alpha(*sparks[i], p >= 1 ? 0.0f : 1.0f - p * p);
  }
}
