#pragma once
// One hat of the catalogue, as prepared with the scene; the live game never changes it.
struct ShopScriptable_HAT {
  int hat_numero = 0;      // its index in the catalogue
  int life_hat_info = 0;   // life bonus
  int coins_hat_info = 0;  // not used
  int magia_hat_info = 0;  // magic bonus
  int precio = 0;          // price in coins
  int type_item = 0;       // 0: selecting it fills the item panel
};
