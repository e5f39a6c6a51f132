/*
 * Keeps the battle slots in step with the buttons and pictures on screen. Equipping takes the
 * first free slot and unequipping frees it; both change the slot flag, the skill flag and the
 * count together, and show_in_slot carries the change to the objects held by skill_lists. That
 * list must therefore exist before a skill is equipped, removed or redrawn.
 */
#include "skills/SkillActiveInScene.h"

#include <algorithm>

#include "core/tween.h"
#include "skills/SkillButton_info.h"
#include "skills/skill_lists.h"

SkillActiveInScene* SkillActiveInScene::instance = nullptr;

void SkillActiveInScene::start() { instance = this; }

SkillActiveInScene::~SkillActiveInScene() {
  if (instance == this) instance = nullptr;
}

// The skill's battle button at the slot's place and the slot's picture, or both hidden.
void SkillActiveInScene::show_in_slot(int skill, int slot, bool on) {
  skill_lists& sl = *skill_lists::instance;
  if (skill >= 0 && size_t(skill) < sl.skillbuttons.size() && sl.skillbuttons[size_t(skill)]) {
    core::GameObject& b = sl.skillbuttons[size_t(skill)]->game_object();
    b.set_active(on);
    if (on)
      if (core::GameObject* pos = sl.slot_position(slot))
        if (auto* to = pos->get_component<core::UiRect>())
          if (auto* r = b.get_component<core::UiRect>()) r->anchored_position = to->anchored_position;
  }
  if (core::UiImage* img = sl.slot_image(slot)) {
    img->game_object().set_active(on);
    if (on && skill >= 0 && size_t(skill) < sl.img_skills.size()) img->sprite = sl.img_skills[size_t(skill)];
  }
}

void SkillActiveInScene::ActivateSkill(int cual_skill, int) {
  if (cual_skill < 0 || cual_skill >= kSkills) return;
  if (_count_ocupado > 2) {
    if (core::UiImage* frame = skill_lists::instance->Marco_Rojo) core::tween::fade(frame->game_object(), 1.0f, 0.3);
    return;
  }
  int slot = -1;
  for (int k = 0; k < kSlots && slot < 0; ++k)
    if (!ocupado[size_t(k)]) slot = k;
  if (slot < 0) return;
  // Checked before anything changes, so a skill already in a slot does not take a second one.
  if (Estoy_Activo[size_t(cual_skill)]) return;
  show_in_slot(cual_skill, slot, true);
  ++_count_ocupado;
  Save_Positions_skill[size_t(slot)] = cual_skill;
  Estoy_Activo[size_t(cual_skill)] = true;
  ocupado[size_t(slot)] = true;
}

void SkillActiveInScene::QuitarSkill(int Quitar) {
  // Only a slot that is taken counts: an emptied slot keeps the index it held.
  for (int k = 0; k < kSlots; ++k) {
    if (!ocupado[size_t(k)] || Save_Positions_skill[size_t(k)] != Quitar) continue;
    show_in_slot(Quitar, k, false);
    --_count_ocupado;
    ocupado[size_t(k)] = false;
    if (Quitar >= 0 && Quitar < kSkills) Estoy_Activo[size_t(Quitar)] = false;
  }
  // The count and the flags are stored separately and may disagree: a count of 0 with one slot
  // taken would drop to -1 here, and becomes 0.
  _count_ocupado = std::clamp(_count_ocupado, 0, kSlots);
}

// Redraws the slots from the flags alone, without touching the count.
void SkillActiveInScene::SetSkillActives() {
  for (int k = 0; k < kSlots; ++k) {
    int skill = Save_Positions_skill[size_t(k)];
    if (ocupado[size_t(k)] && skill >= 0 && skill < kSkills && Estoy_Activo[size_t(skill)]) show_in_slot(skill, k, true);
  }
}
