#pragma once
// The coin-catching bonus game: two opening captions, three waves of thirty falling coins with a
// word of praise after each, and an end panel whose continue pays what was caught.
#include <functional>
#include <string>
#include <vector>

#include "core/object.h"
#include "core/sequence.h"

class PlayerMiniGame;

class MiniGameController : public core::Component {
 public:
  static constexpr int kWaves = 3;
  static constexpr int kCoinsPerWave = 30;

  std::string_view type_name() const override { return "MiniGameController"; }
  static MiniGameController* instance;

  PlayerMiniGame* player_mini = nullptr;
  std::vector<int> valor_moneda_level;  // entry 0: the value of every caught coin
  core::GameObject* Fade = nullptr;
  core::GameObject* Bonnus_Time = nullptr;
  core::GameObject* Collect_Coins = nullptr;
  std::string Coin;  // the falling coin's template
  int Coins_Obtenidas = 0;
  bool MiniGame_Start = false;
  core::GameObject* posIz = nullptr;
  core::GameObject* posDe = nullptr;
  std::string ParticleCol;  // the catch effect's template
  core::GameObject* COOL = nullptr;
  core::GameObject* NICE = nullptr;
  core::GameObject* FANTASTIC = nullptr;
  core::GameObject* Particle = nullptr;
  core::GameObject* particle2 = nullptr;
  core::GameObject* STARTMINI = nullptr;
  core::GameObject* Player_Mini = nullptr;
  core::GameObject* EndMiniGame = nullptr;
  core::GameObject* ADS = nullptr;
  core::GameObject* Continue_ = nullptr;  // the end panel's continue button
  core::GameObject* Continue_text = nullptr;

  // The bonus level being played, the texts that show the catch, and the way back to the game.
  int level = 0;
  core::GameObject* count_text = nullptr;
  core::GameObject* caught_text = nullptr;
  std::function<void()> back_to_game;

  void start() override;
  void update() override;
  ~MiniGameController() override;

  // Pays the catch into the stored purse and marks the bonus level won, once; then goes back.
  void Continue();
  bool paid() const { return paid_; }
  int coins_spawned() const { return spawned_; }

  template <class V>
  void fields(V& v) {
    v("Coins_Obtenidas", Coins_Obtenidas);
    v("MiniGame_Start", MiniGame_Start);
    v("level", level);
  }

 private:
  core::Sequence Opening();
  core::Sequence CoinRain();
  core::Sequence EndGame();
  core::Sequence Wave();
  void Caption(core::GameObject* caption, float height);
  void Praise(core::GameObject* caption);
  void store_the_catch();

  bool paid_ = false;
  int spawned_ = 0;
  int shown_ = -1;
};
