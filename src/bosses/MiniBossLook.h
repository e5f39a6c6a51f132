#pragma once
// The mini-boss's own poses over the soldier's: the super pose (a golden aura, the free arm
// raised, a glint on the skin) for as long as its clip lasts, and its life on the bar over its
// head. The soldier's pose does the throw and the flinch.
#include <vector>

#include "core/object.h"
#include "core/renderable.h"

class MiniBoss_control;
class Enemigo_Controller;

class MiniBossLook : public core::Component {
 public:
  std::string_view type_name() const override { return "MiniBossLook"; }
  static constexpr float kSuperClip = 1.2f;  // seconds the super pose plays

  MiniBoss_control* mbc = nullptr;
  Enemigo_Controller* ec = nullptr;
  core::GameObject* aura = nullptr;
  core::GameObject* arm_back = nullptr;
  std::vector<core::SpriteRenderer*> skin;

  void update() override;

 private:
  float super_ = 0, t_ = 0;
};
