#pragma once
// The aiming hand of the first battle: it presses, pulls back like a slingshot and lets go, over
// and over; each cycle's end calls DesactiveMano, and after the fourth the hand goes away.
#include "core/math.h"
#include "core/object.h"

class ani_hand : public core::Component {
 public:
  static constexpr float kCycle = 1.8f;  // seconds: press, pull, hold, let go
  std::string_view type_name() const override { return "ani_hand"; }
  int xd = 0;  // cycles shown
  core::Vec2 press_at{700, 420};  // canvas points, y down
  core::Vec2 pull_to{560, 500};
  core::GameObject* trail = nullptr;  // the pull's line, shown while the hand pulls

  void on_enable() override;
  void update() override;
  void DesactiveMano();

 private:
  float t_ = 0;
};
