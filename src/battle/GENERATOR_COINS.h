#pragma once
// Hands out coins from a fixed pool of coin objects; collected coins come back here.
#include <vector>

#include "core/object.h"

class GENERATOR_COINS : public core::Component {
 public:
  std::string_view type_name() const override { return "GENERATOR_COINS"; }
  static GENERATOR_COINS* instance;

  std::vector<core::GameObject*> Coins;  // the pool, inactive until handed out; entry 0 is never used
  int Coins_number = 0;                  // index of the last coin handed out; 0 when none is out

  void start() override;
  ~GENERATOR_COINS() override;

  void GenerarCoins(core::GameObject* Position, int count);
  void RANDOMCOIN();
  void ActualizarValores();

  // Its live state, for the dump.
  template <class V>
  void fields(V& v) {
    v("Coins_number", Coins_number);
  }
};
