#pragma once
// The skills' effects in battle: starts and ends them by skill index, holds the switches the
// shots and the enemies read (super shot, ice, fire, bounce), and carries out the barrier,
// double damage, the rain of shots and the stat upgrades; the ice and fire visuals on shots and
// on what they hit.
#include <string>

#include "core/object.h"
#include "core/sequence.h"

class Skills_set_info;

class Skills_Controller : public core::Component {
 public:
  std::string_view type_name() const override { return "Skills_Controller"; }
  static Skills_Controller* instance;  // set when it starts

  static constexpr int kRainShots = 20;
  static constexpr float kRainHeight = 400.0f;

  Skills_set_info* skillset = nullptr;
  core::GameObject* Barrera = nullptr;  // the hero's soul barrier
  core::GameObject* Particle_DoubleDamage = nullptr;
  bool SuperShoots = false;
  bool IsBlackShoot = false;
  std::string BlackShoot;
  bool Ice = false;
  bool Fire = false;
  bool bounceShot = false;
  std::string ParticleIce, ParticleFire;
  std::string quemando, Congelando;  // on a foot soldier
  std::string quemando_tank, congelado_tank, congelando_bird;
  std::string RainShoot;
  core::GameObject* Min_Rain = nullptr;
  core::GameObject* Max_Rain = nullptr;

  void start() override;
  ~Skills_Controller() override;

  void SetStateSkill(int estado);
  void CancelStateSkill(int estado);
  void SkillBarrera1(bool activate);
  void SkillDobleDaño2(bool activate, float damage);
  void SkillSuperShoot(bool superactivate);
  void AddLife();
  void AddMagia();
  void AddEvasion();
  core::Sequence RainShootCall();

  void BlackShooter(core::GameObject* shot);
  void ShootWithParticleIce(core::GameObject* shot);
  void ShootWithParticleFire(core::GameObject* shot);
  void InstantFire(core::GameObject* target);
  void InstantIce(core::GameObject* target);
  // kind 0 a foot soldier (fire) or a bird (ice), 1 a tank: fire or frost on it, once per enemy;
  // spiders shake both off.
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

 private:
  void stat_gain(const std::string& effect, int& stat, int skill);
  void attach(const std::string& effect, core::GameObject* shot);
};
