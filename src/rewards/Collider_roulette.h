#pragma once
// The drawn sector's trigger meeting the wheel's pointer ends the spin.
#include "core/object.h"

class Collider_roulette : public core::Component {
 public:
  std::string_view type_name() const override { return "Collider_roulette"; }
  void touched(const core::GameObject& other);
};
