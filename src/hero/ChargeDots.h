#pragma once
// Lights the charge indicator's dots while the animator's "press" is set.
#include <vector>

#include "core/object.h"
#include "core/renderable.h"

namespace core {
class Animator;
}

class ChargeDots : public core::Component {
 public:
  std::string_view type_name() const override { return "ChargeDots"; }
  std::vector<core::SpriteRenderer*> dots;
  core::SpriteId off = core::kNoSprite, on = core::kNoSprite;
  void update() override;

 private:
  float t_ = 0;
  // Found once (components are never taken off): looked up every frame it cost a cast per component.
  core::Animator* animator_ = nullptr;
};
