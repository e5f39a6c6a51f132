#pragma once
// The foot soldier: counts down, winds up its weapon, throws at the hero and starts again until it
// dies. Head hits cost double; fire and ice make it lose life once a second. The mini-boss reuses
// it for its body with `mini` set.
#include <string>
#include <vector>

#include "core/animator.h"
#include "core/object.h"
#include "core/physics.h"
#include "core/renderable.h"

class MiniBoss_control;
class ArmaEnemy;

class Enemigo_Controller : public core::Component {
 public:
  std::string_view type_name() const override { return "Enemigo_Controller"; }

  bool deathed = false;
  MiniBoss_control* mbc = nullptr;
  bool mini = false;
  std::string death_img;
  int number_boolean = 0;
  core::Rigidbody* rb = nullptr;
  core::GameObject* PosPiso = nullptr;
  core::Collider* head = nullptr;
  core::Collider* pecho = nullptr;
  core::Vec2 colpos{};
  float mintime = 0;
  float TimeToAttack = 0;
  bool Attack = false;
  float rotateArma = 0;
  float initrotate = 0;
  int SetArma = 0;
  std::vector<core::SpriteId> randomArma;
  core::GameObject* ARMA = nullptr;
  core::GameObject* pos_bala = nullptr;
  core::SpriteRenderer* ARMA_SPR = nullptr;
  std::vector<std::string> Shoot;
  core::Animator* Anim = nullptr;
  core::GameObject* pos_init = nullptr;
  core::GameObject* pos_actual = nullptr;
  int states = 0;
  ArmaEnemy* ae = nullptr;
  std::string explosion;
  bool congelado = false;
  bool quemado = false;
  int life = 0;
  float general_life = 0;
  core::GameObject* barra_vida = nullptr;
  float rotateArma_1 = 0;
  float rotateArma_2 = 0;
  float rotateArma_3 = 0;
  bool no_ataque_aun = false;
  bool dañado = false;
  int damage_fire = 0;

  // Creation runs when the soldier starts: the template's links are only set after the
  // component is added, and nothing reaches a soldier before its first frame.
  void start() override;
  void update() override;

  void DanoBody(int daño, bool element);
  void DanoHead(int daño);
  void UpdateElementDaño(bool ice);
  void AutoDaño();
  void restartanim();
  void METODOS_FOR_DEATH(int kills, bool elements);
  void setStats();
  void SetAttack();
  void actualizarBarra();
  void RANDOMCOIN();
  void bounceshoot();

 private:
  void turn_weapon();
  void free_cell();
  void lower_enemy_count();
  void hurt_and_countdown();
  bool cleared_out() const;
};
