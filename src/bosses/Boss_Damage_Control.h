#pragma once
// The boss's weak points: shown three at a time, each destroyed by one hit; every third brings
// the next three and the last one kills the boss.
#include <vector>

#include "core/object.h"

class Boss_Damage_Control : public core::Component {
 public:
  std::string_view type_name() const override { return "Boss_Damage_Control"; }
  static constexpr int kGroup = 3;

  bool clone = false;
  std::vector<core::GameObject*> points_to_damage;
  int activando = 0;
  int destruidos = 0;
  int count = 0;

  void on_enable() override;
  void start() override;
  ~Boss_Damage_Control() override;

  void activarNewPoints();
  void actualizarDamage();
  void renacer();
  void desactivatePoints();
  void End();

  // Points not destroyed yet in this fight (the HUD shows them).
  int PointsLeft() const { return int(points_to_damage.size()) - count; }
};
