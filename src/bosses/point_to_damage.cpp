/*
 * Plays out one hit on a boss target. on_enable arms the collider and grows the target into view;
 * the first accepted shot disarms it, shrinks it and schedules Desactivate, so one activation
 * takes one hit.
 */
#include "bosses/point_to_damage.h"

#include "audio/SOUND_CONTROLLER.h"
#include "core/scene.h"
#include "battle/CamaraController.h"
#include "battle/GameController.h"
#include "bosses/BOSSCONTROL_2020.h"
#include "bosses/Boss_Damage_Control.h"
#include "core/physics.h"
#include "core/tween.h"

void point_to_damage::on_enable() {
  col = game_object().get_component<core::Collider>();
  if (col) col->set_enabled(true);
  core::tween::scale(game_object(), core::Vec2{kShownScale, kShownScale}, 0.3);
}

void point_to_damage::on_trigger_enter(core::Collider& other) {
  if (other.game_object().tag != "shoot_player" || !GameController::instance->GAMESTART) return;
  if (!col || !col->enabled()) return;
  BOSSCONTROL_2020& bc = *BOSSCONTROL_2020::instance;
  // A shot that lands after the fight is won or ended destroys nothing.
  if (!bc.TakesHits()) return;
  // While atacando is set the point is still used up, but ResivoDaño is skipped.
  if (!bc.atacando) bc.ResivoDaño();
  SOUND_CONTROLLER::instance->ActivateSonido("explosion", 1.0f);
  CamaraController::instance->_temblor(0.25f);
  if (!explo.empty()) scene().spawn(explo, game_object().position());
  col->set_enabled(false);
  core::tween::scale(game_object(), core::Vec2{0, 0}, 0.15);
  // The 0.2 s wait outlasts the 0.15 s shrink, so the object goes inactive only after the shrink
  // ends.
  invoke("Desactivate", 0.2, [this] { Desactivate(); });
  other.game_object().destroy();
  if (bdc) bdc->actualizarDamage();
}

void point_to_damage::Desactivate() { game_object().set_active(false); }
