/*
 * Plays a one-shot grow and fade on its own object, then destroys it. ui_particle builds such an
 * object as a centred UI image and returns it for further setup.
 */
#include "effects/Burst.h"

#include <algorithm>

#include "core/engine.h"
#include "core/ui.h"

void Burst::start() { game_object().set_local_scale(from_scale); }

void Burst::update() {
  t_ += delta_time();
  // A duration of zero or less finishes on the first update. Halfway, p = 0.5 gives e = 0.75 and
  // an opacity of 0.75.
  float p = seconds > 0 ? std::min(1.0f, t_ / seconds) : 1.0f;
  float e = 1 - (1 - p) * (1 - p);
  game_object().set_local_scale(from_scale + (to_scale - from_scale) * e);
  if (spin != 0) game_object().set_local_rotation(game_object().local_rotation() + spin * delta_time());
  core::set_ui_alpha(game_object(), 1.0f - p * p);
  if (p >= 1.0f) game_object().destroy();
}

core::GameObject& Burst::ui_particle(core::GameObject& parent, std::string_view sprite, core::Vec2 pos,
                                     core::Vec2 size, core::Color tint, float seconds, float from, float to) {
  core::GameObject& p = parent.scene().create("Particle", &parent);
  auto& r = p.add_component<core::UiRect>();
  r.set_anchor({0.5f, 0.5f});
  r.anchored_position = pos;
  r.size_delta = size;
  // The particle must not take touches meant for the controls beneath it.
  p.add_component<core::UiImage>(parent.engine().sprites().find(sprite), tint).raycast_target = false;
  auto& b = p.add_component<Burst>();
  b.seconds = seconds;
  b.from_scale = from;
  b.to_scale = to;
  return p;
}
