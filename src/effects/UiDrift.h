#pragma once
// Moves a UI element along a velocity that dies away (canvas units a second, y up).
#include "core/object.h"

class UiDrift : public core::Component {
 public:
  std::string_view type_name() const override { return "UiDrift"; }
  core::Vec2 velocity{};
  float drag = 2.5f;
  void update() override;
};
