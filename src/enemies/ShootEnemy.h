#pragma once
// A foot soldier's projectile: thrown along the weapon, falls in an ever steeper arc and hurts the
// hero on his head or body zone. Its damage is fixed when it starts.
#include "core/object.h"
#include "core/physics.h"

class ShootEnemy : public core::Component {
 public:
  std::string_view type_name() const override { return "ShootEnemy"; }

  core::Vec2 direction{};
  core::Rigidbody* rb = nullptr;  // linked on the template: the launch comes before the first frame
  float speed = 0;
  int CuantoDañoCauso = 0;

  void start() override;
  void update() override;
  void on_trigger_enter(core::Collider& other) override;
  void on_became_invisible() override;

  void Disparo(core::Vec2 dir, core::Vec2 dirfinal, float speedy);
  void ResesoDaño();
};
