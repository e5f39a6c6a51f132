#pragma once
// The wave director: per level, whether birds, spiders and tanks come, how many waves, which
// kind each is, how many enemies it holds and how they are spaced; their per-level statistics,
// entry points, effect templates and the count of them alive.
#include <string>
#include <vector>

#include "core/object.h"
#include "core/sequence.h"

class NewEnemysController : public core::Component {
 public:
  std::string_view type_name() const override { return "NewEnemysController"; }
  static NewEnemysController* instance;

  std::vector<bool> active_new_enemys;  // per level: the level has waves
  std::vector<float> velocityTank;      // per level: tank speed, units/s
  std::vector<int> life_basic_enemy;    // per level: bird and spider life
  std::vector<int> life_tank_enemy;     // per level: tank life
  std::vector<int> ataque_basic;        // per level: bird and spider damage to the hero
  std::vector<int> ataque_pro;          // per level: tank damage to the hero
  std::vector<int> max_waves_for_level;
  std::vector<int> max_count_enemy;     // per level: bound (excluded) of the birds in a wave
  std::vector<float> time_to_call;      // per level: the wave pace T, seconds
  std::vector<std::string> enemys;      // templates: [0] bird, [1] spider, [2] tank
  core::GameObject* posTop = nullptr;
  core::GameObject* posMiddle = nullptr;
  core::GameObject* posDown = nullptr;
  core::GameObject* posAracnide = nullptr;
  std::vector<bool> ActiveSkills;  // per level: enemy shields may come up
  int NewActives = 0;
  float waves_releazed = 0;
  std::string Hit;
  std::string Explosion;
  std::string ExplosionTank;

  void awake() override;
  ~NewEnemysController() override;

  void InitializeAttacks();
  core::Sequence ActiveBirds();
  core::Sequence ActiveAracnides();
  core::Sequence ActiveTanks();
  void CancelAll();
  void bounceshoot(core::Vec2 colpos);
  void Reestablecer_Stados();

  // The level's entry of a per-level table; a level outside the table reads as the type's zero.
  template <class T>
  static T at_level(const std::vector<T>& table);

  template <class V>
  void fields(V& v) {
    v("active_new_enemys", active_new_enemys);
    v("velocityTank", velocityTank);
    v("life_basic_enemy", life_basic_enemy);
    v("life_tank_enemy", life_tank_enemy);
    v("ataque_basic", ataque_basic);
    v("ataque_pro", ataque_pro);
    v("max_waves_for_level", max_waves_for_level);
    v("max_count_enemy", max_count_enemy);
    v("time_to_call", time_to_call);
    v("enemys", enemys);
    v("ActiveSkills", ActiveSkills);
    v("NewActives", NewActives);
    v("waves_releazed", waves_releazed);
    v("Hit", Hit);
    v("Explosion", Explosion);
    v("ExplosionTank", ExplosionTank);
  }

 private:
  void spawn(size_t kind, const core::GameObject* at);
};
