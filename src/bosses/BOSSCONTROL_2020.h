#pragma once
// Runs a boss fight from the boss's side: entrance, idle, the attack timer, flinching, death
// and removal. Stays in the battle scene; the boss itself is spawned fresh for each fight.
#include <vector>

#include "bosses/AttackBoss_Controller.h"
#include "core/object.h"

class Boss_Damage_Control;

class BOSSCONTROL_2020 : public core::Component {
 public:
  std::string_view type_name() const override { return "BOSSCONTROL_2020"; }
  // The boss's looks behind the animation parameter "States".
  enum State { kEntrance = 0, kIdle = 1, kAttacking = 2, kHurt = 3, kDying = 4, kGloating = 10 };
  static constexpr float kAttackEvery = 6.0f;  // seconds without a pattern before the next

  AttackBoss_Controller* abc = nullptr;
  // Per level: the weak-point controller of that level's boss, registered by the boss itself.
  std::vector<Boss_Damage_Control*> bdc;
  static BOSSCONTROL_2020* instance;
  int valor_State = 0;
  int random = 0;
  bool dañado = false;
  float random_attack = 0;
  bool atacando = false;

  void awake() override;
  ~BOSSCONTROL_2020() override;
  void update() override;

  void AnimationStart();
  void init_to_idle();
  void Attack();
  void ResivoDaño();
  void Death();
  void desativateboss();
  void Death_player();
  void ENDBOSSTIME();

  // Whether a hit on the boss counts now: the fight is on, not yet won and not being ended.
  bool TakesHits() const;

  // Its live state, for the dump.
  template <class V>
  void fields(V& v) {
    v("valor_State", valor_State);
    v("random", random);
    v("dañado", dañado);
    v("random_attack", random_attack);
    v("atacando", atacando);
  }

 private:
  void set_state(int s);
  bool died_ = false;    // Death ran in this fight: it runs once, and only a win brings the battle music back
  bool ending_ = false;  // the fight is being ended without a death
};
