#pragma once
// Reads the soldier's state and animator and poses the parts: the lean of the throw, the hurt
// flinch, the flicker of fire, the tint of ice. The controller turns the weapon arm itself.
#include <functional>
#include <vector>

#include "core/object.h"
#include "core/renderable.h"

class Enemigo_Controller;

class SoldierPose : public core::Component {
 public:
  std::string_view type_name() const override { return "SoldierPose"; }
  Enemigo_Controller* ec = nullptr;
  core::GameObject* upper = nullptr;  // torso, head and back arm, pivot at the hips
  core::SpriteRenderer* head = nullptr;
  core::GameObject* arm_back = nullptr;
  core::GameObject* burn = nullptr;
  core::GameObject* frozen = nullptr;
  core::GameObject* star = nullptr;
  std::vector<core::SpriteRenderer*> skin;  // tinted by fire and ice
  core::Vec2 hip{}, shoulder{};
  float arm_back_rest = 0;
  core::SpriteId head_normal = core::kNoSprite, head_hurt = core::kNoSprite;
  // Dresses the soldier for a weapon kind (its tabard, the shatter's pieces).
  std::function<void(int kind)> dress;

  void update() override;

 private:
  float t_ = 0, hurt_ = 0, lean_ = 0;
  int dressed_ = -1;
};
