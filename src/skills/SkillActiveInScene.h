#pragma once
// The three battle slots: which skill each holds, and each skill's active time and cooldown;
// equipping shows the skill's battle button at its slot. Stored as the record "skillactivescene".
#include <vector>

#include "core/object.h"

class SkillActiveInScene : public core::Component {
 public:
  static constexpr int kSkills = 10;
  static constexpr int kSlots = 3;
  static constexpr float kMaxSeconds = 86400.0f;  // a skill timer never runs a day

  std::string_view type_name() const override { return "SkillActiveInScene"; }
  static SkillActiveInScene* instance;  // set when it starts

  std::vector<float> time_activo = std::vector<float>(kSkills, 0.0f);
  std::vector<float> time_desactivo = std::vector<float>(kSkills, 0.0f);
  std::vector<bool> ocupado = std::vector<bool>(kSlots, false);
  int _count_ocupado = 0;
  std::vector<int> Save_Positions_skill = std::vector<int>(kSlots, 0);  // skill index per slot
  std::vector<bool> Estoy_Activo = std::vector<bool>(kSkills, false);

  void start() override;
  ~SkillActiveInScene() override;

  void ActivateSkill(int cual_skill, int cual_img);
  void QuitarSkill(int Quitar);
  void SetSkillActives();

  // The slot count is kept within 0..3 by the game, and a record is read the same way.
  template <class V>
  void fields(V& v) {
    v("time_activo", time_activo, kSkills, 0.0f, kMaxSeconds);
    v("time_desactivo", time_desactivo, kSkills, 0.0f, kMaxSeconds);
    v("ocupado", ocupado, kSlots);
    v("_count_ocupado", _count_ocupado, 0, kSlots);
    v("Save_Positions_skill", Save_Positions_skill, kSlots);
    v("Estoy_Activo", Estoy_Activo, kSkills);
  }

  // Every slot names a skill index (the slots index the per-skill tables with it).
  bool slots_name_skills() const {
    for (int s : Save_Positions_skill)
      if (s < 0 || s >= kSkills) return false;
    return true;
  }

 private:
  void show_in_slot(int skill, int slot, bool on);
};
