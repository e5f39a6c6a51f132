#pragma once
// The weapon arm's recoil while the animator's "atacando" is set.
#include "core/object.h"

namespace core {
class Animator;
}

class WeaponKick : public core::Component {
 public:
  std::string_view type_name() const override { return "WeaponKick"; }
  core::GameObject* weapon = nullptr;
  core::Vec2 rest{};
  void start() override;
  void update() override;

 private:
  float t_ = 1;
  // Found once (components are never taken off): looked up every frame it cost a cast per component.
  core::Animator* animator_ = nullptr;
};
