#pragma once
// The bird: flies straight at the hero and bursts on him; every hit on it counts as a head shot.
#include "core/object.h"
#include "enemies/WaveEnemy.h"

class enemy_1 : public WaveEnemy {
 public:
  std::string_view type_name() const override { return "enemy_1"; }
  // The speeds matched to this battle field: from the right edge to the tower in about 7 s.
  static constexpr float kSpeed = 240.0f;
  static constexpr float kSpeedIce = kSpeed / 2;

  bool iceando = false;  // frozen: flies at half speed

  void start() override;
  void update() override;
  void RANDOMCOIN();

 protected:
  void on_every_hit() override;
  void count_kill() override;
  void drop_coins() override { RANDOMCOIN(); }
  void after_shot_hit() override;
  void touch_hero(core::Collider& zone, bool head) override;
};
