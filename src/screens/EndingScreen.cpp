/*
 * Adds up the whole playthrough from the level, battle and shop records and shows the sums on a
 * panel that drops in from above. ShowAfterVictory waits, then Open takes a fresh Count, fills the
 * captions by position, and starts the drop and the delayed bursts. Close works only while shown
 * is set, which Open does, and switches the root off after the panel has slid away. Count reads
 * the lc_data, GameController and shop_data instances, so all three must exist by then.
 */
#include "screens/EndingScreen.h"

#include <string>

#include "audio/SOUND_CONTROLLER.h"
#include "battle/GameController.h"
#include "core/tween.h"
#include "equipment/shop_data.h"
#include "levelmap/lc_data.h"

EndingScreen* EndingScreen::instance = nullptr;

void EndingScreen::awake() { instance = this; }

EndingScreen::~EndingScreen() {
  if (instance == this) instance = nullptr;
}

EndingScreen::Totals EndingScreen::Count() {
  Totals t;
  const lc_data& lc = *lc_data::instance;
  const GameController& gc = *GameController::instance;
  // An index outside the record reads as false, so a record shorter than the level count is no
  // error: its missing levels count as not won and not a boss.
  auto flag = [](const std::vector<bool>& v, int i) { return i >= 0 && size_t(i) < v.size() && v[size_t(i)]; };
  // Slot 0 is skipped: levels start at 1, so the total is kLevels - 1.
  for (int lv = 1; lv < lc_data::kLevels; ++lv) {
    const bool won = flag(lc.Ya_Lo_Pase, lv);
    ++t.levels;
    t.levels_won += won;
    // A coin-catching level gives no stars.
    if (!flag(gc.GetLevelBonnus, lv)) {
      t.stars_max += 3;
      if (size_t(lv) < lc.starts.size()) t.stars += lc.starts[size_t(lv)];
    }
    // A level flagged as both counts as a boss only.
    if (flag(gc.ActivateBoss, lv)) {
      ++t.bosses_max;
      t.bosses += won;
    } else if (flag(gc.ActivateMiniBoss, lv)) {
      ++t.mini_bosses_max;
      t.mini_bosses += won;
    }
  }
  const shop_data& sd = *shop_data::instance;
  for (const auto* owned : {&sd.candado_hat, &sd.candado_ropa, &sd.candado_arma}) {
    t.equipment_max += int(owned->size());
    for (bool o : *owned) t.equipment += o;
  }
  t.coins = gc.Coins;
  return t;
}

void EndingScreen::ShowAfterVictory() {
  // The victory panel takes half a second to slide away to the title.
  invoke("Open", 0.6, [this] { Open(); });
}

void EndingScreen::Open() {
  if (!root) return;
  const Totals t = Count();
  auto of = [](int a, int b) { return std::to_string(a) + " / " + std::to_string(b); };
  // The order must match that of values, since captions are filled by index.
  const std::string texts[] = {of(t.levels_won, t.levels), of(t.stars, t.stars_max),   of(t.bosses, t.bosses_max),
                               of(t.mini_bosses, t.mini_bosses_max), of(t.equipment, t.equipment_max),
                               std::to_string(t.coins)};
  for (size_t i = 0; i < values.size() && i < std::size(texts); ++i)
    if (values[i]) values[i]->text = texts[i];
  root->set_active(true);
  shown = true;
  if (box) {
    // A slide still running from Close would pull against the drop.
    core::tween::kill(*box);
    if (auto* r = box->get_component<core::UiRect>()) r->anchored_position.y = kAwayY;
    core::tween::anchor_pos_y(*box, 0.0f, 0.8).set_delay(0.1);
  }
  SOUND_CONTROLLER::instance->ActivateSonido("victory", 1.0f);
  for (size_t i = 0; i < bursts.size(); ++i) {
    core::GameObject* b = bursts[i];
    if (!b) continue;
    b->set_active(false);
    // The bursts follow each other by a quarter second: the first at 0.9, the third at 1.4. They
    // share one name so that Close can cancel those still to come.
    invoke("Burst", 0.9 + 0.25 * double(i), [b] { b->set_active(true); });
  }
}

void EndingScreen::Close() {
  if (!shown) return;
  shown = false;
  cancel_invoke("Burst");
  SOUND_CONTROLLER::instance->ActivateSonido("back", 1.0f);
  if (box) core::tween::anchor_pos_y(*box, kAwayY, 0.5);
  invoke("Hide", 0.5, [this] {
    if (root) root->set_active(false);
  });
}
