/*
 * Runs the common life cycle of a wave enemy. created() adds it to the director's NewActives count
 * and leave() takes it off, with gone_ letting that happen once. A trigger contact is sorted by
 * the other object's tag into a shot, a touch of the hero, a barrier, an exit zone or a marker.
 * Death by damage and automatic destruction both go through explode() and then leave().
 */
#include "enemies/WaveEnemy.h"

#include "audio/SOUND_CONTROLLER.h"
#include "battle/CamaraController.h"
#include "battle/GENERATOR_COINS.h"
#include "battle/GameController.h"
#include "core/engine.h"
#include "core/physics.h"
#include "enemies/NewEnemysController.h"
#include "hero/New_Player_Controller.h"
#include "hero/ShootPlayer.h"
#include "skills/Skills_Controller.h"
#include "skills/SoulBarrier.h"

core::Vec2 WaveEnemy::hero_position() {
  const New_Player_Controller& hero = *New_Player_Controller::instance;
  return hero._body ? hero._body->game_object().position() : hero.game_object().position();
}

void WaveEnemy::created(int life_, int dmg_) {
  NewEnemysController::instance->NewActives += 1;
  life = life_;
  dmg = dmg_;
}

// Both flags may be set at once; the second destruirAutomatico then returns on gone_. A caller
// must end its frame on true.
bool WaveEnemy::cleared_out() {
  const GameController& gc = *GameController::instance;
  if (gc.BOSSDEATH_ENDGAME) destruirAutomatico();
  if (gc.gamedeath) destruirAutomatico();
  return gone_;
}

bool WaveEnemy::leave(bool report) {
  if (gone_) return false;
  gone_ = true;
  NewEnemysController& director = *NewEnemysController::instance;
  director.NewActives -= 1;
  // The count is lowered first, so ActualizarKills gets the number left: with 3 active it receives
  // 2.
  if (report) GameController::instance->ActualizarKills(director.NewActives, true);
  game_object().destroy();
  return true;
}

void WaveEnemy::spawn_explosion() { scene().spawn(NewEnemysController::instance->Explosion, game_object().position()); }

void WaveEnemy::explode() {
  SOUND_CONTROLLER::instance->ActivateSonido("NewEnemy", 1.0f);
  spawn_explosion();
  CamaraController::instance->_temblor(explosion_shake());
}

void WaveEnemy::random_coin() {
  // The upper bound is excluded: rolls run from 0 to 7, counts are 1 or 2.
  const int roll = engine().random().range(0, 8);
  const int count = engine().random().range(1, 3);
  if (roll == 7) GENERATOR_COINS::instance->GenerarCoins(&game_object(), count);
}

void WaveEnemy::ReceiveDamage(int d) {
  // An enemy already dead takes no more hits: a burning tick in the frame of its death would
  // otherwise run the death twice.
  if (gone_) return;
  // Life 10 hit for 4 leaves 6; a further hit for 6 reaches 0 and runs the death below.
  life -= d;
  on_every_hit();
  if (life > 0) return;
  if (Skills_Controller::instance->bounceShot) NewEnemysController::instance->bounceshoot(posCol);
  count_kill();
  drop_coins();
  explode();
  leave(true);
}

void WaveEnemy::destruirAutomatico() {
  if (gone_) return;
  explode();
  // Unlike a death by damage, this path counts no mission kill and drops no coins.
  leave(!GameController::instance->BOSSDEATH_ENDGAME);
}

void WaveEnemy::on_trigger_enter(core::Collider& other) {
  if (gone_) return;
  core::GameObject& o = other.game_object();
  const std::string& tag = o.tag;
  NewEnemysController& director = *NewEnemysController::instance;
  if (tag == "shoot_player") {
    // Stored before the damage, because a lethal hit passes posCol on to bounceshoot.
    posCol = o.position();
    SOUND_CONTROLLER::instance->ActivateSonido("explosion", 1.0f);
    if (shakes_on_hit()) CamaraController::instance->_temblor(0.2f);
    ReceiveDamage(New_Player_Controller::instance->real_magia);
    scene().spawn(director.Hit, posCol);
    // The shot may have killed the enemy, and ice or fire must not start on one that has left.
    if (!gone_) after_shot_hit();
    auto* shot = o.get_component<ShootPlayer>();
    if (!shot || !shot->SuperShoot) o.destroy();
  } else if (tag == "pecho_player") {
    touch_hero(other, false);
  } else if (tag == "head_player") {
    touch_hero(other, true);
  } else if (tag == "Barrier") {
    SOUND_CONTROLLER::instance->ActivateSonido("explosion", 1.0f);
    if (shakes_on_barrier()) CamaraController::instance->_temblor(0.2f);
    scene().spawn(director.Hit, o.position());
    if (auto* barrier = o.get_component_in_parent<SoulBarrier>()) barrier->desapear();
    destruirAutomatico();
  } else if (tag == "out") {
    leave(true);
  } else if (tag == "tank_descative") {
    touch_marker();
  }
}
