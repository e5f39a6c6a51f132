#pragma once
// The skill catalogue and stock: prices, owned marks, charges and the stat-upgrade figures, one
// entry per skill index (0 barrier .. 9 evasion). Stored as the record "skillsetinfo".
#include <string>
#include <vector>

#include "core/object.h"

class Skills_set_info : public core::Component {
 public:
  static constexpr int kSkills = 10;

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

  void SetSkillsBuys();

  // setinfo and its_acumulable are never read by the game, so any length will do.
  template <class V>
  void fields(V& v) {
    v("setinfo", setinfo);
    v("precio", precio, kSkills);
    v("activate", activate, 0, kSkills - 1);
    v("its_acumulable", its_acumulable);
    v("Me_Compraron", Me_Compraron, kSkills);
    v("barrier_count", barrier_count);
    v("rainshot_count", rainshot_count);
    v("ice_count", ice_count);
    v("fire_count", fire_count);
    v("xDamage", xDamage);
    v("agreelife", agreelife);
    v("agreemagic", agreemagic);
    v("agreeEvasion", agreeEvasion);
    v("barrier_active", barrier_active);
    v("rain_active", rain_active);
  }
  void SetInfoSkills();
};
