/*
 * Moves the tank through its rigidbody's velocity and ends it at kLimitX. start() takes speed,
 * life and damage from the director and sets the ram's height; update() sets the velocity, runs
 * the clear-out checks and then tests the limit. hit_player decides whether the tank keeps rolling
 * outside normal play and which way it leaves.
 */
#include "enemies/tank.h"

#include <algorithm>

#include "core/engine.h"
#include "audio/SOUND_CONTROLLER.h"
#include "battle/CamaraController.h"
#include "battle/GameController.h"
#include "enemies/NewEnemysController.h"
#include "hero/New_Player_Controller.h"
#include "missions/MisionComponets.h"
#include "skills/Skills_Controller.h"

void tank::awake() { RB = game_object().get_component<core::Rigidbody>(); }

void tank::place_at_hero_height() { game_object().set_position({game_object().position().x, hero_position().y - 20.0f}); }

void tank::start() {
  const NewEnemysController& d = *NewEnemysController::instance;
  velocity = NewEnemysController::at_level(d.velocityTank);
  velocity_ice = velocity / 2;
  // Must come before the burn damage is worked out, as that is a tenth of the life set here: 250
  // gives 25.
  created(NewEnemysController::at_level(d.life_tank_enemy), NewEnemysController::at_level(d.ataque_pro));
  // A weak tank still burns: a tenth of a life below 10 would round to nothing.
  damage_fireando = std::max(1, life / 10);
  place_at_hero_height();
}

void tank::update() {
  const GameController& gc = *GameController::instance;
  if (!gc.gamedeath && RB) {
    if (gc.GAMESTART && !gc.textMini) {
      RB->set_velocity({iceando ? -velocity_ice : -velocity, 0});
    } else {
      // Outside normal play a tank that has hit the hero still drives on at full speed, and one
      // that has not stands still.
      RB->set_velocity(hit_player ? core::Vec2{-velocity, 0} : core::Vec2{});
      if (New_Player_Controller::instance->t_life <= 0 && raaaa && ed) ed->set_enabled(false);
    }
  }
  if (cleared_out()) return;
  if (game_object().position().x < kLimitX && gc.GAMESTART) {
    // A tank that already rammed the hero only shows its explosion and leaves; one that missed him
    // is put back at his height, mirrored, and goes through destruirAutomatico.
    if (hit_player) {
      scene().spawn(NewEnemysController::instance->ExplosionTank, expo ? expo->position() : game_object().position());
      CamaraController::instance->_temblor(0.4f);
      leave(true);
    } else {
      place_at_hero_height();
      game_object().set_local_scale(core::Vec2{-1, 1});
      destruirAutomatico();
    }
  }
}

void tank::spawn_explosion() {
  scene().spawn(NewEnemysController::instance->ExplosionTank, expo ? expo->position() : game_object().position());
}

void tank::count_kill() { MisionComponets::instance->set_kill_tank(); }

void tank::RANDOMCOIN() { random_coin(); }

void tank::after_shot_hit() {
  Skills_Controller& sk = *Skills_Controller::instance;
  if (sk.Fire && !fireando) {
    Fireandome();
    // The first burning tick can already kill the tank, so no effect is put on one that has left.
    if (gone()) return;
    sk.InstantFireNewEnemys(&game_object(), 1);
  }
  if (sk.Ice) sk.InstantIceNewEnemys(&game_object(), 1);
}

void tank::Fireandome() {
  // Each tick books the next one 2 s later until the tank is gone: from 100 life at 10 a tick, ten
  // ticks are needed, the last 18 s after the first.
  ReceiveDamage(damage_fireando);
  if (gone()) return;
  invoke("RepeatFireandome", 2.0, [this] { RepeatFireandome(); });
}

void tank::RepeatFireandome() { Fireandome(); }

void tank::touch_hero(core::Collider& zone, bool head) {
  if (head || hit_player) return;
  SOUND_CONTROLLER::instance->ActivateSonido("explosion", 1.0f);
  CamaraController::instance->_temblor(0.2f);
  New_Player_Controller::instance->DañoPlayer(dmg, false);
  scene().spawn(NewEnemysController::instance->Explosion, zone.game_object().position());
  hit_player = true;
  if (ed) ed->set_enabled(false);
}
