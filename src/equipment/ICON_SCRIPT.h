#pragma once
// The cycling icon's animation: an animation event sets its "loop".
#include "core/animator.h"
#include "core/object.h"

class ICON_SCRIPT : public core::Component {
 public:
  std::string_view type_name() const override { return "ICON_SCRIPT"; }
  core::Animator* anim = nullptr;
  void start() override { anim = game_object().get_component<core::Animator>(); }
  void NewState() {
    if (anim) anim->set_int("loop", 1);
  }
};
