#pragma once
// A boss stone or ball: thrown straight at the hero or launched in a bouncing arc. It hurts the
// hero's body, is stopped by the soul barrier and takes two hits of the hero's shots.
#include <string>

#include "core/math.h"
#include "core/object.h"

namespace core {
class Rigidbody;
}

class ShootBoss : public core::Component {
 public:
  std::string_view type_name() const override { return "ShootBoss"; }
  core::Rigidbody* rb = nullptr;
  core::Vec2 direction{};
  bool scalar = false;
  int aguante = 2;
  bool SOYMINI = false;
  std::string exp_black;
  // Where a bouncing one meets the ground and springs back up (world y), and how much it keeps.
  float suelo = -400.0f;
  float rebote = 0.7f;

  void start() override;
  void fixed_update() override;
  void on_trigger_enter(core::Collider& other) override;

  void Shot(float speed);
  void Multiplier_Shot(float speed);
  void bouncingshot();
  void bouncingshot_multiply();
  void Aguantando();
  void dotscale();

  // The damage it will do, read from the level's table when it was launched.
  int damage() const { return damage_; }

 private:
  void aim(core::Vec2 from, float speed);
  void launch_damage();
  int damage_ = 0;
};
