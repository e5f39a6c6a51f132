/*
 * Runs a soldier's attack as a four-stage swing driven from update, and ends its life in one of
 * two ways. mintime counts up to TimeToAttack, then Attack lets states step through wind-up,
 * release, follow-through and return, until SetAttack begins the next countdown. Hits and element
 * ticks go through DanoBody or DanoHead, which call METODOS_FOR_DEATH once life is used up, with
 * its coins and kill count. When cleared_out holds, update removes the soldier without either.
 * Both ways free its cell in Intanciate_grid.
 */
#include "enemies/Enemigo_Controller.h"

#include <algorithm>

#include "audio/SOUND_CONTROLLER.h"
#include "battle/GENERAL_INFO.h"
#include "battle/GENERATOR_COINS.h"
#include "battle/GameController.h"
#include "bosses/MiniBoss_control.h"
#include "core/engine.h"
#include "core/tween.h"
#include "enemies/ArmaEnemy.h"
#include "enemies/Fade_Head.h"
#include "enemies/Intanciate_grid.h"
#include "enemies/ShootEnemy.h"
#include "hero/New_Player_Controller.h"
#include "missions/MisionComponets.h"
#include "skills/Skills_Controller.h"

namespace {
constexpr int kMaxEnemyCount = 7;
}  // namespace

void Enemigo_Controller::start() {
  rb = game_object().get_component<core::Rigidbody>();
  setStats();
  // Must follow setStats: this is the full life that the bar divides by.
  general_life = float(life);
  SetAttack();
  rotateArma_1 = 160;
  rotateArma_2 = 360;
  rotateArma_3 = 180;
}

void Enemigo_Controller::setStats() {
  SetArma = engine().random().range(0, 5);
  // Both weapon tables are the template's; a short one keeps the template's own picture.
  if (ARMA_SPR && size_t(SetArma) < randomArma.size()) ARMA_SPR->sprite = randomArma[size_t(SetArma)];
  life = GENERAL_INFO::instance->enemy_life;
  // A whole-number fifth of the starting life per fire tick: 52 gives 10, and anything under 5
  // gives 0.
  damage_fire = life / 5;
}

void Enemigo_Controller::SetAttack() {
  if (Anim) Anim->set_bool("atacando", false);
  mintime = 0;
  states = 0;
  initrotate = 0;
  rotateArma = engine().random().range(-40.0f, 0.0f);
  const Intanciate_grid& grid = *Intanciate_grid::instance;
  // A level outside the grid's tables keeps the last countdown rather than reading past them.
  const size_t level = size_t(GameController::instance->level);
  if (level < grid.min_toattack.size() && level < grid.max_toattack.size())
    TimeToAttack = float(engine().random().range(grid.min_toattack[level], grid.max_toattack[level]));
  turn_weapon();
  Attack = false;
}

void Enemigo_Controller::turn_weapon() {
  if (ARMA) ARMA->set_rotation(initrotate);
}

void Enemigo_Controller::update() {
  GameController& gc = *GameController::instance;
  const float dt = delta_time();
  if (gc.GAMESTART) {
    // An active mini-boss holds only the countdown; a swing already begun keeps going.
    if (!(mbc && mbc->isMiniBossActive)) {
      if (mintime < TimeToAttack)
        mintime += dt;
      else if (!dañado)
        Attack = true;
    }
    if (Attack) {
      switch (states) {
        case 0:  // wind-up
          // The target lies between -40 and 0; at -40, a speed of 160 gets there in 0.25 s, or
          // 0.75 s once ice has cut the speed to a third.
          if (initrotate > rotateArma) {
            initrotate -= rotateArma_1 * dt;
            turn_weapon();
          } else {
            GENERAL_INFO::instance->Calculate_a_RandomDamage();
            states = 1;
          }
          break;
        case 1: {  // release
          if (size_t(SetArma) < Shoot.size()) {
            core::Vec2 at = pos_bala ? pos_bala->position() : game_object().position();
            core::GameObject& shot = scene().spawn(Shoot[size_t(SetArma)], at);
            // Disparo subtracts the second point from the first, so the negated positions aim from
            // pos_init to pos_actual: (0, 0) and (3, 4) give direction (0.6, 0.8).
            if (auto* se = shot.get_component<ShootEnemy>())
              se->Disparo(-pos_init->position(), -pos_actual->position(), engine().random().range(100.0f, 500.0f));
          }
          if (Anim) Anim->set_bool("atacando", true);
          states = 2;
          break;
        }
        case 2:  // follow-through
          if (initrotate < 30) {
            initrotate += rotateArma_2 * dt;
            turn_weapon();
          } else {
            states = 3;
          }
          break;
        case 3:  // return
          no_ataque_aun = false;
          if (initrotate > 0) {
            initrotate -= rotateArma_3 * dt;
            turn_weapon();
          } else {
            SetAttack();
          }
          break;
        default:
          break;
      }
    }
  }

  if (!cleared_out()) return;
  if (Anim) Anim->set_enabled(false);
  if (head) head->set_enabled(false);
  if (pecho) pecho->set_enabled(false);
  free_cell();
  // The mini-boss's body is switched off instead of destroyed, and leaves the soldier count
  // untouched.
  if (mini) {
    game_object().set_active(false);
    return;
  }
  lower_enemy_count();
  scene().spawn(explosion, game_object().position());
  if (ae) ae->Destruido();
  game_object().destroy();
}

bool Enemigo_Controller::cleared_out() const {
  const GameController& gc = *GameController::instance;
  // A boss fight clears ordinary soldiers but spares the mini-boss's body; the other two flags
  // clear both.
  return gc.gamedeath || (gc.Boss_Active && !mini) || gc.Victory_active;
}

void Enemigo_Controller::free_cell() {
  auto& cells = Intanciate_grid::instance->grid_ocupado;
  if (number_boolean >= 0 && size_t(number_boolean) < cells.size()) cells[size_t(number_boolean)] = false;
}

void Enemigo_Controller::lower_enemy_count() {
  int& count = Intanciate_grid::instance->EnemyCount;
  count = std::clamp(count - 1, 0, kMaxEnemyCount);
}

// ---- hits ----

void Enemigo_Controller::DanoBody(int daño, bool element) {
  // A soldier already dead this frame takes no more hits: a second element tick in the same
  // call would otherwise run its death, and count its kill, twice.
  if (!GameController::instance->GAMESTART || game_object().destroyed()) return;
  life -= daño;
  actualizarBarra();
  invoke("restartanim", 0.5, [this] { restartanim(); });
  GameController::instance->HeatShootCount(false);
  if (life <= 0) METODOS_FOR_DEATH(1, element);
  hurt_and_countdown();
}

void Enemigo_Controller::DanoHead(int daño) {
  if (!GameController::instance->GAMESTART || game_object().destroyed()) return;
  GameController::instance->fhead->headFade();
  life -= 2 * daño;
  actualizarBarra();
  GameController::instance->HeatShootCount(true);
  if (life <= 0) METODOS_FOR_DEATH(1, false);
  hurt_and_countdown();
}

// no_ataque_aun stays set until the swing's return stage, so only the first hit of a cycle
// restarts the countdown and steady fire cannot keep resetting it. A hit during a swing does not
// set dañado, so it shows no flinch.
void Enemigo_Controller::hurt_and_countdown() {
  if (!Attack) {
    dañado = true;
    if (Anim) Anim->set_bool("daño", true);
  }
  if (!no_ataque_aun) {
    no_ataque_aun = true;
    mintime = 0;
  }
}

void Enemigo_Controller::restartanim() {
  dañado = false;
  if (Anim) Anim->set_bool("daño", false);
}

void Enemigo_Controller::actualizarBarra() {
  // Guards the division while general_life is still 0; 30 of 120 life draws a quarter of the bar.
  if (barra_vida && general_life != 0) barra_vida->set_local_scale(core::Vec2{float(life) / general_life, 1});
}

// ---- elements ----

void Enemigo_Controller::UpdateElementDaño(bool ice) {
  if (!ice) {
    quemado = true;
    invoke("AutoDaño", 1.0, [this] { AutoDaño(); });
    return;
  }
  // Stretches just the countdown now running, since SetAttack normally draws a fresh one, while
  // the swing speeds below stay reduced.
  TimeToAttack *= 2;
  rotateArma_1 /= 3;
  rotateArma_2 /= 3;
  rotateArma_3 /= 3;
  invoke("AutoDaño", 2.0, [this] { AutoDaño(); });
  congelado = true;
}

void Enemigo_Controller::AutoDaño() {
  // Both elements share one tick: ice takes 5, then fire its fifth. If the ice kills, DanoBody
  // ignores the fire hit because the object is already destroyed.
  if (congelado) DanoBody(5, true);
  if (quemado) DanoBody(damage_fire, true);
  invoke("AutoDaño", 1.0, [this] { AutoDaño(); });
}

// ---- death ----

void Enemigo_Controller::METODOS_FOR_DEATH(int kills, bool elements) {
  GameController& gc = *GameController::instance;
  if (head) head->set_enabled(false);
  if (pecho) pecho->set_enabled(false);
  if (Skills_Controller::instance->bounceShot && !elements) bounceshoot();
  RANDOMCOIN();
  SOUND_CONTROLLER::instance->ActivateSonido("death_sound", 1.0f);
  core::GameObject& img = scene().spawn(death_img, game_object().position());
  // The image is its own object, so it outlives the soldier: it rises 100 over 1 s and shrinks to
  // nothing between 0.5 and 0.75 s.
  core::tween::move_y(img, img.position().y + 100.0f, 1.0);
  core::tween::scale(img, 0.0f, 0.25).set_delay(0.5);
  gc.actualizarkillstemporal(false);
  if (Anim) Anim->set_enabled(false);
  if (ae) ae->Destruido();
  MisionComponets::instance->set_kill_enemy();
  free_cell();
  scene().spawn(explosion, game_object().position());
  if (!deathed) {
    lower_enemy_count();
    deathed = true;
  }
  gc.ActualizarKills(kills, false);
  game_object().destroy();
}

void Enemigo_Controller::RANDOMCOIN() {
  int roll = engine().random().range(0, 5);
  // Drawn even when no coin falls, so this step always uses two draws. The roll is 3 one time in
  // five, and count is 1 or 2.
  int count = engine().random().range(1, 3);
  if (roll == 3) GENERATOR_COINS::instance->GenerarCoins(&game_object(), count);
}

void Enemigo_Controller::bounceshoot() {
  New_Player_Controller::instance->BounceDisparo(colpos);
  New_Player_Controller::instance->BounceDisparo(colpos);
}
