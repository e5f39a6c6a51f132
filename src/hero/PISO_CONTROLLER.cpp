/*
 * Moves the tower's floor by dragging and keeps that apart from aiming. An accepted press sets
 * activo and puts the hero's states to 10, which stops the aim; each drag step moves the floor by
 * the pointer's change since the step before. The release ends the drag and, unless the battle is
 * won, calls PointUp().
 */
#include "hero/PISO_CONTROLLER.h"

#include <algorithm>

#include "battle/GameController.h"
#include "hero/New_Player_Controller.h"
#include "rewards/Avances_data.h"
#include "screens/Botones.h"
#include "screens/TUTORIAL_CONTROLLER.h"

void PISO_CONTROLLER::start() { LimitPos = game_object().position(); }

bool PISO_CONTROLLER::ignored() {
  const GameController& gc = *GameController::instance;
  return gc.textMini || !gc.GAMESTART || Botones::instance->pause;
}

void PISO_CONTROLLER::on_pointer_down(const core::Pointer& p) {
  if (GameController::instance->textMini) return;
  Avances_data& av = *Avances_data::instance;
  // Comes before ignored(), so a press in pause or outside a battle also dismisses the tutorial's
  // hand.
  if (av.TUTORIAL_MOVEUP) {
    if (auto* mano = TUTORIAL_CONTROLLER::instance->mano) mano->set_active(false);
    av.TUTORIAL_MOVEUP = false;
  }
  if (ignored()) return;
  InitPos = {};
  EndPos = {};
  New_Player_Controller& hero = *New_Player_Controller::instance;
  // An aim already under way keeps the pointer.
  if (hero.press_to_shoot) return;
  activo = true;
  hero.states = 10;
  InitPos = p.screen;
}

void PISO_CONTROLLER::on_pointer_drag(const core::Pointer& p) {
  // Only a drag this floor began moves it: a press it refused left no start to measure from.
  if (!activo || ignored()) return;
  EndPos = p.screen;
  // From 100 to 110 gives -10, which is subtracted below, so the floor rises by 10.
  AgreeY = InitPos.y - p.screen.y;
  if (p.screen.x == InitPos.x && p.screen.y == InitPos.y) return;
  core::Vec2 at = game_object().position();
  // A floor that starts above the top stays where it started.
  at.y = std::clamp(at.y - AgreeY, LimitPos.y, std::max(LimitPos.y, kTopY));
  game_object().set_position(at);
  // The next step measures from here; without this, earlier movement would be added again.
  InitPos = EndPos;
}

void PISO_CONTROLLER::on_pointer_up(const core::Pointer&) {
  if (!activo || ignored()) return;
  if (!GameController::instance->Victory_active) Botones::instance->PointUp();
  activo = false;
}
