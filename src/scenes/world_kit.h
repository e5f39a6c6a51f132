#pragma once
// Builders for world objects drawn from sprites: a part under a parent, a sprite on an object.
#include <string>
#include <string_view>

#include "scenes/ui_kit.h"
#include "core/renderable.h"

namespace scenes::world {

inline core::SpriteRenderer& add_sprite(core::GameObject& o, std::string_view sprite, int order = 0) {
  return o.add_component<core::SpriteRenderer>(ui::sprite(o.engine(), sprite), order);
}

// A child at a local position on its parent's drawing layer, with a sprite when one is named.
inline core::GameObject& child(core::Scene& s, const std::string& name, core::GameObject& parent, core::Vec2 local,
                               std::string_view sprite = {}, int order = 0) {
  core::GameObject& o = s.create(name, &parent);
  o.set_local_position(local);
  o.layer = parent.layer;
  if (!sprite.empty()) add_sprite(o, sprite, order);
  return o;
}

}  // namespace scenes::world
