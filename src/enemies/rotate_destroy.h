#pragma once
// On a shatter fragment: once switched on, spins it at 500 degrees a second, one way or the other.
#include "core/object.h"

class rotate_destroy : public core::Component {
 public:
  std::string_view type_name() const override { return "rotate_destroy"; }
  int sentido = 0;  // 0 clockwise, 1 counter-clockwise
  void start() override;
  void update() override;
};
