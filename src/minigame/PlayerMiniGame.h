#pragma once
// The mini game's catcher: steered left and right by two held buttons (or the arrow keys), it
// collects every coin it touches.
#include "core/object.h"

namespace core {
class Rigidbody;
}

class PlayerMiniGame : public core::Component {
 public:
  static constexpr float kSpeed = 600.0f;

  std::string_view type_name() const override { return "PlayerMiniGame"; }

  core::Rigidbody* rb = nullptr;
  float speed = 0;                         // the held button's steering speed
  bool move = false;                       // not used
  core::GameObject* posparticle = nullptr;  // where the catch effect is spawned
  // How far the catcher may go either way (the ends of the coin rain).
  float min_x = -860, max_x = 860;

  void start() override;
  void fixed_update() override;
  void on_trigger_enter(core::Collider& other) override;

  void derecha();
  void izquierda();
  void Soltar();
};
