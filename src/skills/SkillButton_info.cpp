/*
 * Runs one skill button through its cycle. A press sets the skill's running flag and begin starts
 * the effect through Skills_Controller; end cancels it and starts the cooldown, and
 * ReactivandoPower clears the flag and opens the face to touch again. The steps are chained by
 * timed calls, with durations read from SkillActiveInScene. Ice and fire stay outside this cycle
 * and are simply switched.
 */
#include "skills/SkillButton_info.h"

#include "audio/SOUND_CONTROLLER.h"
#include "battle/CamaraController.h"
#include "core/engine.h"
#include "core/tween.h"
#include "effects/Burst.h"
#include "rewards/Ruleta_Controller.h"
#include "skills/SkillActiveInScene.h"
#include "skills/Skills_Controller.h"

namespace {
void activate(core::GameObject* o, bool on) {
  if (o) o->set_active(on);
}
// The skill gift's screen stands before the level begins: nothing may be fired under it.
bool gift_on_offer() { return Ruleta_Controller::instance && Ruleta_Controller::instance->gift_pending; }
// An index outside the table gives 0 seconds, so the next step follows with no wait.
float seconds_of(const std::vector<float>& table, int skill) {
  return skill >= 0 && size_t(skill) < table.size() ? table[size_t(skill)] : 0.0f;
}
}  // namespace

void SkillButton_info::start() {
  // A channel assigned beforehand is kept; otherwise the object's name picks one.
  if (!au) au = &SOUND_CONTROLLER::instance->channel(std::string(game_object().name()));
}

bool* SkillButton_info::running_flag(int skill) {
  switch (skill) {
    case 0: return &barrier_active;
    case 1: return &double_active;
    case 2: return &super_active;
    case 3: return &ice_active;
    case 4: return &fire_active;
    case 7: return &bounce_active;
    case 8: return &rain_active;
    default: return nullptr;
  }
}

void SkillButton_info::play(core::ClipId clip) {
  if (!au || clip == core::kNoClip) return;
  au->clip = clip;
  au->play();
}

void SkillButton_info::set_face_touchable(bool on) {
  if (Its_Me) Its_Me->raycast_target = on;
}

void SkillButton_info::SetActivatePoder(int cual_soy) {
  // These five skills all have a running flag, so the pointer taken below is never null. The index
  // must match whats_power_its_me: the flag is set by the one and cleared by the other.
  if (cual_soy != 0 && cual_soy != 1 && cual_soy != 2 && cual_soy != 7 && cual_soy != 8) return;
  if (gift_on_offer()) return;
  bool* flag = running_flag(cual_soy);
  // The flag stays set through the cooldown too, so a press during either phase is ignored.
  if (*flag) return;
  activate(particle_Active, true);
  begin(cual_soy != 0);
  *flag = true;
}

// The timed start; the barrier's start is the same without the active time, as it ends only
// when it breaks.
void SkillButton_info::begin(bool timed) {
  CamaraController::instance->_temblor(0.2f);
  play(activando);
  if (Desactive) Desactive->fill_amount = 1;
  if (Active) Active->fill_amount = 1;
  // Read once, so the draining fill and the timed end below last equally long.
  const float active = seconds_of(SkillActiveInScene::instance->time_activo, whats_power_its_me);
  if (timed && Active) core::tween::fill(Active->game_object(), 0.0f, active).set_ease(core::Ease::Linear);
  set_face_touchable(false);
  Skills_Controller::instance->SetStateSkill(whats_power_its_me);
  activate(Estoy_Desactivo, true);
  activate(Estoy_Activo, true);
  if (timed) invoke("DesactivandoPower", active, [this] { DesactivandoPower(); });
}

void SkillButton_info::end(bool shake) {
  activate(particle_Active, false);
  if (shake) CamaraController::instance->_temblor(0.2f);
  play(desactivando);
  const float cool = seconds_of(SkillActiveInScene::instance->time_desactivo, whats_power_its_me);
  if (Desactive) {
    Desactive->fill_amount = 1;
    core::tween::fill(Desactive->game_object(), 0.0f, cool).set_ease(core::Ease::Linear);
  }
  // This has no case for the barrier or the rain, so for them it changes nothing.
  Skills_Controller::instance->CancelStateSkill(whats_power_its_me);
  activate(Estoy_Activo, false);
  activate(Estoy_Desactivo, true);
  invoke("ReactivandoPower", cool, [this] { ReactivandoPower(); });
}

void SkillButton_info::DesactivandoPower() { end(false); }
// The barrier's begin books no end, so its cooldown starts only when an end is called from
// outside.
void SkillButton_info::DesactivatePorFuera() { end(true); }

void SkillButton_info::ReactivandoPower() {
  set_face_touchable(true);
  activate(Estoy_Desactivo, false);
  // Skills without a flag get their face back with no sound or flash.
  if (bool* flag = running_flag(whats_power_its_me)) {
    play(Reactivando);
    *flag = false;
    // Ready again: the button jumps and a ring flashes round it.
    core::tween::punch_scale(game_object(), core::Vec2{0.25f, 0.25f}, 0.4);
    Burst::ui_particle(game_object(), "fx.ring", {0, 0}, {150, 150}, core::Color(255, 226, 120), 0.45f, 0.6f, 1.5f);
  }
}

void SkillButton_info::IceActive() {
  if (gift_on_offer()) return;
  // With index 3 this also turns fire off through the fire button, so the two are not on together.
  Skills_Controller::instance->SetStateSkill(whats_power_its_me);
  activate(Estoy_Activo, true);
}

void SkillButton_info::FireActive() {
  if (gift_on_offer()) return;
  Skills_Controller::instance->SetStateSkill(whats_power_its_me);
  activate(Estoy_Activo, true);
}

void SkillButton_info::IceDesactive() {
  // Clears the switch directly and calls no other button, so ice and fire turning each other off
  // cannot loop.
  Skills_Controller::instance->Ice = false;
  activate(Estoy_Activo, false);
}

void SkillButton_info::FireDesactivate() {
  Skills_Controller::instance->Fire = false;
  activate(Estoy_Activo, false);
}

// For the last charge: besides switching ice off, it hides the face, which IceDesactive leaves
// visible.
void SkillButton_info::IceConsumido() {
  Skills_Controller::instance->Ice = false;
  activate(Estoy_Activo, false);
  if (Its_Me) Its_Me->game_object().set_active(false);
}

void SkillButton_info::FireConsumido() {
  Skills_Controller::instance->Fire = false;
  activate(Estoy_Activo, false);
  if (Its_Me) Its_Me->game_object().set_active(false);
}

void SkillButton_info::RainConsumido() {
  // Rain has no switch in Skills_Controller to clear; its sequence ends by itself.
  activate(Estoy_Activo, false);
  if (Its_Me) Its_Me->game_object().set_active(false);
}
