#pragma once
// The skill catalogue and stock: prices, owned marks, charges and the stat-upgrade figures, one
// entry per skill index (0 barrier .. 9 evasion); buying, equipping and unequipping in the shop.
// Stored as the record "skillsetinfo".
#include <string>
#include <vector>

#include "core/object.h"

class Skills_set_info : public core::Component {
 public:
  static constexpr int kSkills = 10;
  // Bounds of stored prices, charges and figures: far beyond play, far from overflowing a sum.
  // A charge used up may go below zero.
  static constexpr int kMaxCount = 999999999;
  static constexpr float kMaxFactor = 1000.0f;
  static constexpr int kStatCap = 490;  // a stat upgrade reads as owned from here on

  std::string_view type_name() const override { return "Skills_set_info"; }
  static Skills_set_info* instance;  // set when it starts

  std::vector<std::string> setinfo = std::vector<std::string>(kSkills);
  std::vector<int> precio = std::vector<int>(kSkills, 0);
  int activate = 0;
  std::vector<bool> its_acumulable = std::vector<bool>(kSkills, false);
  std::vector<bool> Me_Compraron = std::vector<bool>(kSkills, false);
  int barrier_count = 0;
  int rainshot_count = 0;
  int ice_count = 0;
  int fire_count = 0;
  float xDamage = 0;
  int agreelife = 0;
  int agreemagic = 0;
  int agreeEvasion = 0;
  bool barrier_active = false;
  bool rain_active = false;

  void start() override;
  ~Skills_set_info() override;

  void ComprarSkill(int activar);
  void Get_Skill_in_Cofre(int cual);
  void SetInfoSkills();
  void SetSkillsBuys();
  void Button_Skill_Activate(int cual_soy);
  void Button_Skill_Desactivate(int cual_soy);
  void UseSkillActive(int caso);
  void SetCountIce();
  void SetCountFire();
  void SetCountBarrier();
  void SetCountRain();
  void DesactivandoBotonesSkillComprado(int cual);
  void ActivarIconos();

  // 5, 6 and 9 raise a stat for good; the others are fired in battle.
  static bool is_stat_upgrade(int skill) { return skill == 5 || skill == 6 || skill == 9; }
  static bool is_skill(int skill) { return skill >= 0 && skill < kSkills; }

  // One entry per skill in every array.
  template <class V>
  void fields(V& v) {
    v("setinfo", setinfo, kSkills);
    v("precio", precio, kSkills, 0, kMaxCount);
    v("activate", activate, 0, kSkills - 1);
    v("its_acumulable", its_acumulable, kSkills);
    v("Me_Compraron", Me_Compraron, kSkills);
    v("barrier_count", barrier_count, -kMaxCount, kMaxCount);
    v("rainshot_count", rainshot_count, -kMaxCount, kMaxCount);
    v("ice_count", ice_count, -kMaxCount, kMaxCount);
    v("fire_count", fire_count, -kMaxCount, kMaxCount);
    v("xDamage", xDamage, 0.0f, kMaxFactor);
    v("agreelife", agreelife, 0, kMaxCount);
    v("agreemagic", agreemagic, 0, kMaxCount);
    v("agreeEvasion", agreeEvasion, 0, kMaxCount);
    v("barrier_active", barrier_active);
    v("rain_active", rain_active);
  }

 private:
  int* charges_of(int skill);
  void show_buy_state(int skill);
  void store_skills();
  void store_stats();
};
