#pragma once
// One weak point on a boss: a glowing target that a hero shot destroys.
#include <string>

#include "core/object.h"

class Boss_Damage_Control;
namespace core {
class Collider;
}

class point_to_damage : public core::Component {
 public:
  std::string_view type_name() const override { return "point_to_damage"; }
  static constexpr float kShownScale = 0.8f;

  Boss_Damage_Control* bdc = nullptr;
  core::Collider* col = nullptr;
  std::string explo;

  void on_enable() override;
  void on_trigger_enter(core::Collider& other) override;
  void Desactivate();
};
