#pragma once
#include "core/object.h"

// Filled in when skills land.
class Skills_Controller : public core::Component {
 public:
  std::string_view type_name() const override { return "Skills_Controller"; }
  static Skills_Controller* instance;
  bool SuperShoots = false;
  bool IsBlackShoot = false;
  bool Ice = false;
  bool Fire = false;
  bool bounceShot = false;
  void start() override;
  ~Skills_Controller() override;
  void BlackShooter(core::GameObject* shot);
  void ShootWithParticleIce(core::GameObject* shot);
  void ShootWithParticleFire(core::GameObject* shot);
  void InstantFire(core::GameObject* target);
  void InstantIce(core::GameObject* target);
  // kind 0 a bird, 1 a tank: frost or fire on it, once per enemy.
  void InstantIceNewEnemys(core::GameObject* enemy, int kind);
  void InstantFireNewEnemys(core::GameObject* enemy, int kind);

  // Its live state, for the dump.
  template <class V>
  void fields(V& v) {
    v("SuperShoots", SuperShoots);
    v("IsBlackShoot", IsBlackShoot);
    v("Ice", Ice);
    v("Fire", Fire);
    v("bounceShot", bounceShot);
  }
};
