#pragma once
// The spider: drops on its thread into the battle area, crouches, then leaps at the hero along
// one of five arcs that bend down ever faster; it hurts him once and flies on.
#include "core/animator.h"
#include "core/object.h"
#include "core/physics.h"
#include "enemies/WaveEnemy.h"

class aracnide : public WaveEnemy {
 public:
  std::string_view type_name() const override { return "aracnide"; }
  // The height it hangs at, just over the soldiers' heads on this battle field.
  static constexpr float kHangY = -200.0f;

  core::Animator* anim = nullptr;  // int "state": 1 leaping, 2 after the leap or a contact
  core::Rigidbody* rb = nullptr;
  core::Vec2 vec{};  // the impulse of its leap
  bool attacking = false;
  bool golpeado = false;  // it has hurt the hero already
  int caso = 0;           // the leap drawn, 0..4

  void awake() override;
  void start() override;
  void update() override;
  void InitializedComponent();
  void ActivateAttack();
  void cambiarani();
  // Game time at which the pending leap is due (the crouch is drawn just before it).
  double leap_due() const { return leap_due_; }

 protected:
  bool shakes_on_hit() const override { return false; }
  void count_kill() override;
  void drop_coins() override;
  void touch_hero(core::Collider& zone, bool head) override;

 private:
  void schedule_attack();
  double leap_due_ = 0;
};
