#pragma once
// On a battle button: the touch must not aim the hero.
#include "core/object.h"

class BattleButtonTouch : public core::Component {
 public:
  std::string_view type_name() const override { return "BattleButtonTouch"; }
  void on_pointer_down(const core::Pointer&) override;
  void on_pointer_up(const core::Pointer&) override;
};
