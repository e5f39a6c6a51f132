#pragma once
// The tank: a siege ram on treads that drives along the ground at the tower, its ram at the
// hero's height; it rams him, drives on and explodes past the tower. Fire burns it down in
// tenths of its life every 2 s; ice slows it to half speed.
#include <string>

#include "core/object.h"
#include "core/physics.h"
#include "enemies/WaveEnemy.h"

class tank : public WaveEnemy {
 public:
  std::string_view type_name() const override { return "tank"; }
  // Past the tower: where a tank explodes.
  static constexpr float kLimitX = -820.0f;

  float velocity = 0;
  float velocity_ice = 0;
  core::Rigidbody* RB = nullptr;
  core::Collider* ed = nullptr;  // its solid edge
  bool hit_player = false;
  core::GameObject* expo = nullptr;  // where its explosions appear
  bool raaaa = false;                // it has passed the "tank_descative" marker
  bool iceando = false;
  bool fireando = false;
  int damage_fireando = 0;  // life lost per burning tick

  void awake() override;
  void start() override;
  void update() override;
  void RANDOMCOIN();
  void Fireandome();
  void RepeatFireandome();

 protected:
  void count_kill() override;
  void drop_coins() override { RANDOMCOIN(); }
  void spawn_explosion() override;
  float explosion_shake() const override { return 0.4f; }
  bool shakes_on_barrier() const override { return true; }
  void after_shot_hit() override;
  void touch_hero(core::Collider& zone, bool head) override;
  void touch_marker() override { raaaa = true; }

 private:
  void place_at_hero_height();
};
