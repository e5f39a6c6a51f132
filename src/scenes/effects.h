#pragma once
// Short, self-destroying visual effects that only play out on their own.
#include "core/object.h"
#include "core/renderable.h"

namespace scenes {

// Grows from `from_scale` to `to_scale` and fades out over `seconds`, then destroys its object.
class Burst : public core::Component {
 public:
  std::string_view type_name() const override { return "Burst"; }
  float seconds = 0.35f, from_scale = 0.4f, to_scale = 1.2f, spin = 0;
  void start() override;
  void update() override;

 private:
  float t_ = 0;
};

// Turns a child sprite along its body's velocity (the shot points where it flies).
class FaceVelocity : public core::Component {
 public:
  std::string_view type_name() const override { return "FaceVelocity"; }
  core::GameObject* sprite = nullptr;
  void update() override;
};

// Lights the charge indicator's dots while the animator's "press" is set.
class ChargeDots : public core::Component {
 public:
  std::string_view type_name() const override { return "ChargeDots"; }
  std::vector<core::SpriteRenderer*> dots;
  core::SpriteId off = core::kNoSprite, on = core::kNoSprite;
  void update() override;

 private:
  float t_ = 0;
};

// The weapon arm's recoil while the animator's "atacando" is set.
class WeaponKick : public core::Component {
 public:
  std::string_view type_name() const override { return "WeaponKick"; }
  core::GameObject* weapon = nullptr;
  core::Vec2 rest{};
  void start() override;
  void update() override;

 private:
  float t_ = 1;
};

// On a battle button: the touch must not aim the hero.
class BattleButtonTouch : public core::Component {
 public:
  std::string_view type_name() const override { return "BattleButtonTouch"; }
  void on_pointer_down(const core::Pointer&) override;
  void on_pointer_up(const core::Pointer&) override;
};

}  // namespace scenes
