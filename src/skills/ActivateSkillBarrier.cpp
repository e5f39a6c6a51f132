/*
 * Rolls once at the start for a raised barrier, then waits for the hero's shot to burst it. The
 * collider's enabled flag tells a whole barrier from a burst one.
 */
#include "skills/ActivateSkillBarrier.h"

#include "battle/GameController.h"
#include "core/engine.h"
#include "core/tween.h"
#include "enemies/NewEnemysController.h"

void ActivateSkillBarrier::start() {
  const auto& allowed = NewEnemysController::instance->ActiveSkills;
  const int level = GameController::instance->level;
  // The level is checked against both ends of the list before it is used as an index.
  const bool here = level >= 0 && size_t(level) < allowed.size() && allowed[size_t(level)];
  if (!here || engine().random().range(0, 9) != 5 || !barrier) return;
  barrier->set_active(true);
  // Grows from nothing to full size in 0.3 s.
  barrier->set_local_scale(core::Vec2{0, 0});
  core::tween::scale(*barrier, core::Vec2{1, 1}, 0.3);
  if (col) col->set_enabled(true);
}

void ActivateSkillBarrier::on_trigger_enter(core::Collider& other) {
  if (other.game_object().tag != "shoot_player" || !barrier || !barrier->active_self()) return;
  // Burst once: the collider goes with the burst, or every later shot would burst it again.
  if (col) {
    if (!col->enabled()) return;
    col->set_enabled(false);
  }
  scene().spawn(explosion_barrier, barrier->position());
  core::tween::scale(*barrier, core::Vec2{0, 0}, 0.3);
}
