/*
 * Drives the spider by timers and physics, with no steering toward the hero. start() registers it,
 * lowers it on a tween and schedules a leap. ActivateAttack then sets attacking and gives a single
 * impulse, while update() keeps raising the gravity that bends the path down.
 */
#include "enemies/aracnide.h"

#include "audio/SOUND_CONTROLLER.h"
#include "battle/CamaraController.h"
#include "battle/GENERATOR_COINS.h"
#include "battle/GameController.h"
#include "core/engine.h"
#include "core/tween.h"
#include "enemies/NewEnemysController.h"
#include "hero/New_Player_Controller.h"
#include "missions/MisionComponets.h"

namespace {
// The five leaps: up and to the left, ever higher.
constexpr core::Vec2 kLeaps[5] = {{-300, 400}, {-300, 500}, {-300, 600}, {-250, 700}, {-200, 750}};
}  // namespace

void aracnide::awake() { rb = game_object().get_component<core::Rigidbody>(); }

void aracnide::start() {
  InitializedComponent();
  core::tween::move_y(game_object(), kHangY, 0.5);
  schedule_attack();
}

void aracnide::InitializedComponent() {
  const NewEnemysController& d = *NewEnemysController::instance;
  created(NewEnemysController::at_level(d.life_basic_enemy), NewEnemysController::at_level(d.ataque_basic));
}

void aracnide::schedule_attack() {
  const double s = engine().random().range(0.5f, 3.0f);
  // The same delay feeds leap_due_ and invoke, so the crouch that SpiderLook draws matches the
  // real leap.
  leap_due_ = time() + s;
  invoke("ActivateAttack", s, [this] { ActivateAttack(); });
}

void aracnide::ActivateAttack() {
  // While textMini is set the leap is put off by a new draw of 0.5 to 3 s, before anything on the
  // spider has changed.
  if (GameController::instance->textMini) {
    schedule_attack();
    return;
  }
  invoke("cambiarani", 0.75, [this] { cambiarani(); });
  // The upper bound is excluded, so caso is a valid index into the five entries of kLeaps.
  caso = engine().random().range(0, 5);
  core::tween::rotate(game_object(), -45.0f, 0.3);
  if (rb) rb->set_gravity_scale(25.0f);
  attacking = true;
  if (anim) anim->set_int("state", 1);
  vec = kLeaps[caso];
  if (rb) rb->add_impulse(vec);
}

void aracnide::cambiarani() {
  if (anim) anim->set_int("state", 2);
  core::tween::rotate(game_object(), -15.0f, 0.3);
}

void aracnide::update() {
  if (cleared_out()) return;
  // The scale starts at 25 and gains 50 a second, so half a second into the leap it is about 50.
  if (attacking && rb) rb->set_gravity_scale(rb->gravity_scale() + 50.0f * delta_time());
}

void aracnide::count_kill() { MisionComponets::instance->set_kill_aracnide(); }

void aracnide::drop_coins() { GENERATOR_COINS::instance->GenerarCoins(&game_object(), engine().random().range(0, 4)); }

void aracnide::touch_hero(core::Collider& zone, bool) {
  // Body and head zones both count here, and the spider lives on, so golpeado stops a second
  // contact from hurting again.
  if (golpeado) return;
  golpeado = true;
  SOUND_CONTROLLER::instance->ActivateSonido("explosion", 1.0f);
  CamaraController::instance->_temblor(0.2f);
  New_Player_Controller::instance->DañoPlayer(dmg, false);
  if (anim) anim->set_int("state", 2);
  scene().spawn(NewEnemysController::instance->Explosion, zone.game_object().position());
}
