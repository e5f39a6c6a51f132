/*
 * Launches a projectile, makes its fall steeper each frame and destroys it on the hero or once it
 * is out of sight. Enemigo_Controller calls Disparo right after spawning it, before start runs.
 */
#include "enemies/ShootEnemy.h"

#include <algorithm>

#include "battle/CamaraController.h"
#include "battle/GENERAL_INFO.h"
#include "core/scene.h"
#include "hero/New_Player_Controller.h"

void ShootEnemy::Disparo(core::Vec2 dir, core::Vec2 dirfinal, float speedy) {
  speed = speedy;
  direction = (dir - dirfinal).normalized();
  // start adds the same push again, so a shot launched before its first frame gets it twice when
  // rb is already linked.
  if (rb) rb->add_impulse(direction * speed);
}

void ShootEnemy::start() {
  const GENERAL_INFO& info = *GENERAL_INFO::instance;
  // Evasion cannot bring the damage below 10: 50 against an evasion of 45 still costs 10.
  CuantoDañoCauso = std::clamp(info.enemy_magia_final - info.Evasion, 10, 9999);
  rb = game_object().get_component<core::Rigidbody>();
  if (rb) rb->add_impulse(direction * speed);
}

void ShootEnemy::update() {
  if (rb) rb->set_gravity_scale(rb->gravity_scale() + 25.0f * delta_time());
}

void ShootEnemy::on_trigger_enter(core::Collider& other) {
  const std::string& tag = other.game_object().tag;
  if (tag != "head_player" && tag != "pecho_player") return;  // soldiers and the rest: it flies on
  CamaraController::instance->_temblor(0.15f);
  if (auto* hero = other.game_object().get_component_in_parent<New_Player_Controller>())
    hero->DañoPlayer(CuantoDañoCauso, tag == "head_player");
  const auto& fx = New_Player_Controller::instance->Explosion;
  if (!fx.empty()) scene().spawn(fx[0], game_object().position());
  ResesoDaño();
}

void ShootEnemy::on_became_invisible() { ResesoDaño(); }

void ShootEnemy::ResesoDaño() { game_object().destroy(); }
