#pragma once
// Grows from `from_scale` to `to_scale` and fades out over `seconds`, then destroys its object.
#include <string_view>

#include "core/object.h"
#include "core/render.h"

class Burst : public core::Component {
 public:
  std::string_view type_name() const override { return "Burst"; }
  float seconds = 0.35f, from_scale = 0.4f, to_scale = 1.2f, spin = 0;
  void start() override;
  void update() override;

  // A UI picture under `parent`, centred at `pos`, that bursts and fades away on its own.
  static core::GameObject& ui_particle(core::GameObject& parent, std::string_view sprite, core::Vec2 pos,
                                       core::Vec2 size, core::Color tint, float seconds, float from, float to);

 private:
  float t_ = 0;
};
