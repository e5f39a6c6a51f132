/*
 * Flies the hero's projectile and settles what it hits. Disparo() stores direction and speed and
 * pushes the body if rb is set; start() looks the body up and pushes it by the stored values, and
 * update() keeps raising its gravity. on_trigger_enter() chooses the reaction by the other
 * object's tag and passes soldiers and enemy shots on to GenericShoot(). A super shot outlives the
 * hits GenericShoot() handles; the other handled hits end it.
 */
#include "hero/ShootPlayer.h"

#include <algorithm>

#include "audio/SOUND_CONTROLLER.h"
#include "battle/CamaraController.h"
#include "battle/GameController.h"
#include "bosses/MiniBoss_control.h"
#include "bosses/ShootBoss.h"
#include "core/engine.h"
#include "enemies/Enemigo_Controller.h"
#include "equipment/Change_Items.h"
#include "hero/New_Player_Controller.h"
#include "skills/Skills_Controller.h"

void ShootPlayer::Disparo(core::Vec2 dir, core::Vec2 dirfinal, float speedy, bool supershoting) {
  speed = speedy;
  SuperShoot = supershoting;
  // From the pointer's mark back to the press point, at unit length, so speed alone sets the
  // strength.
  direction = (dir - dirfinal).normalized();
  if (rb) rb->add_impulse(direction * speed);
  if (supershoting && cola_super) cola_super->set_active(true);
}

void ShootPlayer::start() {
  // Upper limit for a shot that hits nothing and stays in view.
  game_object().destroy(5.0);
  rb = game_object().get_component<core::Rigidbody>();
  if (rb) rb->add_impulse(direction * speed);
}

void ShootPlayer::update() {
  // The scale grows by 25 per second: after 0.4 s it is 10 above its start, so the path bends down
  // ever more steeply.
  if (rb) rb->set_gravity_scale(rb->gravity_scale() + 25.0f * delta_time());
}

void ShootPlayer::bouncingshot() {
  // Up and to the right in equal parts; a roll of 100 pushes by (100, 100).
  if (rb) rb->add_impulse(core::Vec2{1, 1} * engine().random().range(0.0f, 300.0f));
}

void ShootPlayer::on_became_invisible() {
  // Out of sight above may come back down; below the hero it is gone for good.
  if (New_Player_Controller::instance->game_object().position().y > game_object().position().y) ResesoDaño();
}

namespace {
void impact(ShootPlayer& s) {
  const auto& fx = New_Player_Controller::instance->Explosion;
  if (fx.empty()) return;
  // Held within the list: with three effects, weapon 7 uses the last one.
  int w = std::clamp(Change_Items::instance->base_arma, 0, int(fx.size()) - 1);
  s.scene().spawn(fx[size_t(w)], s.game_object().position());
}
}  // namespace

void ShootPlayer::on_trigger_enter(core::Collider& other) {
  const std::string& tag = other.game_object().tag;
  GameController& gc = *GameController::instance;
  // Read on impact, so the damage is the roll of the latest press.
  int dmg = New_Player_Controller::instance->real_magia;
  if (tag == "Bosscol") {
    gc.ActualizarVidaBoss(dmg);
    ResesoDaño();
  } else if (tag == "_shootEnemy") {
    GenericShoot(2, other);
  } else if (tag == "head" || tag == "Enemy") {
    auto* soldier = other.game_object().get_component_in_parent<Enemigo_Controller>();
    if (!soldier) return;
    // The point of impact and the elements reach the soldier before GenericShoot() deals the
    // damage.
    soldier->colpos = game_object().position();
    Elements(soldier->PosPiso);
    GenericShoot(tag == "head" ? 1 : 0, other);
  } else if (tag == "ShotBoss") {
    // A boss's shot stops a super shot too, as the shot is destroyed here directly.
    if (auto* sb = other.game_object().get_component<ShootBoss>()) sb->Aguantando();
    impact(*this);
    ResesoDaño();
  } else if (tag == "MiniHead" || tag == "MiniBody") {
    // Outside a battle the mini-boss takes no damage, but the shot still bursts and goes.
    if (gc.GAMESTART) {
      SOUND_CONTROLLER::instance->ActivateSonido("explosion", 1.0f);
      auto* mini = other.game_object().get_component_in_parent<MiniBoss_control>();
      if (tag == "MiniHead") {
        if (mini) mini->Daname();
        // The head costs a flat 50 more: a roll of 30 takes 80.
        gc.ActualizarVidaBoss(dmg + 50);
      } else {
        gc.ActualizarVidaBoss(dmg);
        if (mini) mini->Daname();
      }
    }
    impact(*this);
    ResesoDaño();
  }
}

// identify is 0 for a soldier's body, 1 for the head and 2 for an enemy's shot, which is destroyed
// outright.
void ShootPlayer::GenericShoot(int identify, core::Collider& other) {
  SOUND_CONTROLLER::instance->ActivateSonido("explosion", 1.0f);
  CamaraController::instance->_temblor(0.2f);
  impact(*this);
  int dmg = New_Player_Controller::instance->real_magia;
  if (identify == 2) {
    other.game_object().destroy();
  } else if (auto* soldier = other.game_object().get_component_in_parent<Enemigo_Controller>()) {
    if (identify == 1)
      soldier->DanoHead(dmg);
    else
      soldier->DanoBody(dmg, false);
  }
  // A super shot flies on and can hit the next target as well.
  if (!SuperShoot) ResesoDaño();
}

// Fire and Ice are tested separately, so one hit can apply both.
void ShootPlayer::Elements(core::GameObject* target) {
  Skills_Controller& sk = *Skills_Controller::instance;
  if (sk.Fire) sk.InstantFire(target);
  if (sk.Ice) sk.InstantIce(target);
}

void ShootPlayer::ResesoDaño() { game_object().destroy(); }
