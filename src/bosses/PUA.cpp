/*
 * Grows a spike on start, shrinks it again, and spends it on the first hero body or barrier it
 * touches by switching its collider off.
 */
#include "bosses/PUA.h"

#include "audio/SOUND_CONTROLLER.h"
#include "core/scene.h"
#include "battle/CamaraController.h"
#include "core/physics.h"
#include "core/tween.h"
#include "hero/New_Player_Controller.h"
#include "skills/SoulBarrier.h"

void PUA::start() {
  core::GameObject& o = game_object();
  o.destroy(3.0);
  core::tween::scale(o, core::Vec2{1, INVERTIDO ? -hanging_reach : 1.0f}, 0.25);
  // Fully grown at 0.25 s, shrinking from 0.75 s and gone from view at 1 s, well before the
  // removal at 3 s.
  core::tween::scale(o, core::Vec2{0, 0}, 0.25).set_delay(0.75);
}

void PUA::on_trigger_enter(core::Collider& other) {
  if (!col || !col->enabled()) return;
  const std::string& tag = other.game_object().tag;
  if (tag == "pecho_player") {
    if (!exp_pua.empty()) scene().spawn(exp_pua, other.game_object().position());
    SOUND_CONTROLLER::instance->ActivateSonido("explosion", 1.0f);
    CamaraController::instance->_temblor(0.2f);
    New_Player_Controller::instance->DañoPlayer(kDamage, false);
    col->set_enabled(false);
  } else if (tag == "Barrier") {
    // Stops the pending shrink as well, so the blocked spike keeps its present size until removed.
    core::tween::kill(game_object());
    col->set_enabled(false);
    if (auto* b = other.game_object().get_component_in_parent<SoulBarrier>()) b->desapear();
  }
}
