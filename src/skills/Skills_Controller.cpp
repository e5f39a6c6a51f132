/*
 * Turns a skill index into its effect in battle. SetStateSkill and CancelStateSkill flip the
 * switches or call the method that does the work: raising the barrier, doubling the damage,
 * raising a stat, or running the rain as a timed sequence. The remaining methods hang ice, fire
 * and black visuals on shots and mark struck enemies, reading the enemy's own flag first so that
 * an effect is not laid on twice. The other battle and shop singletons must be running before a
 * skill is started.
 */
#include "skills/Skills_Controller.h"

#include "battle/CamaraController.h"
#include "battle/GENERAL_INFO.h"
#include "core/engine.h"
#include "enemies/Enemigo_Controller.h"
#include "enemies/enemy_1.h"
#include "enemies/tank.h"
#include "equipment/Shop_Controller.h"
#include "hero/New_Player_Controller.h"
#include "save/ManagerSave.h"
#include "skills/SkillButton_info.h"
#include "skills/Skills_set_info.h"
#include "skills/SoulBarrier.h"
#include "skills/skill_lists.h"
#include "skills/skills_variables.h"

Skills_Controller* Skills_Controller::instance = nullptr;

namespace {
SkillButton_info* battle_button(int skill) {
  const auto& b = skill_lists::instance->skillbuttons;
  // Null for an index outside the list or an empty entry, so callers must test it.
  return skill >= 0 && size_t(skill) < b.size() ? b[size_t(skill)] : nullptr;
}
}  // namespace

void Skills_Controller::start() { instance = this; }

Skills_Controller::~Skills_Controller() {
  if (instance == this) instance = nullptr;
}

void Skills_Controller::SetStateSkill(int estado) {
  switch (estado) {
    case 0: SkillBarrera1(true); break;
    case 1: SkillDobleDaño2(true, 0); break;
    case 2: SuperShoots = true; break;
    case 3:
      Ice = true;
      // Ice and fire exclude each other: turning one on switches the other off through its button,
      // which also hides that button's active mark.
      if (SkillButton_info* fire = battle_button(4)) fire->FireDesactivate();
      break;
    case 4:
      Fire = true;
      if (SkillButton_info* ice = battle_button(3)) ice->IceDesactive();
      break;
    case 5: AddLife(); break;
    case 6: AddMagia(); break;
    case 7: bounceShot = true; break;
    case 8: start_sequence(RainShootCall()); break;
    case 9: AddEvasion(); break;
    default: break;
  }
}

// The indices left out are the barrier (0), the stat upgrades (5, 6, 9) and the rain (8): upgrades
// last, and the other two end by their own course.
void Skills_Controller::CancelStateSkill(int estado) {
  switch (estado) {
    case 1: SkillDobleDaño2(false, 0); break;
    case 2: SuperShoots = false; break;
    case 3: Ice = false; break;
    case 4: Fire = false; break;
    case 7: bounceShot = false; break;
    default: break;
  }
}

void Skills_Controller::SkillBarrera1(bool activate) {
  // Passing false does nothing; it does not lower a raised barrier.
  if (!activate || !Barrera) return;
  Barrera->set_active(true);
  if (auto* sb = Barrera->get_component<SoulBarrier>()) sb->Active();
}

void Skills_Controller::SkillDobleDaño2(bool activate, float) {
  if (Particle_DoubleDamage) Particle_DoubleDamage->set_active(activate);
  GENERAL_INFO& gi = *GENERAL_INFO::instance;
  // The multiplier is set first, then SetOnlyMagicReal runs, and only then is real_magia handed to
  // the hero. Keep this order, or the hero may be given a value from before the change.
  gi._multiply_damage = activate ? 2.0f : 1.0f;
  gi.SetOnlyMagicReal();
  New_Player_Controller::instance->InitializeDoubleDamage(gi.real_magia);
}

void Skills_Controller::SkillSuperShoot(bool superactivate) { SuperShoots = superactivate; }

// The stat comes by reference, so one routine serves life, magic and evasion. It stores the skill
// record only on reaching the cap; Skills_set_info stores the stats themselves after a purchase or
// a chest gift.
void Skills_Controller::stat_gain(const std::string& effect, int& stat, int skill) {
  skills_variables& sv = *skills_variables::instance;
  core::Vec2 at = sv.Particle_instance ? sv.Particle_instance->position() : core::Vec2{};
  if (!effect.empty()) scene().spawn(effect, at);
  stat += 10;
  Skills_set_info& set = *Skills_set_info::instance;
  // Tested after the gain: a stat 10 below the cap reaches it with this step and the upgrade is
  // marked as owned.
  if (stat >= Skills_set_info::kStatCap) {
    set.Me_Compraron[size_t(skill)] = true;
    const auto& owned = skill_lists::instance->EQUIPADO;
    if (size_t(skill) < owned.size() && owned[size_t(skill)]) owned[size_t(skill)]->set_active(true);
    ManagerSave::Guardar("skillsetinfo", &set);
  }
  Shop_Controller::instance->SETEARSTATS_OPENSHOP();
}

void Skills_Controller::AddLife() { stat_gain(skills_variables::instance->heart, GENERAL_INFO::instance->_Add_life_Skill, 5); }
void Skills_Controller::AddMagia() { stat_gain(skills_variables::instance->More, GENERAL_INFO::instance->_Add_magic_Skill, 6); }
void Skills_Controller::AddEvasion() { stat_gain(skills_variables::instance->Escudo, GENERAL_INFO::instance->Evasion, 9); }

core::Sequence Skills_Controller::RainShootCall() {
  // 20 shots with 0.1 s after each make a rain of about 2 s.
  for (int i = 0; i < kRainShots; ++i) {
    CamaraController::instance->_temblor(0.2f);
    float lo = Min_Rain ? Min_Rain->position().x : 0.0f;
    float hi = Max_Rain ? Max_Rain->position().x : 0.0f;
    // Each shot falls from a fixed height at a random x between the two markers; a marker that is
    // not set counts as x 0.
    scene().spawn(RainShoot, core::Vec2{engine().random().range(lo, hi), kRainHeight});
    co_await core::wait(0.1);
  }
  // This is the flag in Skills_set_info; the button's flag of the same name lasts until its
  // cooldown is over.
  Skills_set_info::instance->rain_active = false;
}

// ---- shot visuals

void Skills_Controller::attach(const std::string& effect, core::GameObject* shot) {
  if (!shot || effect.empty()) return;
  const core::GameObject* muzzle = New_Player_Controller::instance->pos_shoot;
  // The effect appears at the hero's muzzle, or at the shot itself when no muzzle is set.
  scene().spawn(effect, muzzle ? muzzle->position() : shot->position(), 0.0f, shot);
}

void Skills_Controller::BlackShooter(core::GameObject* shot) { attach(BlackShoot, shot); }
void Skills_Controller::ShootWithParticleIce(core::GameObject* shot) { attach(ParticleIce, shot); }
void Skills_Controller::ShootWithParticleFire(core::GameObject* shot) { attach(ParticleFire, shot); }

// ---- hit effects

void Skills_Controller::InstantFire(core::GameObject* target) {
  if (!target) return;
  // The part that was hit may be a child of the soldier, so the search goes up through its
  // parents.
  auto* soldier = target->get_component_in_parent<Enemigo_Controller>();
  if (!soldier || soldier->quemado) return;
  scene().spawn(quemando, target->position(), 0.0f, target);
  // False stands for fire; InstantIce passes true.
  soldier->UpdateElementDaño(false);
}

void Skills_Controller::InstantIce(core::GameObject* target) {
  if (!target) return;
  auto* soldier = target->get_component_in_parent<Enemigo_Controller>();
  if (!soldier || soldier->congelado) return;
  scene().spawn(Congelando, target->position(), 0.0f, target);
  soldier->UpdateElementDaño(true);
}

void Skills_Controller::InstantFireNewEnemys(core::GameObject* enemy, int kind) {
  if (!enemy) return;
  if (kind == 0) InstantFire(enemy);
  // Kind 0 was dealt with above and kinds other than 1 have no fire effect, so only tanks go on.
  if (kind != 1) return;
  auto* t = enemy->get_component_in_parent<tank>();
  if (!t || t->fireando) return;
  scene().spawn(quemando_tank, enemy->position(), 0.0f, enemy);
  t->fireando = true;
}

void Skills_Controller::InstantIceNewEnemys(core::GameObject* enemy, int kind) {
  if (!enemy) return;
  // The enemy's own flag slows it; its look shows the frost from then on.
  bool* frozen = nullptr;
  if (kind == 0)
    if (auto* b = enemy->get_component<enemy_1>()) frozen = &b->iceando;
  if (kind == 1)
    if (auto* t = enemy->get_component<tank>()) frozen = &t->iceando;
  // Null means an unknown kind or an enemy without the expected component; a set flag means it is
  // already iced. Neither gets a second effect.
  if (!frozen || *frozen) return;
  scene().spawn(kind == 0 ? congelando_bird : congelado_tank, enemy->position(), 0.0f, enemy);
  *frozen = true;
}
