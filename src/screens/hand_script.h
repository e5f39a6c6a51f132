#pragma once
// A pulsing pointing hand: before its first frame and then every 2 s it plays its particle
// effect and punch-scales itself.
#include "core/animator.h"
#include "core/object.h"

class hand_script : public core::Component {
 public:
  std::string_view type_name() const override { return "hand_script"; }
  core::Animator* ps = nullptr;  // its particle effect ("play"), if it has one

  void start() override;
  void Repeating();
};
