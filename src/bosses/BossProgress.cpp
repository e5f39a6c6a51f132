/*
 * Looks up the weak-point component on the current boss clone each frame, hides the panel when
 * there is none, and otherwise fills it from the counts.
 */
#include "bosses/BossProgress.h"

#include <string>

#include "battle/GameController.h"
#include "bosses/Boss_Damage_Control.h"

void BossProgress::update() {
  GameController& gc = *GameController::instance;
  Boss_Damage_Control* d = gc.Boss_Active && gc.bossclone ? gc.bossclone->get_component<Boss_Damage_Control>() : nullptr;
  if (panel && panel->active_self() != (d != nullptr)) panel->set_active(d != nullptr);
  if (!d) return;
  int total = int(d->points_to_damage.size()), left = std::max(0, d->PointsLeft());
  if (text) text->text = "WEAK POINTS " + std::to_string(left) + "/" + std::to_string(total);
  for (size_t i = 0; i < pips.size(); ++i) {
    // With six points and four left, pips 0 to 3 are white, 4 and 5 dark, and the rest hidden.
    pips[i]->game_object().set_active(int(i) < total);
    pips[i]->color = int(i) < left ? core::Color(255, 255, 255) : core::Color(90, 80, 110, 170);
  }
}
