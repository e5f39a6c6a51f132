#pragma once
// A ground spike of the boss's spike row: grows out, stands a moment, shrinks away. It hurts
// the hero's body once.
#include <string>

#include "core/object.h"

namespace core {
class Collider;
}

class PUA : public core::Component {
 public:
  std::string_view type_name() const override { return "PUA"; }
  static constexpr int kDamage = 50;  // the same at every level

  bool INVERTIDO = false;
  // How far a hanging spike grows, as a share of a ground spike's length: it hangs from under
  // the HUD, so it is shorter to end where the full one would.
  float hanging_reach = 1.0f;
  std::string exp_pua;
  core::Collider* col = nullptr;

  void start() override;
  void on_trigger_enter(core::Collider& other) override;
};
