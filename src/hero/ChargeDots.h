#pragma once
// Lights the charge indicator's dots while the animator's "press" is set.
#include <vector>

#include "core/object.h"
#include "core/renderable.h"

class ChargeDots : public core::Component {
 public:
  std::string_view type_name() const override { return "ChargeDots"; }
  std::vector<core::SpriteRenderer*> dots;
  core::SpriteId off = core::kNoSprite, on = core::kNoSprite;
  void update() override;

 private:
  float t_ = 0;
};
