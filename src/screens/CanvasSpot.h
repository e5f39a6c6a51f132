#pragma once
// Keeps a UI element's world position on the spot where it is drawn, so effects spawned "at
// its position" appear there.
#include "core/object.h"

class CanvasSpot : public core::Component {
 public:
  std::string_view type_name() const override { return "CanvasSpot"; }
  void on_enable() override { update(); }
  void update() override;
};
