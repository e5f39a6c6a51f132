#pragma once
#include "core/object.h"
#include "bosses/AttackBoss_Controller.h"

// Filled in when bosses land.
class BOSSCONTROL_2020 : public core::Component {
 public:
  std::string_view type_name() const override { return "BOSSCONTROL_2020"; }
  static BOSSCONTROL_2020* instance;
  int valor_State = 0;
  AttackBoss_Controller* abc = nullptr;
  void awake() override;
  ~BOSSCONTROL_2020() override;
  void AnimationStart();
  void ResivoDaño();
  void Death();
  void Death_player();
  void desativateboss();
  int random_attack = 0;

  // Its live state, for the dump.
  template <class V>
  void fields(V& v) {
    v("valor_State", valor_State);
    v("random_attack", random_attack);
  }
};
