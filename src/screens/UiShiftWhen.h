#pragma once
// Keeps a UI rectangle's anchored x at one of two places, by a test made every frame: a row of
// buttons that is centred one way when a button of it will not come, and another way when it
// will.
#include <functional>

#include "core/object.h"

class UiShiftWhen : public core::Component {
 public:
  std::string_view type_name() const override { return "UiShiftWhen"; }

  std::function<bool()> when;
  float x_when = 0, x_otherwise = 0;

  void on_enable() override { update(); }
  void update() override;
};
