#pragma once
// One coin of the pool: jumps out where it was dropped, flies to the hero and is collected when
// it touches the hero's body zone or, at the latest, when its time is up.
#include "core/object.h"
#include "core/physics.h"

class Coins_Movement : public core::Component {
 public:
  std::string_view type_name() const override { return "Coins_Movement"; }

  core::Rigidbody* rb = nullptr;

  void Started();
  void Movement();
  void Comprobador();
  void on_trigger_enter(core::Collider& other) override;
};
