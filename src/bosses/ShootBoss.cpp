/*
 * Takes a boss projectile from launch to removal. A launch call fixes the damage and gives the
 * body its speed, fixed_update makes it bounce, and touching the hero or a barrier uses it up. It
 * also goes when its hits run out or after five seconds.
 */
#include "bosses/ShootBoss.h"

#include "audio/SOUND_CONTROLLER.h"
#include "core/scene.h"
#include "battle/GameController.h"
#include "bosses/ui_miniboss.h"
#include "core/engine.h"
#include "core/log.h"
#include "core/physics.h"
#include "core/tween.h"
#include "hero/New_Player_Controller.h"
#include "skills/SoulBarrier.h"

void ShootBoss::start() {
  aguante = 2;
  game_object().destroy(5.0);
  rb = game_object().get_component<core::Rigidbody>();
  if (scalar) dotscale();
}

void ShootBoss::dotscale() { core::tween::scale(game_object(), core::Vec2{0.6f, 0.6f}, 0.5); }

void ShootBoss::launch_damage() {
  // Read now, bounds-checked: a stone still flying after the last level is won must not read
  // the table past its end.
  const GameController& gc = *GameController::instance;
  const auto& t = ui_miniboss::instance->list_damage_for_level;
  // A level past the table uses the last entry, and an empty table gives 0. A mini stone does
  // half, rounded down: 25 becomes 12.
  int d = gc.level >= 0 && size_t(gc.level) < t.size() ? t[size_t(gc.level)] : (t.empty() ? 0 : t.back());
  damage_ = SOYMINI ? d / 2 : d;
}

void ShootBoss::aim(core::Vec2 from, float speed) {
  core::Vec2 d = New_Player_Controller::instance->game_object().position() - from;
  // Damage is set before the early return below, so a stone that is not launched still hurts on
  // contact.
  launch_damage();
  if (d.length() < 1e-3f) {
    // No direction to throw along: it stays where it is rather than fly off with no number.
    core::log_debug("boss stone thrown from the hero's own place: not launched");
    return;
  }
  direction = d.normalized();
  if (rb) rb->set_velocity(direction * speed);
}

void ShootBoss::Shot(float speed) { aim(game_object().position(), speed); }

void ShootBoss::Multiplier_Shot(float speed) {
  // Must come before aim, which reads it to halve the damage.
  SOYMINI = true;
  core::Vec2 p = game_object().position();
  // Only the aiming point shifts, not the stone. With the hero 400 to the left and a shift of
  // +100, the direction is (-400, -100), so the throw passes below him.
  aim({p.x, p.y + engine().random().range(-100.0f, 100.0f)}, speed);
}

void ShootBoss::bouncingshot() {
  launch_damage();
  // Equal parts left and up, so the arc starts at 45 degrees whatever the strength.
  if (rb) rb->add_impulse(core::Vec2{-1, 1} * engine().random().range(600.0f, 1100.0f));
}

void ShootBoss::bouncingshot_multiply() {
  SOYMINI = true;
  launch_damage();
  if (rb) rb->add_impulse(core::Vec2{-1, 1} * engine().random().range(600.0f, 900.0f));
}

void ShootBoss::fixed_update() {
  // A falling stone springs back up off the ground.
  if (!rb) return;
  core::Vec2 v = rb->velocity();
  // Only a falling stone is turned: without the v.y test, one still under suelo on its way up
  // would be driven down again. A fall of -300 becomes a rise of 210, while the sideways speed
  // stays.
  if (game_object().position().y < suelo && v.y < 0) rb->set_velocity({v.x, -v.y * rebote});
}

void ShootBoss::Aguantando() {
  aguante -= 1;
  if (aguante <= 0) game_object().destroy();
}

void ShootBoss::on_trigger_enter(core::Collider& other) {
  const std::string& tag = other.game_object().tag;
  if (tag == "pecho_player") {
    New_Player_Controller& hero = *New_Player_Controller::instance;
    // The hero's own effect needs a sixth entry in the list; otherwise a mini stone uses exp_black
    // too.
    const std::string& fx = SOYMINI && hero.Explosion.size() > 5 ? hero.Explosion[5] : exp_black;
    if (!fx.empty()) scene().spawn(fx, other.game_object().position());
    SOUND_CONTROLLER::instance->ActivateSonido("explosion", 1.0f);
    hero.DañoPlayer(damage_, false);
    game_object().destroy();
  } else if (tag == "Barrier") {
    if (auto* b = other.game_object().get_component_in_parent<SoulBarrier>()) b->desapear();
    game_object().destroy();
  }
}
