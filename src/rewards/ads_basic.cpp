/*
 * Pays the current level's coin bonus once, with GETCOIN_LEVEL as the record: GetCoinsAds pays and
 * sets the flag, then GetCoinsLv shows the mark and saves.
 */
#include "rewards/ads_basic.h"

#include <vector>

#include "battle/GameController.h"
#include "core/scene.h"
#include "rewards/Avances_data.h"
#include "save/ManagerSave.h"

ads_basic* ads_basic::instance = nullptr;

namespace {
// The level number is checked against the tables: after the last level it is one past them.
bool in_table(const std::vector<bool>& v, int i) { return i >= 0 && size_t(i) < v.size(); }
}  // namespace

void ads_basic::awake() { instance = this; }

ads_basic::~ads_basic() {
  if (instance == this) instance = nullptr;
}

void ads_basic::GetCoinsAds() {
  GameController& gc = *GameController::instance;
  std::vector<bool>& taken = Avances_data::instance->GETCOIN_LEVEL;
  int lv = gc.level_actual;
  if (!in_table(taken, lv) || taken[size_t(lv)]) return;
  if (coincheck) scene().spawn(exploCoins, coincheck->position());
  // in_table has already refused a negative level, so the cast cannot wrap; a level beyond the end
  // of coin_ads pays 0.
  int coins = size_t(lv) < gc.coin_ads.size() ? gc.coin_ads[size_t(lv)] : 0;
  gc.AddCoins(coins);
  taken[size_t(lv)] = true;
  // Must follow the flag being set, or the mark would stay hidden and the save would miss the
  // bonus.
  GetCoinsLv();
}

void ads_basic::GetCoinsLv() {
  const std::vector<bool>& taken = Avances_data::instance->GETCOIN_LEVEL;
  int lv = GameController::instance->level_actual;
  if (coincheck) coincheck->set_active(in_table(taken, lv) && taken[size_t(lv)]);
  ManagerSave::Guardar("avances", Avances_data::instance);
}
