#pragma once
// One weapon of the catalogue, as prepared with the scene; the live game never changes it.
struct ShopScriptable_ARMA {
  int arma_numero = 0;      // its index in the catalogue
  int life_arma_info = 0;   // life bonus
  int coins_arma_info = 0;  // not used
  int magia_arma_info = 0;  // magic bonus
  int precio = 0;           // price in coins
  int type_item = 0;        // 0: selecting it fills the item panel
  int count_shoots = 1;     // projectiles per firing
};
