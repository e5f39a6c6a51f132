/*
 * Handles the skills outside the fight itself: buying, chest gifts, equipping and using up
 * charges. A purchase goes through GameController, then either raises a stat through
 * Skills_Controller or marks a battle skill as owned; equipping passes the skill on to
 * SkillActiveInScene. Me_Compraron holds ownership, and the shop's buttons are redrawn from it and
 * from the slot flags, so those must change before the redraw. Changes are written to separate
 * records for skills, stats and slots.
 */
#include "skills/Skills_set_info.h"

#include <algorithm>
#include <string>

#include "audio/SOUND_CONTROLLER.h"
#include "battle/GENERAL_INFO.h"
#include "battle/GameController.h"
#include "core/engine.h"
#include "core/tween.h"
#include "core/ui.h"
#include "equipment/Shop_Controller.h"
#include "save/ManagerSave.h"
#include "skills/SkillActiveInScene.h"
#include "skills/SkillButton_info.h"
#include "skills/Skills_Controller.h"
#include "skills/skill_lists.h"
#include "skills/skills_variables.h"

Skills_set_info* Skills_set_info::instance = nullptr;

namespace {

void sound(const char* name) { SOUND_CONTROLLER::instance->ActivateSonido(name, 1.0f); }

// Ignores an index outside the list and empty entries, so callers can pass a skill index without
// checking the list's size.
void shown(const std::vector<core::GameObject*>& list, int i, bool on) {
  if (i >= 0 && size_t(i) < list.size() && list[size_t(i)]) list[size_t(i)]->set_active(on);
}

void write(core::UiText* t, const std::string& s) {
  if (t) t->text = s;
}

const char* const kLifeLine = "Increase your life + ";
const char* const kMagicLine = "Increase your magic + ";
const char* const kEvasionLine = "Dodge damage from enemies + ";

}  // namespace

void Skills_set_info::start() { instance = this; }

Skills_set_info::~Skills_set_info() {
  if (instance == this) instance = nullptr;
}

// Points at the member itself, so the caller sees the live count. Null means the skill is not
// counted in charges.
int* Skills_set_info::charges_of(int skill) {
  switch (skill) {
    case 0: return &barrier_count;
    case 3: return &ice_count;
    case 4: return &fire_count;
    case 8: return &rainshot_count;
    default: return nullptr;
  }
}

void Skills_set_info::store_skills() { ManagerSave::Guardar("skillsetinfo", this); }
void Skills_set_info::store_stats() { ManagerSave::Guardar("generalinfo", GENERAL_INFO::instance); }

// An owned battle skill's buy button looks spent: buying it again is refused.
void Skills_set_info::show_buy_state(int skill) {
  const auto& buttons = skills_variables::instance->button_compra;
  if (!is_skill(skill) || size_t(skill) >= buttons.size() || !buttons[size_t(skill)]) return;
  if (auto* b = buttons[size_t(skill)]->get_component<core::UiButton>())
    b->disabled_look = !is_stat_upgrade(skill) && Me_Compraron[size_t(skill)];
}

void Skills_set_info::ComprarSkill(int activar) {
  if (!is_skill(activar)) return;
  GameController& gc = *GameController::instance;
  skills_variables& sv = *skills_variables::instance;
  // Remembered even when the purchase is refused below; ActivarIconos reads it later to know which
  // skill to mark.
  activate = activar;
  // A battle skill that is owned, or still has charges, would be paid for nothing: refused
  // before anything is charged. The player has the coins, so no money notice.
  const int* charges = charges_of(activar);
  if (!is_stat_upgrade(activar) && (Me_Compraron[size_t(activar)] || (charges && *charges > 0))) {
    sound("error_skill_pos");
    return;
  }
  gc.Comprar(precio[size_t(activar)], false);
  // Comprar reports its result through _comprar, which has to be read before anything is given
  // out.
  if (!gc._comprar) {
    sound("error_skill_pos");
    Shop_Controller::instance->Not_Enought_Money();
    return;
  }
  if (size_t(activar) < sv.button_compra.size() && sv.button_compra[size_t(activar)])
    scene().spawn(sv.coin_particle_compra, sv.button_compra[size_t(activar)]->position());
  if (is_stat_upgrade(activar)) {
    // This already adds 10 to the stat, so the line written below shows the value the next
    // purchase would give. Life gain 20 becomes 30 here and the line says 40; at 500 the clamp
    // keeps the line at 500.
    Skills_Controller::instance->SetStateSkill(activar);
    GENERAL_INFO& gi = *GENERAL_INFO::instance;
    if (activar == 5) {
      agreelife = std::clamp(gi._Add_life_Skill + 10, 0, 500);
      write(sv._infoAgreeLife, kLifeLine + std::to_string(agreelife));
    } else if (activar == 6) {
      agreemagic = std::clamp(gi._Add_magic_Skill + 10, 0, 500);
      write(sv._infoAgreeMagic, kMagicLine + std::to_string(agreemagic));
    } else {
      agreeEvasion = std::clamp(gi.Evasion + 10, 0, 500);
      write(sv._infoAgreeEvasion, kEvasionLine + std::to_string(agreeEvasion));
    }
    store_skills();
    store_stats();
  } else {
    shown(skill_lists::instance->EQUIPADO, activar, true);
    // Ownership has to be set before show_buy_state, which reads it to make the buy button look
    // spent, and before the record is stored.
    Me_Compraron[size_t(activar)] = true;
    show_buy_state(activar);
    store_skills();
    if (activar == 7 || activar == 8) store_stats();
  }
  // Cleared so that this purchase's result is not taken for a later one's.
  gc._comprar = false;
}

// Gives a stat upgrade free of charge: no price is taken and _comprar is not touched. Values other
// than 0, 1 and 2 are ignored.
void Skills_set_info::Get_Skill_in_Cofre(int cual) {
  if (cual < 0 || cual > 2) return;
  skills_variables& sv = *skills_variables::instance;
  GENERAL_INFO& gi = *GENERAL_INFO::instance;
  // Chest prize to skill index: prize 2, for example, is skill 9, evasion.
  static const int kSkill[3] = {5, 6, 9};
  static const char* const kGift[3] = {"Increase your life + 10", "Increase your magic + 10",
                                       "Increase your evasion + 10"};
  Skills_Controller::instance->SetStateSkill(kSkill[cual]);
  write(sv.texto_cofre_skill, kGift[cual]);
  // Not clamped here: the shop's refresh clamps it.
  if (cual == 0) {
    agreelife = gi._Add_life_Skill + 10;
    write(sv._infoAgreeLife, kLifeLine + std::to_string(agreelife));
  } else if (cual == 1) {
    agreemagic = gi._Add_magic_Skill + 10;
    write(sv._infoAgreeMagic, kMagicLine + std::to_string(agreemagic));
  } else {
    agreeEvasion = gi.Evasion + 10;
    write(sv._infoAgreeEvasion, kEvasionLine + std::to_string(agreeEvasion));
  }
  store_skills();
  store_stats();
}

void Skills_set_info::SetInfoSkills() {
  skills_variables& sv = *skills_variables::instance;
  // The clamped values are kept, not just shown, so a chest gift that took a number past 500 is
  // brought back here.
  agreelife = std::clamp(agreelife, 0, 500);
  agreemagic = std::clamp(agreemagic, 0, 500);
  agreeEvasion = std::clamp(agreeEvasion, 0, 500);
  write(sv._infoAgreeEvasion, kEvasionLine + std::to_string(agreeEvasion));
  write(sv._infoAgreeMagic, kMagicLine + std::to_string(agreemagic));
  write(sv._infoAgreeLife, kLifeLine + std::to_string(agreelife));
  // Stops at the shorter of the two lists.
  for (size_t j = 0; j < sv.txt_precio.size() && j < precio.size(); ++j) write(sv.txt_precio[j], std::to_string(precio[j]));
}

void Skills_set_info::SetSkillsBuys() {
  skill_lists& sl = *skill_lists::instance;
  const SkillActiveInScene& slots = *SkillActiveInScene::instance;
  for (int i = 0; i < kSkills; ++i) {
    show_buy_state(i);
    // For skills not owned, the equip and unequip buttons are left as they are.
    if (!Me_Compraron[size_t(i)]) continue;
    bool equipped = slots.Estoy_Activo[size_t(i)];
    // An owned skill shows exactly one of the pair: DESEQUIPADO while it sits in a slot, EQUIPADO
    // while it does not.
    shown(sl.DESEQUIPADO, i, equipped);
    shown(sl.EQUIPADO, i, !equipped);
  }
}

void Skills_set_info::Button_Skill_Activate(int cual_soy) {
  // Stat upgrades have no battle button to put in a slot.
  if (!is_skill(cual_soy) || is_stat_upgrade(cual_soy)) return;
  skill_lists& sl = *skill_lists::instance;
  SkillActiveInScene& slots = *SkillActiveInScene::instance;
  sound("activate_button_skill");
  // All three slots are taken. Answering here keeps ActivateSkill from running, so its own fade of
  // the red frame is not started as well.
  if (slots._count_ocupado > 2) {
    sound("error_skill_pos");
    if (sl.Marco_Rojo) {
      core::GameObject& frame = sl.Marco_Rojo->game_object();
      // Fades still running from an earlier press are dropped first, or they would pull against
      // the new ones.
      core::tween::kill(frame);
      core::tween::fade(frame, 0.5f, 0.3);
      // The frame reaches half strength in 0.3 s, holds, and starts to fade out after 0.8 s.
      core::tween::fade(frame, 0.0f, 0.3).set_delay(0.8);
    }
    return;
  }
  slots.ActivateSkill(cual_soy, 0);
  // The buttons change only when the skill did get a slot.
  if (slots.Estoy_Activo[size_t(cual_soy)]) {
    shown(sl.EQUIPADO, cual_soy, false);
    shown(sl.DESEQUIPADO, cual_soy, true);
  }
  ManagerSave::Guardar("skillactivescene", &slots);
}

void Skills_set_info::Button_Skill_Desactivate(int cual_soy) {
  if (!is_skill(cual_soy)) return;
  skill_lists& sl = *skill_lists::instance;
  SkillActiveInScene& slots = *SkillActiveInScene::instance;
  sound("desactivate_button_skill");
  // Read before QuitarSkill clears the flag, so the buttons change only if the skill really left a
  // slot.
  bool was_equipped = slots.Estoy_Activo[size_t(cual_soy)];
  slots.QuitarSkill(cual_soy);
  if (was_equipped && !slots.Estoy_Activo[size_t(cual_soy)]) {
    // The equip button comes back only for a skill still owned; UseSkillActive drops ownership
    // first, so a used-up skill does not offer it.
    shown(sl.EQUIPADO, cual_soy, Me_Compraron[size_t(cual_soy)]);
    shown(sl.DESEQUIPADO, cual_soy, false);
  }
  ManagerSave::Guardar("skillactivescene", &slots);
}

// Spends one charge of fire (4) or ice (3); other indices do nothing. With 2 charges the count
// drops to 1 and the method returns; with 1 it drops to 0 and the skill is taken away.
void Skills_set_info::UseSkillActive(int caso) {
  skill_lists& sl = *skill_lists::instance;
  if (caso == 4) {
    SetCountFire();
    if (fire_count > 0) return;
    // Must come before the unequip call, which looks at ownership to decide whether to show the
    // equip button.
    Me_Compraron[4] = false;
    // Used up, fire leaves its slot as ice does, so the slot is free for another skill.
    Button_Skill_Desactivate(4);
    DesactivandoBotonesSkillComprado(4);
    // Last, the battle button clears the Fire switch and hides its face.
    if (sl.skillbuttons.size() > 4 && sl.skillbuttons[4]) sl.skillbuttons[4]->FireConsumido();
  } else if (caso == 3) {
    SetCountIce();
    if (ice_count > 0) return;
    Me_Compraron[3] = false;
    Button_Skill_Desactivate(3);
    DesactivandoBotonesSkillComprado(3);
    if (sl.skillbuttons.size() > 3 && sl.skillbuttons[3]) sl.skillbuttons[3]->IceConsumido();
  }
}

void Skills_set_info::SetCountIce() {
  // There is no floor here, so the caller must have a charge to spend.
  --ice_count;
  write(skills_variables::instance->ice_button_txt, std::to_string(ice_count));
}
void Skills_set_info::SetCountFire() {
  --fire_count;
  write(skills_variables::instance->fire_button_txt, std::to_string(fire_count));
}
// Takes one charge and shows what is left; ownership and the slot are not touched.
void Skills_set_info::SetCountBarrier() {
  --barrier_count;
  write(skills_variables::instance->barrier_button_txt, std::to_string(barrier_count));
}
void Skills_set_info::SetCountRain() {
  --rainshot_count;
  write(skills_variables::instance->rain_button_txt, std::to_string(rainshot_count));
}

// Makes the skill buyable again: neither equip button is shown, and the buy button is redrawn
// after ownership is cleared so that it no longer looks spent.
void Skills_set_info::DesactivandoBotonesSkillComprado(int cual) {
  if (!is_skill(cual)) return;
  Me_Compraron[size_t(cual)] = false;
  shown(skill_lists::instance->EQUIPADO, cual, false);
  shown(skill_lists::instance->DESEQUIPADO, cual, false);
  show_buy_state(cual);
}

void Skills_set_info::ActivarIconos() {
  skills_variables& sv = *skills_variables::instance;
  // Works on the skill last passed to ComprarSkill, so it has to be called after it. The index is
  // checked again before it is used on the lists.
  if (!is_skill(activate)) return;
  if (size_t(activate) < sv.button_compra.size() && sv.button_compra[size_t(activate)])
    scene().spawn(sv.coin_particle_compra, sv.button_compra[size_t(activate)]->position());
  // Both the shop's icon and the battle's icon are lit; a list without an entry for this skill is
  // skipped.
  shown(sv.icon_skill_active_shop, activate, true);
  shown(sv.icon_skill_active_game, activate, true);
}
