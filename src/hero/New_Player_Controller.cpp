/*
 * Turns pointer input into aimed shots and keeps the hero's life. update() places the markers
 * pos_init and pos_actual, aims body and arm along the line between them, and calls Disparo() on
 * release after a long enough pull. Disparo() spawns the main shot, schedules the extra ones
 * through AgreeShoots() and blocks aiming until EndDisparo(). Both shot methods read the markers
 * when they run, so these keep their positions while hidden. DañoPlayer() takes a hit through the
 * life count and the bar to, at zero, the defeat sequence.
 */
#include "hero/New_Player_Controller.h"

#include <algorithm>
#include <cmath>

#include "audio/SOUND_CONTROLLER.h"
#include "battle/GENERAL_INFO.h"
#include "battle/GameController.h"
#include "bosses/AttackBoss_Controller.h"
#include "bosses/BOSSCONTROL_2020.h"
#include "core/camera.h"
#include "core/engine.h"
#include "equipment/Change_Items.h"
#include "hero/ShootPlayer.h"
#include "screens/Botones.h"
#include "screens/Continue_Pantalla.h"
#include "skills/Skills_Controller.h"

New_Player_Controller* New_Player_Controller::instance = nullptr;

namespace {
void show(core::UiText* t, int v) {
  if (t) t->text = std::to_string(v);
}
// The projectile template of a weapon index, the first one for an index out of the table.
const std::string& shot_template(const std::vector<std::string>& shoots, int index) {
  // Static because a reference to it is returned and must outlive the call.
  static const std::string none;
  if (shoots.empty()) return none;
  return shoots[size_t(index >= 0 && size_t(index) < shoots.size() ? index : 0)];
}
}  // namespace

void New_Player_Controller::awake() { instance = this; }

New_Player_Controller::~New_Player_Controller() {
  if (instance == this) instance = nullptr;
}

void New_Player_Controller::update() {
  core::Input& in = engine().input();
  core::Camera* cam = scene().main_camera();
  core::Vec2 world = cam ? cam->screen_to_world(in.pointer_screen()) : core::Vec2{};
  if (in.pointer_down()) {
    // The pull belongs to this press: a press released in its own frame (a quick click) is
    // never held, so it must not inherit the length of the last aim and fire.
    distance = 0;
    // The damage is rolled once per press, from half of t_magia up to t_magia; 41 gives a lower
    // end of 20, as the division drops the fraction. The main shot and its extras share this roll,
    // which ShootPlayer reads on impact.
    real_magia = engine().random().range(t_magia / 2, t_magia);
    if (pos_init) pos_init->set_active(false);
    if (pos_actual) pos_actual->set_active(false);
    if (pos_init) pos_init->set_position(world);
  }
  // The part above runs for presses outside a battle too; aiming and release need GAMESTART.
  if (!GameController::instance->GAMESTART) return;
  // PISO_CONTROLLER sets states to 10 when a floor drag begins, and atacando lasts 0.3 s after a
  // shot; either one blocks both the aim and the release.
  if (states == 0 && !atacando) {
    if (in.pointer_held()) {
      if (pos_init) pos_init->set_active(true);
      if (pos_actual) {
        pos_actual->set_active(true);
        pos_actual->set_position(world);
      }
      core::Vec2 a0 = pos_init ? pos_init->position() : core::Vec2{};
      core::Vec2 a1 = pos_actual ? pos_actual->position() : core::Vec2{};
      if (lineRend) {
        lineRend->a = a0;
        lineRend->b = a1;
      }
      // Points from the pointer back to the press, so pulling down and left aims up and right. A
      // pull from (0, 0) to (-30, -30) gives 45 degrees: the body stops at its limit of 30 and the
      // arm turns the full 45.
      core::Vec2 v = a0 - a1;
      float a = std::atan2(v.y, v.x) * 57.29578f;
      // The body first, so the arm ends at its own world angle whatever the hierarchy.
      if (BODY_R) BODY_R->set_rotation(std::clamp(a, -30.0f, 30.0f));
      if (arma_r) {
        arma_r->set_rotation(std::clamp(a, -50.0f, 60.0f));
        arma_rotate_end = arma_r->rotation();
      }
      distance = core::Vec2::distance(a0, a1);
      // Past 30 units the pull counts as aiming, and press_to_shoot makes the floor refuse a drag.
      // Firing needs more than 50, so a pull of 40 sets "press" yet ends without a shot.
      if (distance > 30) {
        press = true;
        if (bolitas) bolitas->set_bool("press", true);
        press_to_shoot = true;
      }
    }
    if (in.pointer_up()) {
      press_to_shoot = false;
      if (pos_init) pos_init->set_active(false);
      if (pos_actual) pos_actual->set_active(false);
      if (distance > 50) {
        SOUND_CONTROLLER::instance->ActivateSonido("shot", 1.0f);
        Disparo();
      }
      press = false;
      if (bolitas) bolitas->set_bool("press", false);
    }
  }
  if (in.key_down(core::Key::B)) Disparo();
}

void New_Player_Controller::Disparo() {
  atacando = true;
  if (arma_anim) arma_anim->set_bool("atacando", true);
  // The longest extra-shot delay below is 0.25 s, so the extras are due before aiming opens again.
  invoke("EndDisparo", 0.3, [this] { EndDisparo(); });
  int weapon = Change_Items::instance->base_arma;
  core::Vec2 muzzle = pos_shoot ? pos_shoot->position() : game_object().position();
  core::GameObject& shot = scene().spawn(shot_template(Shoots, weapon), muzzle);
  core::Vec2 dir = pos_init ? pos_init->position() : core::Vec2{};
  core::Vec2 fin = pos_actual ? pos_actual->position() : core::Vec2{};
  // The shot normalizes the direction, so a longer pull does not fire harder; 450 alone sets the
  // strength.
  if (auto* sp = shot.get_component<ShootPlayer>()) sp->Disparo(dir, fin, 450, Skills_Controller::instance->SuperShoots);
  GameController::instance->agreeShoot();
  // Delays in seconds, one row per value of countingshots: 3 fires the main shot and two more,
  // after 0.1 and 0.2 s.
  static const double kExtras[6][4] = {{}, {}, {0.1}, {0.1, 0.2}, {0.1, 0.15, 0.2}, {0.1, 0.15, 0.2, 0.25}};
  static const int kCount[6] = {0, 0, 1, 2, 3, 4};
  // The range check also keeps the index inside both tables; other values fire the main shot
  // alone.
  if (countingshots >= 2 && countingshots <= 5)
    for (int i = 0; i < kCount[countingshots]; ++i) invoke("AgreeShoots", kExtras[countingshots][i], [this] { AgreeShoots(); });
  Skills_Controller& sk = *Skills_Controller::instance;
  // These effects go to the main shot; AgreeShoots() does not apply them to the extras.
  if (sk.IsBlackShoot) sk.BlackShooter(&shot);
  if (sk.Ice) sk.ShootWithParticleIce(&shot);
  if (sk.Fire) sk.ShootWithParticleFire(&shot);
}

void New_Player_Controller::AgreeShoots() {
  core::Vec2 fin = pos_actual ? pos_actual->position() : core::Vec2{};
  // Shifts the aim point by up to 5 units so the extras spread; on a pull of 50 that turns the
  // shot by less than 6 degrees.
  core::Vec2 target{fin.x, fin.y + engine().random().range(-5.0f, 5.0f)};
  int weapon = Change_Items::instance->base_arma;
  core::Vec2 muzzle = pos_shoot ? pos_shoot->position() : game_object().position();
  core::GameObject& shot = scene().spawn(shot_template(Shoots, weapon), muzzle);
  core::Vec2 dir = pos_init ? pos_init->position() : core::Vec2{};
  if (auto* sp = shot.get_component<ShootPlayer>()) sp->Disparo(dir, target, 450, Skills_Controller::instance->SuperShoots);
  GameController::instance->agreeShoot();
}

void New_Player_Controller::EndDisparo() {
  atacando = false;
  if (arma_anim) arma_anim->set_bool("atacando", false);
}

// Goes by ChooseShoot, where the aimed shots use base_arma, and gets a random push instead of a
// direction.
void New_Player_Controller::BounceDisparo(core::Vec2 P) {
  core::GameObject& shot = scene().spawn(shot_template(Shoots, ChooseShoot), P);
  if (auto* sp = shot.get_component<ShootPlayer>()) sp->bouncingshot();
}

// ---- health ----

void New_Player_Controller::InitializeComponentsPlayer() {
  if (_body) _body->set_enabled(true);
  if (_head) _head->set_enabled(true);
  GENERAL_INFO& gi = *GENERAL_INFO::instance;
  InitializeSkills(gi.real_life, gi.real_coins, gi.real_magia, gi.Evasion);
}

// Life is kept twice: t_life is the whole number that is shown and decides defeat, hp the float
// behind the bar. Both start from the same value, and hpmax keeps the full one as the bar's scale.
void New_Player_Controller::InitializeSkills(int life, int coins, int magia, int escudo) {
  t_life = life;
  t_coins = coins;
  t_magia = magia;
  hpmax = hp = float(life);
  show(text_life, life);
  show(text_magia, t_magia);
  show(text_scudo, escudo);
  if (barra_life) barra_life->set_local_scale(core::Vec2{1, 1});
}

void New_Player_Controller::InitializeDoubleDamage(int magia) {
  t_magia = magia;
  show(text_magia, t_magia);
}

void New_Player_Controller::TakeDamage(float amount) {
  // hp stays within 0 and hpmax: a hit of 50 on 30 leaves 0, which makes the bar's width 0 and not
  // negative. The test on hpmax avoids a division by zero before life is set.
  hp = std::clamp(hp - amount, 0.0f, hpmax);
  if (barra_life) barra_life->set_local_scale(core::Vec2{hpmax > 0 ? hp / hpmax : 0.0f, 1});
}

void New_Player_Controller::DañoPlayer(int daño, bool head) {
  GameController& gc = *GameController::instance;
  // After a victory a hit costs no life, but the defeat check below still runs.
  if (!gc.Victory_active) {
    SOUND_CONTROLLER::instance->ActivateSonido("death_sound", 1.0f);
    // A head hit counts double: 20 takes 40 from both t_life and hp.
    int d = head ? 2 * daño : daño;
    t_life -= d;
    convert_dano = float(d);
    TakeDamage(float(d));
  }
  if (t_life <= 0) {
    if (gc.Boss_Active) BOSSCONTROL_2020::instance->abc->CANCELARTODO();
    scene().spawn(deathpla, game_object().position());
    SOUND_CONTROLLER::instance->ActivateSonido("death_sound", 1.0f);
    SOUND_CONTROLLER::instance->ActivateSonido("lose_init", 1.0f);
    Continue_Pantalla* cp = Botones::instance->Continuar_pantalla;
    cp->stop_sequences();  // a closing still under way from a revive moments ago
    cp->start_sequence(cp->ActivateContinuePantalla());
    // Stops update() from aiming and PISO_CONTROLLER from starting a floor drag.
    gc.GAMESTART = false;
    Botones::instance->info_coin_active();
    if (gc.PLAYER) gc.PLAYER->set_active(false);
    if (_body) _body->set_enabled(false);
    if (_head) _head->set_enabled(false);
    // The last hit can take t_life to, say, -30; it is raised to 0 before the label is refreshed.
    t_life = std::clamp(t_life, 0, 1000);
  }
  ActualizarLifeInGameUI();
}

void New_Player_Controller::ActualizarLifeInGameUI() { show(text_life, t_life); }
