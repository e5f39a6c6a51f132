/*
 * Holds the hero's aim, firing and health state behind one global instance. Other classes work on
 * it directly: PISO_CONTROLLER reads press_to_shoot and writes states, shop_data sets ChooseShoot,
 * and ShootPlayer reads real_magia and Explosion. The object, text, collider and animator pointers
 * are tested before use, so one left null drops only its own effect.
 */
#pragma once
// The hero: aimed like a slingshot by dragging, fires on release; its life, magic and shield.
#include <string>
#include <vector>

#include "core/animator.h"
#include "core/object.h"
#include "core/physics.h"
#include "core/renderable.h"
#include "core/ui.h"

class New_Player_Controller : public core::Component {
 public:
  std::string_view type_name() const override { return "New_Player_Controller"; }
  static New_Player_Controller* instance;

  // Aim and fire.
  bool press_to_shoot = false;
  // Upper end of the damage roll; real_magia holds the roll itself.
  int t_magia = 0;
  core::GameObject* pos_init = nullptr;
  core::GameObject* pos_actual = nullptr;
  // Length of the current pull in world units, set to 0 on each press.
  float distance = 0;
  core::LineRenderer* lineRend = nullptr;
  core::GameObject* pos_shoot = nullptr;
  // Indexed by weapon number, as is Explosion; an index outside this list falls back to the first
  // entry.
  std::vector<std::string> Shoots;
  std::vector<std::string> Explosion;
  int ChooseShoot = 0;
  core::GameObject* arma_r = nullptr;
  core::GameObject* BODY_R = nullptr;
  // Aiming works only at 0.
  int states = 0;
  float arma_rotate_end = 0;
  core::Animator* arma_anim = nullptr;
  bool atacando = false;
  int real_magia = 0;
  // Shots per firing, the main one included; values from 2 to 5 add extras.
  int countingshots = 1;
  core::Animator* bolitas = nullptr;
  bool press = false;

  // Health.
  std::string deathpla;
  // May drop below 0 inside DañoPlayer(), which brings it back to 0 on defeat.
  int t_life = 0;
  int t_coins = 0;
  core::Collider* _body = nullptr;
  core::Collider* _head = nullptr;
  core::UiText* text_life = nullptr;
  core::UiText* text_magia = nullptr;
  core::UiText* text_scudo = nullptr;
  // Damage of the last hit that counted, after the doubling for the head.
  float convert_dano = 0;
  float hpmax = 0;
  float hp = 0;
  core::GameObject* barra_life = nullptr;

  void awake() override;
  void update() override;
  ~New_Player_Controller() override;

  void Disparo();
  void AgreeShoots();
  void EndDisparo();
  void BounceDisparo(core::Vec2 P);

  void InitializeComponentsPlayer();
  void InitializeSkills(int life, int coins, int magia, int escudo);
  void InitializeDoubleDamage(int magia);
  void DañoPlayer(int daño, bool head);
  void TakeDamage(float amount);
  void ActualizarLifeInGameUI();

  // The dump's view of this class.
  template <class V>
  void fields(V& v) {
    v("press_to_shoot", press_to_shoot);
    v("t_magia", t_magia);
    v("distance", distance);
    v("Shoots", Shoots);
    v("Explosion", Explosion);
    v("ChooseShoot", ChooseShoot);
    v("states", states);
    v("arma_rotate_end", arma_rotate_end);
    v("atacando", atacando);
    v("real_magia", real_magia);
    v("countingshots", countingshots);
    v("press", press);
    v("deathpla", deathpla);
    v("t_life", t_life);
    v("t_coins", t_coins);
    v("convert_dano", convert_dano);
    v("hpmax", hpmax);
    v("hp", hp);
  }
};
