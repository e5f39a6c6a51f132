#include "battle/GENERATOR_COINS.h"

#include <algorithm>

#include "battle/Coins_Movement.h"
#include "core/engine.h"

GENERATOR_COINS* GENERATOR_COINS::instance = nullptr;

void GENERATOR_COINS::start() { instance = this; }

GENERATOR_COINS::~GENERATOR_COINS() {
  if (instance == this) instance = nullptr;
}

void GENERATOR_COINS::GenerarCoins(core::GameObject* Position, int count) {
  for (int i = 0; i < count; ++i) {
    Coins_number += 1;
    // The counter only counts down on collection, so it can run past the pool's end when many
    // coins are out; wrap back to entry 1 (reusing that coin afresh, as the counter already does
    // for coins still flying) rather than reading past the pool.
    if (Coins_number >= int(Coins.size())) {
      if (Coins.size() < 2) {
        Coins_number = 0;  // no coin to hand out
        return;
      }
      Coins_number = 1;
    }
    core::GameObject* coin = Coins[size_t(Coins_number)];
    coin->set_active(true);
    coin->set_position(Position->position());
    coin->get_component<Coins_Movement>()->Started();
  }
}

void GENERATOR_COINS::RANDOMCOIN() { GenerarCoins(&game_object(), engine().random().range(0, 4)); }

void GENERATOR_COINS::ActualizarValores() { Coins_number = std::clamp(Coins_number - 1, 0, 30); }
