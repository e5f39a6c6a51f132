#pragma once
// Sparks that fly out from the middle of the screen each time the animator's "play" is set.
#include <vector>

#include "core/object.h"

namespace core {
class Animator;
}

class HeadBurst : public core::Component {
 public:
  std::string_view type_name() const override { return "HeadBurst"; }
  std::vector<core::GameObject*> sparks;
  float seconds = 0.45f, reach = 150.0f;
  void update() override;

 private:
  float t_ = 1e9f;
  // Found once (components are never taken off): looked up every frame it cost a cast per component.
  core::Animator* animator_ = nullptr;
};
