#pragma once
// A hero projectile: launched along the pull, falls under a gravity that grows every frame.
#include "core/object.h"
#include "core/physics.h"

class ShootPlayer : public core::Component {
 public:
  std::string_view type_name() const override { return "ShootPlayer"; }

  core::Vec2 direction{};
  core::Rigidbody* rb = nullptr;
  float speed = 450;
  bool SuperShoot = false;
  core::GameObject* cola_super = nullptr;

  void start() override;
  void update() override;
  void on_became_invisible() override;
  void on_trigger_enter(core::Collider& other) override;

  void Disparo(core::Vec2 dir, core::Vec2 dirfinal, float speedy, bool supershoting);
  void bouncingshot();
  void GenericShoot(int identify, core::Collider& other);
  void Elements(core::GameObject* target);
  void ResesoDaño();
};
