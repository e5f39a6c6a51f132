#pragma once
// Turns a sprite along its body's velocity (a shot points where it flies).
#include "core/object.h"

class FaceVelocity : public core::Component {
 public:
  std::string_view type_name() const override { return "FaceVelocity"; }
  core::GameObject* sprite = nullptr;
  void update() override;
};
