/*
 * Runs the bonus game as a chain of timed sequences: the opening leads into the coin rain, which
 * starts the end panel after its last wave. The catch is held in Coins_Obtenidas, and update
 * copies it to the texts when it changes. Continue then pays it into the store together with the
 * level record and calls the way back.
 */
#include "minigame/MiniGameController.h"

#include <algorithm>

#include "battle/GameController.h"
#include "core/engine.h"
#include "core/log.h"
#include "core/record.h"
#include "core/tween.h"
#include "core/ui.h"
#include "levelmap/lc_data.h"
#include "minigame/PlayerMiniGame.h"
#include "rewards/Avances_data.h"
#include "save/StoredValues.h"

MiniGameController* MiniGameController::instance = nullptr;

namespace {

void fade_in(core::GameObject* o, double seconds) {
  if (!o) return;
  o->set_active(true);
  core::tween::fade(*o, 1.0f, seconds);
}

void set_touchable(core::GameObject* o, bool on) {
  if (!o) return;
  if (auto* img = o->get_component<core::UiImage>()) img->raycast_target = on;
}

}  // namespace

MiniGameController::~MiniGameController() {
  if (instance == this) instance = nullptr;
}

void MiniGameController::start() {
  instance = this;
  // The sounds follow the player's switches here too: the progress flags come along from the
  // store (the game scene that held them is gone).
  if (!Avances_data::instance) {
    auto& flags = scene().create("Avances_data").add_component<Avances_data>();
    if (engine().has_store()) StoredValues::read_record(engine().store(), "avances", flags, false);
  }
  start_sequence(Opening());
}

void MiniGameController::update() {
  // shown_ starts at -1, so the first frame writes the count even when it is 0.
  if (Coins_Obtenidas == shown_) return;
  shown_ = Coins_Obtenidas;
  for (core::GameObject* t : {count_text, caught_text})
    if (t)
      if (auto* txt = t->get_component<core::UiText>()) txt->text = std::to_string(Coins_Obtenidas);
}

// Rises into place with a punch while it fades in.
void MiniGameController::Caption(core::GameObject* caption, float height) {
  if (!caption) return;
  caption->set_active(true);
  core::tween::anchor_pos_y(*caption, height, 1.5);
  core::tween::punch_scale(*caption, {0.2f, 0.2f}, 1.0, 5, 0.5f);
  core::tween::fade(*caption, 1.0f, 0.5);
}

void MiniGameController::Praise(core::GameObject* caption) {
  if (!caption) return;
  caption->set_active(true);
  core::tween::fade(*caption, 1.0f, 0.5);
  core::tween::anchor_pos_y(*caption, 200.0f, 2.0);
  // The word is fully visible from 0.5 s, starts to fade at 1.0 s and is gone at 1.5 s, while
  // still rising.
  core::tween::fade(*caption, 0.0f, 0.5).set_delay(1.0);
}

core::Sequence MiniGameController::Opening() {
  if (Fade) {
    Fade->set_active(true);
    core::tween::fade(*Fade, 0.0f, 1.0);
  }
  co_await core::wait(0.4);
  if (Particle) Particle->set_active(true);
  Caption(Bonnus_Time, 200.0f);
  co_await core::wait(1.0);
  // The fade out begins 1.0 s into the 1.5 s rise; the next caption starts as that rise ends, with
  // this one half faded.
  if (Bonnus_Time) core::tween::fade(*Bonnus_Time, 0.0f, 1.0);
  co_await core::wait(0.5);
  if (particle2) particle2->set_active(true);
  Caption(Collect_Coins, 150.0f);
  co_await core::wait(1.0);
  if (Collect_Coins) core::tween::fade(*Collect_Coins, 0.0f, 1.0);
  co_await core::wait(0.5);
  if (Player_Mini) core::tween::move_y(*Player_Mini, -320.0f, 1.0);
  co_await core::wait(0.5);
  co_await CoinRain();
}

core::Sequence MiniGameController::Wave() {
  for (int i = 0; i < kCoinsPerWave; ++i) {
    if (!Coin.empty() && posIz && posDe) {
      // Each coin gets a random x between the two markers; the height comes from posDe alone.
      float x = engine().random().range(posIz->position().x, posDe->position().x);
      scene().spawn(Coin, {x, posDe->position().y});
      ++spawned_;
    }
    // Waits even when no coin could be spawned, so a wave takes about 3 s either way.
    co_await core::wait(0.1);
  }
}

core::Sequence MiniGameController::CoinRain() {
  if (STARTMINI) STARTMINI->set_active(true);
  MiniGame_Start = true;
  core::GameObject* praise[kWaves] = {COOL, NICE, FANTASTIC};
  for (int w = 0; w < kWaves; ++w) {
    co_await Wave();
    co_await core::wait(1.5);
    Praise(praise[w]);
    // No pause follows the last wave, so the end panel starts along with the last word of praise.
    if (w + 1 < kWaves) co_await core::wait(1.0);
  }
  start_sequence(EndGame());
}

core::Sequence MiniGameController::EndGame() {
  MiniGame_Start = false;
  if (player_mini) player_mini->speed = 0;
  // The button's image ignores touches until its 0.5 s fade in has finished.
  set_touchable(Continue_, false);
  if (EndMiniGame) {
    EndMiniGame->set_active(true);
    core::tween::anchor_pos_y(*EndMiniGame, 0.0f, 1.0);
  }
  co_await core::wait(1.0);
  if (ADS) core::tween::punch_scale(*ADS, {0.2f, 0.2f}, 1.0, 5, 0.5f);
  co_await core::wait(1.5);
  fade_in(Continue_, 0.5);
  fade_in(Continue_text, 0.5);
  co_await core::wait(0.5);
  set_touchable(Continue_, true);
}

void MiniGameController::Continue() {
  if (paid_) return;
  // Set before paying, so a second press neither adds the coins again nor calls back_to_game
  // twice.
  paid_ = true;
  store_the_catch();
  if (back_to_game) back_to_game();
}

// The purse and the level map's record are stored together: a game closed at any moment keeps
// both as they were or both paid.
void MiniGameController::store_the_catch() {
  if (!engine().has_store()) return;
  core::KeyValueStore& store = engine().store();
  const int coins = StoredValues::read_int(store, "coins", "GameController.Coins", 0, GameController::kMaxCoins, 0,
                                           StoredValues::OutOfRange::clamp);
  // Added as long long, so a nearly full purse plus the catch cannot overflow int before
  // held_coins receives the sum.
  core::StoreWrites writes = {{"coins", GameController::held_coins((long long)coins + Coins_Obtenidas)}};
  if (level >= 1 && level < lc_data::kLevels) {
    // awake is not called on this local copy, so lc_data::instance is left alone both here and
    // when the copy is destroyed.
    lc_data progress;  // the stored record, away from any scene
    StoredValues::read_record(store, "levelcontroller", progress, false);
    progress.Ya_Lo_Pase[size_t(level)] = true;
    // Never lowers the stored value: level 20 with maxLevel 30 keeps 30. Level 160 gives 161, the
    // top of the range.
    progress.maxLevel = std::max(progress.maxLevel, std::min(level + 1, lc_data::kLevels));
    writes.push_back({"levelcontroller", core::write_record(progress)});
  } else {
    // Without a valid level the coins are still paid; only the progress record is left out.
    core::log_warning("mini game: no bonus level to mark won (level " + std::to_string(level) + ")");
  }
  store.set_all(writes);
}
