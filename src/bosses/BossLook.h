#pragma once
// The boss's picture, driven by its animation parameter "States": it rises out of the ground
// on entrance, breathes when idle, raises its arms to throw, flinches red when hurt, topples
// when dying and bounces with laughter over a fallen hero. Its weak points pulse.
#include <vector>

#include "core/animator.h"
#include "core/object.h"
#include "core/renderable.h"

class BossLook : public core::Component {
 public:
  std::string_view type_name() const override { return "BossLook"; }
  static constexpr float kRise = 460.0f;  // how deep below the ground the entrance starts

  core::Animator* anim = nullptr;
  core::GameObject* figure = nullptr;  // everything that moves with the boss
  core::GameObject* arm_front = nullptr;
  core::GameObject* arm_back = nullptr;
  core::SpriteRenderer* face = nullptr;
  // By look: idle, attacking, hurt, dying, gloating.
  std::vector<core::SpriteId> faces;
  std::vector<core::SpriteRenderer*> skin;  // tinted when hurt or dying
  std::vector<core::GameObject*> glows;     // the weak points' halos

  void start() override;
  void update() override;

 private:
  float t_ = 0, in_state_ = 0;
  int last_ = -1;
};
