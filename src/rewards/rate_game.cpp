/*
 * Shows the rating panel and closes it with or without a rating. ActiveRatePanel opens it only
 * while TUTORIAL_RATE is set and the level is marked. Choosing stars goes through opening, which
 * clears that flag and saves it, then through DeleteRatePanel, which slides the box away and
 * leaves End to hide the panel.
 */
#include "rewards/rate_game.h"

#include "battle/GameController.h"
#include "core/engine.h"
#include "core/services.h"
#include "core/tween.h"
#include "rewards/Avances_data.h"
#include "rewards/freecoins.h"
#include "save/ManagerSave.h"
#include "screens/Botones.h"

namespace {
void activate(core::GameObject* o, bool on) {
  if (o) o->set_active(on);
}
}  // namespace

void rate_game::ActiveRatePanel() {
  Avances_data& av = *Avances_data::instance;
  int lv = GameController::instance->level;
  // After the last level the level number is one past the table: nothing is marked there.
  bool marked = lv >= 0 && size_t(lv) < av.GETRATEGAME.size() && av.GETRATEGAME[size_t(lv)];
  if (!av.TUTORIAL_RATE || !marked) return;
  activate(RATEUS, true);
  if (panel_fade) {
    panel_fade->game_object().set_active(true);
    core::tween::fade(panel_fade->game_object(), 0.5f, 0.5);
  }
  if (Cuadro) core::tween::anchor_pos_y(*Cuadro, 0.0f, 1.0);
}

void rate_game::opening(int count) {
  // A count of 3 lights stars 0 to 2 and switches the others off.
  for (size_t i = 0; i < starts.size(); ++i) activate(starts[i], int(i) < count);
  if (core::Shell* sh = engine().shell()) sh->open_url(Botones::kStorePage);
  // Cleared before DeleteRatePanel runs, because that method reads the flag to decide on the gift.
  Avances_data::instance->TUTORIAL_RATE = false;
  ManagerSave::Guardar("avances", Avances_data::instance);
  DeleteRatePanel();
}

void rate_game::DeleteRatePanel() {
  if (panel_fade) core::tween::fade(panel_fade->game_object(), 0.0f, 0.5);
  if (Cuadro) core::tween::anchor_pos_y(*Cuadro, kAwayY, 0.5);
  invoke("End", 0.5, [this] { End(); });
  // A flag still set means the panel was closed without rating, and no coins are offered.
  if (!Avances_data::instance->TUTORIAL_RATE) freecoins::instance->getCoinsRate();
}

void rate_game::End() {
  activate(RATEUS, false);
  if (panel_fade) panel_fade->game_object().set_active(false);
}
