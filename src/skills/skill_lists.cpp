/*
 * Publishes the latest awakened component and looks up its slot pictures and places by number.
 */
#include "skills/skill_lists.h"

skill_lists* skill_lists::instance = nullptr;

void skill_lists::awake() { instance = this; }

skill_lists::~skill_lists() {
  if (instance == this) instance = nullptr;
}

core::UiImage* skill_lists::slot_image(int slot) const {
  // Slots count from 0: 2 gives Skill_img_3, 3 or -1 gives null.
  return slot == 0 ? Skill_img_1 : slot == 1 ? Skill_img_2 : slot == 2 ? Skill_img_3 : nullptr;
}

core::GameObject* skill_lists::slot_position(int slot) const {
  return slot == 0 ? Skill_pos_1 : slot == 1 ? Skill_pos_2 : slot == 2 ? Skill_pos_3 : nullptr;
}
