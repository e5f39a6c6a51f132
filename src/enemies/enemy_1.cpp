/*
 * Steers the bird by setting its position directly, aiming afresh at hero_position() each frame.
 * The hooks that WaveEnemy calls add the head-shot count, the mission kill, the coins and the ice,
 * while a contact with the hero's body ends the flight.
 */
#include "enemies/enemy_1.h"

#include "audio/SOUND_CONTROLLER.h"
#include "battle/CamaraController.h"
#include "battle/GameController.h"
#include "core/engine.h"
#include "core/physics.h"
#include "enemies/Fade_Head.h"
#include "enemies/NewEnemysController.h"
#include "hero/New_Player_Controller.h"
#include "missions/MisionComponets.h"
#include "skills/Skills_Controller.h"

void enemy_1::start() {
  const NewEnemysController& d = *NewEnemysController::instance;
  created(NewEnemysController::at_level(d.life_basic_enemy), NewEnemysController::at_level(d.ataque_basic));
}

void enemy_1::update() {
  if (cleared_out()) return;
  const GameController& gc = *GameController::instance;
  if (!gc.GAMESTART || gc.gamedeath || gc.textMini) return;
  core::Vec2 p = game_object().position();
  core::Vec2 to = hero_position() - p;
  const float step = (iceando ? kSpeedIce : kSpeed) * delta_time();
  const float dist = to.length();
  // Lands on the target once it is within one step, which avoids overshooting and dividing by a
  // distance of 0. At 240 a second and a 0.05 s frame the step is 12.
  game_object().set_position(dist <= step ? hero_position() : p + to * (step / dist));
}

void enemy_1::on_every_hit() {
  GameController& gc = *GameController::instance;
  gc.fhead->headFade();
  gc.HeatShootCount(true);
}

void enemy_1::count_kill() { MisionComponets::instance->set_kill_bird(); }

void enemy_1::RANDOMCOIN() { random_coin(); }

void enemy_1::after_shot_hit() {
  if (Skills_Controller::instance->Ice) Skills_Controller::instance->InstantIceNewEnemys(&game_object(), 0);
}

void enemy_1::touch_hero(core::Collider& zone, bool head) {
  if (head) return;
  SOUND_CONTROLLER::instance->ActivateSonido("explosion", 1.0f);
  CamaraController::instance->_temblor(0.2f);
  New_Player_Controller::instance->DañoPlayer(dmg, false);
  scene().spawn(NewEnemysController::instance->Explosion, zone.game_object().position());
  // Sets gone_, so another contact in the same frame is dropped in on_trigger_enter and the hero
  // is hurt once.
  leave(true);
}
