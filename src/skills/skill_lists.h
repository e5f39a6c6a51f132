#pragma once
// The battle slots' scene references: one battle button per skill, the three slot pictures and
// places, the shop's equip and unequip buttons per skill, the red frame of a full set of slots.
#include <vector>

#include "core/object.h"
#include "core/render.h"
#include "core/ui.h"

class SkillButton_info;

class skill_lists : public core::Component {
 public:
  std::string_view type_name() const override { return "skill_lists"; }
  static skill_lists* instance;  // set at creation

  std::vector<SkillButton_info*> skillbuttons;  // by skill index
  core::UiImage* Marco_Rojo = nullptr;
  core::UiImage* Skill_img_1 = nullptr;
  core::UiImage* Skill_img_2 = nullptr;
  core::UiImage* Skill_img_3 = nullptr;
  core::GameObject* Skill_pos_1 = nullptr;
  core::GameObject* Skill_pos_2 = nullptr;
  core::GameObject* Skill_pos_3 = nullptr;
  std::vector<core::GameObject*> EQUIPADO;     // equip button, or the owned mark of a capped upgrade
  std::vector<core::GameObject*> DESEQUIPADO;  // unequip button
  std::vector<core::SpriteId> img_skills;      // one picture per skill

  void awake() override;
  ~skill_lists() override;

  core::UiImage* slot_image(int slot) const;
  core::GameObject* slot_position(int slot) const;
};
